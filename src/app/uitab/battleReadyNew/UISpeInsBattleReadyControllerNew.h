#pragma once
// The pre-battle screen of one level of a special-instance line, on a layer
// of its own: the level's title picture and background, the instance's
// stars, enemies and drops, the line's line-up cleaned of hired heroes, the
// line's plays left today, the host's portrait on the trial and bone lines
// and one sweep button on a three-star level. The fight refuses without a
// play left or without a hero the line admits, and otherwise goes through
// the fight launcher like a campaign stage.
#include <memory>
#include <optional>

#include "app/models/speIns/SpeInsLines.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNewBase.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"
#include "app/uitab/sweep/SweepHandle.h"

namespace orv::app {

class UISpeInsBattleReadyControllerNew : public UIBattleReadyControllerNewBase {
 public:
  static constexpr const char* kName = "UISpeInsBattleReadyControllerNew";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kTexDir = "res/uitab/uiSpeIns/textures/";
  static constexpr const char* kBigHeroDir = "res/common/texture/bighero/";

  UISpeInsBattleReadyControllerNew(int line, int level);
  // Opens the screen on a layer of its own through the router; none (logged)
  // for a line and level without a row.
  static UIControlPtr open(int line, int level);
  // The suggestion of a line.
  static std::string suggestionOf(int line);

  const char* className() const override { return kName; }
  void onEnter() override;
  void onExit() override;
  void onResume() override;
  void addListen() override;
  void goLineup() override;
  void doFight() override;

  void initSweepControl();
  int checkCanLineupHeroNum() const;
  void addSpeInsImg();
  // The line's line-up without hired heroes (saved once when own heroes remain).
  LineUp getFmtLst();
  void setFmtLst(const LineUp& lineUp);
  int getLastTimes() const;
  int getMaxTimes() const;
  void refreshTimes();

  int selType() const { return m_selType; }
  int selLvl() const { return m_selLvl; }
  SweepHandle* speSweep() const { return sweep_.get(); }

 private:
  int m_selType = 0;
  int m_selLvl = 0;
  LineupLimit lineUpLimitData;
  std::optional<SpeInsLineCon> con_;
  std::optional<LineUp> saving_;  // the cleaned line-up whose save is out
  std::unique_ptr<SweepHandle> sweep_;
};

}  // namespace orv::app
