#pragma once
// What the two menu bars share: a row of bar buttons that fold out of the
// toggle to their open places and back under it, the bar's light strip that
// stretches with them, the grey selected button and the red dots.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/mainmenu/menuButton.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class UIMainMenuController;

// The row a bar shows: keys (nearest the toggle first), pictures and captions
// in parallel, and the light strip's length factor.
struct MenuBarRow {
  std::vector<std::string> keys;
  std::vector<std::string> pictures;
  std::vector<std::string> captions;
  double scale = 0;
};

class menuBar {
 public:
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr float kMarkerScale = 0.7f, kMarkerOffset = 30;
  static constexpr double kMoveSeconds = 0.2, kSettleSeconds = 0.1;
  static constexpr float kOvershoot = 20, kStripOvershoot = 0.1f;

  virtual ~menuBar() = default;
  bool isVertical() const { return vertical_; }

  // Puts the row's buttons on the host at their open places, the selected
  // key grey and inert, and stretches the light strip to the row's factor.
  void build(engine::Node& host, engine::ui::Widget* lightStrip, MenuBarRow row, std::optional<std::string> selected);
  // Removes every button with its red dot.
  void clearButtons();

  void openMenu();
  void closeMenu();
  void setOpenState();
  // A red dot on the key's button (at most one), or none.
  void setMarker(const std::string& key);
  void hideMarker(const std::string& key);
  int markerCount() const { return static_cast<int>(markers_.size()); }
  bool hasMarker(const std::string& key) const { return markers_.count(key) > 0; }

  const MenuBarRow& row() const { return row_; }
  const std::optional<std::string>& selected() const { return selected_; }
  menuButton* button(const std::string& key) const;
  // Where the i-th button (from 1) stands open, and where every button folds to.
  engine::Vec2 openPlace(int i) const;
  engine::Vec2 closedPlace() const;
  // Whether the buttons are moving (they take no touches then).
  bool moving() const { return moving_; }
  // True until the bar's first close.
  bool firstClose() const { return firstClose_; }

 protected:
  menuBar(const std::shared_ptr<UIMainMenuController>& owner, bool vertical);
  // The touch of a button's area; true when the tap was acted on.
  bool onButtonTouch(const std::string& key, int phase);
  // Extra look of a button after it is made (the vertical bar's awakening one).
  virtual void decorate(const std::string& /*key*/, menuButton& /*button*/) {}
  // Records the tapped key as this bar's selection.
  virtual void remember(const std::string& key) = 0;

  std::weak_ptr<UIMainMenuController> owner_;
  bool vertical_;
  MenuBarRow row_;
  std::optional<std::string> selected_;
  std::vector<std::shared_ptr<menuButton>> buttons_;  // in row order
  std::map<std::string, engine::NodePtr> markers_;
  std::weak_ptr<engine::ui::Widget> strip_;
  bool firstClose_ = true;
  bool moving_ = false;
};

}  // namespace orv::app
