#pragma once
// A tester's shortcut (a tester's client, ORVANE_DEV_TOOLS): --dev-open ENTRY[:ARG]
// opens a router entry once the player has entered the main city. The
// entries it knows are a small table; others are refused when the command
// line is read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

struct DevOpenRequest {
  std::string entry;
  // The entry's argument, when given.
  std::optional<int> arg;
  // The entry's tab, for an entry that takes a tab's name in place of ARG.
  std::optional<std::string> tab = std::nullopt;
};

struct DevOpenEntry {
  const char* name;
  // What ARG means, for the usage and the error text.
  const char* argHelp;
  int minArg, maxArg;
  bool argRequired;
  // The tab names it also takes as ARG; none when empty.
  std::vector<std::string_view> tabs = {};
};

// The entries --dev-open knows.
const std::vector<DevOpenEntry>& devOpenEntries();

// Reads "ENTRY[:ARG]" (ARG a number, or one of the entry's tab names); nothing (and `error` set) for an unknown entry
// or a bad argument.
std::optional<DevOpenRequest> parseDevOpen(std::string_view text, std::string& error);

inline constexpr double kDevOpenPoll = 0.5;

// Waits for the main city (polling on the global scheduler), then opens the
// entry once.
void scheduleDevOpen(DevOpenRequest request);
// Opens the entry now; false (logged) when it did not open.
bool runDevOpen(const DevOpenRequest& request);

}  // namespace orv::app
