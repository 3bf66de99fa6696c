/*
 * Builds the warning texts of launching and editing, piece by piece through the text lookup, and
 * posts a finished text as an event to the open line-up screen. The builders keep no state.
 */
#include "app/uitab/lineup/fmt/lineupWarings.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/LineUpEvents.h"

namespace orv::app::lineupWaring {

// With 5 places and no ladder this gives six pieces, "5" being the second; the ladder only changes
// the closing question from fighting to matching.
std::vector<std::string> launchNotFull(int maxNum, bool ladder) {
  return {getLangTxt("本次战斗上阵英雄未满"),
          std::to_string(maxNum),
          getLangTxt("人"),
          ",",
          getLangTxt(ladder ? "是否开启匹配" : "是否确定战斗"),
          langMarks("？")};
}

std::vector<std::string> launchEmpty() {
  // The question mark is joined to its sentence, so the result has one element per line.
  return {getLangTxt("本次战斗无任何英雄上阵，无法开启战斗"), getLangTxt("是否进入战斗布阵") + langMarks("？")};
}

std::string towerNoHeroLeft() {
  // The indent and the line break are added outside the lookup, so the looked-up keys stay bare
  // sentences.
  return "        " + getLangTxt("已经无可以战斗的英雄") + "\n" + getLangTxt("您需要收集新的英雄或重置秘境");
}

std::vector<std::string> editNotFull(int maxNum, bool saving) {
  return {getLangTxt("本次战斗上阵英雄未满"), std::to_string(maxNum), getLangTxt("人"),
          getLangTxt(saving ? "是否保存阵容" : "是否确定战斗"), langMarks("？")};
}

std::string emptyOnBack() { return getLangTxt("当前阵容为空，请上阵英雄"); }
std::string emptyShopGuard() { return getLangTxt("上阵英雄为空，无法看守商店"); }
std::string emptyArenaDefence() { return getLangTxt("竞技场防守布阵英雄不能为空"); }
std::string emptyFight() { return getLangTxt("上阵英雄为空，无法开启战斗"); }
std::string hiredReturns() { return getLangTxt("佣兵回归待命"); }

void post(const std::string& text) {
  // Without the notification model the text is dropped silently.
  if (ObjNotificationM) ObjNotificationM->postEvent(LINEUP_WARING_STR, EventData{{"str", text}});
}

}  // namespace orv::app::lineupWaring
