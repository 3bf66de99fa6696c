#pragma once
// One button of a menu bar: the round plate, on it the feature's picture
// raised 10 px (it takes no touches itself), the caption 20 px below the
// centre, and an invisible 80 by 70 touch area over the picture, 10 px
// lower, that takes every touch of the button. The picture carries the
// button's key as its name.
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class menuButton : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/button/main_btn_1.png";
  static constexpr float kRaise = 10, kCaptionBelow = 20, kCaptionSize = 25;
  static constexpr float kTouchWidth = 80, kTouchHeight = 70, kTouchLower = 10;

  static std::shared_ptr<menuButton> create();
  const char* typeName() const override { return "menuButton"; }

  // The picture (a file under the button picture folder) and the caption,
  // passed through the text lookup.
  void setButton(const std::string& picture, const std::string& caption);
  // The feature picture, named by the key once the bar names it.
  engine::ui::Button* getButton() const { return button_.get(); }
  // The round plate.
  engine::ui::ImageView* getImg() const { return img_.get(); }
  engine::ui::Text* caption() const { return caption_.get(); }
  // The widget that takes the button's touches.
  engine::ui::Layout* touchArea() const { return touch_.get(); }
  const std::string& picture() const { return picture_; }
  // Touch area off while the bar moves; enabled and on once it has arrived,
  // except on the button of the screen the player is on.
  void onBeginOpenedOrClose();
  void onOpened();
  // The button of the screen the player is on: it takes no finger.
  void setCurrent(bool current);
  bool isCurrent() const { return current_; }
  // The button's own picture and plate grey, or back to their colours.
  void setGrey(bool grey);
  bool isGrey() const { return grey_; }

  void init();

 private:
  std::shared_ptr<engine::ui::ImageView> img_;
  std::shared_ptr<engine::ui::Button> button_;
  std::shared_ptr<engine::ui::Text> caption_;
  std::shared_ptr<engine::ui::Layout> touch_;
  std::string picture_;
  bool grey_ = false;
  bool current_ = false;
};

}  // namespace orv::app
