#pragma once
// The back arrow in the top-left corner of a screen or panel. Its picture's
// top-left corner stands 5 points from the screen's left edge and 3 below
// its top, whatever the parent's own position. A transparent area takes the
// touches: the whole picture and 20 points further right and 50 lower. A
// press shrinks the arrow; a release inside plays the back sound, closes the
// floating notice bars and runs the back action.
#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class PanelBackButton : public engine::ui::Button {
 public:
  static constexpr const char* kPicture = "res/common/texture/button/back_btn_1.png";
  static constexpr const char* kSound = "res/common/sounds/effect/button/panel_back.mp3";
  static constexpr float kLeft = 5, kTop = 3, kExtraRight = 20, kExtraBelow = 50;
  static constexpr float kPressScale = 0.9f;
  using BackAction = std::function<void(engine::ui::Widget& sender, engine::ui::TouchEventType phase)>;

  // Use create(): it places the button and adds it to `parUi`.
  explicit PanelBackButton(BackAction backFun);
  // `backFun` is called with the touch area and the ended phase.
  static std::shared_ptr<PanelBackButton> create(engine::Node* parUi, BackAction backFun = nullptr);
  const char* typeName() const override { return "PanelBackButton"; }

  // Switches the enlarged touch area on or off; while it is off, touching the
  // button does nothing. (The button's own enabled, visible and z-order
  // settings stay the caller's.)
  void setTouchEnabled(bool enabled);
  engine::ui::Layout& touchLayout() { return *touchLayout_; }
  // The node it was added to, while it exists.
  std::shared_ptr<engine::Node> parUi() const { return parUi_.lock(); }

 private:
  void onAreaTouch(engine::ui::Widget& area, engine::ui::TouchEventType type);

  std::weak_ptr<engine::Node> parUi_;
  BackAction backFun_;
  std::shared_ptr<engine::ui::Layout> touchLayout_;
};

}  // namespace orv::app
