#pragma once
// The horizontal bar of social features (back to the city, friends,
// rebirth), stacked to the left of the toggle.
#include "app/uitab/mainmenu/menuBar.h"

namespace orv::app {

class menuHorizontal : public menuBar {
 public:
  static constexpr float kStep = 90, kY = 50;

  explicit menuHorizontal(const std::shared_ptr<UIMainMenuController>& owner);
  // Builds from the table row for the owner's host (city or feature screen).
  void buildFor(engine::Node& host, engine::ui::Widget* lightStrip);

 protected:
  void remember(const std::string& key) override;
};

}  // namespace orv::app
