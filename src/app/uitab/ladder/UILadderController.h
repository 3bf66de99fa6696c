#pragma once
// The PvP hall: one screen with four tabs that shows either the ladder
// (model 1) or the arena (model 2). It owns the tab bar, the four panels the
// sub-screens build into, the player detail card and the opening request;
// each panel's content belongs to a sub-screen the hall makes and hands
// itself to as owner (PvpPanelOwner).
//
// The tabs react only once the opening reply has been applied; a refused
// opening shows the error prompt, whose confirm closes the hall. The first
// tab's sub-screen is made at entry, the rules' on the opening reply, the
// second and third tabs' the first time they are chosen (each choice asks
// the server again).
//
// While the hall is open in model 1 the ladder main screen's invitation
// handlers take the main city's place; on exit the city's are registered
// again, so invitations keep reaching the player.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PanelBackButton;
class ladderMainScreen;
class ladderHistoryScreen;
class ladderRecordScreen;
class ladderRulesScreen;
class arenaMainScreen;
class arenaRankScreen;
class arenaRecordScreen;
class arenaRuleScreen;

class UILadderController : public UIController, public PvpPanelOwner {
 public:
  static constexpr const char* kName = "UILadderController";
  static constexpr const char* kLayout = screen_layout::PvpHall;
  static constexpr const char* kLadderMainLayout = "res/uitab/uiLadder/UILadderMain.json";
  static constexpr const char* kArenaMainLayout = "res/uitab/arena/UIArenaMain.json";
  static constexpr const char* kHistoryLayout = "res/uitab/uiLadder/UILadderHistory.json";
  static constexpr const char* kRulesLayout = "res/uitab/uiLadder/UILadderRules.json";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kTabSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr float kPanelW = 750, kPanelH = 480;
  static constexpr int kTabs = 4;
  static constexpr int kLadder = 1, kArena = 2;
  // The challenger refresh after an arena settlement waits this long.
  static constexpr double kRefreshDelay = 0.5;
  static constexpr int kIntroZ = 100;
  // Listener keys on the event bus (the level-up and duel listeners take the hall's own).
  static constexpr const char* kForegroundKey = "appEnterFroe";
  static constexpr const char* kArenaSettleKey = "arena_battle";
  static constexpr const char* kBattleSuccessKey = "arena_back";
  static constexpr const char* kLadderSettleKey = "ladder_battle";
  static constexpr const char* kLevelUpKey = "UILadderController";

  // Model 1 (ladder) or 2 (arena); any other is read as 1, logged.
  explicit UILadderController(int model = kLadder);
  ~UILadderController() override;
  const char* className() const override { return "UILadderController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  int model() const { return model_; }
  // The back button's action: the hall's screen goes.
  void closePanel();
  void setTaskEnabled(bool on);

  // What a completed tap on tab `index` (1 to 4) does; nothing before the
  // opening reply or for the chosen tab.
  void chooseTab(int index);
  // The tab handlers are attached (the opening reply arrived).
  bool tabsActive() const { return tabsActive_; }
  int chosenTab() const { return chosen_; }
  engine::ui::Button* tabButton(int index) const;
  std::string tabText(int index) const;
  engine::ui::Widget* tabPressed(int index) const;
  engine::ui::Widget* divider() const { return divider_; }

  // The opening replies (what the registered handlers run).
  void onLadderReply(const nlohmann::json& reply);
  void onArenaReply(const nlohmann::json& reply);

  // ---- the sub-screens (none until made) ----
  ladderMainScreen* mainScreen() const { return mainScreen_.get(); }
  arenaMainScreen* arenaMain() const { return arenaMain_.get(); }
  ladderHistoryScreen* historyScreen() const { return historyScreen_.get(); }
  arenaRankScreen* rankScreen() const { return rankScreen_.get(); }
  ladderRecordScreen* ladderRecord() const { return ladderRecord_.get(); }
  arenaRecordScreen* arenaRecord() const { return arenaRecord_.get(); }
  ladderRulesScreen* ladderRules() const { return ladderRules_.get(); }
  arenaRuleScreen* arenaRules() const { return arenaRules_.get(); }

  // ---- what the sub-screens take of the hall ----
  std::shared_ptr<UIControl> panelUiC() const override { return uiCPtr(); }
  engine::ui::WidgetPtr mainPanel() const override { return panels_[0]; }
  engine::ui::WidgetPtr historyPanel() const override { return panels_[1]; }
  engine::ui::WidgetPtr recordPanel() const override { return panels_[2]; }
  engine::ui::WidgetPtr rulesPanel() const override { return panels_[3]; }
  std::shared_ptr<ladderCard::playerDetail> intro() const override { return intro_; }
  int64_t backUseTime() const override { return backUseTime_; }
  void setBackUseTime(int64_t seconds) override { backUseTime_ = seconds; }

 private:
  class RecordOwner;

  std::weak_ptr<UILadderController> weakSelf();
  void buildFrame();
  void buildPanels();
  void listen();
  void unlisten();
  void resMsg();
  void resArena();
  void panelChange();
  void btnEvent();
  void showTab(int index);
  // The error prompt of a refused opening; its confirm closes the hall.
  void openRefused(int64_t code);
  void makeIntro(int kind);
  void onForeground(const nlohmann::json* payload);
  void onArenaSettle(const nlohmann::json* payload);
  void onBattleSuccess(const nlohmann::json* payload);
  void onLadderSettle(const nlohmann::json* payload);
  void onLevelUp(const nlohmann::json* payload);
  // A free duel was settled: the opening request again, whose reply the
  // ladder model announces as LADDER_BATTLE_SETTLE.
  void onFreePkBattle(const nlohmann::json* payload);

  int model_ = kLadder;
  bool tabsActive_ = false;
  bool closing_ = false;
  int chosen_ = 1;
  int64_t backUseTime_ = 0;

  std::array<engine::ui::WidgetPtr, kTabs> panels_{};
  std::array<engine::ui::Button*, kTabs> btn_{};
  std::array<engine::ui::Widget*, kTabs> btnPress_{};
  std::array<engine::ui::Text*, kTabs> btnLabel_{};
  engine::ui::Widget* divider_ = nullptr;
  std::shared_ptr<PanelBackButton> backBtn_;
  std::shared_ptr<ladderCard::playerDetail> intro_;

  std::shared_ptr<ladderMainScreen> mainScreen_;
  std::shared_ptr<arenaMainScreen> arenaMain_;
  std::shared_ptr<ladderHistoryScreen> historyScreen_;
  std::shared_ptr<arenaRankScreen> rankScreen_;
  // Declared before the log it serves, so that it outlives it.
  std::unique_ptr<RecordOwner> recordOwner_;
  std::shared_ptr<ladderRecordScreen> ladderRecord_;
  std::shared_ptr<arenaRecordScreen> arenaRecord_;
  std::shared_ptr<ladderRulesScreen> ladderRules_;
  std::shared_ptr<arenaRuleScreen> arenaRules_;

  // The challenger refresh waiting after an arena settlement (0: none).
  uint64_t refreshTimer_ = 0;
  bool listening_ = false;
};

}  // namespace orv::app
