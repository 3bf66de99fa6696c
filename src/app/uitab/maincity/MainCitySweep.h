#pragma once
// The main city's side of the sweeps, for every screen that shows sweep
// buttons. It keeps the last sweep button's record ("SWEEP_BUTTON_CLICK";
// an update, "SWEEP_BUTTON_UPDATE", replaces it only for the same target and
// reaches the open result screen) and takes the sweep reply
// (msgid_P_ONHOOK_ACK): on ErrCode 0 a campaign sweep of an elite stage
// writes its daily plays (a normal stage's record is not touched), a sweep
// of a special line stores that line's record under the stage chosen to
// fight; the sweep cards held (CurOhINum) and the diamonds (CurGold) are
// set, the stamina (VitIf) and what the sweeps paid (PassLvlIf, a reward
// block each) applied, SWEEP_SUCCESS {insID} is posted and the result shows over the screen
// on top of SWEEP_UIC_STAKE, or over the city when no screen owns a sweep
// panel, or is added to the result screen already open. An error reply
// changes nothing (the session shows its prompt).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/UIControl.h"
#include "base/LifeToken.h"

namespace orv::app {

class MainCitySweep {
 public:
  static constexpr std::string_view kClickEvent = "SWEEP_BUTTON_CLICK";
  static constexpr std::string_view kUpdateEvent = "SWEEP_BUTTON_UPDATE";
  static constexpr const char* kClickKey = "sweep_button_click";
  static constexpr const char* kUpdateKey = "sweep_button_update";

  explicit MainCitySweep(std::weak_ptr<UIControl> city);
  ~MainCitySweep();
  MainCitySweep(const MainCitySweep&) = delete;
  MainCitySweep& operator=(const MainCitySweep&) = delete;

  // Registers the reply under the city.
  void start();
  // Listens to the sweep buttons' two events (until destroyed).
  void listenButtons();
  void onReply(const nlohmann::json& reply);
  void onButtonClick(const nlohmann::json* record);
  void onButtonUpdate(const nlohmann::json* record);
  int repliesTaken() const { return replies_; }
  const std::optional<nlohmann::json>& sweepButtonInfo() const { return buttonInfo_; }

 private:
  std::weak_ptr<UIControl> city_;
  std::optional<nlohmann::json> buttonInfo_;
  bool listening_ = false;
  int replies_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app
