#pragma once
// The ranked arena's screen: the player's rank, the defence line-up with its
// power, the challenges left with the purchase of more, the cool-down after
// a lost fight with its clearing, and three opponents to challenge; buttons
// to the shop, the records, the leaderboard, the rules and the defence
// line-up. The server owns every number: the screen asks for the arena on
// entering and redraws from the arena model whenever a reply or an event of
// a fight has changed it.
//
// A challenge: a card's button (ARENA_CHALLENGER) is refused with a toast
// during the cool-down or without challenges left, else the attack line-up
// opens; its fight button ("ON_FMT_ARENA_ATTACK_FIGHT" {btnTyp 2}) records
// the challenge and lays the arena's versus layer over this screen, which
// asks for the battle. After the battle the settlement's ARENA_BATTLE_SETTLE
// redraws the figures (and, after a win, asks for new opponents); leaving a
// won result (BATTLE_SUCCESS) shows the rank-up pop-up. A fight the player
// quit is settled here (ArenaExitListener): the server's notice of it
// changes the price, the challenges left and the cool-down, and the screen
// redraws.
//
// Countdowns run as one-second timers of the screen's root widget, so they
// pause while another screen covers this one and end with it; the model's
// cool-down is lowered only while the screen is open.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/models/FmtM.h"
#include "app/models/arena/challenger.h"
#include "app/uitab/arena/ArenaSubPanels.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class ArenaExitListener;
class fmtIcon;
class PanelBackButton;
namespace myArena {
class challengeEnemyInfo;
}

// "m:ss": minutes without a leading zero (hours count as minutes), seconds
// always two digits; 61 reads "1:01". Nothing to show at 0 or below.
std::string arenaCountdownText(int64_t seconds);

// The sub-screens take the screen as their owner: its wrapper and the
// overlay's three panels (the screen has no main panel and no detail card).
class UIArena : public UIController, public PvpPanelOwner {
 public:
  static constexpr const char* kLayout = screen_layout::Arena;
  static constexpr const char* kName = "UIArena";
  static constexpr const char* kAttackFight = "ON_FMT_ARENA_ATTACK_FIGHT";
  static constexpr const char* kRankFont = "res/common/fonts/rank_number.fnt";
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
  static constexpr const char* kDefenceTutorialNode = "arena_fmt_btn_click";
  static constexpr int kRankModuleFlag = 8;
  static constexpr float kRowScale = 0.92f;
  static constexpr double kPulseSeconds = 1.0;
  static constexpr int kOverlayZ = 50;

  UIArena();
  ~UIArena() override;
  const char* className() const override { return "UIArena"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  // Redraws the defence line-up and its power.
  void onResume() override;

  // A fresh copy of the layout's hidden card template; none without one.
  engine::ui::WidgetPtr getFightPlayerMode() const;
  engine::Node* playersArea() const;

  // ---- what the controls do (also what tests and the tutorial call) ----
  void refreshChallengers();
  void clickBuy();
  void clickClearCD();
  void clickDefence();
  void clickShop();
  void openSubScreen(ArenaSubKind kind);
  void closeSubScreen();
  void close();
  // A card's challenge (the event's payload names the opponent).
  void onChooseChallenger(const EventData* payload);
  void onAttackFight(const EventData* payload);
  // One second of the cool-down: the model's wait lowered by one and the
  // strip redrawn (hidden, and the timer stopped, at 0).
  void coolDownTick();

  // ---- what the screen shows ----
  std::string chlgNumText() const { return chlgNum_ ? chlgNum_->getString() : std::string(); }
  std::string cdText() const { return cd_ ? cd_->getString() : std::string(); }
  bool cdShown() const;
  std::string rankText() const { return rank_ ? rank_->getString() : std::string(); }
  std::string powerText() const { return power_ ? power_->getString() : std::string(); }
  bool isNoOne() const { return IsNoOne; }
  int64_t refreshCountdown() const { return refreshCD; }
  bool arrowsTouchable() const;
  bool arrowsShown() const;
  bool rankOneTitleShown() const;
  engine::ui::Widget* widget(const char* name) const;
  engine::ui::Button* buyButton() const;
  engine::ui::ImageView* arrow(int side) const { return side == 0 ? left_ : right_; }
  myArena::challengeEnemyInfo* cards() const { return enemyInfo_.get(); }
  fmtIcon* defenceRow() const { return fmtIcon_.get(); }
  const std::optional<challenger>& chosen() const { return chlgObj; }
  ArenaSubOverlay* overlay() const { return overlay_.get(); }
  // The named panel a sub-screen builds into.
  engine::ui::Layout* subPanel(ArenaSubKind kind) const { return overlay_ ? overlay_->panel(kind) : nullptr; }
  ArenaSubScreen* subScreen(ArenaSubKind kind) const { return subScreens_[static_cast<size_t>(kind)].get(); }
  int fullRefreshes() const { return fullRefreshes_; }

  // ---- what the sub-screens take of the screen ----
  std::shared_ptr<UIControl> panelUiC() const override { return uiCPtr(); }
  engine::ui::WidgetPtr historyPanel() const override { return overlayPanel(ArenaSubKind::Rank); }
  engine::ui::WidgetPtr recordPanel() const override { return overlayPanel(ArenaSubKind::Record); }
  engine::ui::WidgetPtr rulesPanel() const override { return overlayPanel(ArenaSubKind::Rules); }

 private:
  std::weak_ptr<UIArena> weakSelf();
  engine::ui::WidgetPtr overlayPanel(ArenaSubKind kind) const { return overlay_ ? overlay_->panelPtr(kind) : nullptr; }
  void build();
  void buildButtons();
  void buildLabels();
  void listen();
  void listenNetWork();
  void onOpenReply(const nlohmann::json& ack);
  void onRefreshReply(const nlohmann::json& ack);
  void onBuyReply(const nlohmann::json& ack);
  void onBattleSettle();
  void onBattleSuccess();
  void onLevelUp();
  void onQuitSettled();

  void fullRefresh();
  void partialRefresh();
  void startRefreshWait();
  void setArrowsTouchable(bool on);
  void setArrowsShown(bool on);
  // The challenges left; at 0 or fewer the buy button shows (not before the
  // first reply, whose count the label reads as 0).
  void showChlgNum(bool withBuyButton = true);
  void showRank();
  void showDefence();
  void showCD();
  void drawCD();
  void toast(const std::string& text);
  void playSound(const char* file);
  std::shared_ptr<engine::ui::Text> labelIn(const char* panel, float size, engine::Color3B color);

  // What the screen keeps besides its widgets.
  std::optional<challenger> chlgObj;
  int64_t refreshCD = 0;
  bool IsNoOne = false;
  std::shared_ptr<fmtIcon> fmtIcon_;
  std::vector<SlotRecord> defenceSlots_;
  std::array<std::unique_ptr<ArenaSubScreen>, kArenaSubKinds> subScreens_{};
  std::optional<ArenaSubKind> shownSub_;
  std::shared_ptr<myArena::challengeEnemyInfo> enemyInfo_;
  std::unique_ptr<ArenaExitListener> exitListener_;

  std::shared_ptr<ArenaSubOverlay> overlay_;
  std::shared_ptr<PanelBackButton> back_;
  engine::ui::ImageView *left_ = nullptr, *right_ = nullptr;
  engine::ui::Widget* cdStrip_ = nullptr;
  engine::ui::Widget* rankOne_ = nullptr;
  std::shared_ptr<engine::ui::Text> chlgNum_, cd_, rankTitle_, power_;
  std::shared_ptr<engine::ui::TextBMFont> rank_;
  std::string listenerKey_;
  bool listening_ = false;
  bool closing_ = false;
  int fullRefreshes_ = 0;
};

}  // namespace orv::app
