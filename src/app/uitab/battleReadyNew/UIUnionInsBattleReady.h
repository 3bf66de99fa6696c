#pragma once
// The pre-battle screen of one instance of a union chapter, on a layer of
// its own. The chapter's monsters keep the damage of every member's fights:
// while the instance is open each icon shows its hit points left, a
// completed instance shows them all dead and a closed one all full. The tries
// are the chapter's left today; the member fighting the chapter now shows on
// a badge. An open instance with automatic fights left offers the automatic
// fight (paid with diamonds below the VIP level that makes it free), which
// sends the share of the chapter's hit points the player's recorded damage
// removes (BarValue). The fight starts through the start handshake. A
// closed or completed instance offers no fight, no talents and no line-up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/union/UnionInsTypes.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNewBase.h"
#include "app/uitab/battleReadyNew/challengerBadge.h"
#include "app/uitab/common/button/PanelBackButton.h"

namespace orv::app {

class UIUnionInsBattleReady : public UIBattleReadyControllerNewBase {
 public:
  static constexpr const char* kName = "UIUnionInsBattleReady";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";

  UIUnionInsBattleReady(int chapterID, int instance, std::string status);
  // Opens the screen on a layer of its own through the router; none (logged)
  // without the router's entry or the instance.
  static UIControlPtr open(int chapterID, int instance);
  // The percentage of the chapter's monster HP that `damage` removes spread
  // evenly over the living `monsters`, rounded down to two decimals; 0 without
  // damage, monsters or a living one.
  static double barValueOf(const std::vector<UnionInsMonster>& monsters, std::optional<double> damage,
                           double chapterMaxHP);

  const char* className() const override { return kName; }
  void onEnter() override;
  void onExit() override;
  void onResume() override;
  void addListen() override;
  void goLineup() override;
  void doFight() override;

  void initSweepControl();
  void hidePrevView();
  void countEnemyTeam();
  void checkIsCanHook();
  void checkHasChlgPlayer();
  void createChlgPlayer(const UnionChlgPlayer& who);
  void clearChlgPlayer();
  LineUp getFmtLst() const;
  PvpLoadingData getBattleLoadingData() const;
  // The auto-fight button's tap.
  void onHook();
  // What UNION_INS_INFO_UPDATE re-reads.
  void onInfoUpdate();
  void refreshTimes();

  int chapterID() const { return ChapterID; }
  const std::string& status() const { return status_; }
  double barValue() const;
  // The enemies as the row shows them last.
  const ShowMonsterTable& enemyTable() const { return enemies_; }
  challengerBadge* badge() const { return badge_.get(); }
  engine::ui::Widget* hookButton() const;

 private:
  void sendHook();
  int ChapterID = 0;
  int insKey_ = 0;
  std::string status_;
  ShowMonsterTable enemies_;
  challengerBadgePtr badge_;
};

}  // namespace orv::app
