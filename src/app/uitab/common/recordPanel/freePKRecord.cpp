/*
 * Fills a free-duel row step by step from its own log layout, without the replayable head that the
 * arena and escort rows use. Message, own side, opponent, score change, outcome and end time are
 * set in turn.
 */
#include "app/uitab/common/recordPanel/freePKRecord.h"

#include <cstdlib>

#include "app/battle/BDefine.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/props/sysnotemsg.h"
#include "platform/JsonFields.h"

namespace orv::app {

freePKRecord::freePKRecord() { desc().setString(getLangTxt("VS")); }

void freePKRecord::setData(const nlohmann::json& entry) {
  constexpr const char* kWhere = "free-duel record";
  const auto& log = member(entry, "Log");
  const int64_t chlgID = platform::readInt(log, "ChlgID", 0, kMaxShareChalID, kWhere).valueOr(0);
  setMvAndShareBtnVisible(false);
  // Another player's text: cut to the board's limit again, shown as plain text.
  msg().setMsg(limitStrLen(platform::readString(log, "ChlgMsg", kWhere).valueOr(""), props::SysNoteMsg::kPresetCut),
               chlgID);
  fillOwnSide();
  // The entry describes both duelists, so the opponent is the block the player is not in: BeChaIf
  // when the player challenged, ChaIf otherwise.
  const RecordPlayer other = RecordPlayer::read(member(entry, isPlayer(chlgID) ? "BeChaIf" : "ChaIf"), kWhere);
  fillEnemySide(other);
  const int64_t pre = platform::readInt(log, "PreScore", 0, INT32_MAX, kWhere).valueOr(0);
  const int64_t post = platform::readInt(log, "PostScore", 0, INT32_MAX, kWhere).valueOr(0);
  // The size of the change without its direction: 1500 to 1480 gives 20.
  const int64_t change = std::llabs(pre - post);
  winOrLose(battle::isWin(static_cast<int>(platform::readInt(log, "ChlgRlt", INT32_MIN, INT32_MAX, kWhere).valueOr(0))));
  showAmounts(change, std::to_string(change), std::to_string(change));
  time().setString(getTimeFrom(platform::readInt(log, "EndTime", 0, INT64_MAX, kWhere).value));
  // An id of 0 means no opponent could be read, so the head gets no tap.
  if (other.PlayerID != 0) enabledEnemyHeadTouch(other.PlayerID);
}

void freePKRecord::winOrLose(bool win) {
  paintOutcome(win);
  paintMarks(win);
}

}  // namespace orv::app
