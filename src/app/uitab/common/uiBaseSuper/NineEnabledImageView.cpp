/*
 * Builds a stretchable picture from slice parameters, and a touchable variant that bounces before
 * it runs its event. A release reaches touchAction() through the listener only while canTouch_ is
 * true; touchAction() clears the flag and the last step of its sequence sets it again. The event
 * is read only at that last step, so a setEvent() during the bounce still takes effect.
 */
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

NineEnabledImageView::NineEnabledImageView(const NineSliceParams& p) {
  setAnchorPoint({0.5f, 0.5f});
  loadTexture(p.path);
  setScale9Enabled(true);
  // The centre is worked out from the loaded texture's size, so loadTexture() must come first. A
  // 100 x 60 picture with borders of 40 has y cut to 29, which leaves a centre of 20 x 2.
  setCapInsets(nineSliceCentre(getTexture().size, p.x.value_or(1), p.y.value_or(1)));
  setContentSize({p.width.value_or(5), p.height.value_or(5)});
}

std::shared_ptr<NineEnabledImageView> NineEnabledImageView::create(const NineSliceParams& params) {
  return engine::make<NineEnabledImageView>(params);
}

TouchActionImageView::TouchActionImageView(const NineSliceParams& params, std::function<void()> event)
    : NineEnabledImageView(params), event_(std::move(event)) {
  if (!event_) event_ = [] { logInfo("function is null"); };
  setTouchEnabled(true);
  initTouchEvent();
}

std::shared_ptr<TouchActionImageView> TouchActionImageView::create(const NineSliceParams& params,
                                                                   std::function<void()> event) {
  return engine::make<TouchActionImageView>(params, std::move(event));
}

void TouchActionImageView::initTouchEvent() {
  // The handler belongs to this widget and runs only while it is touched.
  addTouchEventListener([this](engine::ui::Widget&, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended && canTouch_) touchAction();
  });
}

void TouchActionImageView::touchAction() {
  canTouch_ = false;
  std::weak_ptr<engine::Node> self = weak_from_this();
  runAction(engine::Sequence::create(
      engine::ScaleTo::create(kShrinkTime, 0.8f), engine::ScaleTo::create(kGrowTime, 1.0f),
      engine::DelayTime::create(kWaitTime), engine::CallFunc::create([self] {
        auto keep = self.lock();
        if (!keep) return;
        auto& view = static_cast<TouchActionImageView&>(*keep);
        auto fn = view.event_;  // the event may replace itself
        if (fn) fn();
        // `keep` holds the view while the event runs, so this write is valid even when the event
        // removed the view.
        view.canTouch_ = true;
      })));
}

void TouchActionImageView::setEvent(std::function<void()> fn) {
  if (fn) event_ = std::move(fn);
}

}  // namespace orv::app
