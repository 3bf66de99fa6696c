#pragma once
// The zone request that starts every login: "/getallzone" with the account
// and the versions; then the login notice, the error code, the closure
// notice, the zone table, the version decision and the default zone.
#include <memory>
#include <nlohmann/json.hpp>

#include "app/UIControl.h"
#include "base/LifeToken.h"

namespace orv::app {

class UILoginController;

class loginSeverIsUse {
 public:
  // Sends the request for the controller at once.
  explicit loginSeverIsUse(UILoginController& controller);
  loginSeverIsUse(const loginSeverIsUse&) = delete;
  loginSeverIsUse& operator=(const loginSeverIsUse&) = delete;

  void getZone();
  // Applies a zone-list reply whose ErrCode was 0.
  void boolUse();
  const nlohmann::json& ack() const { return ack_; }

 private:
  // The login notice: false when the flow stops here (types 1 and 3).
  bool notice(const nlohmann::json& reply);

  std::weak_ptr<UIController> super_;
  nlohmann::json ack_;
  LifeToken alive_;
};

}  // namespace orv::app
