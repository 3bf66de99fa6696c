/*
 * Reads a duel opponent's server record into range-checked fields and builds from them the target
 * for the loading, with the host's id beside the opponent's.
 */
#include "app/uitab/lineup/pvp/pvpFight.h"

#include <nlohmann/json.hpp>

#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/ladder/ladderPlayer.h"
#include "app/uitab/ladder/ladderText.h"
#include "base/Log.h"

namespace orv::app {

std::optional<PvpOpponentIf> pvpFight::readOpponent(const nlohmann::json& baseIf) {
  if (!baseIf.is_object()) {
    logError("pvpFight: the opponent's record is no object; no duel");
    return std::nullopt;
  }
  ServerFieldReader r("duel opponent");
  // The id is the one field a duel cannot do without: a missing or unusable one, such as 0, ends
  // the read with nullopt. The upper bound, 2^53, is where doubles stop holding every whole number
  // exactly.
  const auto id = r.whole(baseIf, "PlayerID", 1, int64_t{1} << 53);
  if (!id.present()) {
    r.fault("PlayerID", "missing or unusable");
    r.logFaults();
    return std::nullopt;
  }
  PvpOpponentIf o;
  o.PlayerID = *id.value;
  // An unusable MID or Lvl becomes 0 and does not refuse the opponent.
  o.MID = r.whole(baseIf, "MID", 0, int64_t{1} << 31).valueOr(0);
  o.Lvl = r.whole(baseIf, "Lvl", 0, 100000).valueOr(0);
  if (auto name = platform::readString(baseIf, "Nickname", "duel opponent"); name.present()) {
    // Size is checked in bytes on the raw name; a longer one leaves Nickname empty, so
    // loadingTarget() shows PlayerID 42 as "42".
    if (name.value->size() <= ladderPlayer::kMaxNicknameBytes)
      o.Nickname = ladderPlainText(*name.value, kLadderNameChars);
    else r.fault("Nickname", "too long; the id is shown");
  }
  r.logFaults();
  return o;
}

// False while no Player exists.
bool pvpFight::isHost() const { return Player && Player->getID() == hostId_; }

FreePkTarget pvpFight::loadingTarget() const {
  FreePkTarget t;
  t.tagerData.id = opponent_.PlayerID;
  t.tagerData.mid = opponent_.MID;
  // A player never sees a blank plate: a name that did not read shows the id.
  t.tagerData.nickname = opponent_.Nickname.empty() ? std::to_string(opponent_.PlayerID) : opponent_.Nickname;
  t.loadingID = hostId_;
  return t;
}

}  // namespace orv::app
