#pragma once
// The battle screen: it holds the battle's data, makes the screen's view
// objects and its notification handler (UIBNetHandler, which keeps what it
// handled, in order, here for whoever watches), plays a log back on its own
// clock, uploads the log of a logged battle at its end, and sends the
// player's inputs through the handler's sendBattleDataMsg. The player's side
// keeps the battle clock and ends a battle whose time runs out.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleViews.h"
#include "app/NetworkM.h"
#include "app/UIControl.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/log/BLogReader.h"
#include "app/uitab/uiBattle/UIBResLists.h"
#include "base/LifeToken.h"
#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace orv::app {

class UIBArmM;
class UIBBurst;
class UIBDps;
class UIBFace;
class UIBField;
class UIBFunc;
class UIBNetHandler;
class UIBPlayer;

class UIBattleController : public UIController, public BattleScreen {
 public:
  static constexpr const char* kClassName = UIController::kBattleClassName;
  static constexpr double kDefaultMaxBattleTime = 300;
  static constexpr const char* kBackgroundDir = "res/uitab/uiBattle/textures/bg/";
  static constexpr float kBackgroundScale = 1.1f;
  static constexpr const char* kMusicDir = "res/uitab/uiBattle/sounds/bg/";

  // Marks the player in battle.
  explicit UIBattleController(bool playLog = false);
  ~UIBattleController() override;
  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double dt) override;
  // What the loading overlay preloads (asked for in this order).
  std::vector<std::string> getSyncTextures() const override;
  std::vector<std::string> getSyncAnimations() const override;
  std::vector<std::string> getSyncSounds() const override;

  void setData(battle::SideBattleData myData, battle::SideBattleData enemyData, battle::InsKey insID,
               MsgData encItemData, std::vector<battle::UnitHpMp> myHPMP, std::vector<battle::UnitHpMp> enemyHPMP);
  // A copy of every notification handler the session was given, by id.
  std::map<int, MsgHandler> mapHandlers4Replay;
  // The log entries while the screen plays a replay back; empty otherwise.
  std::vector<battle::BLogEntry> bLog;
  bool haveInitPlayLogFlag = false;
  void initPlayLog(std::vector<battle::BLogEntry> entries) override;
  void initPlayLogOnLoadComplete() override;
  bool haveInitPlayLog() const override { return haveInitPlayLogFlag; }
  void markPlayLogInit() override { haveInitPlayLogFlag = true; }
  bool replayPlaying() const override { return !bLog.empty(); }
  // The pause panel is open (the sides stop updating, except in a half-PvP
  // battle the player fights, which the engine does not pause).
  bool pause = false;
  bool playLogRunning() const { return playLog_ && loadComplete_ && !bLog.empty(); }
  // Playback feeds in steps of at most one logic frame, and at most this
  // many steps per update, so that a slow frame or a speed-up loses no time.
  static constexpr double kLogicFrame = 1.0 / 12;
  static constexpr int kMaxFeedSteps = 8;
  double playClock() const { return playTime_; }
  size_t fedEntries() const { return playNext_; }
  // While a live battle is watched: whether the screen still asks the game
  // server for entries (until a batch says all were sent). A request goes
  // out when at most kLiveBuffer seconds are buffered ahead of the playback
  // clock or every entry received has been played (a quiet stretch of the
  // battle leaves the clock standing at its last entry), kLiveAskGap after
  // the last one (monotonic clock), and never while one is outstanding, for
  // up to kLiveLock seconds.
  static constexpr double kLiveBuffer = 0.5;
  static constexpr double kLiveAskGap = 1.0;
  static constexpr double kLiveLock = 5.0;
  bool askingLive() const { return liveAsking_; }
  // Whether the unit (side id, formation index) is one of the local player's.
  bool myFlag(int64_t pid, int fmtIdx) const override;

  // ---- the player's inputs, as battle-band requests ----
  void sendMove(int fmtIdx, double x, double y);
  void sendSpeedUp(double rate);
  void sendExit();
  // The result block of the escape report.
  static MsgData getHalfPvpExitP();

  // ---- what the screen saw ----
  // The notifications the screen handled, for tests to read. A relayed
  // battle of five minutes reads tens of megabytes of them, so the screen
  // keeps them only while a test holds a KeepNotices; a listener of its own
  // hears each one through onNotice either way.
  struct Seen {
    int msgId = 0;
    MsgData body;
  };
  class KeepNotices {
   public:
    KeepNotices() { ++keepers_; }
    ~KeepNotices() { --keepers_; }
    KeepNotices(const KeepNotices&) = delete;
    KeepNotices& operator=(const KeepNotices&) = delete;
  };
  const std::vector<Seen>& seen() const { return seen_; }
  // The exit notification's result and stars, once it came.
  std::optional<std::pair<int, int>> result() const { return result_; }
  // Called for every notification the screen handles.
  std::function<void(int msgId, const MsgData& body)> onNotice;
  // The handler passes on each notification that read (kept as above), and
  // the result of the exit that ended the battle on the view side.
  void keepSeen(int msgId, const MsgData& body);
  void noteResult(int ret, int star);
  // The first exit notification has been handled (replays and watching).
  bool haveOnOverFlag = false;
  // The screen's view objects (made as it enters, none before).
  const std::shared_ptr<UIBNetHandler>& net() const { return net_; }
  const std::shared_ptr<UIBArmM>& armM() const { return armM_; }
  // The two sides: the challenger (left) and the other.
  const std::shared_ptr<UIBPlayer>& player1() const { return player1_; }
  const std::shared_ptr<UIBPlayer>& player2() const { return player2_; }
  const std::shared_ptr<UIBFunc>& func() const { return func_; }
  const std::shared_ptr<UIBField>& field() const { return field_; }
  const std::shared_ptr<UIBFace>& face() const { return face_; }
  // Where the duel server's notification envelopes go (the client's
  // battle-net adapter, which lets only well-typed battle notifications
  // through); set while the client runs, empty otherwise.
  static std::function<void(const MsgData& envelope)>& ladderEnvelopeSink();

  // The result acknowledgement gave the log's index: a logged battle that
  // was no replay uploads its log under it.
  bool uploadBLog(int64_t logIdx);
  // A short prompt on the prompt strip (fade in 0.3 s, held `seconds`, fade
  // out 0.5 s) with the error sound; an empty text shows nothing, and so
  // does a call once the strip is gone. A new prompt restarts the strip.
  static constexpr const char* kErrorSound = "res/uitab/uiBattle/sounds/effect/prompt/error.mp3";
  void errPrompt(std::string_view text, double seconds = 1.5);
  // On the result routing's request (after the answer set PVPBLogIdx).
  bool saveBLog();

  // The carried-over HP and energy of each side's units, by battle index
  // (a later record of an index replaces an earlier one), and how many of
  // the enemy's started dead.
  const std::map<int, battle::UnitHpMp>& myHPMPByIdx() const { return myHPMPByIdx_; }
  const std::map<int, battle::UnitHpMp>& enemyHPMPByIdx() const { return enemyHPMPByIdx_; }
  int enemyHaveDieNum() const { return enemyHaveDieNum_; }
  // The HP of one tick of a unit HP bar: the strongest unit of both sides
  // shows MaxHpGridNum segments (0 when neither side has units).
  static double hpGridValue(const battle::SideBattleData& side1, const battle::SideBattleData& side2);

  const battle::SideBattleData& myData() const { return myData_; }
  const battle::SideBattleData& enemyData() const { return enemyData_; }
  battle::InsKey insID() const { return insID_; }
  const MsgData& encItemData() const { return encItemData_; }
  // The seed of the screen's own draws (drop boxes, faces): a hash of both
  // sides' records and the instance, so that a replay draws alike.
  uint32_t viewSeed() const;
  double maxBattleTime() const;
  double timeLeft() const;
  // Someone else sent this battle's escape result (a notice that ends it):
  // the screen's own close sends none.
  void escapeReportedElsewhere() { escapeReported_ = true; }

 private:
  void makeViews();
  void setUpWidgets();
  void makeSides();
  void listenBus();
  void showBackgroundAndMusic();
  void dropBusListeners();
  // A half-PvP battle the player leaves unfinished is reported lost by
  // escape, once, as the screen closes (not in replays or sparring); the
  // union instance through its own result path.
  void reportEscape();
  void runPlayback(double dt);
  void startLiveAsking();
  bool listenLive();
  void pumpLive();
  void onLiveBatch(MsgData& ack);

  bool playLog_ = false;
  bool loadComplete_ = false;
  bool escapeReported_ = false;
  double playTime_ = 0;
  std::size_t playNext_ = 0;
  bool liveAsking_ = false;
  bool liveListening_ = false;
  std::optional<double> lastLiveAsk_;   // monotonic seconds of the last request
  std::optional<double> liveLockUntil_; // while a request is outstanding
  battle::SideBattleData myData_, enemyData_;
  battle::InsKey insID_;
  MsgData encItemData_;
  std::vector<battle::UnitHpMp> myHPMP_, enemyHPMP_;
  std::map<int, battle::UnitHpMp> myHPMPByIdx_, enemyHPMPByIdx_;
  int enemyHaveDieNum_ = 0;
  std::vector<Seen> seen_;
  static inline int keepers_ = 0;
  // Built with the animation list, which collects the sounds.
  mutable std::optional<UIBResLists> resLists_;
  bool busListening_ = false;
  std::weak_ptr<engine::Node> promptPanel_;
  engine::ActionHandle promptAction_;
  void setUpPrompt();
  std::optional<std::pair<int, int>> result_;
  std::shared_ptr<UIBNetHandler> net_;
  std::shared_ptr<UIBArmM> armM_;
  std::shared_ptr<UIBDps> dps_;
  std::shared_ptr<UIBField> field_;
  std::shared_ptr<UIBFace> face_;
  std::shared_ptr<UIBBurst> burst_;
  std::shared_ptr<UIBFunc> func_;
  std::shared_ptr<UIBPlayer> player1_, player2_;
  LifeToken token_;
};

}  // namespace orv::app
