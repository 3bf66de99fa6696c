#pragma once
// The menu bars: a button per feature, each of which posts "menu" with its
// name when tapped. While built they tell the bag whether its consumables
// hold a box (ON_BAG_BOX_STATE_CHANGE {markerForBox}): once when built and on
// every BOX_MARKER_SHOW of the bag.
#include "app/UIControl.h"
#include "app/uitab/common/MenuBars.h"

namespace orv::app {

class UIMainMenuController : public UIController {
 public:
  static constexpr const char* kClassName = "UIMainMenuController";
  static constexpr const char* kLayout = menu_bar::kMainLayout;
  static constexpr const char* kName = menu_bar::kMainName;

  UIMainMenuController(bool fromMainMenu, bool fromMainCity)
      : fromMainMenu_(fromMainMenu), fromMainCity_(fromMainCity) {}
  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override {}
  void onUpdate(double) override {}
  bool fromMainMenu() const { return fromMainMenu_; }
  bool fromMainCity() const { return fromMainCity_; }
  // Enables (and shows) or disables (and hides) the task entry.
  void setTaskEnabled(bool on);
  // Whether the bag's consumables hold a goods id of the box kind.
  static bool markerForBox();
  void postBoxState() const;

 private:
  bool fromMainMenu_;
  bool fromMainCity_;
};

}  // namespace orv::app
