/*
 * Wraps a screen's controller and passes it the scene's enter, tick, pause, resume and exit
 * events. create links the two before attaching the wrapper, because attaching may enter the
 * screen at once. onEnter and onResume start the timer; onPause, onExit and the destructor stop
 * it. A controller may close its own screen from inside a call, so onEnter and tick check
 * isRunning before going on.
 */
#include "app/UIControl.h"

#include <cstring>

#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/ScreenResources.h"
#include "app/common/FullCollection.h"
#include "app/common/GlobalDefine.h"
#include "app/guide/GuideM.h"
#include "app/tools/DeviceBridge.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace orv::app {

UIControl::UIControl(const engine::ui::WidgetPtr& layout, UIControllerPtr controller, std::string uiName,
                     std::string uiRealName, const ScreenLayerPtr& layer, bool rootFlag)
    : controller_(std::move(controller)),
      uiWidget_(layout),
      uiRealName_(std::move(uiRealName)),
      uiLayer_(layer),
      rootFlag_(rootFlag),
      createdAt_(clock().monotonicSeconds()) {
  setName(std::move(uiName));
}

std::shared_ptr<UIControl> UIControl::create(const engine::ui::WidgetPtr& layout, UIControllerPtr controller,
                                             std::string uiName, std::string uiRealName,
                                             const ScreenLayerPtr& layer, bool rootFlag) {
  if (!layout || !controller) {
    logError("UIControl %s: a screen needs a layout and a controller", uiRealName.c_str());
    return nullptr;
  }
  // The controller is copied, not moved, because the lines below still use it.
  auto ui = engine::make<UIControl>(layout, controller, std::move(uiName), std::move(uiRealName), layer, rootFlag);
  controller->uiWidget_ = layout;
  controller->uiC_ = ui;
  controller->rootFlag_ = rootFlag;
  // Must come after the links are set: the controller's onEnter can run inside this call and may
  // use uiC() and uiWidget().
  layout->addChild(ui);
  return ui;
}

UIControl::~UIControl() { unscheduleUpdate(); }

void UIControl::scheduleUpdate() {
  // Both onEnter and onResume come here, so the old timer goes first to keep one tick per
  // interval.
  unscheduleUpdate();
  auto* s = engine::Scheduler::current();
  if (!s) return;
  // A weak pointer keeps the timer from holding a closed screen alive. shared_from_this needs an
  // existing shared owner, so this cannot run in the constructor.
  std::weak_ptr<UIControl> self = std::static_pointer_cast<UIControl>(shared_from_this());
  schedulerId_ = s->schedule(
      [self](float dt) {
        if (auto ui = self.lock()) ui->tick(dt);  // held for the whole tick: the tick may close the screen
      },
      kUpdateInterval);
  schedulerGeneration_ = s->generation();
}

void UIControl::unscheduleUpdate() {
  if (!schedulerId_) return;
  // Only on the scheduler the timer was made on; a scheduler that has gone
  // took its timers with it.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == schedulerGeneration_) s->unschedule(schedulerId_);
  // Cleared even when the scheduler has been replaced, so the stale id is never used on the new
  // one.
  schedulerId_ = 0;
}

bool UIControl::isUpdateScheduled() const {
  auto* s = engine::Scheduler::current();
  return schedulerId_ && s && s->generation() == schedulerGeneration_ && s->isScheduled(schedulerId_);
}

void UIControl::onEnter() {
  engine::Layer::onEnter();
  // Set before the controller's onEnter, so code run from there already finds this screen as the
  // current one.
  if (rootFlag_) screenGlobals().CurUiControler = controller_;
  controller_->onEnter();
  // Starting the timer now would undo the stop already made by onExit.
  if (!isRunning()) return;  // the controller closed its own screen
  scheduleUpdate();
  logInfo("%s entered in %.3f s", uiRealName_.c_str(), clock().monotonicSeconds() - createdAt_);
}

void UIControl::onExit() {
  unscheduleUpdate();
  if (NetworkM)
    for (auto& [id, unused] : tabMsgIDLst_) NetworkM->unregisterMsg(id, this);
  // Runs while the controller's sound list is still as it was before its own onExit.
  unloadScreenSounds(*controller_);
  controller_->onExit();
  // A screen that enters again counts as new, so its first update can ask for a tutorial step
  // again.
  updateNum_ = 0;
  engine::Layer::onExit();
}

void UIControl::onPause() {
  controller_->onPause();
  activityFlag_ = false;
  unscheduleUpdate();
}

void UIControl::onResume() {
  auto& g = screenGlobals();
  auto mainCity = g.MaincityUIC.lock();
  auto current = g.CurUiControler.lock();
  auto battle = g.BATTLEUIC.lock();
  // Compared before the current controller is replaced below, so this tests the screen that was
  // current before the resume.
  bool battleCurrent = battle && current == battle;
  if (mainCity && !battleCurrent && g.WORLDBOSSUIC.expired()) mainCity->getControler()->playMusic();
  controller_->onResume();
  activityFlag_ = true;
  if (rootFlag_) g.CurUiControler = controller_;
  scheduleUpdate();
}

void UIControl::tick(float dt) {
  bool active = getName() == kLoadingName;
  if (!active && ScenesM) {
    auto layer = uiLayer_.lock();
    active = layer && layer == ScenesM->activityLayer();
  }
  if (active) {
    controller_->onUpdate(dt);
    if (!isRunning()) return;  // closed from its own update
    bool current = screenGlobals().CurUiControler.lock() == controller_;
    // The count rises on each active update, whether or not the tutorial was asked. A screen that
    // is not current on its first update is therefore not asked until it has left and entered
    // again.
    if (updateNum_ == 0 && current && std::strcmp(controller_->className(), UIController::kBattleClassName) != 0 &&
        GuideM)
      GuideM->ckGuide(GuideScreen{controller_->className(), screenGlobals().MaincityUIC.lock().get() == this, false});
    ++updateNum_;
  }
  collectIfDue();
}

void UIControl::collectIfDue() {
  // The due time is shared by all screens, so several ticking wrappers still cause one collection
  // per interval. After a collection at 100 s with a drawn interval of 8, ticks before 108 return
  // early.
  auto& g = sessionGlobals();
  double now = clock().processSeconds();
  if (now - g.GameUPTime < g.CollectgarbageTime) return;
  fullCollection();
  g.GameUPTime = now;
  g.CollectgarbageTime = static_cast<double>(5 + collectionIntervalRandom().below(6));  // 5 to 10 s
  // Reached only after a collection, so a memory warning waits for the next due one.
  if (DeviceBridgeM && IsMemWarning()) {
    logInfo("%s", kMemWarningLine);
    purgeUnusedTextures();
  }
}

}  // namespace orv::app
