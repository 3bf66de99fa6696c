#pragma once
// The resource bar (coins, diamonds, stamina and the optional god-stone and
// battle-soul buttons, each opening its resource's card) that full-screen
// screens carry at their top. Its
// numbers are the player record's, read on entry and again on every change
// of the record (and of the stamina countdown) while the bar is on screen.
#include "app/UIControl.h"
#include "app/uitab/common/MenuBars.h"

namespace orv::app {

class UIResMenuController : public UIController, public ResourceBarButtons {
 public:
  static constexpr const char* kClassName = "UIResMenuController";
  static constexpr const char* kLayout = menu_bar::kResLayout;
  static constexpr const char* kName = menu_bar::kResName;
  static constexpr const char* kMagicStoneButton = "magicStoneBtn";
  static constexpr const char* kBsoulButton = "bsoulBtn";
  static constexpr const char* kCoinText = "coinNum";
  static constexpr const char* kGoldText = "goldNum";
  static constexpr const char* kVitText = "vitNum";
  static constexpr const char* kMagicStoneText = "magicStoneNum";
  static constexpr const char* kBsoulText = "bsoulNum";

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override {}
  void onUpdate(double) override {}
  // Shows or hides the god-stone and the battle-soul buttons.
  void showMagicStoneBtn(bool on) override { showButton(kMagicStoneButton, on); }
  void showBsoulBtn(bool on) override { showButton(kBsoulButton, on); }
  // The top-up ("Pay") and sign-in ("SignIn") buttons: enabled and shown, or neither.
  void setButtonEnabled(const char* name, bool on) override;
  // Writes the record's coins, diamonds, stamina ("now/cap"), magic stones
  // and battle souls into the bar.
  void refresh();
  // Free duels have just unlocked: the bar shows its free-duel button from
  // now on (as it does from the start once their level is reached).
  void openFreePK();
  bool freePKOpen() const { return freePKOpen_; }
  static constexpr const char* kFreePKButton = "freePKBtn";

 private:
  void showButton(const char* name, bool on);
  void bindPayAndSignIn(engine::ui::Widget& layout);
  // The free-duel button opens the free duels.
  void bindFreePK(engine::ui::Widget& layout);
  // The god-stone and battle-soul buttons open their resource's card.
  void bindResourceCards(engine::ui::Widget& layout);
  // The top-up and sign-in titles in the player's language.
  void setTitles(engine::ui::Widget& layout);
  bool freePKOpen_ = false;
};

}  // namespace orv::app
