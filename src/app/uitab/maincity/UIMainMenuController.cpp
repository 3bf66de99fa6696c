/*
 * Wires the menu bar's buttons on entry and tells the event bus whether the bag holds a box. Entry
 * and the BOX_MARKER_SHOW listener both go through postBoxState, which asks markerForBox afresh,
 * so no answer is cached here.
 */
#include "app/uitab/maincity/UIMainMenuController.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/common/IdRanges.h"
#include "app/models/BagM.h"
#include "app/props/goodskindprop.h"
#include "app/uitab/common/MenuButtons.h"

namespace orv::app {

void UIMainMenuController::onEnter() {
  auto* layout = uiWidget();
  if (!layout) return;
  bindMenuButtons(*layout);
  if (ObjNotificationM) {
    // Tied to the bar's layout, so the subscription ends with the bar.
    std::weak_ptr<UIController> self = weak_from_this();
    ObjNotificationM->addEventListener(
        BOX_MARKER_SHOW,
        [self](EventData*) {
          if (auto me = self.lock()) static_cast<UIMainMenuController&>(*me).postBoxState();
        },
        std::nullopt, layout);
  }
  postBoxState();
}

// Enabled state and visibility change together, so a hidden entry is also a disabled one. Without
// a layout or a "task" widget the call does nothing.
void UIMainMenuController::setTaskEnabled(bool on) {
  auto* layout = uiWidget();
  if (auto* task = layout ? dynamic_cast<engine::ui::Widget*>(layout->seekByName("task")) : nullptr) {
    task->setEnabled(on);
    task->setVisible(on);
  }
}

// No bag counts as no box. An entry with num 0 is passed over even if its id is of the box kind.
bool UIMainMenuController::markerForBox() {
  const Bag* bag = BagM.tryGet();
  if (!bag) return false;
  const auto& kinds = props::goodskindprop();
  for (const auto& [id, entry] : bag->getConsLst().entries)
    if (entry.num > 0 && kinds.inKind(BOX_KIND_ID, id)) return true;
  return false;
}

void UIMainMenuController::postBoxState() const {
  if (ObjNotificationM) ObjNotificationM->postEvent(ON_BAG_BOX_STATE_CHANGE, EventData{{"markerForBox", markerForBox()}});
}

}  // namespace orv::app
