/*
 * Makes the robbery purchase box on top of ConfirmDB in two steps: construction with null first
 * arguments, then virtualInit() from create(), which returns the box.
 */
#include "app/uitab/escort/times/robBuyDialogBox.h"

namespace orv::app::escortUi {

robBuyDialogBox::robBuyDialogBox(std::weak_ptr<UIControl> uiC) : ConfirmDB(nullptr, nullptr, std::move(uiC)) {}
std::shared_ptr<robBuyDialogBox> robBuyDialogBox::create(std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<robBuyDialogBox>(std::move(uiC));
  d->virtualInit();
  return d;
}
void robBuyDialogBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType) {}

}  // namespace orv::app::escortUi
