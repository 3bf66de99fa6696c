#pragma once
// The series arenas' line-up screen ("uiWushuangLineup"): the three attack
// and the three defence line-ups of the peerless (or, opened with
// {"sky": true}, the sky) arena with the power of each; a row's button edits
// that line-up on the line-up screen, which saves it under its own
// formation type. Coming back redraws the powers.
#include <array>
#include <memory>
#include <string>

#include "app/ScreenTable.h"
#include "app/UIControl.h"

namespace orv::app {

class PanelBackButton;

class UIWushuangLineupController : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::WushuangLineup;
  static constexpr const char* kName = "uiWushuangLineup";
  static constexpr int kRows = 6;

  explicit UIWushuangLineupController(bool sky) : sky_(sky) {}
  const char* className() const override { return "UIWushuangLineupController"; }
  void onEnter() override;
  void onExit() override {}
  void onUpdate(double) override {}
  void onResume() override { drawPowers(); }

  // Row 0 to 2 the attack line-ups, 3 to 5 the defence ones.
  int formationType(int row) const;
  void edit(int row);
  std::string powerText(int row) const;
  std::string nameText(int row) const;
  bool sky() const { return sky_; }

 private:
  void drawPowers();
  engine::ui::Widget* rowPanel(int row) const;

  bool sky_;
  bool closing_ = false;
  std::shared_ptr<PanelBackButton> back_;
};

}  // namespace orv::app
