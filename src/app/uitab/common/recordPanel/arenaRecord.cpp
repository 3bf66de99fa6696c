/*
 * Fills an arena row from one log entry: the shared head first, then the rank change, the outcome
 * and the time. The result is turned to the player's point of view before winOrLose paints it.
 */
#include "app/uitab/common/recordPanel/arenaRecord.h"

#include <cstdlib>

#include "app/common/ClientConstants.h"
#include "app/battle/BDefine.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "platform/JsonFields.h"

namespace orv::app {

arenaRecord::arenaRecord() { desc().setString(getLangTxt("VS")); }

void arenaRecord::setData(const nlohmann::json& entry) {
  constexpr const char* kWhere = "arena record";
  const auto& log = member(entry, "LogIf");
  const auto [other, chlgID, when] = fillReplayableHead(entry, EPVP_Arean, kWhere);
  const int64_t pre = platform::readInt(log, "PreRank", 0, INT32_MAX, kWhere).valueOr(0);
  const int64_t post = platform::readInt(log, "PostRank", 0, INT32_MAX, kWhere).valueOr(0);
  // Only the distance counts: rank 120 to 95 and 95 to 120 both give 25, shown on both sides.
  const int64_t change = std::llabs(pre - post);
  const bool win = battle::isWin(static_cast<int>(platform::readInt(log, "ChlgRlt", INT32_MIN, INT32_MAX, kWhere).valueOr(0)));
  // ChlgRlt is taken as the challenger's result, so it is inverted when the opponent challenged.
  winOrLose(isPlayer(chlgID) ? win : !win);
  showAmounts(change, std::to_string(change), std::to_string(change));
  time().setString(getTimeFrom(when));
  enabledEnemyHeadTouch(other.PlayerID);
}

void arenaRecord::winOrLose(bool win) {
  paintOutcome(win);
  paintMarks(win);
}

}  // namespace orv::app
