#pragma once
// The escort screen's button bar: rules, report, start an escort, line-up
// and a new caravan list, each registered with the tutorial as "Escort_" +
// its widget name; and the own caravan's countdown, which replaces the
// start button while the player's caravan runs.
#include <cstdint>
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class BaseLabel;
}

namespace orv::app::escortUi {

class EscortBtnController {
 public:
  static constexpr const char* kRuleButton = "Button_rule";
  static constexpr const char* kReportButton = "Button_battle_report";
  static constexpr const char* kEscortButton = "Button_escort";
  static constexpr const char* kLineupButton = "Button_lineup";
  static constexpr const char* kRefreshButton = "Button_reflesh";
  static constexpr const char* kGuidePrefix = "Escort_";

  // Wires the five buttons of the screen's main panel.
  static std::shared_ptr<EscortBtnController> create(std::weak_ptr<UIControl> uiC);
  explicit EscortBtnController(std::weak_ptr<UIControl> uiC);
  ~EscortBtnController();
  EscortBtnController(const EscortBtnController&) = delete;
  EscortBtnController& operator=(const EscortBtnController&) = delete;

  // Kind 0: the start button shows and the countdown hides; any other kind:
  // the own caravan runs, so the other way round.
  void setBtnEscortType(int kind);
  bool selfRunning() const { return running_ != 0; }
  // The label the own countdown is written in (the award panel's).
  void setTimeLab(std::shared_ptr<engine::Node> label);
  // One tick: the own countdown from the model on the server clock; at 0 the
  // own escort ends (once).
  void updateSelfTime();
  // Seconds left of the own caravan as last computed (never below 0).
  int64_t lastTime() const { return lastLeft_ > 0 ? lastLeft_ : 0; }

  // The start button's tap: a toast while the own caravan runs, the buy box
  // when no escort is left, else the grade choice.
  void onEscortClick();
  void onExit();

  // ---- read by tests ----
  engine::ui::Widget* button(const std::string& name) const;
  std::string timeText() const;

 private:
  void wire();
  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* panel_ = nullptr;
  int running_ = 0;
  int64_t lastLeft_ = -1;
  std::weak_ptr<BaseLabel> timeLab_;
  LifeToken alive_;
};

}  // namespace orv::app::escortUi
