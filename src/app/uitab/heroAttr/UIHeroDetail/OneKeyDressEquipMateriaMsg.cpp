/*
 * Builds the one-key dress sheet out of a replacement plan alone: the gems handed back go to the
 * base sheet as its materials, and the composing coins are set as its cost. create constructs,
 * builds and then sets the cost and preview. The preview button swaps the sheet for a preview of
 * the same plan and brings it back on closing.
 */
#include "app/uitab/heroAttr/UIHeroDetail/OneKeyDressEquipMateriaMsg.h"

#include <utility>

#include "app/uitab/common/OneKeyReplaceRuleInfo.h"

namespace orv::app {

namespace {
constexpr const char* kOneKeyDressSheetOpen = "res/common/sounds/effect/button/panel_2_open.mp3";
constexpr const char* kOneKeyDressSheetClose = "res/common/sounds/effect/button/panel_2_close.mp3";
}  // namespace

// Adds counts per gem id across slots, so two slots giving back 2 and 1 of one gem make a single
// entry of 3. Slots without a list are skipped, and an empty plan gives an empty map.
std::map<int64_t, int64_t> OneKeyDressEquipMateriaMsg::_getBackGoodsLst(const ReplacePlan& plan) {
  std::map<int64_t, int64_t> out;
  for (const auto& [pos, entry] : plan)
    if (entry.undressGoodsLst)
      for (const auto& [id, n] : *entry.undressGoodsLst) out[id] += n;
  return out;
}

int64_t OneKeyDressEquipMateriaMsg::composeCoins(const ReplacePlan& plan) {
  int64_t coin = 0;
  for (const auto& [pos, entry] : plan)
    if (entry.comData) coin += entry.comData->coin;
  return coin;
}

// The texts are copied into the base, not moved: argument order is unspecified, and a move could
// empty the plan before _getBackGoodsLst reads it.
OneKeyDressEquipMateriaMsg::OneKeyDressEquipMateriaMsg(MaterialTexts texts, std::vector<MaterialButton> buttons,
                                                       std::function<void()> closeFunc, std::optional<ScreenRef> uiC,
                                                       const Hero* hero)
    : EquipMaterialMsg(texts, _getBackGoodsLst(texts.dressEquipData), std::move(buttons), std::move(closeFunc),
                       std::move(uiC)),
      hero_(hero) {
  noUseGoodsTitle = "无需返还";
}

std::shared_ptr<OneKeyDressEquipMateriaMsg> OneKeyDressEquipMateriaMsg::create(MaterialTexts texts,
                                                                               std::vector<MaterialButton> buttons,
                                                                               std::function<void()> closeFunc,
                                                                               std::optional<ScreenRef> uiC,
                                                                               const Hero* hero) {
  // Summed first, because the texts and the plan in them are moved away in the next statement.
  const int64_t coin = composeCoins(texts.dressEquipData);
  auto sheet = std::make_shared<OneKeyDressEquipMateriaMsg>(std::move(texts), std::move(buttons), std::move(closeFunc),
                                                            std::move(uiC), hero);
  sheet->playSound(kOneKeyDressSheetOpen);
  sheet->build();
  sheet->setCostValue(coin);
  sheet->turnInfoIntoPreview();
  return sheet;
}

void OneKeyDressEquipMateriaMsg::onRuleBtnClick() {
  auto layer = uiC_ ? uiC_->uiLayer.lock() : nullptr;
  // Checked before hiding, since without a layer no preview would exist to bring the sheet back.
  if (!layer) return;
  auto show = hideWithHolder();
  std::weak_ptr<EquipMaterialMsg> self = weak_from_this();
  layer->addChild(OneKeyReplaceRuleInfo::create({uiC_, obj_.dressEquipData,
                                                 [show, self] {
                                                   show();
                                                   if (auto s = self.lock()) s->playSound(kOneKeyDressSheetClose);
                                                 },
                                                 hero_}),
                  10);
}

}  // namespace orv::app
