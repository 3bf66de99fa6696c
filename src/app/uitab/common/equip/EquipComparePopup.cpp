/*
 * Holds the one installed popup maker and the bookkeeping that ties a popup to a held node:
 * followPress ends the previous press and watches the new node, and endPress undoes both.
 */
#include "app/uitab/common/equip/EquipComparePopup.h"

#include <utility>

namespace orv::app {
namespace {
EquipCompareMaker& equipCompareMakerSlot() {
  static EquipCompareMaker maker;
  return maker;
}
}  // namespace

void EquipComparePopup::followPress(const std::shared_ptr<engine::Node>& pressed, std::function<void()> onHidden) {
  endPress();
  // Stored before the checks below, so that hiding for a node already gone still runs it through
  // endPress.
  onHidden_ = std::move(onHidden);
  if (!pressed) return;
  if (!pressed->isRunning()) {
    // Already off the scene: its release will never come.
    hideCompare();
    return;
  }
  pressed_ = pressed;
  std::weak_ptr<engine::Node> self = weak_from_this();
  watch_ = pressed->addExitObserver([self] {
    auto node = self.lock();
    if (auto* popup = dynamic_cast<EquipComparePopup*>(node.get())) popup->hideCompare();
  });
}

void EquipComparePopup::endPress() {
  if (auto node = pressed_.lock()) node->removeExitObserver(watch_);
  pressed_.reset();
  watch_ = 0;
  // Taken out of the member before the call, so an endPress reached from inside the callback finds
  // nothing left to run.
  if (auto fn = std::move(onHidden_)) {
    onHidden_ = nullptr;
    fn();
  }
}

void setEquipCompareMaker(EquipCompareMaker maker) { equipCompareMakerSlot() = std::move(maker); }

std::shared_ptr<EquipComparePopup> makeEquipCompare(std::optional<ScreenRef> uiC) {
  const EquipCompareMaker& maker = equipCompareMakerSlot();
  return maker ? maker(std::move(uiC)) : nullptr;
}

}  // namespace orv::app
