/*
 * Chains two subscriptions: the constructor listens on the event bus, that event's handler
 * registers a network handler, and the arriving notice removes the network handler before its
 * fields are passed on. waiting_ records whether the network handler is registered, so drop() can
 * run from both the notice and the destructor. Both handlers capture this and first test a watch
 * on the owner token, which keeps a late call off a destroyed listener.
 */
#include "app/models/arena/ArenaExitListener.h"

#include <limits>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/GlobalDefine.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/models/ServerFields.h"
#include "app/models/arena/ArenaM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

ArenaExitListener::ArenaExitListener(std::function<void()> refresh) : refresh_(std::move(refresh)) {
  static uint64_t listeners = 0;
  key_ = "ArenaExitListener#" + std::to_string(++listeners);
  if (!ObjNotificationM) return;
  auto alive = ownerToken().watch();
  ObjNotificationM->addEventListener(
      ARENA_BATTLE_EXIT_BYSELF,
      [alive, this](EventData*) {
        if (!alive.expired()) onExitBySelf();
      },
      ListenerKey(key_));
}

ArenaExitListener::~ArenaExitListener() {
  if (ObjNotificationM) ObjNotificationM->removeEventListener(ARENA_BATTLE_EXIT_BYSELF, ListenerKey(key_));
  drop();
}

void ArenaExitListener::drop() {
  if (NetworkM && waiting_) NetworkM->unregisterMsg(MsgID::msgid_P_ARENABTOVER_NTF, this);
  waiting_ = false;
}

void ArenaExitListener::onExitBySelf() {
  if (!NetworkM) return;
  waiting_ = true;
  NetworkM->registerMsg(
      MsgID::msgid_P_ARENABTOVER_NTF,
      [alive = ownerToken().watch(), this](int32_t, uint32_t, int32_t, MsgData& notice) {
        if (!alive.expired()) onArenaOver(notice);
      },
      this);
}

void ArenaExitListener::onArenaOver(const nlohmann::json& notice) {
  // Ending the wait comes first, so a malformed notice ends it too; that path returns without
  // calling refresh_.
  drop();
  ServerFieldReader r("arena escape");
  if (!notice.is_object()) {
    r.fault("notice", "not an object");
    r.logFaults();
    return;
  }
  auto idx = r.whole(notice, "BLIdx", 0, int64_t{1} << 53);
  auto failCD = r.whole(notice, "FailCD", 0, std::numeric_limits<int32_t>::max());
  r.logFaults();
  if (idx.present()) {
    // The index is stored before the event goes out, so a handler that reads it finds the new one.
    sessionGlobals().PVPBLogIdx = *idx.value;
    if (ObjNotificationM) ObjNotificationM->postEvent(Battle_Save_BLog_Event);
  }
  if (arenaM) {
    // A quit fight keeps rank, streaks and the win flag: only the price,
    // the challenges left and the cool-down change.
    arenaM->setNxNeedGold(notice);
    arenaM->setChlgNum(notice);
    if (failCD.present()) arenaM->setFailCD(*failCD.value);
  }
  if (refresh_) refresh_();
}

}  // namespace orv::app
