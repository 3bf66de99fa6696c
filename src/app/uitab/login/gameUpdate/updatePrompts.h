#pragma once
// The prompts of a resource update on the login screen: the size prompt
// (`inforUpdate`), whose OK opens the Wi-Fi prompt (`inforIsWifi`), whose OK
// posts UPDATE_THE_GAME; either cancel leaves the game.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/uitab/login/inforPanel/inforPanel.h"
#include "engine/core/Geometry.h"

namespace orv::app {

class CustomListLabel;

class inforUpdate : public inforPanel {
 public:
  static constexpr int kZOrder = 11;
  using inforPanel::inforPanel;
  // The size prompt for `sizeText` ("1.500 MB").
  static std::shared_ptr<inforUpdate> create(const std::string& sizeText);
  const char* typeName() const override { return "inforUpdate"; }

  // The sentence shown, its runs joined (for the log and tests).
  const std::string& shownText() const { return shown_; }
  // Opens the Wi-Fi prompt on the login screen's layer.
  void initNextPanel();

 protected:
  using Run = std::pair<engine::Color3B, std::string>;
  void showRuns(const std::vector<Run>& runs);
  std::shared_ptr<CustomListLabel> text_;
  std::string shown_;
};

class inforIsWifi : public inforUpdate {
 public:
  using inforUpdate::inforUpdate;
  // The text depends on whether the device is on Wi-Fi.
  static std::shared_ptr<inforIsWifi> create();
  const char* typeName() const override { return "inforIsWifi"; }
};

}  // namespace orv::app
