/*
 * Adds up what taking a worn item off returns, from its level and inlaid gems, or yields nothing
 * when it has neither.
 */
#include "app/uitab/common/equip/TakeOffRefund.h"

#include "app/common/LangM.h"
#include "app/models/HeroEquip.h"
#include "app/props/strensubitemprop.h"

namespace orv::app {

std::optional<TakeOffRefund> takeOffRefundOf(const HeroEquip& worn) {
  const int level = worn.getLvl();
  bool anyGem = false;
  for (int g : worn.getInlayGemLst()) anyGem = anyGem || g != 0;
  if (level <= 0 && !anyGem) return std::nullopt;
  TakeOffRefund r;
  for (const auto& [id, n] : props::strensubitemprop().getStrenSubItems(worn.getId(), level)) r.goods[id] += n;
  // A gem id of 0 is an empty slot. Equal gems add up: slots 5, 0, 5 add 2 to goods[5].
  for (int g : worn.getInlayGemLst())
    if (g != 0) ++r.goods[g];
  r.texts.title_1 = getLangTxt("解除装备绑定");
  r.texts.title_2 = getLangTxt("返还全部宝石和强化材料");
  r.texts.title_3 = getLangTxt("返还全部金币") + ": ";
  r.texts.title_4 = " 无消耗 ";
  r.coin = props::strensubitemprop().getBackToPlayerCoin(worn.getId(), level);
  return r;
}

}  // namespace orv::app
