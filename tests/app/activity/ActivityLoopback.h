#pragma once
// The activity manager on a loopback game server: a scripted peer that the
// session is connected to, the manager's reply handlers registered, and the
// activity table loaded through the peer, so that the manager holds the
// panels' data objects and applies the peer's replies to them.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "app/NetworkM.h"
#include "support/ModelsFixture.h"
#include "app/models/activity/ActivityM.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_test {

class LoopbackOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

class ActivityLoopback {
 public:
  // `connect` is the fixture's connectTo.
  template <typename Connect>
  bool start(Connect&& connect) {
    if (!connect(peer, pump)) return false;
    ActivityM->init(nlohmann::json::object());
    ActivityM->addNetWorkListener(&owner);
    return true;
  }
  // Serves `rows` as the server's table and waits for the recount it ends in.
  bool loadTable(const nlohmann::json& rows) {
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                nlohmann::json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}}.dump());
    if (!ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu)) return false;
    const int before = ActivityM->markerUpdates();
    return orv::test::pollUntil([&] { return ActivityM->markerUpdates() > before; }, pump);
  }
  // The bodies of the requests of that name sent so far.
  std::vector<nlohmann::json> sent(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }
  bool waitSent(const std::string& name, size_t count) {
    return orv::test::pollUntil([&] { return peer.framesNamed(name).size() >= count; }, pump);
  }
  void pumpRounds(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) pump();
  }

  orv::test::ScriptedTcpPeer peer;
  std::function<void()> pump = [this] { models_test::pumpWith(peer); };
  LoopbackOwner owner;
  int version = 0;
};

}  // namespace orv::app::activity_test
