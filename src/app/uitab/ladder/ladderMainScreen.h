#pragma once
// The PvP hall's ladder tab: the season (title, period, daily window, the
// countdown to the fighting, players online in all and in the player's
// group), the player's score with the season's rewards and the countdown to
// their mailing, his standing (group, grade, rank, score change, wins,
// emblem) and the two best players. It runs the ladder matching: the
// accept-match toggle, "进入匹配" (the server picks an online opponent), the
// invitation dialogs in both roles and, once a duel is agreed, the PvP
// line-up.
//
// A panel, not a screen: the hall makes it, calls init with itself, then
// setAllData after each opening reply and setTimeEvent once; exit when it
// closes. Its widgets are the hall's mainPanel (kLayout, loaded by the hall);
// its pop-ups go on the hall's layer and its message handlers are registered
// under the hall's wrapper, so they end with the hall.
//
// Invitations: init registers the handlers of msgid_P_BT_INVT_NTF and
// msgid_P_PROC_INVT_ACK under the hall's wrapper, which takes the main
// city's place (one handler per id). exit() removes the panel's handlers
// (only those it registered) and closes its dialogs; the hall then has the
// main city register its own again (MainCityInvitation::start), so
// invitations keep reaching the player after the hall closes.
//
// Countdowns run on the engine's global scheduler, so they also run while the
// hall is covered. The seconds the player spent in the background (the
// hall's backUseTime) are taken off each countdown once, at its next tick;
// when both have taken them the panel sets the hall's backUseTime back to 0.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/ladder/playerPanel.h"
#include "base/LifeToken.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {
class Text;
class TextBMFont;
class ImageView;
class Button;
class Layout;
}  // namespace orv::engine::ui

namespace orv::app {

class PvpPanelOwner;
class UIControl;
class UIImageMsg;
class MyArm;

namespace ladderCard {
class playerDetail;
}

// The opponent's base record of a match (HostIf, GuestIf).
struct LadderMatchPlayer {
  int64_t playerId = 0;
  int64_t mid = 0;
  int64_t lvl = 0;
  std::string nickname;
  bool operator==(const LadderMatchPlayer&) const = default;
};

// A duel agreed: the room's host and the opponent.
struct LadderLineUp {
  int64_t hostId = 0;
  LadderMatchPlayer opponent;
};

// "2016年3月5日9:07": a time (UTC epoch seconds) on the wall clock of a zone
// shift (seconds east of UTC).
std::string ladderSeasonDate(int64_t epochSecs, int64_t zoneShiftSecs);
// "9:07-21:30": the daily window's two clock times on that wall clock.
std::string ladderDailyWindow(int64_t startSecs, int64_t endSecs, int64_t zoneShiftSecs);
// "%02d:%02d:%02d", hours not wrapped; 0 or less reads "00:00:00".
std::string ladderCountdownText(int64_t secs);

class ladderMainScreen {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLadder/UILadderMain.json";
  static constexpr const char* kReadySound = "res/common/sounds/effect/button/bg_sel_item.mp3";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kBackSound = "res/common/sounds/effect/button/panel_back.mp3";
  static constexpr const char* kGainArrow = "res/common/texture/decorate/superscript_2.png";
  static constexpr const char* kLossArrow = "res/common/texture/decorate/superscript_3.png";
  static constexpr const char* kScoreFont = "res/common/fonts/rank_number.fnt";
  static constexpr int kAccept = 1, kDecline = 0;
  static constexpr double kToastSecs = 1.0;
  static constexpr double kFadeSecs = 0.3;
  static constexpr float kEmblemScale = 1.3f;
  // Depths on the hall's layer: the veil under the detail card, the card,
  // the dialogs on top (the newest above the older).
  static constexpr int kRankLayerZ = 100;
  static constexpr int kIntroZ = 101;
  static constexpr int kDialogZ = 110;
  static constexpr engine::Color3B kBlue{135, 206, 250};
  static constexpr engine::Color3B kRed{255, 60, 60};
  static constexpr engine::Color3B kYellow{255, 247, 2};
  // The shop of the ladder money, through the router's shop entry.
  static constexpr int kShopType = 10;
  // Match settings sent and not yet acknowledged that are remembered.
  static constexpr size_t kMaxPending = 16;

  // Which of the two best players.
  enum class Best { King, God };

  ladderMainScreen();
  ~ladderMainScreen();
  ladderMainScreen(const ladderMainScreen&) = delete;
  ladderMainScreen& operator=(const ladderMainScreen&) = delete;

  // Builds the widgets in the hall's mainPanel, sets the hall's backUseTime
  // to 0, sends msgid_P_SETMATCH_REQ {IsAcpt 1} and registers the handlers.
  // The hall sends its opening request after this. The hall is kept as a
  // reference while it owns the panel.
  void init(PvpPanelOwner& hall);
  // Fills every panel and card from ladderM (after each applied opening reply).
  void setAllData();
  // Starts (or restarts) the two countdowns from startCD and mailCD.
  void setTimeEvent();
  // The hall closes: countdowns stopped, dialogs and the detail card closed,
  // the panel's handlers removed (see the invitation note above).
  void exit();

  // ---- the steps of setAllData ----
  void setWarIntro();
  void setInfor();
  void setRanking();
  void setStrong();
  void setGod();

  // ---- what the controls do (also what tests call) ----
  void clickReady();
  void clickEnter();
  void clickShop();
  // A completed tap on a best player's card.
  void clickBest(Best which);
  // A completed tap on the veil under the detail card.
  void tapRankLayer();

  // ---- what the panel shows ----
  int ready() const { return ready_; }
  std::optional<int> accept() const { return accept_; }
  UIImageMsg* invite() const { return invite_.get(); }
  UIImageMsg* beInvite() const { return beInvite_.get(); }
  const std::optional<LadderMatchPlayer>& ackHostIf() const { return ackHostIf_; }
  int64_t fightTime() const { return fighttime_; }
  int64_t awardTime() const { return awardtime_; }
  bool fightCounting() const { return fightTimer_ != 0; }
  bool awardCounting() const { return awardTimer_ != 0; }
  ladderCard::playerDetail* intro() const { return intro_.get(); }
  // The player the detail card shows.
  std::optional<Best> introFor() const { return introFor_; }
  bool rankLayerOn() const { return rankLayerOn_; }
  // The veil under the detail card; none while no card is up.
  engine::ui::Layout* rankLayer() const { return rankLayer_.get(); }
  playerPanel* king() const { return king_.get(); }
  playerPanel* god() const { return god_.get(); }
  // The season panel's title and lines 1 to 5 (index 0 to 5).
  std::string warText(int index) const;
  // The same-group caption ("online_same_lab").
  std::string sameGroupCaption() const;
  std::string scoreText() const;
  // Coins, diamonds, ladder money (index 0 to 2).
  std::string rewardText(int index) const;
  std::string awardCountdownText() const;
  // The personal panel's title and five values (index 0 to 5).
  std::string strongText(int index) const;
  engine::Color3B scoreChangeColor() const { return scoreColor_; }
  // The score change's arrow picture; none when hidden.
  const std::optional<std::string>& scoreChangeArrow() const { return arrowPic_; }
  // The emblem played; none outside the sections.
  const std::optional<std::string>& emblem() const { return emblem_; }
  std::string readyText() const;
  bool readyMarkShown() const;
  // The line-up the panel last opened (host and opponent); none before.
  const std::optional<LadderLineUp>& lastLineUp() const { return lastLineUp_; }

  // ---- message handlers (public for tests that feed bodies) ----
  void onSetMatchAck(const nlohmann::json& ack);
  void onInviteAck(const nlohmann::json& ack);
  void onNewChallenger(const nlohmann::json& ntf);
  void onProcInviteNtf(const nlohmann::json& ntf);
  void onBeInvited(const nlohmann::json& ntf);
  void onProcInviteAck(const nlohmann::json& ack);

 private:
  void build();
  void registerHandlers();
  engine::ui::Widget* find(const char* name) const;
  engine::ui::Button* readyButton() const;
  void sendReadyMsg();
  void sendEnterMsg();
  void sendAcceptMsg(int isAcpt);
  void drawReady();
  void fightTimeDown();
  void awardTimeDown();
  void countDown(bool fight);
  // Takes the time away off that countdown once per return; false when it
  // ran the countdown out.
  bool takeBackTime(bool fight);
  void spendBackTime();
  void stopTimer(bool fight);
  void stopTimers();
  void lineUpPanel(int64_t hostId);
  // The waiting card's Cancel: stops waiting for the match's answer.
  void withdrawInvite();
  void addDialog(const std::shared_ptr<UIImageMsg>& dialog);
  void initIntro(Best which);
  void shrinkIntro();
  // Takes the card away when it is still the one shown as `serial`.
  void dismissIntro(uint64_t serial);
  // The back key while the card shown as `serial` is up.
  void backKeyOnIntro(uint64_t serial);
  // Puts up a fresh veil under the card, or takes it down.
  void setRankLayer(bool on);
  void setText(const std::shared_ptr<engine::ui::Text>& t, const std::string& s);
  void fadeIn(engine::ui::Widget& w);
  void toast(const std::string& text);
  void playSound(const char* file);

  PvpPanelOwner* hall_ = nullptr;
  std::weak_ptr<UIControl> uiC_;
  engine::ui::WidgetPtr panel_;
  bool built_ = false;
  int ready_ = kAccept;
  // The setting the server last acknowledged.
  int confirmed_ = kAccept;
  // The settings sent and not yet acknowledged, oldest first.
  std::vector<int> readySent_;
  std::optional<int> accept_;
  std::shared_ptr<UIImageMsg> invite_, beInvite_;
  // The player stopped waiting for the current match's answer.
  bool withdrawn_ = false;
  std::optional<LadderMatchPlayer> ackHostIf_;
  std::optional<LadderLineUp> lastLineUp_;
  int64_t fighttime_ = 0, awardtime_ = 0;
  engine::TimerId fightTimer_ = 0, awardTimer_ = 0;
  uint64_t schedulerGen_ = 0;  // the scheduler that holds the two timers
  bool fightTookBack_ = false, awardTookBack_ = false;
  std::shared_ptr<playerPanel> king_, god_;
  std::shared_ptr<ladderCard::playerDetail> intro_;
  std::optional<Best> introFor_;
  uint64_t introSerial_ = 0;  // counts the cards shown
  std::shared_ptr<engine::ui::Layout> rankLayer_;
  bool rankLayerOn_ = false;
  std::shared_ptr<MyArm> gradeImg_;
  std::optional<std::string> emblem_;
  std::array<std::shared_ptr<engine::ui::Text>, 6> war_{};
  engine::ui::Text* sameLab_ = nullptr;  // in the panel, which the hall keeps
  std::shared_ptr<engine::ui::TextBMFont> score_;
  std::array<std::shared_ptr<engine::ui::Text>, 3> rewards_{};
  std::shared_ptr<engine::ui::Text> awardCd_;
  std::array<std::shared_ptr<engine::ui::Text>, 6> strong_{};
  std::shared_ptr<engine::ui::ImageView> arrow_;
  std::optional<std::string> arrowPic_;
  engine::Color3B scoreColor_ = kBlue;
  LifeToken alive_;
};

}  // namespace orv::app
