#pragma once
// The world boss's exchange with the game server: the request for the
// world-boss record, whose reply's Info reaches WorldBossM.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"

namespace orv::app {

class worldBossNetwork : public MsgOwner {
 public:
  struct Options {
    // The busy spinner while the request is out (on when not given).
    std::optional<bool> flower;
    // Run after the record is stored (the world-boss screen's opening).
    std::function<void()> ackFun;
  };

  worldBossNetwork() = default;
  ~worldBossNetwork() override;
  worldBossNetwork(const worldBossNetwork&) = delete;
  worldBossNetwork& operator=(const worldBossNetwork&) = delete;

  void registerMsg(int msgID) override { registered_.push_back(msgID); }

  // Asks for the world-boss record; false when there is no session.
  bool worldbossReq(Options options = {});

 private:
  void onRecord(const nlohmann::json& reply);

  LifeToken alive_;
  std::vector<int> registered_;
  std::function<void()> ackFun_;
};

}  // namespace orv::app
