#pragma once
// The vertical bar of hero features (awakening, catalogue, bag, heroes),
// stacked upwards above the toggle. In Chinese builds it leaves the
// awakening button out while no hero can awaken and rebuilds itself when that
// changes; elsewhere the button stays, grey while no hero can awaken, and its
// tap leads to the router's explanation.
#include "app/props/mainmenuprop.h"
#include "app/uitab/mainmenu/menuBar.h"

namespace orv::app {

class menuVertical : public menuBar {
 public:
  static constexpr const char* kAwaken = "FendoAwaken";
  // A screen that changes who can awaken outside the hero events may post it.
  static constexpr const char* kHeroRebornEvent = "hero_reborn";
  static constexpr double kShortScale = 0.24;
  static constexpr float kX = 48, kStep = 90, kFirstY = 15, kClosedY = 40;

  explicit menuVertical(const std::shared_ptr<UIMainMenuController>& owner);
  ~menuVertical() override;

  // The row to show: the table's row, without the awakening button (and a
  // shorter strip) in Chinese builds while no hero can awaken.
  MenuBarRow checkIsAwakenEnabled(const props::MainMenuRow& row);
  // Rebuilds the buttons when whether some hero can awaken changed since
  // they were built (Chinese builds only), then opens or closes as the
  // owner is; true when it rebuilt.
  bool checkIsNeedToRebulidMenuButton();
  // Greys the awakening button while no hero can awaken.
  void refreshAwakenLook();
  bool canAwaken() const { return canAwaken_; }

  // Builds from the table row for the owner's host (city or feature screen).
  void buildFor(engine::Node& host, engine::ui::Widget* lightStrip);

 protected:
  void decorate(const std::string& key, menuButton& button) override;
  void remember(const std::string& key) override;

 private:
  void listen(engine::ui::Widget* lightStrip);
  bool canAwaken_ = false;
  std::string listenerKey_;
  std::weak_ptr<engine::Node> host_;
  std::weak_ptr<engine::ui::Widget> listenStrip_;
};

}  // namespace orv::app
