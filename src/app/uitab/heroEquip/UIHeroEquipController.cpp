/*
 * Turns a hero and a slot into an equipment screen in two stages. fromRouterArgs checks the shape
 * of the router's argument and recordFor checks its meaning, so a screen made this way starts with
 * a filled slot record. onEnter then uses the slot state in that record to choose between creating
 * the EquipDressController and closing again. Closing goes through ScenesM by the screen's real
 * name, on weak handles that do nothing once the screen is gone.
 */
#include "app/uitab/heroEquip/UIHeroEquipController.h"

#include "app/ScenesM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/ServerFields.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroAttr/HeroAttrParts.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroEquip/EquipDressController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

// The strip button of `slot` on an open hero screen that shows `heroId`.
std::weak_ptr<EquipLinkButton> stripButtonOf(int heroId, int slot) {
  if (!ScenesM) return {};
  for (const std::string& name : ScenesM->realNamesOf(UIHeroAttrController::kScreenName)) {
    auto ui = ScenesM->screenOf(name);
    auto* screen = ui ? dynamic_cast<UIHeroAttrController*>(ui->getControler()) : nullptr;
    Hero* shown = screen ? screen->heroObj() : nullptr;
    // A screen that shows another hero, or lacks the equipment panel or the slot's button, is
    // passed over and the search goes on; the first match wins.
    if (!shown || shown->getData().id != heroId || !screen->equipPanel()) continue;
    if (EquipLinkButton* b = screen->equipPanel()->slotButton(slot)) return b->weak_from_this();
  }
  return {};
}

}  // namespace

std::optional<EquipScreenRecord> UIHeroEquipController::recordFor(int64_t heroId, int64_t slot) {
  if (slot < 1 || slot > 6) {
    logError("equipment screen: slot %lld is outside 1 to 6; nothing opens", static_cast<long long>(slot));
    return std::nullopt;
  }
  // The range check comes before the cast, since an id such as 4294967301 would narrow to 5 and
  // find another hero.
  const Hero* hero =
      HeroM && heroId > 0 && heroId <= INT32_MAX ? HeroM->getHeroById(static_cast<int>(heroId)) : nullptr;
  if (!hero) {
    logError("equipment screen: hero %lld is not owned; nothing opens", static_cast<long long>(heroId));
    return std::nullopt;
  }
  const int pos = static_cast<int>(slot);
  EquipScreenRecord r;
  // Two neighbouring slots share a sub-kind: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3.
  r.subKind = (pos + 1) / 2;
  r.vo = std::make_shared<EquipSelectorVO>();
  r.vo->setSelectedPos(pos);
  r.vo->setSelectedKind(r.subKind);
  r.vo->reset(static_cast<int>(heroId));
  // Without a slot state the record keeps its defaults; onEnter reads an empty state as 0 and
  // closes the screen.
  if (const EquipSlotState* st = r.vo->stateOf(pos)) {
    r.state = st->state;
    r.marker = st->marker;
  }
  r.selector = stripButtonOf(static_cast<int>(heroId), pos);
  return r;
}

std::shared_ptr<UIHeroEquipController> UIHeroEquipController::fromRouterArgs(const nlohmann::json& args) {
  const nlohmann::json* data = args.is_array() && !args.empty() ? &args[0] : nullptr;
  if (!data || !data->is_object()) {
    logError("equipment screen: the router's argument is no {HeroID, Pos} record; nothing opens");
    return nullptr;
  }
  ServerFieldReader r("equipment screen argument");
  const auto hero = r.whole(*data, "HeroID", 1, INT32_MAX);
  // Pos may be any int here, because recordFor makes the 1 to 6 check.
  const auto pos = r.whole(*data, "Pos", INT32_MIN, INT32_MAX);
  if (!hero.present() || !pos.present()) {
    r.fault("HeroID/Pos", "both are needed");
    r.logFaults();
    return nullptr;
  }
  auto record = recordFor(*hero.value, *pos.value);
  if (!record) return nullptr;
  return std::make_shared<UIHeroEquipController>(std::move(*record));
}

void UIHeroEquipController::onEnter() {
  // A second entry would replace the running controller.
  if (entered_) return;
  entered_ = true;
  ui::Widget* layout = uiWidget();
  const int state = data_.state.value_or(0);
  if (!layout || state < 1 || state > 7) {
    logError("equipment screen: slot state %d has no view; the screen closes", state);
    // Closed once the entry is over, never from inside it.
    if (layout)
      layout->runAction(CallFunc::create([ui = std::weak_ptr<UIControl>(uiCPtr())] {
        if (auto u = ui.lock())
          if (ScenesM) ScenesM->destroyCCSUI(u->getRealName());
      }));
    return;
  }
  controller_ = EquipDressController::create(*layout, data_, uiCPtr(), [ui = std::weak_ptr<UIControl>(uiCPtr())] {
    if (auto u = ui.lock())
      if (ScenesM) ScenesM->destroyCCSUI(u->getRealName());
  });
}

void UIHeroEquipController::onExit() {
  // Null when onEnter found no layout or no usable slot state.
  if (controller_) controller_->onExit();
}

}  // namespace orv::app
