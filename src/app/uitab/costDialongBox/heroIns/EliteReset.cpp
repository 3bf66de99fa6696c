/*
 * Picks which of two dialogs answers a request to reset an elite instance, by testing the player's
 * VIP level against the one in the properties table, and puts it on the owning screen's layer. No
 * request is sent from here.
 */
#include "app/uitab/costDialongBox/heroIns/EliteReset.h"

#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/models/Player.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/costDialongBox/heroIns/costHeroIns.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "base/Log.h"

namespace orv::app {

int EliteReset::openVipLvl() { return props::vipopenfuncprop().getVipLvl(EVF_EliteReset); }

bool EliteReset::open(int insId, const std::weak_ptr<UIControl>& owner) {
  auto screen = owner.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    logError("EliteReset: no screen to show the reset of instance %d over", insId);
    return false;
  }
  const int need = openVipLvl();
  // With no player loaded the level counts as 0, so a required level of 1 or more leads to the
  // notice.
  if ((Player ? Player->getVipLvl() : 0) < need) {
    if (auto d = heroInsDB::create(1, need, owner)) layer->addChild(d, costVipDB::kZ);
    return true;
  }
  if (auto d = costHeroIns::create(insId, nullptr, nullptr, owner)) layer->addChild(d, costHeroIns::kZ);
  return true;
}

}  // namespace orv::app
