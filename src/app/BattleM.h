#pragma once
// The battle manager: the one entry to a battle for every mode. It owns the
// battle session (made once, reset by every battle), prepares a mode's extra
// units, the tutorial, the boss list and the endless monsters, opens the
// battle screen behind the loading overlay, relays the loading progress,
// enters the battle when loading ends and runs its frame on the director's
// scheduler. It also answers the mode questions the screen asks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "app/BattleLiveWatch.h"
#include "app/BattleViews.h"
#include "app/NetworkM.h"
#include "app/battle/BSBattle.h"
#include "app/battle/BattleEndRecords.h"
#include "app/battle/BattleRecording.h"
#include "app/battle/StepSource.h"
#include "app/battle/log/BLogReader.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class BattleLogReplay;

// What the overlay hands back when the battle screen exists.
struct BattleScreenArg {
  battle::SideBattleData myselfData;
  battle::SideBattleData enemyData;
  battle::BattleParams params;
};

class BattleManager : public MsgOwner {
 public:
  static constexpr const char* kBattleLayout = "res/uitab/uiBattle/uiBattle.json";
  static constexpr const char* kBattleScreenName = "uiBattle";
  // The ladder's loading reports: at most one per half second of the
  // process clock, and the full one 2 s after loading completes.
  static constexpr double kLadderPercentGap = 0.5;
  static constexpr double kLadderFullDelay = 2.0;

  BattleManager();
  ~BattleManager() override;
  BattleManager(const BattleManager&) = delete;
  BattleManager& operator=(const BattleManager&) = delete;

  // CurBSBattle: the engine's session.
  battle::BSBattle& session() { return *session_; }
  const battle::BSBattle& session() const { return *session_; }

  // ---- a battle ----
  // `endHook` is the union instance's end hook of the result report; every
  // other battle starts without one.
  void battle(battle::SideBattleData myData, battle::SideBattleData enemyData, battle::BattleParams params,
              battle::HalfPvpEndHook endHook = {});
  void moduleChangeBData(battle::SideBattleData& myData, battle::SideBattleData& enemyData);
  void loadFinishCB(const BattleScreenArg& arg);
  void getPercCB(int percent);
  using PercentRelay = std::function<void(int32_t sessionId, uint32_t serial, int msgId, MsgData& record)>;
  void regPercFunc(PercentRelay fn) { dealPerFunc_ = std::move(fn); }
  // The entries a replay plays (checked by the log reader); the screen gets
  // them once loading passes 90 percent.
  void setReplayEntries(std::vector<battle::BLogEntry> entries) { replayEntries_ = std::move(entries); }
  void logicRunByCli();
  void unscheduleCliRun();
  // The first tutorial battle of a new player: hero 1 alone on this stage.
  static constexpr int kFirstBattleStage = 1;
  static constexpr int kFirstBattleSubStage = 0;
  void battleForFirstBGuide();
  // Asks the duel server to leave a ladder battle.
  void pvpExitReq();

  // ---- the mode questions ----
  bool halfPvpType() const { return pvpType > 0 && pvpType != EPVP_Ladder; }
  bool wholePvpType() const { return pvpType == EPVP_Ladder; }
  bool isPvpType() const { return pvpType > 0; }
  bool pveView() const { return pvpType == 0 || unlimitMonster_; }
  bool replaying() const { return playLogFlag != battle::PlayLogFlag::Live; }
  bool ckBattleHaveGuide(const battle::InsKey& insID) const;
  void initBossID(const battle::InsKey& insID);
  void ckUnlimitMonster() { unlimitMonster_ = pvpType == EPVP_DevilInvade; }
  bool unlimitMonster() const { return unlimitMonster_; }

  // ---- the owner interface of the message layer ----
  void registerMsg(int msgID) override { tabMsgIDLst.push_back(msgID); }
  void unregisterMsg();

  // The open battle screen, or none.
  std::shared_ptr<BattleScreen> screen() const;

  // ---- state of the current or last battle ----
  int pvpType = 0;
  battle::BattleParams params;
  // Beside the logged parameters, as it is no record: the end hook of this
  // battle's result report (endbcbf), or none.
  battle::HalfPvpEndHook endbcbf;
  int64_t MyPlayerID = 0, EnemyPlayerID = 0;
  battle::PlayLogFlag playLogFlag = battle::PlayLogFlag::Live;
  std::vector<int> bossIdxLst;
  std::optional<double> lastSendTime;
  std::vector<int> tabMsgIDLst;
  battle::InsKey BattleInsID;
  bool BattleGuide_HaveGuide = false;
  bool isFromSettlement = false;

  // Where a battle's two seeds come from (the client's shared sequence
  // unless replaced); each battle then draws from its own sequences only.
  void setSeedSource(std::function<battle::BattleSeeds()> source) { seeds_ = std::move(source); }
  // Skill rows the next battles fight with in place of the shipped tables
  // (tests and tools); none goes back to the shipped ones.
  void setSkillTables(std::shared_ptr<const battle::BattleSkillTables> tables) { skills_ = std::move(tables); }
  // The battle's own skill rows, or null for the shipped tables.
  const std::shared_ptr<const battle::BattleSkillTables>& skillTables() const { return skills_; }
  // Field objects the next battles stand on in place of the stage's (tests
  // and tools); none goes back to the stage's.
  void setFieldLayout(std::optional<battle::FieldSceneLayout> layout) { fieldOverride_ = std::move(layout); }
  // The field objects of the current or last battle, as it entered with
  // them: the battle screen draws these and reads no table again.
  const battle::FieldSceneLayout& fieldLayout() const { return fieldLayout_; }
  // Keeps a replay record of each battle the client runs itself from the
  // next one on (for the headless program's --replay); off stops it from
  // the next battle on. The record of the last battle when it was recorded
  // (the battle may still run), or none.
  void recordBattles(bool on) { recordBattles_ = on; }
  const battle::BattleReplayRecord* lastRecord() { return recording_ ? recording_->record() : nullptr; }

  // ---- replays (the download and the replay start come with the log store) ----
  struct ReplayRequest {
    int64_t challengerId = 0;
    int64_t logIdx = 0;
    int pvpType = 0;
    std::string path;  // where the stored log lies under the user centre
  };
  // Downloads the stored log and plays it back (prompt 418 when the
  // transfer fails, 53 when the log does not read; nothing is played then).
  void playLog(int64_t challengerId, int64_t logIdx, int pvpType);
  BattleLogReplay& logReplay() { return *replay_; }
  const std::vector<ReplayRequest>& replayRequests() const { return replays_; }
  static std::string replayPath(int64_t challengerId, int64_t logIdx, int pvpType);
  // The two sides' nicknames of the replay or watched battle (a single
  // blank for a side without one).
  std::string nickname1 = " ", nickname2 = " ";

  // ---- live watching of a battle the game server runs ----
  static constexpr const char* kLiveBusyText = "正在被其他玩家挑战中,是否观看直播?";
  static constexpr const char* kLiveStartEvent = "Battle_BLog_Start_Event";
  // Asks the game server for the battle; when it answers with one, watches
  // it (after a confirmation when another player is fighting it now).
  void VieBLog(std::optional<int64_t> BSID, int64_t battleIdx, int64_t enemyId, const battle::BattleParams& p);
  // What the screen asks with and what its batches update.
  LiveWatchState live;
  bool watchingLive() const { return playLogFlag == battle::PlayLogFlag::LiveWatch; }
  // The open "watch the live battle?" question, or none.
  std::shared_ptr<engine::Node> liveConfirm() const;
  PvpLoadingLayer* pvpLoading() const { return pvpLoading_.get(); }

 private:
  void onVieBLogAck(MsgData& ack, battle::BattleParams p);
  void startLiveWatch(LiveWatchStart start, battle::BattleParams p);
  void scheduleFrame(double interval);
  void unscheduleFrame();
  void sendLadderPercent(int percent);

  std::unique_ptr<battle::BSBattle> session_;
  std::unique_ptr<battle::MonotonicStepSource> steps_;
  std::function<battle::BattleSeeds()> seeds_;
  std::shared_ptr<const battle::BattleSkillTables> skills_;
  std::optional<battle::FieldSceneLayout> fieldOverride_;
  battle::FieldSceneLayout fieldLayout_;
  bool recordBattles_ = false;
  // After session_: it detaches from the session when it goes.
  std::unique_ptr<battle::BattleRecording> recording_;
  PercentRelay dealPerFunc_;
  bool unlimitMonster_ = false;
  engine::TimerId frameTimer_ = 0;
  uint64_t frameTimerGeneration_ = 0;
  std::weak_ptr<BattleScreen> screen_;
  std::vector<ReplayRequest> replays_;
  std::vector<battle::BLogEntry> replayEntries_;
  std::unique_ptr<BattleLogReplay> replay_;
  std::unique_ptr<PvpLoadingLayer> pvpLoading_;
  std::weak_ptr<engine::Node> liveConfirm_;
  // The live series the player agreed to watch: its later fights play
  // without asking again.
  std::optional<int64_t> agreedLiveSeries_;
  LifeToken token_;
};

inline ServiceRef<BattleManager> BattleM{"BattleM"};  // 22

}  // namespace orv::app
