#pragma once
// The free-duel screen: the player's score, tier and the players online, the
// accept-match switch, up to six online opponents with their availability,
// and the buttons for a new set, the free-duel line-up, the ranking, the
// record and the rules. While open it keeps the opponents in step with the
// server (a sync request every second from the tenth second without a sync
// or opening reply), sends invitations and, once the invited player
// accepts, lays the duel's loading layer over itself.
//
// The invited player is remembered, not his card: the sync replaces the
// cards every ten seconds, so the screen copies the invited record when it
// invites; the loading and the duel's result use that copy, and a card is
// redrawn from the result only while it still shows that player.
//
// Panels (ranking, record, rules) and the detail popup go on this screen's
// layer above it, and the panels' message handlers register with its
// wrapper (uiC()), so they end with the screen. The detail popup opens on
// PLAYER_PK_DETAIL, whose payload is a duel record {PlayerIf, LadRank, State}.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class ladderPlayer;
class freePKPlayer;
class playerPKPanel;
class UIImageMsg;
class uiFreePKRank;
class uiFreePKRecord;
class MyArm;
class PanelBackButton;

class uiFreePK : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::FreePK;
  static constexpr const char* kName = "uiFreePK";
  static constexpr int kCards = 6;
  static constexpr int kAccept = 1, kDecline = 0;
  // Updates in one tick of one second, and the ticks without a reply before
  // the sync requests begin.
  static constexpr int kFpsPerTick = 24;
  static constexpr int kSyncAfterTicks = 10;
  static constexpr double kChangeLockSecs = 1.0;
  static constexpr double kToastSecs = 1.0;
  // Depths on the screen's layer: panels above the screen, their back
  // buttons above them, the detail popup above the panels, the waiting
  // dialog and the loading layer on top.
  static constexpr int kPanelZ = 20;
  static constexpr int kPanelBackZ = 30;
  static constexpr int kDetailZ = 40;
  static constexpr int kDialogZ = 100;
  static constexpr int kLoadingZ = 999;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";

  uiFreePK();
  ~uiFreePK() override;
  const char* className() const override { return "uiFreePK"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double dt) override;

  // ---- what panels and the loading take from the screen ----
  // The wrapper (uiC()) owns their message registrations; this is its layer.
  ScreenLayerPtr getLayer() const;
  std::weak_ptr<UIControl> wrapper() const { return uiCPtr(); }

  // ---- what the controls do (also what tests call) ----
  void clickSwitch();
  void clickChange();
  void clickLineup();
  void clickRank();
  void clickRecord();
  void clickRules();
  void close();

  // The ranking and the record, made on first use and kept while the screen lives.
  std::shared_ptr<uiFreePKRank> rankPanel;
  std::shared_ptr<uiFreePKRecord> recordPanel;

  // ---- what the screen shows ----
  freePKPlayer* card(int tag) const;
  playerPKPanel* detail() const { return detail_.get(); }
  UIImageMsg* invite() const { return invite_.get(); }
  // The record the last invitation was sent to, while it is pending or fought.
  std::shared_ptr<ladderPlayer> invited() const;
  // Whether an invitation of this screen awaits its answer.
  bool inviting() const { return inviting_; }
  bool matching() const { return ready_ == kDecline; }
  int ready() const { return ready_; }
  int syncTicks() const { return time_; }
  int clickTag() const { return clickTag_; }
  std::string scoreText() const;
  // The top bar's tier animation (none without a tier).
  const std::optional<std::string>& gradeName() const { return gradeName_; }
  std::string tierText() const;
  std::string onlineText() const;
  std::string switchText() const;
  bool lonelyShown() const;
  engine::ui::Button* changeButton() const { return changeBtn_; }
  engine::ui::Widget* widget(const char* name) const;

 private:
  std::weak_ptr<uiFreePK> weakSelf();
  void build();
  void buildButtons();
  void buildTopBar();
  void buildCards();
  void listen();
  void listenNetWork();
  void setupSwitch();
  void drawSwitch();

  void onOpenReply(const nlohmann::json& ack);
  void onSyncReply(const nlohmann::json& ack);
  void onRefreshReply(const nlohmann::json& ack);
  void onSetMatchReply(const nlohmann::json& ack);
  void onInviteReply(const nlohmann::json& ack);
  // The player closed the waiting card.
  void withdrawInvite();
  void onProcInviteNtf(const nlohmann::json& ntf);
  void onInviteCard(const EventData* payload);
  void onShowDetail(const EventData* payload);
  void onDuelOver(const EventData* payload);

  void tick();
  void sendSync();
  void showCards();
  void showSelf();
  void showOnline();
  void openLoading();
  void toast(const std::string& text, double seconds = kToastSecs);
  void playSound(const char* file);
  // The card showing that player, if any.
  freePKPlayer* cardOf(int64_t playerId) const;

  std::array<std::shared_ptr<freePKPlayer>, kCards> enemy_{};
  std::shared_ptr<playerPKPanel> detail_;
  std::shared_ptr<UIImageMsg> invite_;
  std::shared_ptr<MyArm> gradeImg_;
  std::shared_ptr<PanelBackButton> back_;
  std::shared_ptr<engine::ui::Text> score_, tier_, online_, switchLab_;
  std::shared_ptr<engine::ui::TextBMFont> scoreFont_;
  std::optional<std::string> gradeName_;
  engine::ui::Button* changeBtn_ = nullptr;
  engine::ui::Widget* cardArea_ = nullptr;
  engine::ui::Widget* lonely_ = nullptr;
  int clickTag_ = 0;
  int ready_ = kDecline;
  int time_ = 0;
  int nowFpsCount_ = 0;
  bool opened_ = false;
  bool changeLocked_ = false;
  bool inviting_ = false;
  bool listening_ = false;
  bool closing_ = false;
  std::string listenerKey_;
};

}  // namespace orv::app
