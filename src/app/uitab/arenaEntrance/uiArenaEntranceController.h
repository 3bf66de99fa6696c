#pragma once
// The PvP hub behind the main city's arena entry: three tiles side by side
// (the arena, the peerless battlefield, the sky battlefield), each with the
// challenges left today. A tap on an open tile opens that mode's screen; a
// closed tile says why it is closed. Under the tiles the ladder button opens
// the PvP hall on its ladder (below the ladder's level the router says when
// it opens). The hub keeps no data of its own: it reads the three arena
// models and the feature-unlock table, and refreshes the counts whenever it
// becomes the top screen again.
#include <array>
#include <memory>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/arenaEntrance/arenaItem.h"
#include "engine/ui/Button.h"

namespace orv::app {

class PanelBackButton;

class uiArenaEntranceController : public UIController {
 public:
  static constexpr const char* Name = "uiArenaEntranceController";
  static constexpr const char* kLayout = screen_layout::SpeIns;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kArenaGuideNode = "arena_jjc";
  static constexpr const char* kPeerlessGuideNode = "arena_wszc";
  static constexpr const char* kHallButtonName = "arena_ladder_btn";
  // The ladder button's size and its centre's height, clear under the tiles' counts.
  static constexpr float kHallButtonW = 220, kHallButtonH = 56, kHallButtonY = 108;

  const char* className() const override { return Name; }
  void onEnter() override;
  void onExit() override {}
  void onUpdate(double) override {}
  void onResume() override;

  // Builds the three tiles into the centre panel, left to right.
  void initArenaItem();

  // ---- what the hub shows ----
  // Tile 1 to 3; nothing for another index or before the hub entered.
  arenaItem* item(int index) const;
  engine::ui::Widget* centrePanel() const { return panelCen_.lock().get(); }
  PanelBackButton* backButton() const { return back_.get(); }
  engine::ui::Button* hallButton() const { return hall_.lock().get(); }

 private:
  void onBarsShown(UIController& screen);
  void addBackButton();
  void addHallButton();
  void registerGuideNodes();

  std::array<arenaItemPtr, arenaItem::kCount> arenaItem_;
  std::weak_ptr<engine::ui::Widget> panelCen_;
  std::shared_ptr<PanelBackButton> back_;
  std::weak_ptr<engine::ui::Button> hall_;
};

}  // namespace orv::app
