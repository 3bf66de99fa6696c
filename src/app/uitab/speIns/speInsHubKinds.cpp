/*
 * Sorts the special lines into two hubs and turns lines, levels and hero limits into translated
 * text. isRealm is the single test of a hub's kind, so linesOf and the screens that call it agree
 * on what a kind string means. Nothing is kept between calls; limitText alone reads the line
 * table.
 */
#include "app/uitab/speIns/speInsHubKinds.h"

#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/models/speIns/SpeInsLines.h"

namespace orv::app::speins_hub {

// An empty or unknown kind falls through to the trial ground's two lines, which lifeStreamScreen
// relies on.
std::vector<int> linesOf(const std::string& kind) {
  if (isRealm(kind)) return {SPEINS_SELT_YPE_MAN, SPEINS_SELT_YPE_KNIFE, SPEINS_SELT_YPE_WOMAN, SPEINS_SELT_YPE_MAGIC};
  return {SPEINS_SELT_YPE_TRIAL, SPEINS_SELT_YPE_BONE};
}

bool isRealm(const std::string& kind) { return kind == kMidKind; }

std::string lineName(int line) {
  switch (line) {
    case SPEINS_SELT_YPE_TRIAL: return getLangTxt("试炼场");
    case SPEINS_SELT_YPE_BONE: return getLangTxt("骸骨迷窟");
    case SPEINS_SELT_YPE_MAN: return getLangTxt("勇士之境");
    case SPEINS_SELT_YPE_KNIFE: return getLangTxt("刀锋之境");
    case SPEINS_SELT_YPE_WOMAN: return getLangTxt("玫瑰之境");
    case SPEINS_SELT_YPE_MAGIC: return getLangTxt("奥术之境");
    default: return std::string();
  }
}

std::string levelName(int level) {
  if (level == 1) return getLangTxt("初阶");
  if (level == 2) return getLangTxt("进阶");
  return getLangTxt("难度") + " " + std::to_string(level);
}

std::string limitText(int line) {
  // The table's sex codes: 1 men, 2 women.
  const auto sex = SPEINSPROP().getSpeInsLineupLimit(line);
  if (sex == 1) return getLangTxt("仅限男性英雄出战");
  if (sex == 2) return getLangTxt("仅限女性英雄出战");
  return getLangTxt("所有英雄均可出战");
}

}  // namespace orv::app::speins_hub
