/*
 * Asks the game server for the world-boss record and hands the reply's Info block to WorldBossM.
 * worldbossReq keeps the caller's callback and registers onRecord before it sends. onRecord stores
 * the record first and runs the callback last, so the callback can read the new data.
 */
#include "app/models/worldboss/worldBossNetwork.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/battle/net/BRequests.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

worldBossNetwork::~worldBossNetwork() {
  if (Network* net = NetworkM.tryGet())
    for (int id : registered_) net->unregisterMsg(id, this);
}

bool worldBossNetwork::worldbossReq(Options options) {
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("worldBossNetwork: no game session; the world-boss record is not asked for");
    return false;
  }
  // One callback is held at a time: a second request before the reply replaces the first one's.
  ackFun_ = std::move(options.ackFun);
  net->registerMsg(MsgID::msgid_P_GET_WB_INFO_ACK,
                   guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onRecord(reply); }), this);
  net->sendMsg(MsgID::msgid_P_GET_WB_INFO_REQ, MsgData::object(), options.flower.value_or(true));
  return true;
}

void worldBossNetwork::onRecord(const nlohmann::json& reply) {
  const auto info = reply.is_object() ? reply.find("Info") : reply.end();
  // A reply refused here leaves ackFun_ in place, so a later good reply still runs it.
  if (!reply.is_object() || info == reply.end() || !info->is_object()) {
    logError("worldBossNetwork: a world-boss reply without its record is ignored");
    return;
  }
  if (WorldBossM) WorldBossM->setData(*info);
  // The callback may send the request again and so replace itself.
  if (auto done = std::move(ackFun_)) done();
}

}  // namespace orv::app
