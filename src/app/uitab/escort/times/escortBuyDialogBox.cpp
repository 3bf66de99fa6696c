/*
 * Makes the escort purchase box on top of ConfirmDB, passing null for its first two arguments;
 * create() runs virtualInit() once construction is done and returns the box.
 */
#include "app/uitab/escort/times/escortBuyDialogBox.h"

namespace orv::app::escortUi {

escortBuyDialogBox::escortBuyDialogBox(std::weak_ptr<UIControl> uiC) : ConfirmDB(nullptr, nullptr, std::move(uiC)) {}
std::shared_ptr<escortBuyDialogBox> escortBuyDialogBox::create(std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<escortBuyDialogBox>(std::move(uiC));
  d->virtualInit();
  return d;
}
void escortBuyDialogBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType) {}

}  // namespace orv::app::escortUi
