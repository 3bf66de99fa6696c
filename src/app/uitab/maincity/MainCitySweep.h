#pragma once
// The main city's handling of the sweep reply (msgid_P_ONHOOK_ACK), taken
// for every screen that shows sweep buttons: on ErrCode 0 it writes the
// instance's record (InsIf), the sweep cards held (CurOhINum) and the
// diamonds (CurGold), posts SWEEP_SUCCESS {insID} and shows the result over
// the screen on top of SWEEP_UIC_STAKE (the main city when none is), or
// adds it to the result screen already open. An error reply changes nothing
// (the session shows its prompt).
#include <memory>
#include <nlohmann/json.hpp>

#include "app/UIControl.h"
#include "base/LifeToken.h"

namespace orv::app {

class MainCitySweep {
 public:
  explicit MainCitySweep(std::weak_ptr<UIControl> city);
  // Registers the reply under the city.
  void start();
  void onReply(const nlohmann::json& reply);
  int repliesTaken() const { return replies_; }

 private:
  std::weak_ptr<UIControl> city_;
  int replies_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app
