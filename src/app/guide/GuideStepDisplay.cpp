// The step's layers, its delays and their removal.
#include "app/guide/GuideStepDisplay.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/common/GlobalDefine.h"
#include "app/guide/GuideStepState.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

namespace orv::app {

using engine::ui::Layout;

GuideStepDisplay::GuideStepDisplay(Guide& guide, GuideStepOwner& owner) : guide_(guide), owner_(owner) {
  titles_.init();
  cross_.init();
}

GuideStepDisplay::~GuideStepDisplay() {
  // The engine that owns this display may be going too: only the nodes are
  // touched here, never the engine or the owner.
  if (cur_) {
    // Gives the control its touch state back while the step can still name it.
    switchControlTouch(*cur_, true);
    cur_->closed = true;
    for (const engine::NodePtr& n : {engine::NodePtr(cur_->mask), engine::NodePtr(cur_->blocker), cur_->holder})
      if (n) n->removeFromParent();
    cur_.reset();
  }
  // The list holds weak pointers, so a layer that has already removed itself is simply passed
  // over.
  for (auto& w : fading_)
    if (auto n = w.lock()) n->removeFromParent();
}

bool GuideStepDisplay::createGuide(const props::GuideStep& step) {
  engine::Director* director = engine::Director::current();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) {
    logError("GuideStepDisplay: no running scene to show a step on");
    return false;
  }
  // Closing here does not resume the battle, unlike removeCurGuideLayer: the new step decides for
  // itself whether the battle runs.
  if (cur_) closeGuideLayers();
  auto s = std::make_shared<Step>();
  s->step = guide_look::sanitizedStep(step);
  s->screen = director->getVisibleSize();
  s->battle = owner_.battleGuide();
  // Set before any layer is made, because the calls into the owner below can close this step or
  // show another. The local s keeps this one alive, and comparing it with cur_ afterwards tells
  // whether that happened.
  cur_ = s;
  if (!createGuideLayer(s)) return false;
  if (s != cur_ || s->closed) return true;  // the owner moved on while the target was placed
  setGuideLayerEvent(s);
  createNpcMsg(s);
  return true;
}

// Makes the mask, then takes one of three ways. A number above 0 waits that long, a reply delay
// with a MID above 0 waits for the message, and the rest, a number of 0 included, shows the target
// at once.
bool GuideStepDisplay::createGuideLayer(const StepPtr& s) {
  engine::Scene* scene = engine::Director::current()->getRunningScene();
  s->mask = Layout::create();
  s->mask->setName(kMaskName);
  s->mask->setContentSize(s->screen);
  s->mask->setBackGroundColorType(Layout::BackGroundColorType::Solid);
  s->mask->setBackGroundColor(engine::Color3B::black());
  s->mask->setBackGroundColorOpacity(kDimOpacity);
  s->mask->setTouchEnabled(true);
  s->mask->setSwallowTouches(true);
  scene->addChild(s->mask, MAXPRIORITY);

  const props::GuideStep& step = s->step;
  if (s->battle && step.NotOP == 1) owner_.showBattleBlock(step);

  if (const double* secs = std::get_if<double>(&step.DelayTime); secs && *secs > 0) {
    // The target is looked up already during the wait, behind the hidden mask. After a reply delay
    // the lookup starts only when the wait is over.
    waitNumber(s, *secs);
    ckCreateGuideButtonF(s);
    return true;
  }
  if (const auto* reply = std::get_if<props::GuideReplyDelay>(&step.DelayTime)) {
    if (reply->MID > 0) {
      waitReply(s, *reply);
      return true;
    }
    logError("GuideStepDisplay: a step waits for message id %d, which is none; it shows at once", reply->MID);
  }
  if (s->battle) owner_.pauseBattle();
  return ckCreateGuideButtonF(s);
}

// The blocker has no background, so it holds back touches without being seen. It lies one above
// the mask, and closeDelayOpLayer takes it away.
engine::ui::LayoutPtr GuideStepDisplay::createTmpDelayLayer() {
  auto blocker = Layout::create();
  blocker->setName("guideLayerTmp");
  blocker->setContentSize(engine::Director::current()->getVisibleSize());
  blocker->setTouchEnabled(true);
  blocker->setSwallowTouches(true);
  engine::Director::current()->getRunningScene()->addChild(blocker, MAXPRIORITY + 1);
  return blocker;
}

// The timer is an action of the mask although the mask is hidden, so closing the step also ends
// the wait.
void GuideStepDisplay::waitNumber(const StepPtr& s, double seconds) {
  s->blocker = createTmpDelayLayer();
  s->mask->setVisible(false);
  later(s, seconds, [this](const StepPtr& s) {
    if (s->battle) {
      // Once the spotlight is on, its sheet does the darkening, and the mask's background would
      // darken the screen a second time.
      if (!s->spotlightOn) setDimming(*s, true);
      owner_.pauseBattle();
      // Pausing the battle calls the owner, which may have closed this step. Going on would make
      // its hidden mask visible again.
      if (s->closed) return;
    }
    closeDelayOpLayer(*s);
  });
  // A battle runs on while the step waits.
  if (s->battle) {
    setDimming(*s, false);
    owner_.resumeBattle();
  }
}

// Two ends compete: the reply leads to replyCame, the timeout ends the guide. Without a session
// only the timeout is left. The mask stays visible during this wait, unlike in waitNumber.
void GuideStepDisplay::waitReply(const StepPtr& s, const props::GuideReplyDelay& delay) {
  s->blocker = createTmpDelayLayer();
  const int mid = delay.MID;
  if (NetworkM) {
    // The session keeps this until the reply comes, maybe long after the
    // step: it holds the step and its mask weakly, and a mask that is no
    // longer the step's (a step shown since) is left alone.
    std::weak_ptr<Layout> mask = s->mask;
    NetworkM->regExtCB(mid, [this, w = StepWeak(s), mask](MsgData&) {
      auto s = w.lock();
      auto m = mask.lock();
      if (!s || !m || s->closed || s->ended || s->mask != m) return;
      replyCame(s);
    });
  } else {
    logError("GuideStepDisplay: no game-server session to wait for message %d", mid);
  }
  // A reply that never comes would leave the player behind the blocker.
  s->replyTimeout = s->mask->runAction(engine::Sequence::create(
      engine::DelayTime::create(kReplyWaitSeconds), engine::CallFunc::create([this, w = StepWeak(s), mid] {
        auto s = w.lock();
        if (!s || s->closed || s->ended) return;
        logError("GuideStepDisplay: no reply of message %d within %g s, the guide ends", mid, kReplyWaitSeconds);
        recordAndClose(s);
      })));
  if (s->battle) owner_.resumeBattle();
}

// The timeout must be stopped before the further wait starts. A reply after 9 s with a Time of 5
// would otherwise see the guide ended at 10 s, in the middle of the wait.
void GuideStepDisplay::replyCame(const StepPtr& s) {
  s->mask->stopAction(s->replyTimeout);
  const double wait = std::get<props::GuideReplyDelay>(s->step.DelayTime).Time;
  later(s, wait, [this](const StepPtr& s) {
    if (s->battle) {
      owner_.pauseBattle();
      if (s->closed) return;
    }
    closeDelayOpLayer(*s);
    ckCreateGuideButtonF(s);
  });
}

// The action holds the step weakly because the step owns the mask and the mask owns the action; a
// strong pointer would close a ring and keep all three alive. The step is handed to fn, so callers
// need not capture it.
void GuideStepDisplay::later(const StepPtr& s, double seconds, std::function<void(const StepPtr&)> fn) {
  auto action = engine::Sequence::create(engine::DelayTime::create(seconds),
                                         engine::CallFunc::create([w = StepWeak(s), fn = std::move(fn)] {
                                           auto s = w.lock();
                                           if (!s || s->closed || s->ended) return;
                                           fn(s);
                                         }));
  s->mask->runAction(std::move(action));
}

// Only the type of the background changes. Its colour and opacity stay as createGuideLayer set
// them, ready for the next switch to on, and maskDims reads this same type.
void GuideStepDisplay::setDimming(Step& s, bool on) {
  if (!s.mask) return;
  s.mask->setBackGroundColorType(on ? Layout::BackGroundColorType::Solid : Layout::BackGroundColorType::None);
}

// Changes no opacity: callers hide the node first, and this removes it after kLingerSeconds.
// Dropping the expired entries keeps the list from growing with each step.
void GuideStepDisplay::fade(const engine::NodePtr& node) {
  if (!node) return;
  node->runAction(engine::Sequence::create(engine::DelayTime::create(kLingerSeconds), engine::RemoveSelf::create()));
  std::erase_if(fading_, [](const std::weak_ptr<engine::Node>& w) { return w.expired(); });
  fading_.push_back(node);
}

// Ends a wait and also serves the closing of a step, with or without a blocker. It makes the mask
// visible, so when a step closes it must run before closeGuideLayer, which hides the mask for
// good.
void GuideStepDisplay::closeDelayOpLayer(Step& s) {
  if (s.mask) s.mask->setVisible(true);
  if (!s.blocker) return;
  s.blocker->setVisible(false);
  s.blocker->setTouchEnabled(false);
  fade(s.blocker);
  s.blocker.reset();
}

void GuideStepDisplay::closeGuideLayer(Step& s) {
  // Marked first, so that callbacks still holding the step do nothing from here on.
  s.closed = true;
  switchControlTouch(s, true);
  if (s.mask) {
    // The step's timers go with it; the hidden mask only waits to be removed.
    s.mask->stopAllActions();
    s.mask->unscheduleAllCallbacks();
    s.mask->setVisible(false);
    s.mask->setTouchEnabled(false);
    if (s.area) s.area->setTouchEnabled(false);
    // Must follow stopAllActions, which would otherwise stop the removal just started and leave
    // the hidden mask on the scene.
    fade(s.mask);
  }
  // The holder lies on the scene and not on the mask, so it needs its own removal; it goes at
  // once, without the delay.
  if (s.holder) s.holder->removeFromParent();
  guide_.setHitStartPos(std::nullopt);
  guide_.setCbNodeProp(std::nullopt);
}

void GuideStepDisplay::removeCurGuideLayer() {
  if (!cur_) return;
  StepPtr s = cur_;
  // Emptied before the owner is called, so a nested call to close finds no step and returns. The
  // local s keeps the step alive until its layers are closed.
  cur_.reset();
  if (s->battle) owner_.resumeBattle();
  closeDelayOpLayer(*s);
  closeGuideLayer(*s);
}

void GuideStepDisplay::closeGuideLayers() {
  if (!cur_) return;
  StepPtr s = cur_;
  cur_.reset();
  closeDelayOpLayer(*s);
  closeGuideLayer(*s);
}

// Removes the nodes directly instead of through fade, so nothing depends on actions that have yet
// to run. The battle is left as it is.
void GuideStepDisplay::removeAllNow() {
  if (cur_) {
    StepPtr s = cur_;
    cur_.reset();
    s->closed = true;
    switchControlTouch(*s, true);
    for (const engine::NodePtr& n : {engine::NodePtr(s->mask), engine::NodePtr(s->blocker), s->holder})
      if (n) n->removeFromParent();
    guide_.setHitStartPos(std::nullopt);
    guide_.setCbNodeProp(std::nullopt);
  }
  for (auto& w : fading_)
    if (auto n = w.lock()) n->removeFromParent();
  fading_.clear();
}

bool GuideStepDisplay::showing() const { return cur_ && !cur_->closed; }

// The flag is set before the owner is called, because the owner may come back here before it
// returns. The layers are not touched; closing them is left to the close methods.
void GuideStepDisplay::endStep(const StepPtr& s) {
  if (s->ended || s->closed) return;
  s->ended = true;
  owner_.stepDone();
}

// The other end of a step, taken for example when a reply does not come. It shares the ended flag
// with endStep, so a step reports one end, not both.
void GuideStepDisplay::recordAndClose(const StepPtr& s) {
  if (s->ended || s->closed) return;
  s->ended = true;
  owner_.recordAndClose();
}

// ---- what tests and the engine read ----

const props::GuideStep* GuideStepDisplay::currentStep() const { return cur_ ? &cur_->step : nullptr; }
Layout* GuideStepDisplay::mask() const { return cur_ ? cur_->mask.get() : nullptr; }
Layout* GuideStepDisplay::delayBlocker() const { return cur_ ? cur_->blocker.get() : nullptr; }
engine::Node* GuideStepDisplay::spotlightHolder() const { return cur_ ? cur_->holder.get() : nullptr; }
engine::Node* GuideStepDisplay::spotlight() const { return cur_ ? cur_->spotlight.get() : nullptr; }
Layout* GuideStepDisplay::targetArea() const { return cur_ ? cur_->area.get() : nullptr; }
MyArm* GuideStepDisplay::finger() const { return cur_ ? cur_->finger.get() : nullptr; }
Layout* GuideStepDisplay::hint() const {
  if (!cur_) return nullptr;
  auto h = cur_->hint.lock();
  // A hint taken off its parent counts as gone even if something still holds the node.
  return h && h->getParent() ? h.get() : nullptr;
}
engine::Node* GuideStepDisplay::portrait() const { return cur_ ? cur_->portrait.get() : nullptr; }
Layout* GuideStepDisplay::speechBox() const { return cur_ ? cur_->speech.get() : nullptr; }
engine::ui::Widget* GuideStepDisplay::speechColumn() const { return cur_ ? cur_->column.get() : nullptr; }
// The step holds this node weakly, so the result is null once the control's own screen has dropped
// it.
engine::Node* GuideStepDisplay::cbNode() const { return cur_ ? cur_->control.lock().get() : nullptr; }
engine::Node* GuideStepDisplay::stencilNode() const { return cur_ ? cur_->stencil.lock().get() : nullptr; }
bool GuideStepDisplay::hitPosButton() const { return cur_ && cur_->hitPosButton; }
bool GuideStepDisplay::maskDims() const {
  return cur_ && cur_->mask && cur_->mask->getBackGroundColorType() == Layout::BackGroundColorType::Solid;
}

}  // namespace orv::app
