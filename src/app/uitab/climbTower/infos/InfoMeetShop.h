#pragma once
// The guard panel of a merchant whose shop the monsters still guard: the
// invitation to help guard it, with the time left on a clock plate, and a
// challenge button (which no screen gives an action yet).
#include <memory>

#include "app/uitab/climbTower/infos/TowerInfoPanel.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app {

class InfoMeetShop : public TowerInfoPanel {
 public:
  static constexpr const char* kTimeBg = "res/uitab/uiClimbTower/textures/timeBg.png";
  static constexpr const char* kTimeId = "timeValue";
  static constexpr float kBtnW = 120, kBtnH = 46;

  explicit InfoMeetShop(engine::ui::Layout* ownerArea);
  void doInit() override;
  void createBtns();
  // Empties the clock's text.
  void showTimeValue();

  CustomListLabel* text() const { return text_.get(); }
  engine::ui::Text* timeLabel() const { return timeLabel_.get(); }
  engine::ui::Button* btnChallenge() const { return btnChallenge_.get(); }

 private:
  std::shared_ptr<CustomListLabel> text_;
  std::shared_ptr<engine::ui::Text> timeLabel_;
  std::shared_ptr<engine::ui::Button> btnChallenge_;
};

}  // namespace orv::app
