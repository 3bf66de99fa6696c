/*
 * Connects the shop model to the network, the foreground event and a repeating timer. start()
 * clears what an earlier start left, then sets up each of the three as far as the city, the node
 * and a scheduler exist. stop() removes the listener and the timer but leaves the network
 * registrations to the city.
 */
#include "app/uitab/maincity/MainCityShop.h"

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/EventNames.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/models/privateShop/priShopM.h"
#include "app/network/MsgID.h"

namespace orv::app {

MainCityShop::~MainCityShop() { stop(); }

void MainCityShop::start(UIControl* city, engine::Node* node) {
  stop();
  if (!priShopM) return;
  if (city && NetworkM) {
    priShopM->setListenNetWork(city);
    // A quiet query: a refused one keeps the guard shown without a prompt.
    NetworkM->registerMsg(
        MsgID::msgid_P_GET_GDPLAYERIF_ACK,
        guarded(alive_, [](int32_t, uint32_t, int32_t, MsgData& body) { shopReplies::applyGuardQuery(body); }), city,
        true);
  }
  if (ObjNotificationM && node)
    ObjNotificationM->addEventListener(
        APP_ENTER_FOREGROUND_EVENT,
        guarded(alive_,
                [](EventData*) {
                  // Whether the shop is open is read when the event comes, since it can change
                  // after the listener is added.
                  if (priShopM && priShopM->isOpen()) shopRequests::send(shopRequests::guardQuery());
                }),
        ListenerKey(kListenerKey), node);
  auto* s = engine::Scheduler::current();
  if (!s) return;
  timer_ = s->schedule(guarded(alive_,
                               [](float) { step(); }),
                       kCallSecs);
  timerGeneration_ = s->generation();
}

void MainCityShop::step() {
  if (priShopM) priShopM->onLoopByOneSecond();
}

void MainCityShop::stop() {
  // Comes before the timer check, because start() can add the listener and then find no scheduler,
  // which leaves timer_ at 0.
  if (ObjNotificationM) ObjNotificationM->removeEventListener(APP_ENTER_FOREGROUND_EVENT, ListenerKey(kListenerKey));
  if (!timer_) return;
  if (auto* s = engine::Scheduler::current(); s && s->generation() == timerGeneration_) s->unschedule(timer_);
  timer_ = 0;
}

}  // namespace orv::app
