/*
 * Ties the invasion model to the city: start() has the model register its handlers with the owner,
 * sends a first request, then adds the event listeners and a timer. stop() takes back the
 * listeners and the timer, but not the handlers registered with the owner.
 */
#include "app/uitab/maincity/MainCityEvil.h"

#include "app/ObjNotificationM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/models/evil/EvilM.h"

namespace orv::app {

namespace {
constexpr const char* kMainCityEvilKey = "MainCityEvil";
}  // namespace

MainCityEvil::~MainCityEvil() { stop(); }

void MainCityEvil::start(bool onForeground) {
  // A repeated start() first drops the earlier listeners and timer, so that neither runs twice.
  stop();
  auto owner = owner_.lock();
  if (!EvilM || !owner) return;
  EvilM->listenNetWork(*owner);
  EvilM->listenEvilNT(*owner);
  EvilM->sendmsg(false);
  if (ObjNotificationM) {
    // Captures nothing: the listeners are removed by stop().
    auto ask = [] {
      if (EvilM) EvilM->sendmsg(false);
    };
    ObjNotificationM->addEventListener(EVIL_REENTEGS_RECONNECT, ask, ListenerKey(kMainCityEvilKey));
    if (onForeground)
      ObjNotificationM->addEventListener(APP_ENTER_FOREGROUND_EVENT, ask, ListenerKey(kMainCityEvilKey));
    listening_ = true;
  }
  auto* s = engine::Scheduler::current();
  if (!s) return;
  timer_ = s->schedule(guarded(alive_,
                               [](float) {
                                 if (EvilM) EvilM->countLastStayTimes();
                               }),
                       0);
  timerGeneration_ = s->generation();
}

void MainCityEvil::stop() {
  if (listening_ && ObjNotificationM) {
    ObjNotificationM->removeEventListener(EVIL_REENTEGS_RECONNECT, ListenerKey(kMainCityEvilKey));
    ObjNotificationM->removeEventListener(APP_ENTER_FOREGROUND_EVENT, ListenerKey(kMainCityEvilKey));
  }
  listening_ = false;
  if (!timer_) return;
  // A timer id has meaning only on the scheduler that issued it, so the generation must match
  // before the id is used; otherwise it is just forgotten.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == timerGeneration_) s->unschedule(timer_);
  timer_ = 0;
}

}  // namespace orv::app
