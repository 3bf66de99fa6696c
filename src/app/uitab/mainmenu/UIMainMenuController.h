#pragma once
// The menu bars: a round toggle (the "stone") that folds a vertical bar of
// hero features and a horizontal bar of social features out and in, and the
// task corner beside them. A bar tap posts "menu" {name = key} for the router
// (back to the city the bar does itself). In the city the bars start open and
// stay open after a tap; on feature screens they start closed, close after
// every tap and close on a touch of the mask around them. Red dots show on
// the heroes button (a hero can be improved), the bag button (a box lies in
// the bag) and the friends button (a request or a stamina gift waits), and on
// the toggle while the bars are closed. The button that led to the screen on
// show is grey and inert (MainMenuBtnSelName).
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/MenuBars.h"
#include "engine/actions/Action.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class MyArm;
class menuVertical;
class menuHorizontal;

class UIMainMenuController : public UIController {
 public:
  static constexpr const char* kClassName = "UIMainMenuController";
  static constexpr const char* kLayout = menu_bar::kMainLayout;
  static constexpr const char* kName = menu_bar::kMainName;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/stone_open.mp3";
  static constexpr const char* kCloseSound = "res/common/sounds/effect/button/stone_close.mp3";
  static constexpr const char* kTaskEffectDir = "res/common/animations/effect/task/";
  static constexpr const char* kTaskEffect = "tab_1";
  static constexpr const char* kBackToCity = "FendobackToCity";
  static constexpr const char* kToggleName = "Fendo";
  static constexpr const char* kTaskName = "task";
  static constexpr double kAnimSeconds = 0.2, kUnlockExtra = 0.1;
  static constexpr float kOpenAngle = 45, kOpenToggleScale = 0.8f, kBoardScale = 0.8f;
  static constexpr float kBarX = 46, kBarY = 40;
  // The width the layout is drawn for; the bars keep to the right edge.
  static constexpr float kDesignWidth = 1136;

  // Both flags may be left out (false).
  explicit UIMainMenuController(bool fromMainMenu = false, bool fromMainCity = false);
  ~UIMainMenuController() override;
  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onResume() override;

  bool fromMainMenu() const { return fromMainMenu_; }
  bool fromMainCity() const { return fromMainCity_; }

  // Opens the bars when closed, closes them when open.
  void changeMenu();
  bool isOpen() const { return open_; }
  // Everything open at once, without animation and without the router's slide.
  void setOpenState();
  // Enables (shows) or disables (hides) the task corner as a whole.
  void setTaskEnabled(bool on);
  // On release posts "menu" {name = the widget's name}; other phases nothing.
  static void clickMenu(engine::ui::Widget& widget, engine::ui::TouchEventType phase);

  // Markers: the box test (posts ON_BAG_BOX_STATE_CHANGE every run), the red
  // dots from the three flags, and the toggle's dot.
  void checkBoxMarker();
  void checkMarkerShowHide();
  void showMarker();
  void hideMarker();
  // Whether the bag's consumables hold a goods id of the box kind.
  static bool markerForBox();
  // The same as checkBoxMarker.
  void postBoxState();

  // The seconds a fold takes (0 for the close during entry).
  double animationTime() const { return animTime_; }
  bool heroMarker() const { return heroMarker_; }
  bool boxMarker() const { return boxMarker_; }
  bool friendMarker() const { return friendMarker_; }
  // True only while onEnter runs.
  bool firstEntry() const { return firstEntry_; }

  // The parts, for the bars, the hosts and tests; null before entry.
  menuVertical* vertical() const { return vertical_.get(); }
  menuHorizontal* horizontal() const { return horizontal_.get(); }
  engine::ui::Widget* toggle() const { return toggle_.lock().get(); }
  engine::ui::Widget* taskButton() const { return task_.lock().get(); }
  engine::ui::Widget* mask() const;
  engine::Node* toggleDot() const { return toggleDot_.get(); }
  MyArm* taskGlow() const { return glow_.get(); }
  MyArm* taskClaim() const { return claim_.get(); }
  // Whether the toggle takes touches (off for 0.3 s after each change).
  bool toggleUnlocked() const;

  // A bar button's tap was acted on: outside the city the bars close.
  void afterBarTap();

 private:
  engine::ui::Widget* widget(const char* name) const;
  void addListeners();
  void removeListeners();
  void buildToggle();
  void buildTask();
  void buildBars();
  void initMarkers();
  void setFriendMarker(bool atEntry);
  void setupTaskEffects();
  void onTaskEff(int type, bool show);
  void lockToggle();
  void setToggleDot(bool shown);

  bool fromMainMenu_;
  bool fromMainCity_;
  bool open_ = true;
  bool heroMarker_ = false, boxMarker_ = false, friendMarker_ = false;
  bool firstEntry_ = false;
  double animTime_ = kAnimSeconds;
  std::unique_ptr<menuVertical> vertical_;
  std::unique_ptr<menuHorizontal> horizontal_;
  // Kept by handle: the tutorial renames them to their guide names.
  std::weak_ptr<engine::ui::Widget> toggle_, task_;
  engine::NodePtr toggleDot_;
  engine::NodePtr dotHolder_;
  std::shared_ptr<MyArm> glow_, claim_;
  engine::ActionHandle unlockTimer_;
  std::weak_ptr<engine::Node> glowTurner_;
  // Task states posted before the effects were made, by type 1 to 3.
  std::array<std::optional<bool>, 3> pendingEff_;
  std::string listenerKey_;
};

}  // namespace orv::app
