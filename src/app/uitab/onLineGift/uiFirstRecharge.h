#pragma once
// The first-recharge gift screen, as far as the city's icon strip needs it:
// over a darkened screen, the gift's title, what the first purchase brings,
// a button that leads to the recharge offers and a close button. It adds
// itself to the running scene when created, in front of everything there.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class uiFirstRecharge : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_18.png";
  static constexpr const char* kButton = "res/common/texture/button/btn_1.png";
  static constexpr const char* kButtonDown = "res/common/texture/button/btn_2.png";
  static constexpr const char* kClose = "res/common/texture/button/close_btn.png";
  static constexpr float kPlateW = 480, kPlateH = 280;

  uiFirstRecharge();
  // Builds the screen and shows it on the running scene (without one, it is
  // only built).
  static std::shared_ptr<uiFirstRecharge> create();
  const char* typeName() const override { return "uiFirstRecharge"; }
  void close();
  // The go button's work: the recharge offers, then the screen closes.
  void goRecharge();
  engine::ui::Text* title() const { return title_.get(); }
  engine::ui::Button* goButton() const { return go_.get(); }

 private:
  void build();
  std::shared_ptr<engine::ui::Text> title_;
  std::shared_ptr<engine::ui::Button> go_;
};

}  // namespace orv::app
