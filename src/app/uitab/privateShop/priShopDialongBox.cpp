#include "app/uitab/privateShop/priShopDialongBox.h"

namespace orv::app::priShop {

std::shared_ptr<priShopDialongBox> priShopDialongBox::create(std::function<void()> openFn,
                                                             std::function<void()> closeFn,
                                                             std::weak_ptr<UIControl> uiC, int type) {
  auto d = engine::make<priShopDialongBox>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->type_ = type;
  d->fill();
  return d;
}

std::string priShopDialongBox::shownText() const { return {}; }

void priShopDialongBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType) {}

void priShopDialongBox::fill() { virtualInit(); }

}  // namespace orv::app::priShop
