#pragma once
// The hub of the special lines, in its two forms: the trial ground (the
// trial and bone lines, under the screen name "uiLifeStreamController")
// and the challenge realm (the four middle lines, "uiSpeInsController").
// A card a line (speInsLineCard) side by side in the centre panel; the
// trial ground also offers the way on to the challenge realm, whose own
// unlock level the router checks. The hub keeps no data: its cards read
// the campaign model again whenever a line's plays change, the day turns
// or the hub is on top again.
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/speIns/speInsLineCard.h"
#include "engine/ui/Button.h"

namespace orv::app {

class PanelBackButton;

class uiSpeInsController : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::SpeIns;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kRealmButtonName = "speins_realm_btn";
  static constexpr float kRealmButtonW = 220, kRealmButtonH = 56, kRealmButtonY = 108;
  static constexpr float kCardGap = 12;

  // kind "midSpeIns": the challenge realm; anything else: the trial ground.
  explicit uiSpeInsController(std::string kind);

  const char* className() const override;
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onResume() override;

  void refresh();

  // ---- what the hub shows ----
  bool isRealm() const;
  const std::vector<speInsLineCardPtr>& cards() const { return cards_; }
  speInsLineCard* card(int line) const;
  PanelBackButton* backButton() const { return back_.get(); }
  // Only on the trial ground.
  engine::ui::Button* realmButton() const { return realm_.lock().get(); }

 private:
  void onBarsShown(UIController& screen);
  void addBackButton();
  void addCards();
  void addRealmButton();
  void addListen();

  std::string kind_;
  std::vector<speInsLineCardPtr> cards_;
  std::shared_ptr<PanelBackButton> back_;
  std::weak_ptr<engine::ui::Button> realm_;
};

}  // namespace orv::app
