/*
 * Counts and logs each call that brings an owner; a null owner changes nothing.
 */
#include "app/models/blackShop/BlackShopM.h"

#include "base/Log.h"

namespace orv::app {

void BlackShopModel::listenTempOpen(MsgOwner* owner) {
  if (!owner) return;
  ++listens_;
  logInfo("BlackShopM: the temporary opening is listened for (the shop's push comes with its screens)");
}

}  // namespace orv::app
