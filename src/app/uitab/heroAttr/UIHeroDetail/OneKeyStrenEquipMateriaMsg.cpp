/*
 * Shows the cost of a whole strengthening list, with the stones handed in by the caller, and lets
 * the player look at the list in a preview. create constructs, builds and then turns the info
 * button into the preview button, whose tap hides the sheet until the preview closes.
 */
#include "app/uitab/heroAttr/UIHeroDetail/OneKeyStrenEquipMateriaMsg.h"

#include <utility>

#include "app/uitab/common/OneKeyStrenRuleInfo.h"

namespace orv::app {

namespace {
constexpr const char* kOneKeyStrenSheetOpen = "res/common/sounds/effect/button/panel_2_open.mp3";
constexpr const char* kOneKeyStrenSheetClose = "res/common/sounds/effect/button/panel_2_close.mp3";
}  // namespace

OneKeyStrenEquipMateriaMsg::OneKeyStrenEquipMateriaMsg(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                                                       std::vector<MaterialButton> buttons,
                                                       std::function<void()> closeFunc, std::optional<ScreenRef> uiC,
                                                       const Hero* hero)
    : EquipMaterialMsg(std::move(texts), std::move(materials), std::move(buttons), std::move(closeFunc), std::move(uiC)),
      hero_(hero) {}

// Unlike the dress sheet, nothing is worked out from the list here: the materials must already be
// summed over all slots, and no cost value is set after build().
std::shared_ptr<OneKeyStrenEquipMateriaMsg> OneKeyStrenEquipMateriaMsg::create(
    MaterialTexts texts, std::map<int64_t, int64_t> materials, std::vector<MaterialButton> buttons,
    std::function<void()> closeFunc, std::optional<ScreenRef> uiC, const Hero* hero) {
  auto sheet = std::make_shared<OneKeyStrenEquipMateriaMsg>(std::move(texts), std::move(materials), std::move(buttons),
                                                            std::move(closeFunc), std::move(uiC), hero);
  sheet->playSound(kOneKeyStrenSheetOpen);
  sheet->build();
  sheet->turnInfoIntoPreview();
  return sheet;
}

void OneKeyStrenEquipMateriaMsg::onRuleBtnClick() {
  auto layer = uiC_ ? uiC_->uiLayer.lock() : nullptr;
  // Leaves before hideWithHolder, or the sheet would vanish with no preview whose closing could
  // show it again.
  if (!layer) return;
  auto show = hideWithHolder();
  // Held weakly, so this capture does not keep the sheet alive; if it is gone when the preview
  // closes, the closing sound is skipped.
  std::weak_ptr<EquipMaterialMsg> self = weak_from_this();
  layer->addChild(OneKeyStrenRuleInfo::create({uiC_, obj_.strenEquipData,
                                               [show, self] {
                                                 show();
                                                 if (auto s = self.lock()) s->playSound(kOneKeyStrenSheetClose);
                                               },
                                               hero_}),
                  10);
}

}  // namespace orv::app

