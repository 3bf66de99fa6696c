/*
 * Turns a replacement plan into preview rows, one for each planned slot. create() builds the frame
 * and then calls showMoreStren(), which sets a copy of the worn item against a copy of the planned
 * one, picks the arrow and comparison kind, and gathers costs and returned goods before passing
 * the row to the base class.
 */
#include "app/uitab/common/OneKeyReplaceRuleInfo.h"

#include <utility>

#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"

namespace orv::app {

namespace {

// Builds a separate item for display, so the row does not depend on the hero's own equipment
// object. Gems beyond the size of InlayGem are dropped.
std::shared_ptr<HeroEquip> replacePreviewCopy(int id, int pos, int lvl, const std::vector<int>& gems) {
  EquipEntry e;
  e.ID = id;
  e.Pos = pos;
  e.Lvl = lvl;
  for (size_t i = 0; i < gems.size() && i < e.InlayGem.size(); ++i) e.InlayGem[i] = gems[i];
  return std::shared_ptr<HeroEquip>(HeroEquip::create(e));
}

}  // namespace

OneKeyReplaceRuleInfo::OneKeyReplaceRuleInfo(Params params)
    : OneKeyPreview(params.uiC, std::move(params.closeEvent), params.heroObj ? params.heroObj->getData().id : 0,
                    params.heroObj ? params.heroObj->getData().lvl : 0),
      plan_(std::move(params.type)) {}

std::shared_ptr<OneKeyReplaceRuleInfo> OneKeyReplaceRuleInfo::create(Params params) {
  // Read before params is moved from on the next line.
  const Hero* hero = params.heroObj;
  auto p = engine::make<OneKeyReplaceRuleInfo>(std::move(params));
  p->buildFrame(getLangTxt("替换预览"));
  p->showMoreStren(hero);
  return p;
}

void OneKeyReplaceRuleInfo::showMoreStren(const Hero* hero) {
  addHeading(getLangTxt("替换前"), getLangTxt("替换后"));
  for (int pos : kSlotOrder) {
    auto it = plan_.find(pos);
    if (it == plan_.end()) continue;
    const HeroOneKeyDress::PositionPlan& entry = it->second;
    Row row;
    row.pos = pos;
    if (const HeroEquip* worn = hero ? hero->getEquipByDressPos(pos) : nullptr) {
      const auto& g = worn->getInlayGemLst();
      row.left = replacePreviewCopy(worn->getId(), pos, worn->getLvl(), std::vector<int>(g.begin(), g.end()));
    }
    if (entry.newPosEqData) {
      const auto& n = *entry.newPosEqData;
      row.right = replacePreviewCopy(n.EqpID, n.DressPos, n.Lvl, n.InlayGem);
      // Composing is tested first, so a composed item keeps its own arrow even when it is weaker.
      // Otherwise only a strict drop counts as down: worn 500 against new 450 is down, while 500
      // against 500, or an empty slot before, is up.
      if (entry.state.find(",com,") != std::string::npos) {
        row.compareKind = "com";
        row.arrow = kArrowCompose;
      } else if (row.left && row.right && row.left->getBasePower() > row.right->getBasePower()) {
        row.compareKind = "replace_down";
        row.arrow = kArrowDown;
      } else {
        row.compareKind = "replace_up";
        row.arrow = kArrowUp;
      }
    } else if (row.left) {
      // With no new item planned, the worn one is shown on both sides, without arrow or kind.
      const auto& g = row.left->getInlayGemLst();
      row.right = replacePreviewCopy(row.left->getId(), pos, row.left->getLvl(), std::vector<int>(g.begin(), g.end()));
    }
    std::optional<EquipCompareCost> cost;
    // Materials are listed only along with a coin price above 0.
    if (entry.comData && entry.comData->coin > 0) {
      EquipCompareCost c;
      c.title = getLangTxt("合成花费");
      c.coin = entry.comData->coin;
      for (const auto& [id, n] : entry.comData->useGoodsLst) c.goods[id] = n;
      cost = std::move(c);
    }
    if (entry.undressGoodsLst)
      for (const auto& [id, n] : *entry.undressGoodsLst) row.returned[id] = n;
    // Returned goods alone are enough to show the cost part; cost then stays empty.
    row.setCost = cost.has_value() || !row.returned.empty();
    row.cost = std::move(cost);
    addRow(std::move(row));
  }
}

}  // namespace orv::app
