/*
 * Turns elapsed server time into stamina points. The constructor, the scheduler tick and the
 * return to the foreground lead to countVit, which measures the time since oldSeconds_, spends it
 * on the countdown vitRefrCD_ and writes the points into the player record. A player update that
 * carries a level refreshes the cap countVit compares against. Cap and interval must be set before
 * the first count.
 */
#include "app/models/VitM.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Player.h"
#include "app/props/commonprop.h"
#include "app/props/heroupgradeprop.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"

namespace orv::app {

VitM::VitM(PlayerRecord& player) : player_(player) {
  if (auto* s = engine::Scheduler::current())
    sHandle_ = s->schedule(guarded(alive_, [this](float) { countVit(); }), subTime);
  if (ObjNotificationM) {
    auto key = ListenerKey::object(this);
    ObjNotificationM->addEventListener(APP_ENTER_FOREGROUND_EVENT, guarded(alive_, [this](EventData*) { countVit(); }), key);
    ObjNotificationM->addEventListener(PLAYER_DATA_UPDATE, guarded(alive_, [this](EventData* p) {
                                         if (p && p->is_object() && p->contains("lvl")) countMaxVit();
                                       }),
                                       key);
    subscribed_ = true;
  }
  countMaxVit();
  int64_t refresh = props::commonprop().getProp().VitRefreshCD;
  // countVit divides by the interval, so zero must not get through.
  if (refresh <= 0) {
    logError("VitM: VitRefreshCD %lld is no interval; 360 s used", static_cast<long long>(refresh));
    refresh = 360;
  }
  vitRefr_ = refresh;
  oldSeconds_ = serverNow();
  PlayerData* d = player_.getData();
  // Taken out of the record so that countVit does not start the same countdown over.
  if (d && d->vitRefrCD) {
    vitRefrCD_ = *d->vitRefrCD;
    d->vitRefrCD.reset();
  } else {
    vitRefrCD_ = vitRefr_;
  }
  countVit();
}

VitM::~VitM() { doClear(); }

int64_t VitM::serverNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }

int64_t VitM::getVit() const {
  const PlayerData* d = player_.getData();
  return d && d->vit ? *d->vit : 0;
}

void VitM::countMaxVit() { maxVit_ = props::heroupgradeprop().getPlayerMaxVit(player_.getLvl()); }

void VitM::countVit() {
  PlayerData* d = player_.getData();
  const int64_t now = serverNow();
  const int64_t elapsed = satSub(now, oldSeconds_);
  if (elapsed > 0) {
    // With an interval of 360, a countdown of 100 and 900 s elapsed, rest is 800: 1 + 2 points,
    // and the next countdown is 360 - 80 = 280. When elapsed equals the countdown, it drops to 0
    // and the point comes with the next count that sees time pass.
    if (vitRefrCD_ < elapsed) {
      // One point for the countdown in progress, one per whole interval
      // after it; what is left over runs into the next countdown.
      const int64_t rest = elapsed - vitRefrCD_;
      const int64_t points = satAdd(1, rest / vitRefr_);
      vitRefrCD_ = vitRefr_ - rest % vitRefr_;
      if (d) {
        const int64_t vit = d->vit.value_or(0);
        // Stamina bought or given beyond the cap is not taken away.
        if (vit < maxVit_) d->vit = std::min(satAdd(vit, points), maxVit_);
      }
      if (ObjNotificationM) ObjNotificationM->postEvent(ON_VIT_REFRESH_CHANGE);
    } else {
      vitRefrCD_ -= elapsed;
    }
  }
  oldSeconds_ = now;
  const int64_t vit = d && d->vit ? *d->vit : 0;
  if (vit >= maxVit_) {
    currVitRefrTotalCD_ = 0;
  } else {
    // With 3 points missing, an interval of 360 and a countdown of 100, the cap is 2 * 360 + 100 =
    // 820 s away.
    const int64_t missing = std::max<int64_t>(maxVit_ - vit, 1);
    currVitRefrTotalCD_ = satAdd(satMul(missing - 1, vitRefr_), vitRefrCD_);
  }
  // Read after the elapsed time was spent, so that time is not taken off the new countdown.
  if (d && d->vitRefrCD) {
    vitRefrCD_ = *d->vitRefrCD;
    d->vitRefrCD.reset();
  }
}

// A repeated call is harmless to the timer and the listeners: the zeroed handle and subscribed_
// skip their removal.
void VitM::doClear() {
  if (sHandle_) {
    if (auto* s = engine::Scheduler::current()) s->unschedule(sHandle_);
    sHandle_ = 0;
  }
  if (subscribed_ && ObjNotificationM) {
    auto key = ListenerKey::object(this);
    ObjNotificationM->removeEventListener(APP_ENTER_FOREGROUND_EVENT, key);
    ObjNotificationM->removeEventListener(PLAYER_DATA_UPDATE, key);
  }
  subscribed_ = false;
  // Anything already queued for this counter does nothing from now on.
  alive_.reset();
}

}  // namespace orv::app
