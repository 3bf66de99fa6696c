/*
 * Builds the turned minus button and judges touches by its own rule: a press is tested when it
 * begins, remembered in pressed_ and acted on at release. setUsable() gates both moments, and
 * create() leaves the tag off until someone enables it.
 */
#include "app/uitab/privateShop/breakDown/useTag.h"

#include <cmath>

#include "engine/actions/Actions.h"

namespace orv::app::priShop {

using namespace engine;

useTag::useTag() = default;

std::shared_ptr<useTag> useTag::create(std::function<void()> fn) {
  auto tag = make<useTag>();
  tag->loadTextures(kNormal, kPressed, "");
  tag->ignoreContentAdaptWithSize(false);
  tag->setContentSize({kSide, kSide});
  tag->setRotation(kRotation);
  tag->fn_ = std::move(fn);
  std::weak_ptr<Node> weak = tag;
  tag->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    auto me = std::static_pointer_cast<useTag>(weak.lock());
    if (!me) return;
    switch (phase) {
      case ui::TouchEventType::Began: {
        const Node* parent = me->getParent();
        const Vec2 world = me->getTouchBeganPosition();
        // Tested in the parent's space, where the tag's own rotation does not turn the axes.
        me->pressed_ = me->usable_ && parent && me->pressCounts(parent->convertToNodeSpace(world));
        return;
      }
      case ui::TouchEventType::Ended: {
        const bool counts = me->pressed_ && me->usable_;
        me->pressed_ = false;
        if (counts && me->fn_) {
          auto fn = me->fn_;
          fn();
        }
        return;
      }
      case ui::TouchEventType::Canceled: me->pressed_ = false; return;
      default: return;
    }
  });
  tag->setUsable(false);
  return tag;
}

bool useTag::pressCounts(Vec2 p) const {
  const Vec2 origin = getPosition();
  // Only a right and an upper limit apply: a tag at (10, 90) accepts x up to about 63.9 and y up
  // to 100.
  return p.x <= origin.x + std::sqrt(60.0f) / 2 + 50 && p.y <= origin.y + 10;
}

void useTag::selectAction() {
  stopAllActionsByTag(kPulseTag);
  // An interrupted pulse may have left the scale between 1 and 1.2.
  setScale(1);
  auto pulse = Sequence::create(ScaleTo::create(kPulseTime, kPulseScale), ScaleTo::create(kPulseTime, 1.0f));
  pulse->setTag(kPulseTag);
  runAction(std::move(pulse));
}

void useTag::setUsable(bool on) {
  usable_ = on;
  setVisible(on);
  setTouchEnabled(on);
  // A press cut off here stays void, even if the tag is enabled again before release.
  if (!on) pressed_ = false;
}

}  // namespace orv::app::priShop
