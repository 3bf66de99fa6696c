#pragma once
// One agreed hall duel: the id of the room's host (the invited player) and
// the opponent's base record as the matching messages carry it. The player
// who is not the host asks the server for the duel; the host waits.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/uitab/freePK/freepkLoading.h"

namespace orv::app {

// The base record {PlayerID, MID, Lvl, Nickname} of a duel's opponent.
struct PvpOpponentIf {
  int64_t PlayerID = 0, MID = 0, Lvl = 0;
  std::string Nickname;
  bool operator==(const PvpOpponentIf&) const = default;
};

class pvpFight {
 public:
  pvpFight(int64_t hostId, PvpOpponentIf opponent) : hostId_(hostId), opponent_(std::move(opponent)) {}

  // The record of a matching message (HostIf, GuestIf); none, with a log
  // line, when it is no object or its PlayerID does not read. A nickname
  // that does not read is left empty (views show the id).
  static std::optional<PvpOpponentIf> readOpponent(const nlohmann::json& baseIf);

  int64_t hostId() const { return hostId_; }
  const PvpOpponentIf& opponent() const { return opponent_; }
  // Whether the player himself is the room's host.
  bool isHost() const;
  // What the free-duel loading takes: the opponent (no heroes are known
  // of him here) and the host as the loading id.
  FreePkTarget loadingTarget() const;

 private:
  int64_t hostId_;
  PvpOpponentIf opponent_;
};

}  // namespace orv::app
