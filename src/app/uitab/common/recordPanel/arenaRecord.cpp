#include "app/uitab/common/recordPanel/arenaRecord.h"

#include <cstdlib>

#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "platform/JsonFields.h"

namespace orv::app {

arenaRecord::arenaRecord() { desc().setString(getLangTxt("VS")); }

void arenaRecord::setData(const nlohmann::json& entry) {
  constexpr const char* kWhere = "arena record";
  const auto& log = member(entry, "LogIf");
  const RecordPlayer other = RecordPlayer::read(member(entry, "BaseIf"), kWhere);
  const auto chlg = platform::readInt(log, "ChlgID", 1, kMaxShareChalID, kWhere);
  const auto when = platform::readInt(log, "ChlgTime", 0, kMaxShareBLIdx, kWhere);
  const int64_t chlgID = chlg.valueOr(0);
  setReplayInfo(chlgID, when.valueOr(0), EPVP_Arean, other.Nickname);
  // Only a replay whose ids were read is offered.
  const bool replay = chlg.present() && when.present() && !platform::readString(log, "DpsData", kWhere).valueOr("").empty();
  setMvAndShareBtnVisible(replay);
  setMessage(log, chlgID);
  fillOwnSide();
  fillEnemySide(other);
  const int64_t pre = platform::readInt(log, "PreRank", 0, INT32_MAX, kWhere).valueOr(0);
  const int64_t post = platform::readInt(log, "PostRank", 0, INT32_MAX, kWhere).valueOr(0);
  const int64_t change = std::llabs(pre - post);
  const bool win = isWin(static_cast<int>(platform::readInt(log, "ChlgRlt", INT32_MIN, INT32_MAX, kWhere).valueOr(0)));
  winOrLose(isPlayer(chlgID) ? win : !win);
  showAmounts(change, std::to_string(change), std::to_string(change));
  time().setString(getTimeFrom(when.value));
  enabledEnemyHeadTouch(other.PlayerID);
}

void arenaRecord::winOrLose(bool win) {
  paintOutcome(win);
  paintMarks(win);
}

}  // namespace orv::app
