#pragma once
// The talent strip of the pre-battle screens: the talent button (the talent
// screen from the open level of the talent feature on, before it a toast
// naming that level), and from that level on the player's selected talents
// as small icons laid out from right to left, each showing its description
// while touched. Rebuilt on every resume of the screen. The strip holds its
// screen and widgets weakly; its callbacks do nothing once it is gone.
#include <memory>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/battleReadyNew/TalentIconSmall.h"
#include "app/uitab/battleReadyNew/TalentTipPopup.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace orv::app {

struct TalentStripWidgets {
  std::weak_ptr<engine::ui::Widget> panel;   // Panel_talent
  std::weak_ptr<engine::ui::Button> button;  // Button_talent
  std::weak_ptr<engine::ui::Widget> items;   // Panel_talent_item
  std::weak_ptr<engine::Node> popupParent;   // above the screen's widgets
};

class TalentStrip {
 public:
  static constexpr const char* kTouchSound = "res/common/sounds/effect/button/panel_3_open.mp3";
  static constexpr float kGap = 6;
  static constexpr int kPopupZ = 1000;

  TalentStrip(std::weak_ptr<UIControl> screen, TalentStripWidgets widgets);
  TalentStrip(const TalentStrip&) = delete;
  TalentStrip& operator=(const TalentStrip&) = delete;

  // The team level from which the talents open (OpenLevel of TALENT_OPEN;
  // 0 when the table lacks the row).
  static int openLevel();
  // The button's title and tap, and the hidden description popup.
  void init();
  // The panel shown from the open level on, with one icon per selected talent.
  void show();
  // The talent button's tap.
  void onButton();
  void onItemTouch(TalentIconSmall& icon, engine::ui::TouchEventType phase);

  const std::vector<TalentIconSmallPtr>& icons() const { return icons_; }
  TalentTipPopup* popup() const { return popup_.get(); }

 private:
  void clearItems();
  std::weak_ptr<UIControl> screen_;
  TalentStripWidgets w_;
  std::vector<TalentIconSmallPtr> icons_;
  TalentTipPopupPtr popup_;
  LifeToken alive_;
};

}  // namespace orv::app
