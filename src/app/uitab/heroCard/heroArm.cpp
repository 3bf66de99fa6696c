#include "app/uitab/heroCard/heroArm.h"

#include <string>

#include "app/common/MyArm.h"
#include "engine/armature/Armature.h"

namespace orv::app {

heroArm::heroArm(int heroId, int star) : heroId_(heroId) {
  setContentSize({kTouchWidth, kTouchHeight});
  setAnchorPoint({0.5f, 0});
  figure_ = MyArm::newArm("act_" + std::to_string(heroId), std::string(kHeroDir));
  figure_->setPosition(kTouchWidth / 2, 0);
  figure_->play(std::string(kStand));
  addChild(figure_, 1);
  setAwakenArm(star);
  setTouchEnabled(true);
  addTouchEventListener([this](engine::ui::Widget&, engine::ui::TouchEventType t) {
    if (t == engine::ui::TouchEventType::Ended) onTap();
  });
}

std::shared_ptr<heroArm> heroArm::create(int heroId, int star) { return engine::make<heroArm>(heroId, star); }

void heroArm::setTouchEvent(std::function<void()> fn) { touchFn_ = std::move(fn); }

void heroArm::setAwakenArm(int star) {
  if (star <= 5) return;
  if (!overlay_) {
    overlay_ = MyArm::newArm(std::string(kAwaken), std::string(kAwakenDir));
    overlay_->setPosition(kTouchWidth / 2, 0);
    addChild(overlay_, 2);
  }
  awakenStar_ = star;
  overlay_->play(std::string(kAwaken) + "_" + std::to_string(star - 5));
}

void heroArm::onTap() {
  if (touchFn_) {
    // The action may remove this figure: run a copy.
    auto fn = touchFn_;
    fn();
    return;
  }
  if (figure_) figure_->play(std::string(kStand));
}

}  // namespace orv::app
