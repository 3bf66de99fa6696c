#pragma once
// The resource bar (coins, diamonds, stamina and the optional god-stone and
// battle-soul buttons) that full-screen screens carry at their top.
#include "app/UIControl.h"

namespace orv::app {

class UIResMenuController : public UIController {
 public:
  static constexpr const char* kClassName = "UIResMenuController";
  static constexpr const char* kLayout = "res/uitab/uiResMenu/uiResMenu.json";
  static constexpr const char* kName = "uiResMenu";
  static constexpr const char* kMagicStoneButton = "magicStoneBtn";
  static constexpr const char* kBsoulButton = "bsoulBtn";

  const char* className() const override { return kClassName; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
  // Shows or hides the god-stone and the battle-soul buttons.
  void showMagicStoneBtn(bool on) { showButton(kMagicStoneButton, on); }
  void showBsoulBtn(bool on) { showButton(kBsoulButton, on); }

 private:
  void showButton(const char* name, bool on);
};

}  // namespace orv::app
