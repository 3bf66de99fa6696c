#include "app/uitab/mine/mineBtnArm.h"

namespace orv::app::mineUi {

std::shared_ptr<mineBtnArm> mineBtnArm::create(const std::string& name, std::function<bool()> onTouchEnd) {
  auto btn = engine::make<mineBtnArm>();
  btn->arm_ = MyArm::newArm(name, std::string(kDir));
  btn->addChild(btn->arm_);
  auto panel = engine::make<engine::ui::Layout>();
  panel->setContentSize({kTouchSize, kTouchSize});
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setTouchEnabled(true);
  // The page view under it still hears the touch, so a swipe that starts on
  // the button turns the page.
  panel->setSwallowTouches(false);
  panel->addTouchEventListener(
      [fn = std::move(onTouchEnd)](engine::ui::Widget&, engine::ui::TouchEventType type, std::optional<int>) {
        if (type != engine::ui::TouchEventType::Ended || !fn) return false;
        return fn();
      });
  btn->touchPanel_ = panel;
  btn->addChild(panel, 1);
  return btn;
}

}  // namespace orv::app::mineUi
