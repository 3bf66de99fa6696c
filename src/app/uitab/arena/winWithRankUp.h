#pragma once
// The pop-up after a won arena fight: the player's card flies in from the
// left and the beaten opponent's from the right; where they meet a clash
// plays, both cards take the after-fight snapshots (the two swap ranks when
// the opponent stood higher) and part, the player above and the opponent
// below. Until both have settled a transparent layer takes every touch;
// then a tap removes the pop-up.
//
// Moves are counted as each card's action ends, never timed; the only
// deferred work is actions on the pop-up's own nodes and its clash
// animation's movement event, all dropped with the pop-up.
#include <memory>

#include "app/uitab/arena/playerWin.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class MyArm;
class PvpPanelOwner;

class winWithRankUp : public engine::ui::Layout {
 public:
  static constexpr int kZ = 200;
  static constexpr int kBgOpacity = 220;
  static constexpr double kFlyInSeconds = 0.5;
  static constexpr double kPartSeconds = 0.3, kSettleSeconds = 0.1;
  static constexpr double kArmDelay = 0.01;
  static constexpr float kPartFar = 200, kPartNear = 170;
  // The card glow's offset beside each card.
  static constexpr float kGlowOffset = 20;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kGlowArm = "tab_37";
  static constexpr const char* kGlowDir = "res/common/animations/effect/task/";
  static constexpr const char* kClashArm = "tab_50";
  static constexpr const char* kClashIn = "tab_50_1";
  static constexpr const char* kClashOut = "tab_50_2";
  static constexpr const char* kClashDir = "res/common/animations/effect/arena/";

  enum class Stage { FlyIn, Clash, Parting, Settled };

  winWithRankUp();
  // Builds and starts the whole pop-up; the owner adds it to its layer.
  static std::shared_ptr<winWithRankUp> create();
  const char* typeName() const override { return "winWithRankUp"; }

  // The steps of the sequence, in order.
  void onEffectStar();
  void onItemGetCenter();
  void moveToSide();
  void getRightPos();

  playerWin& atkPlayer() { return *atk_; }
  playerWin& defPlayer() { return *def_; }
  engine::ui::Layout& touchLayout() { return *touchLayout_; }
  MyArm* clashArm() const { return clash_.get(); }
  Stage stage() const { return stage_; }
  // How many cards have finished the current move (0 to 2).
  int getCenterNum() const { return centerNum_; }
  int getPos() const { return posNum_; }

 private:
  void build();
  void addGlow(playerWin& card, bool mirrored);
  void startClash();
  void onClashEvent();

  Stage stage_ = Stage::FlyIn;
  int centerNum_ = 0, posNum_ = 0;
  bool parted_ = false;
  std::shared_ptr<playerWin> atk_, def_;
  std::shared_ptr<engine::ui::Layout> touchLayout_;
  std::shared_ptr<MyArm> clash_;
};

// Lays a new pop-up over `layer` at kZ.
std::shared_ptr<winWithRankUp> showArenaWinPopup(engine::Node& layer);
// Lays it over the owner's layer; none when the owner has no layer any more.
std::shared_ptr<winWithRankUp> showArenaWinPopup(PvpPanelOwner& owner);

}  // namespace orv::app
