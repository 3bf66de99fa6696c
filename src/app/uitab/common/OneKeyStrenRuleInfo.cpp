/*
 * Turns a strengthening plan into preview rows in the plan's own order, each setting the same item
 * at its old level against its planned level. create() builds the frame first, since
 * showMoreStren() appends to its list.
 */
#include "app/uitab/common/OneKeyStrenRuleInfo.h"

#include <utility>

#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"

namespace orv::app {

namespace {

// Both sides of a row come from one entry and differ only in lvl, so the comparison shows just the
// effect of the level.
std::shared_ptr<HeroEquip> strenPreviewCopy(const StrenPlanEntry& e, int lvl) {
  EquipEntry copy;
  copy.ID = e.ID;
  copy.Pos = e.DressPos;
  copy.Lvl = lvl;
  copy.InlayGem = e.gems;
  return std::shared_ptr<HeroEquip>(HeroEquip::create(copy));
}

}  // namespace

OneKeyStrenRuleInfo::OneKeyStrenRuleInfo(Params params)
    : OneKeyPreview(params.uiC, std::move(params.closeEvent), params.heroObj ? params.heroObj->getData().id : 0,
                    params.heroObj ? params.heroObj->getData().lvl : 0),
      plan_(std::move(params.type)) {}

std::shared_ptr<OneKeyStrenRuleInfo> OneKeyStrenRuleInfo::create(Params params) {
  auto p = engine::make<OneKeyStrenRuleInfo>(std::move(params));
  p->buildFrame(getLangTxt("强化预览"));
  p->showMoreStren();
  return p;
}

void OneKeyStrenRuleInfo::showMoreStren() {
  addHeading(getLangTxt("强化前"), getLangTxt("强化后"));
  for (const StrenPlanEntry& e : plan_) {
    Row row;
    row.pos = e.DressPos;
    row.left = strenPreviewCopy(e, e.orignLvl);
    row.right = strenPreviewCopy(e, e.susLvl);
    row.arrow = kArrow;
    row.compareKind = "stren";
    // Set on every row, so each press passes this entry's own cost to the shared popup.
    row.setCost = true;
    row.cost = e.costData;
    addRow(std::move(row));
  }
}

}  // namespace orv::app
