// The mask's touches: what a tap beside the target does, and when the mask
// lets a touch through to the screen below.
#include "app/common/GlobalDefine.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/guide/GuideStepState.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using engine::ui::Layout;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {
constexpr int kHintZ = 1;
}

void GuideStepDisplay::setGuideLayerEvent(const StepPtr& s) {
  s->mask->setTouchEnabled(true);
  s->mask->setSwallowTouches(true);
  s->mask->addTouchEventListener(
      Widget::TouchHandler([this, w = StepWeak(s)](Widget&, TouchEventType t, std::optional<int>) {
        // Once the step has ended the mask answers nothing, so a release that
        // the target area has handled already does not end a second step.
        auto s = w.lock();
        if (s && !s->closed && !s->ended) onMaskTouch(s, t);
        return false;
      }));
}

void GuideStepDisplay::onMaskTouch(const StepPtr& s, TouchEventType phase) {
  const props::GuideStep& step = s->step;
  if (phase == TouchEventType::Began) {
    if (s->hitPosButton && (s->onPosition || step.PassTouch == 1)) {
      s->mask->setSwallowTouches(false);
      owner_.setBattleBlockSwallows(false);
    } else if (step.Force == 1) {
      s->mask->setSwallowTouches(true);
      owner_.setBattleBlockSwallows(true);
    } else {
      recordAndClose(s);
      return;
    }
    if (s->closed || s->ended) return;
  }
  if (phase == TouchEventType::Moved) return;
  const bool release = phase == TouchEventType::Ended || phase == TouchEventType::Canceled;
  if (step.isTarget() && !s->hitPosButton) {
    // Beside a target that was not pressed: only the hint again.
    if (step.PosArm == guide_look::kDefaultFinger) playtab_4_2(s);
    return;
  }
  if (!release) return;
  owner_.setBattleBlockSwallows(true);
  if (s->closed || s->ended) return;
  if (step.Force == 1) endStep(s);
  else recordAndClose(s);
}

void GuideStepDisplay::playtab_4_2(const StepPtr& s) {
  // None while the finger waits for its target to come on screen.
  if (!s->area || !s->finger || !s->finger->isVisible()) return;
  if (auto old = s->hint.lock()) old->removeFromParent();
  auto hint = Layout::create();
  hint->setName("guideHint");
  hint->setContentSize(s->area->getContentSize());
  hint->setAnchorPoint(s->area->getAnchorPoint());
  hint->setPosition(s->area->getPosition());
  s->mask->addChild(hint, kHintZ);
  s->hint = hint;
  auto arm = MyArm::newArm(std::string(guide_look::kHintFinger), std::string(kFingerDir));
  arm->setSpeed(24.0f / AniFPS);
  arm->setPosition(s->finger->getPosition());
  arm->setRotation(s->finger->getRotation());
  hint->addChild(arm);
  arm->play(std::string(guide_look::kHintFinger), 1);
  // Over after one run: the hint's layout goes on the next action step, not
  // from inside the armature's own callback.
  std::weak_ptr<Layout> weakHint = hint;
  arm->setMovementEventCallFunc([weakHint](engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::START) return;
    if (auto h = weakHint.lock(); h && h->getNumberOfRunningActions() == 0) h->runAction(engine::RemoveSelf::create());
  });
}

}  // namespace orv::app
