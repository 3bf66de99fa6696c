#pragma once
// The arena tab of the PvP hall: the defence line-up with its power, the
// player's rank and that rank's daily reward, the challenges left today and
// up to three offered opponents. It adjusts the defence line-up, opens the
// arena shop, exchanges the opponents (after a countdown), buys a challenge
// when none is left and starts a challenge.
//
// A panel, not a screen: it builds into the hall's main panel (the loaded
// "res/uitab/arena/UIArenaMain.json"), its pop-ups go on the hall's layer
// and its message handlers are registered under the hall's screen wrapper,
// so they end with it. The hall owns the panel; every deferred callback
// holds a weak handle of it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/FmtM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/arena/challenger.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class ArenaExitListener;
class challengeEnemyInfo;
class fmtIcon;

class arenaMainScreen : public std::enable_shared_from_this<arenaMainScreen> {
 public:
  static constexpr const char* kLayout = "res/uitab/arena/UIArenaMain.json";
  static constexpr const char* kRankFont = "res/common/fonts/rank_number.fnt";
  static constexpr const char* kExchangeSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  // The listener keys; the hall removes the first two by them at its exit.
  static constexpr const char* kChallengerKey = "arena_challenger";
  static constexpr const char* kFmtChangeKey = "arena_fmt_change";
  static constexpr const char* kExitBySelfKey = "arena_battle_exit_byself";
  // The exchange countdown's timer on the main panel.
  static constexpr const char* kScheKey = "arenaMainScreen.refreshCD";
  static constexpr int kCards = 3;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr int kLoadingZ = 999;

  static std::shared_ptr<arenaMainScreen> create();

  arenaMainScreen();
  ~arenaMainScreen();
  arenaMainScreen(const arenaMainScreen&) = delete;
  arenaMainScreen& operator=(const arenaMainScreen&) = delete;

  // Builds into the owner's main panel, registers the replies and listeners
  // and builds the three cards with a placeholder head. The owner outlives
  // the panel.
  void init(PvpPanelOwner& owner);

  // Re-reads the arena record and shows it (the open reply, a settled fight).
  void setAllData();
  // Starts the exchange countdown from msg.RefrCD (0 when unreadable).
  void timeDown(const nlohmann::json& msg);
  // Fills the cards from the model: the three worst-ranked of the offered.
  void setChlgInfo();
  // The challenges left and the exchange caption.
  void setNum();
  void setFmtPower(int64_t power);
  // The exchange button's action: exchange, or the buy path without challenges.
  void buyChlgNum();
  // Drops the quit-battle listener and the countdown.
  void onExit();
  // Stops the exchange countdown (the owner's exit).
  void stopSche();

  // The challenge against the offered opponent named by an ARENA_CHALLENGER payload.
  void onChallenge(const nlohmann::json* payload);
  // The defence line-up redrawn with its power (ARENA_FMT_CHANGE, and the build).
  void showDefence();

  // ---- what the owner and tests read ----
  fmtIcon* getFmtIcon() const { return fmtIcon_.get(); }
  challengeEnemyInfo* card(int i) const;
  int64_t refreshCD() const { return refreshCD_; }
  bool counting() const;
  // The arena record once setAllData has taken it (the model's, live).
  std::optional<ArenaRecord> data() const;
  std::string powerText() const;
  std::string rankText() const;
  std::string numText() const;
  std::string changeText() const;
  bool firstPlayerShown() const;
  bool cardsShown() const;
  std::string coinText() const;
  std::string goldText() const;
  std::string medalText() const;
  engine::ui::Button* changeButton() const { return changeBtn_; }
  engine::ui::Widget* widget(const char* name) const;

 private:
  std::weak_ptr<arenaMainScreen> weakSelf() { return weak_from_this(); }
  void takeWidgets();
  void addLabels();
  void wireButtons();
  void listen();
  void listenNetWork();
  void buildCards();
  void clickAdjust();
  void clickShop();
  void clickChange();
  void onRefreshReply(const nlohmann::json& ack);
  void onBuyReply(const nlohmann::json& ack);
  void tick();
  void toast(const std::string& text);
  std::string exchangeCaption() const;

  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::ui::Widget> panel_;
  bool hasData_ = false;
  std::shared_ptr<fmtIcon> fmtIcon_;
  std::vector<SlotRecord> defenceSlots_;
  std::array<std::shared_ptr<challengeEnemyInfo>, kCards> chlgInfo_{};
  std::unique_ptr<ArenaExitListener> exitListener_;
  int64_t refreshCD_ = 0;
  bool listening_ = false;

  engine::ui::Widget *defBg_ = nullptr, *inforBg_ = nullptr, *chlgerPanel_ = nullptr;
  engine::ui::Button *setFmtBtn_ = nullptr, *shopBtn_ = nullptr, *changeBtn_ = nullptr;
  engine::ui::Widget* firstPlayer_ = nullptr;
  engine::ui::Text *coinLab_ = nullptr, *goldLab_ = nullptr, *pkMoneyLab_ = nullptr, *firstText_ = nullptr;
  std::shared_ptr<engine::ui::Text> powerLab_, pkNum_, rankCaption_, rewardCaption_, numCaption_;
  std::shared_ptr<engine::ui::TextBMFont> myRank_;
};

}  // namespace orv::app
