// The step's target: finding the registered control, the area on it with
// the finger, the spotlight, and the taps the area hands to the control.
#include <algorithm>
#include <cmath>

#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/guide/GuideSpotlight.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/guide/GuideStepState.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

namespace orv::app {

using engine::Vec2;
using engine::ui::Layout;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kAreaZ = 1;
// Between a target and the speech box moved off it.
constexpr float kSpeechGap = 10;
constexpr const char* kPollKey = "guideTargetPoll";
constexpr double kTimeEps = 1e-9;

bool isRelease(TouchEventType t) { return t == TouchEventType::Ended || t == TouchEventType::Canceled; }

// The size of a control on the screen: its content size through every
// scale above it.
engine::Size screenSize(const engine::Node& control) {
  engine::AffineTransform t = control.nodeToWorldTransform();
  engine::Size cs = control.getContentSize();
  return {cs.width * std::hypot(t.a, t.b), cs.height * std::hypot(t.c, t.d)};
}

}  // namespace

bool GuideStepDisplay::ckCreateGuideButtonF(const StepPtr& s) {
  guide_.setCbNodeProp(std::nullopt);
  const props::GuideStep& step = s->step;
  const std::string* name = step.nodeName();
  if (step.isTarget() && name) {
    if (auto entry = guide_.getGuideTarget(*name)) {
      createGuideButton(s, entry);
      return true;
    }
    // Not registered yet: the screen may still be building.
    s->pollStart = orv::clock().monotonicSeconds();
    s->mask->schedule(
        [this, w = StepWeak(s)](float) {
          auto s = w.lock();
          if (!s || s->closed || s->ended) return;
          pollTarget(s);
        },
        kPollSeconds, kPollKey);
    return true;
  }
  createGuideButton(s, std::nullopt);
  return true;
}

void GuideStepDisplay::pollTarget(const StepPtr& s) {
  const std::string name = *s->step.nodeName();
  if (auto entry = guide_.getGuideTarget(name)) {
    s->mask->unschedule(kPollKey);
    createGuideButton(s, entry);
    return;
  }
  if (orv::clock().monotonicSeconds() - s->pollStart + kTimeEps < kTargetWaitSeconds) return;
  s->mask->unschedule(kPollKey);
  logError("traceback error !!! CBNodeID %s not reg", name.c_str());
  recordAndClose(s);
}

void GuideStepDisplay::createGuideButton(const StepPtr& s, const std::optional<GuideTarget>& entry) {
  const props::GuideStep& step = s->step;
  if (!step.isTarget() || (!entry && !step.position())) return;
  createPromptArm(s);
  if (entry) {
    s->targetName = *step.nodeName();
    s->control = entry->node;
    s->stencil = entry->stencilNode;
    s->clickCB = entry->clickCB;
    if (!createCBNode(s)) {
      if (s->closed) return;
      // Off screen: maybe a scroll or a layout still moving it. One more try
      // a second later; the uniform dimming stays meanwhile.
      s->finger->setVisible(false);
      later(s, kRetrySeconds, [this](const StepPtr& s) {
        s->finger->setVisible(true);
        if (createCBNode(s) || s->closed) return;
        logError("GuideStepDisplay: target %s lies off screen, the guide ends", s->targetName.c_str());
        recordAndClose(s);
      });
      return;
    }
    if (s->closed) return;
  } else {
    createCBPosNode(s);
  }
  createClippingNode(s);
}

void GuideStepDisplay::createPromptArm(const StepPtr& s) {
  s->area = Layout::create();
  s->area->setName("armLayer");
  s->area->setContentSize({kAreaSide, kAreaSide});
  s->area->setPropagateTouchEvents(false);
  s->mask->addChild(s->area, kAreaZ);
  const std::string& arm = s->step.PosArm;  // resolved by sanitizedStep
  s->finger = MyArm::newArm(arm, std::string(kFingerDir));
  s->finger->setSpeed(24.0f / AniFPS);
  s->finger->play(arm, MaxLoopNum);
  s->finger->setRotation(guide_look::fingerRotation(arm, s->step.PosArmFlipY));
  s->finger->setPosition(kAreaSide / 2, kAreaSide / 2);
  s->area->addChild(s->finger);
}

bool GuideStepDisplay::createCBNode(const StepPtr& s) {
  auto control = s->control.lock();
  if (!control || !control->isRunning() || !control->getParent()) return false;
  if (owner_.mainCityList()) {
    auto [horizontal, vertical] = cross_.sides(s->targetName);
    owner_.setMainCityAlign(horizontal);
    owner_.setMainCityAlign(vertical);
    if (s->closed || s->ended) return false;
  }
  control->setVisible(true);
  const engine::Size content = control->getContentSize();
  if (content.width != 0 && content.width != s->screen.width) {
    engine::Size size = screenSize(*control);
    s->area->setContentSize(size);
    s->area->setAnchorPoint(control->getAnchorPoint());
    s->finger->setPosition(size.width / 2, size.height / 2);
  } else {
    // No size of its own, or a screen-wide panel: a default area on its point.
    s->area->setContentSize({kAreaSide, kAreaSide});
    s->area->setAnchorPoint({0.5f, 0.5f});
    s->finger->setPosition(kAreaSide / 2, kAreaSide / 2);
  }
  const props::GuidePoint& fix = s->step.NodePosFix;
  Vec2 local = control->getPosition() + Vec2(static_cast<float>(fix.x), static_cast<float>(fix.y));
  Vec2 world = control->getParent()->convertToWorldSpace(local);
  if (!guide_look::withinScreenRange(world, s->screen)) return false;
  s->area->setPosition(s->mask->convertToNodeSpace(world));
  s->area->setTouchEnabled(true);
  s->area->setSwallowTouches(true);
  s->area->addTouchEventListener(
      Widget::TouchHandler([this, w = StepWeak(s)](Widget&, TouchEventType t, std::optional<int>) {
        auto s = w.lock();
        if (s && !s->closed && !s->ended) onAreaTouch(s, t);
        return false;
      }));
  guide_.setCbNodeProp(GuideNodeProp{s->targetName});
  // Shown where the control is once a settling layout or scroll has moved it.
  s->area->setVisible(false);
  later(s, kSettleSeconds, [this](const StepPtr& s) { settleArea(s); });
  return true;
}

void GuideStepDisplay::settleArea(const StepPtr& s) {
  auto control = s->control.lock();
  if (!control || !control->isRunning() || !control->getParent()) {
    // The control went meanwhile: the hidden area could never be tapped, so
    // the step ends as for a control gone during a tap.
    endStep(s);
    return;
  }
  const props::GuidePoint& fix = s->step.NodePosFix;
  Vec2 local = control->getPosition() + Vec2(static_cast<float>(fix.x), static_cast<float>(fix.y));
  s->area->setPosition(s->mask->convertToNodeSpace(control->getParent()->convertToWorldSpace(local)));
  s->area->setVisible(true);
  keepSpeechOffTarget(s);
}

void GuideStepDisplay::keepSpeechOffTarget(const StepPtr& s) {
  if (!s->speech || !s->area) return;
  const engine::Rect target = s->area->getBoundingBox();
  const engine::Rect box = s->speech->getBoundingBox();
  if (!box.intersects(target)) return;
  // The tip goes above its target when it fits there, else below it, so
  // the player sees what he is asked to tap.
  const float above = target.maxY() + kSpeechGap, below = target.minY() - kSpeechGap - box.size.height;
  const float y = above + box.size.height <= s->screen.height ? above : std::max(0.0f, below);
  s->speech->setPosition(s->speech->getPositionX(), y + (s->speech->getPositionY() - box.minY()));
}

void GuideStepDisplay::createCBPosNode(const StepPtr& s) {
  const props::GuidePoint& p = *s->step.position();
  s->onPosition = true;
  s->stencil = s->area;
  s->area->setAnchorPoint({0.5f, 0.5f});
  s->area->setPosition(static_cast<float>(p.x) + guide_look::designOffsetX(s->screen.width), static_cast<float>(p.y));
  s->area->setTouchEnabled(true);
  s->area->setSwallowTouches(false);  // the screen below takes the same touch
  s->area->addTouchEventListener(
      Widget::TouchHandler([this, w = StepWeak(s)](Widget&, TouchEventType t, std::optional<int>) {
        auto s = w.lock();
        if (s && !s->closed && !s->ended) onPositionTouch(s, t);
        return false;
      }));
}

void GuideStepDisplay::onPositionTouch(const StepPtr& s, TouchEventType phase) {
  if (phase == TouchEventType::Began) {
    s->hitPosButton = true;
    guide_.setHitStartPos(s->area->getTouchBeganPosition());
  } else if (isRelease(phase)) {
    endStep(s);
  }
}

void GuideStepDisplay::createClippingNode(const StepPtr& s) {
  s->holder = engine::Node::create();
  s->holder->setName("clippingNode");
  engine::Director::current()->getRunningScene()->addChild(s->holder, MAXPRIORITY - 1);
  later(s, kSettleSeconds, [this](const StepPtr& s) {
    auto picture = makeGuideSpotlight(kSpotlightPicture, kSpotlightScale);
    // On a whole pixel of the screen, so that its pieces meet without a seam.
    engine::Size a = s->area->getContentSize();
    Vec2 centre = s->area->convertToWorldSpace({a.width / 2, a.height / 2});
    picture->setPosition(s->area->convertToNodeSpace({std::round(centre.x), std::round(centre.y)}));
    s->area->addChild(picture, -1);
    s->spotlight = picture;
    // From now on the picture alone darkens the screen around the target.
    s->spotlightOn = true;
    setDimming(*s, false);
  });
}

void GuideStepDisplay::onAreaTouch(const StepPtr& s, TouchEventType phase) {
  auto control = s->control.lock();
  if (!control || !control->isRunning()) {
    endStep(s);
    return;
  }
  // The control must not take the same touch by itself as well.
  switchControlTouch(*s, false);
  const bool release = isRelease(phase);
  Vec2 at = phase == TouchEventType::Began   ? s->area->getTouchBeganPosition()
            : phase == TouchEventType::Moved ? s->area->getTouchMovePosition()
                                             : s->area->getTouchEndPosition();
  if (phase == TouchEventType::Began) {
    s->swipe.press(at);
    s->hitPosButton = true;
    guide_.setHitStartPos(at);
    if (s->step.PassTouch == 1) s->area->setSwallowTouches(false);
  } else if (phase == TouchEventType::Moved) {
    s->swipe.move(at);
  } else {
    s->swipe.release(at);
  }

  std::optional<bool> acted;
  if (s->step.PosArm == guide_look::kSwipeFinger) {
    // A swipe step tells the control the direction the script asks for,
    // whatever the finger did.
    int direction = release ? (s->step.PosArmFlipY == 1 ? 1 : 2) : 0;
    acted = callTarget(s, release ? TouchEventType::Ended : phase, direction);
  } else if (phase != TouchEventType::Moved) {
    acted = callTarget(s, release ? TouchEventType::Ended : phase, 0);
  }
  if (s->closed || s->ended) return;
  control = s->control.lock();
  if (!control || !control->isRunning()) {
    // The handler put another screen in the control's place.
    endStep(s);
    return;
  }
  if (acted.value_or(false)) {
    switchControlTouch(*s, true);
    endStep(s);
    return;
  }
  if (release) switchControlTouch(*s, true);
}

bool GuideStepDisplay::callTarget(const StepPtr& s, TouchEventType phase, int direction) {
  auto control = s->control.lock();
  if (!control) return false;
  if (s->clickCB) {
    GuideClickCB cb = s->clickCB;  // the handler may drop its own registration
    return cb(*control, phase, direction);
  }
  // Registered without a handler of its own: the widget's own handling.
  if (auto* w = dynamic_cast<Widget*>(control.get())) return w->simulateTouch(phase, direction);
  return false;
}

void GuideStepDisplay::switchControlTouch(Step& s, bool on) {
  auto control = s.control.lock();
  auto* w = dynamic_cast<Widget*>(control.get());
  if (!w) return;
  if (!on) {
    if (s.controlTouchOff) return;
    s.controlTouchOff = Step::ControlTouch{w->isTouchEnabled(), w->isSwallowTouches()};
    w->setTouchEnabled(false);
    return;
  }
  if (!s.controlTouchOff) return;
  // Back as the screen had it.
  w->setTouchEnabled(s.controlTouchOff->enabled);
  w->setSwallowTouches(s.controlTouchOff->swallows);
  s.controlTouchOff.reset();
}

}  // namespace orv::app
