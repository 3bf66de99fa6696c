#pragma once
// The player-info popup in its least form, until the profile screens exist:
// it asks the server for the player's data (msgid_P_GET_PLAYER_REQ) and
// remembers the opening. Nothing happens without a player id.
#include <cstdint>
#include <optional>

namespace orv::app {

struct PlayerInfoParams {
  int64_t PlayerID = 0;
  int bgAlpha = 0;
};

class PanelShowPlayerInfo {
 public:
  // True when the request went out.
  static bool open(const PlayerInfoParams& params);
  // The last popup opened (tests and the later screen read it).
  static std::optional<PlayerInfoParams>& lastOpened();
};

}  // namespace orv::app
