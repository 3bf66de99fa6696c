#pragma once
// The client's command line:
//   --headless          run without a window
//   --frames N          stop after N frames
//   --screenshot FILE   write the last frame as PNG (works headless too)
//   --dev-battle FILE   fight a battle fixture on the battle screen (tester builds only)
//   --dev-sign-in       show the sign-in view on a plain screen (tester builds only)
//   --dev-arena FILE    challenge the file's arena opponent from the main city (tester builds only)
//   --dev-instance ID SID  open the campaign instance's pre-battle screen from the main city (tester builds only)
//   --dev-open ENTRY[:ARG]  open a router entry once in the main city (tester builds only)
//   --dev-equip HERO SLOT   open the equipment screen on a hero's slot once in the main city (tester builds only)
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/host/DevOpen.h"

namespace orv::app {

struct ClientOptions {
  bool headless = false;
  std::optional<uint64_t> frames;
  std::optional<std::string> screenshot;
  // A battle fixture to fight at start (ORVANE_DEV_TOOLS builds only).
  std::optional<std::string> devBattle;
  // The sign-in view on a plain screen at start (ORVANE_DEV_TOOLS builds only).
  bool devSignIn = false;
  // The arena opponent to challenge once in the main city (ORVANE_DEV_TOOLS builds only).
  std::optional<std::string> devArena;
  // The campaign instance (id, sub-stage) whose pre-battle screen opens once
  // in the main city (ORVANE_DEV_TOOLS builds only).
  std::optional<std::pair<int, int>> devInstance;
  // The router entry to open once in the main city (ORVANE_DEV_TOOLS builds only).
  std::optional<DevOpenRequest> devOpen;
  // The hero and slot whose equipment screen opens once in the main city (ORVANE_DEV_TOOLS builds only).
  std::optional<std::pair<int, int>> devEquip;
  bool help = false;
};

// Nothing (and `error` set) when the arguments are not understood.
std::optional<ClientOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* commandLineUsage();

}  // namespace orv::app
