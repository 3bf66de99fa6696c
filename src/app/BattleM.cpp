/*
 * Brings played, replayed and watched battles through one path. battle() stores the mode, ids and
 * flags in members, prepares the stage and opens the screen behind the loading overlay. The
 * overlay calls back later: getPercCB relays progress and hands over replay entries, and
 * loadFinishCB enters the session for battles this client runs. Replays arrive from the log reader
 * and watched battles from the answer to VieBLog; both set entries, nicknames and the versus layer
 * before calling battle(), which does not take them as arguments.
 */
#include "app/BattleM.h"

#include "app/BattleLogReplay.h"
#include "app/ObjNotificationM.h"
#include "app/battle/BDefine.h"
#include "app/battle/BFunc.h"
#include "app/battle/SidePlaces.h"
#include "app/battle/field/FieldLayoutBuilder.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/guide/BattleGuideHooks.h"
#include "app/guide/GuideM.h"
#include "app/models/FmtM.h"
#include "app/models/ModeExtraUnits.h"
#include "app/models/instance/BoneGuard.h"
#include "app/models/Player.h"
#include "app/network/BattleLogStore.h"
#include "app/common/HttpM.h"
#include "app/common/LuaDefine.h"
#include "app/network/MsgID.h"
#include "app/props/instanceprop.h"
#include "engine/core/Node.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace orv::app {

using namespace battle;

namespace {

// Both ends belong to the range: first 100 and count 5 accept 100 through 105.
bool inRange(int id, int first, int count) { return id >= first && id <= first + count; }

std::string nicknameOf(const SideBattleData& side) { return side.Nickname.empty() ? " " : side.Nickname; }

// The kinds whose loading overlay reports its progress (and so can fill a
// versus layer's bars).
bool battleLoadingReports(int kind) { return kind > 0 && kind != EPVP_DevilInvade && kind != EPVP_Study; }

}  // namespace

BattleManager::BattleManager() {
  BattleHooks hooks;
  hooks.guide = battleGuideHooks();
  // The screen's questions: the session lives inside this manager, so the
  // hooks never outlive what they read.
  hooks.replayPlaying = [this] {
    // The screen is looked up on each call, because it is held weakly and may have closed; without
    // one the answer is false.
    auto s = screen();
    return s && s->replayPlaying();
  };
  hooks.myFlag = [this](int64_t pid, int fmtIdx) {
    auto s = screen();
    return s && s->myFlag(pid, fmtIdx);
  };
  hooks.scheduleFrame = [this](double interval) { scheduleFrame(interval); };
  hooks.unscheduleFrame = [this] { unscheduleFrame(); };
  session_ = std::make_unique<BSBattle>(std::move(hooks));
  steps_ = std::make_unique<MonotonicStepSource>(clock());
  // A replay that downloaded and read well opens as a battle of its mode.
  replay_ = std::make_unique<BattleLogReplay>([this](BLogReplayStart start) {
    nickname1 = std::move(start.nickname1);
    nickname2 = std::move(start.nickname2);
    // Stored before battle() runs, since getPercCB later passes the member to the screen.
    setReplayEntries(std::move(start.entries));
    // Dropped first, so a kind whose loading does not report leaves no layer from an earlier
    // battle.
    pvpLoading_.reset();
    if (BattleViewsM && battleLoadingReports(start.params.PvpType))
      pvpLoading_ = BattleViewsM->makePvpLoading(start.myData, start.enemyData);
    battle(std::move(start.myData), std::move(start.enemyData), std::move(start.params));
  });
  seeds_ = [] {
    BattleSeeds s;
    // Combat is drawn before general; swapping the two would give different battles from the same
    // shared sequence.
    s.combat = rng().raw();
    s.general = rng().raw();
    return s;
  };
}

BattleManager::~BattleManager() {
  // The scene may keep the question alive, as it is held only weakly here, so it has to be taken
  // off its parent. The steps after it cancel a running download, stop the frame timer and drop
  // the message handlers.
  if (auto d = liveConfirm_.lock()) d->removeFromParent();
  pvpLoading_.reset();
  replay_.reset();
  unscheduleFrame();
  unregisterMsg();
}

std::shared_ptr<BattleScreen> BattleManager::screen() const { return screen_.lock(); }

// ---- a battle ------------------------------------------------------------------

void BattleManager::battle(SideBattleData myData, SideBattleData enemyData, BattleParams p, HalfPvpEndHook endHook) {
  // Overwritten for every battle: the default empty hook clears the one a previous battle left.
  endbcbf = std::move(endHook);
  pvpType = p.PvpType;
  // Copied rather than moved, because p is still read below, while loadFinishCB uses the member
  // once loading ends.
  params = p;
  // Must come before EnemyPlayerID is taken, so a battle of kind 0 or below stores 0 there.
  if (pvpType <= 0) enemyData.PlayerID = 0;
  BattleInsID = p.insID;
  MyPlayerID = myData.PlayerID;
  EnemyPlayerID = enemyData.PlayerID;
  playLogFlag = p.playLogFlag;
  // Needs playLogFlag and BattleInsID from the lines above. Sides from a log or from the server
  // are taken as they came; adding units would make them differ from the battle being shown.
  if (!replaying()) moduleChangeBData(myData, enemyData);
  // Every battle starts without the way back to the city; a battle guide
  // found for the stage sets its own.
  if (GuideM) GuideM->BattleGuide_ToCity = 0;
  BattleGuide_HaveGuide = pvpType == EPVP_PVEIns && ckBattleHaveGuide(p.insID);
  initBossID(p.insID);
  // The stage's zones, barriers, towers and traps (none for most stages),
  // kept for the screen and the engine alike.
  fieldLayout_ = fieldOverride_ ? *fieldOverride_ : buildFieldLayout(p.insID);
  ckUnlimitMonster();
  // The last change to the sides: the screen's copy and the loading argument are both taken
  // afterwards, so they agree on the places.
  renumberRepeatedPlaces(enemyData);

  session_->setPlayerInBattle(true);
  if (!BattleViewsM) {
    logError("BattleM.battle: no screen stack, the battle screen cannot open");
    return;
  }
  auto screen = BattleViewsM->makeBattleScreen(
      BattleScreenData{replaying(), myData, enemyData, p.insID, p.encItemData, p.myHPMP, p.enemyHPMP});
  // Only a weak reference is kept, so every later use goes through screen() and must expect none.
  screen_ = screen;
  BattleLoading loading;
  BattleScreenArg arg{std::move(myData), std::move(enemyData), params};
  // The callback owns the sides until loading ends, and the guard ties it to this manager's life.
  loading.loaded = guarded(token_, [this, arg = std::move(arg)] { loadFinishCB(arg); });
  // Other kinds get no percent callback, so a replay of such a kind is first reached when loading
  // finishes.
  if (battleLoadingReports(pvpType)) {
    loading.hidePercent = true;
    loading.percent = guarded(token_, [this](int percent) { getPercCB(percent); });
  }
  if (screen) BattleViewsM->openBattleScreen(screen, std::move(loading));
}

// At most one of three changes applies: the escort stage, the difficulty range, or the guest unit.
// A guest found for a stage of the first two kinds is not added here.
void BattleManager::moduleChangeBData(SideBattleData& myData, SideBattleData& enemyData) {
  namespace ld = luaDefine;
  const int lvl = Player ? Player->getLvl() : 1;
  // The guest unit is asked for first, whatever the instance.
  std::optional<UnitBattleData> guest = instance::getNpcBattleData(BattleInsID.ID, BattleInsID.SID, lvl);
  if (BattleInsID.ID == ld::ESCORT_INS_ID) {
    escortM::moduleChangeBData(myData, enemyData, BattleInsID);
  } else if (inRange(BattleInsID.ID, ld::BONE_START_INS_ID, ld::MAX_SPE_INS_DIFFICULTY)) {
    insM::moduleChangeBData(myData, enemyData, BattleInsID, lvl);
  } else if (guest) {
    // The guest is tagged before it joins side 1, so it can be told from the player's own units by
    // this index.
    guest->FmtIdx = SpeFmtIdx;
    myData.HeroIf.push_back(std::move(*guest));
  }
}

bool BattleManager::ckBattleHaveGuide(const InsKey& insID) const { return haveBattleGuide(insID); }

void BattleManager::initBossID(const InsKey& insID) {
  // Cleared before the early returns, so other modes never see the last instance's bosses.
  bossIdxLst.clear();
  if (pvpType != EPVP_PVEIns) return;
  const props::InstanceRow* row = props::instanceprop().getProp(insID.ID, insID.SID);
  if (!row || !row->MonsterCfg) return;
  // Counts from 1 and runs on from fmt into timing. With three fmt entries, the third a boss, and
  // a boss first in timing, the list becomes 3, 4.
  int n = 0;
  for (const auto* list : {&row->MonsterCfg->fmt, &row->MonsterCfg->timing})
    for (const props::MonsterWaveEntry& e : *list) {
      ++n;
      if (e.Boss) bossIdxLst.push_back(n);
    }
}

void BattleManager::loadFinishCB(const BattleScreenArg& arg) {
  auto s = screen();
  // A replay or a watched battle ends here: the screen shows it and the session is not entered.
  if (replaying()) {
    if (s) s->initPlayLogOnLoadComplete();
    return;
  }
  if (wholePvpType()) return;  // the duel server runs it
  BattleSetup setup;
  setup.side1 = arg.myselfData;
  setup.side2 = arg.enemyData;
  setup.params = params;
  // With no seed source set, the battle starts from default seeds.
  setup.seeds = seeds_ ? seeds_() : BattleSeeds{};
  setup.skills = skills_;
  setup.field = fieldLayout_;
  if (const props::InstanceRow* row = props::instanceprop().getProp(params.insID.ID, params.insID.SID))
    setup.entry.instance = instance::toRecord(*row);
  setup.entry.guide.HaveGuide = BattleGuide_HaveGuide;
  // The guide's starting MP values are copied only when a guide was found in battle(); otherwise
  // the entry keeps its defaults.
  if (BattleGuide_HaveGuide && GuideM) {
    setup.entry.guide.InitMyMP = GuideM->BattleGuide_InitMyMP;
    setup.entry.guide.InitEnemyMP = GuideM->BattleGuide_InitEnemyMP;
    setup.entry.guide.InitBossMP = GuideM->BattleGuide_InitBossMP;
  }
  setup.entry.bossIdxLst = bossIdxLst;
  setup.entry.playerLvl = Player ? Player->getLvl() : 1;
  setup.entry.playerInBattle = Player ? Player->inBattle : true;
  // The session registers the instance's waves itself when the mode has
  // them, so a recorded battle replays them too.
  setup.entry.unlimitMonsterFlag = unlimitMonster_;
  // A new battle ends the last one's record; the new record sees every step
  // and request from the entry on.
  recording_.reset();
  if (recordBattles_) recording_ = std::make_unique<BattleRecording>(*session_, setup, *steps_);
  // A recorded battle must draw its steps through the recording, or the record would miss them.
  if (!session_->enterBattle(setup, recording_ ? recording_->steps() : *steps_)) {
    // A refused battle leaves no record, so lastRecord() gives null.
    recording_.reset();
    logError("BattleM.loadFinishCB: the battle was refused, see the line above");
    return;
  }
  // Reached only once the session has accepted the battle, so a refused one saves no log.
  if (isNeedSaveReplayBLog(pvpType)) session_->savePlayerBLog(arg.myselfData, arg.enemyData, params);
}

// Handles up to two jobs per report: giving a replay its entries once, then passing the progress
// to the versus layer or, for a live ladder battle, to the duel server.
void BattleManager::getPercCB(int percent) {
  if (replaying()) {
    auto s = screen();
    // Reports of 90, 91 and 100 start the log at 91 only: 90 is not above the limit, and by 100
    // the mark is set.
    if (s && percent > 90 && !s->haveInitPlayLog()) {
      s->markPlayLogInit();
      // A watched battle starts empty; its screen asks for the entries.
      if (!replayEntries_.empty() || watchingLive()) s->initPlayLog(replayEntries_);
    }
  }
  // A replay or a watched battle is loaded by this client alone, whatever
  // its kind: the versus layer gets its progress here, nothing goes to the
  // duel server.
  if (halfPvpType() || (replaying() && isPvpType())) {
    if (dealPerFunc_) {
      // Only this client's progress is measured; the other side is always shown as fully loaded.
      MsgData record{{"PlayerID1", MyPlayerID}, {"PerCent1", percent}, {"PlayerID2", EnemyPlayerID}, {"PerCent2", 100}};
      dealPerFunc_(0, 0, MsgID::msgid_P_PVPB_PERC_NTF, record);
    }
    return;
  }
  if (!wholePvpType()) return;
  // The monotonic clock: processor time stands still while the client waits.
  const double now = clock().monotonicSeconds();
  // The first report only starts the clock. If it comes at 10.0 s with 5 percent, nothing is sent;
  // 20 percent at 10.6 s goes out, and 60 percent at 10.8 s is dropped.
  if (!lastSendTime) lastSendTime = now;
  // From 99 on the gap no longer counts, so the end of loading is not swallowed by the limit.
  if (!(now - *lastSendTime > kLadderPercentGap || percent >= 99)) return;
  if (percent >= 100) {
    auto* s = engine::Scheduler::current();
    if (!s) return;
    // The full report goes out from a timer, guarded because the manager may be gone by then.
    s->scheduleOnce(guarded(token_, [this](float) { sendLadderPercent(100); }), kLadderFullDelay);
    return;
  }
  sendLadderPercent(percent);
  lastSendTime = now;
}

void BattleManager::sendLadderPercent(int percent) {
  if (!NetworkM) return;
  // Without a Player service the id of side 1 stands in.
  const int64_t pid = Player ? Player->getID() : MyPlayerID;
  NetworkM->sendMsg(MsgID::msgid_P_PVPB_PERC_REQ, MsgData{{"PlayerID", pid}, {"PerCent", percent}}, false);
}

// ---- the frame -------------------------------------------------------------------

void BattleManager::logicRunByCli() {
  session_->logicRunByCli();
  // Runs after the session's frame, so the recording sees the state that frame left.
  if (recording_) recording_->afterFrame();
}

void BattleManager::scheduleFrame(double interval) {
  // Any earlier timer goes first, so at most one frame timer runs and a new interval replaces the
  // old.
  unscheduleFrame();
  auto* s = engine::Scheduler::current();
  if (!s) {
    logError("BattleM: no scheduler, the battle frame does not run");
    return;
  }
  // The engine keeps its own time (StepSource) and speeds up only by request:
  // the view's time scale must not run more battle frames.
  frameTimer_ = s->scheduleUnscaled(guarded(token_, [this](float) { logicRunByCli(); }), interval);
  // Kept with the timer id, which means something only on the scheduler that issued it.
  frameTimerGeneration_ = s->generation();
}

void BattleManager::unscheduleFrame() {
  if (!frameTimer_) return;
  // Only on the scheduler the timer was made on.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == frameTimerGeneration_) s->unschedule(frameTimer_);
  // Forgotten even when the scheduler has changed, so a stale id cannot stop somebody else's timer
  // later.
  frameTimer_ = 0;
}

void BattleManager::unscheduleCliRun() { session_->unscheduleCliRun(); }

// ---- the first tutorial battle and the ladder's leave request ---------------------------

void BattleManager::battleForFirstBGuide() {
  if (!NetworkM) return;
  // The handler is in place before the request leaves, so the answer finds it.
  NetworkM->registerMsg(
      MsgID::msgid_P_INSTP_ACK,
      guarded(token_,
              [this](int32_t, uint32_t, int32_t, MsgData& ack) {
                // Drops every message id this manager has listed, not only this answer's.
                unregisterMsg();
                if (!FmtM) return;
                LineUp alone;
                alone.set(1, FmtSlot::bare(1));
                // The line-up has to be set first, as getBattleData takes no line-up of its own.
                FmtM->setFight(alone);
                std::optional<SideBattleData> mine = FmtM->getBattleData();
                std::optional<SideBattleData> theirs =
                    instance::getBattleData(kFirstBattleStage, kFirstBattleSubStage);
                if (!mine || !theirs) {
                  logError("BattleM.battleForFirstBGuide: the first battle's sides cannot be built");
                  return;
                }
                BattleParams p;
                p.PvpType = EPVP_PVEIns;
                p.insID = {kFirstBattleStage, kFirstBattleSubStage};
                // EIData is optional: without it the battle starts with the default encItemData.
                if (ack.is_object() && ack.contains("EIData")) p.encItemData = ack["EIData"];
                battle(std::move(*mine), std::move(*theirs), std::move(p));
              }),
      this);
  NetworkM->sendMsg(MsgID::msgid_P_INSTP_REQ,
                    MsgData{{"ID", kFirstBattleStage}, {"SID", kFirstBattleSubStage}, {"Num", 2}});
}

void BattleManager::pvpExitReq() {
  if (!NetworkM) return;
  const int64_t pid = Player ? Player->getID() : MyPlayerID;
  // The leave message travels inside the general battle data request: the outer id names the
  // envelope, the inner MsgID the action.
  NetworkM->sendMsg(msgid_P_PVPB_DATA_REQ, MsgData{{"MsgID", MSGID_exit_battle_REQ}, {"Msg", {{"PID", pid}}}}, false);
}

void BattleManager::unregisterMsg() {
  if (NetworkM)
    for (int id : tabMsgIDLst) NetworkM->unregisterMsg(id, this);
  // The list is emptied even without a network service, so a second call does nothing.
  tabMsgIDLst.clear();
}

// ---- replays ------------------------------------------------------------------------

std::string BattleManager::replayPath(int64_t challengerId, int64_t logIdx, int kind) {
  // An empty string means that no path could be made from these numbers.
  return blogDownloadPath(challengerId, kind, logIdx).value_or(std::string());
}

void BattleManager::playLog(int64_t challengerId, int64_t logIdx, int kind) {
  ReplayRequest request{challengerId, logIdx, kind, replayPath(challengerId, logIdx, kind)};
  logInfo("BattleM.playLog: replay %s asked for", request.path.c_str());
  // Noted before the HTTP check, so replayRequests() also shows a request that could not be
  // downloaded.
  replays_.push_back(std::move(request));
  // Without the HTTP owner (screens tested on their own) nothing can come.
  if (!HttpM) {
    logError("BattleM.playLog: no HTTP client, the replay is not downloaded");
    return;
  }
  replay_->playLog(challengerId, logIdx, kind);
}

}  // namespace orv::app

namespace orv::app {

// ---- live watching ------------------------------------------------------------------

void BattleManager::VieBLog(std::optional<int64_t> BSID, int64_t battleIdx, int64_t enemyId, const BattleParams& p) {
  if (!NetworkM) {
    logError("BattleM.VieBLog: no game-server session, the battle cannot be watched");
    return;
  }
  NetworkM->registerMsg(
      MsgID::msgid_P_PVPB_LOG_START_ACK,
      guarded(token_, [this, p](int32_t, uint32_t, int32_t, MsgData& ack) { onVieBLogAck(ack, p); }), this);
  // A missing BSID is sent as 0. The handler above keeps its own copy of p, because the caller's
  // reference may be gone when the answer comes.
  MsgData req{{"BSID", BSID.value_or(0)}, {"BattleIdx", battleIdx}, {"PvpType", p.PvpType}, {"EnemyID", enemyId}};
  NetworkM->sendMsg(MsgID::msgid_P_PVPB_LOG_START_REQ, req);
}

std::shared_ptr<engine::Node> BattleManager::liveConfirm() const {
  auto d = liveConfirm_.lock();
  // A question already taken off the scene counts as closed, even if something still holds the
  // node.
  return d && d->getParent() ? d : nullptr;
}

void BattleManager::onVieBLogAck(MsgData& ack, BattleParams p) {
  // One answer per request.
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_PVPB_LOG_START_ACK, this);
  // The id leaves the manager's own list too, so a later unregisterMsg() does not work on it
  // again.
  std::erase(tabMsgIDLst, MsgID::msgid_P_PVPB_LOG_START_ACK);
  const std::optional<int64_t> have = liveWatchHavePvp(ack);
  // An absent or unreadable value also compares unequal to 1, so this one test covers it.
  if (have != 1) {
    logInfo("BattleM.VieBLog: no battle to watch (HavePvp %s)", have ? std::to_string(*have).c_str() : "absent");
    return;
  }
  std::string fault;
  std::optional<LiveWatchStart> start = readLiveWatchStart(ack, fault);
  if (!start) {
    logError("BattleM.VieBLog: the answer does not read, nothing is watched: %s", fault.c_str());
    return;
  }
  const int64_t me = Player ? Player->getID() : 0;
  // Consent carries over only to later fights of the same series: after agreeing to series 7, its
  // fight 2 is not asked about, but its fight 1 or any fight of series 8 is.
  const bool agreed = agreedLiveSeries_ == start->BSID && start->BattleIdx > 1;
  if (start->BSIDReq != 0 || start->myData.PlayerID == me || agreed) {
    startLiveWatch(std::move(*start), std::move(p));
    return;
  }
  // Another player is fighting it now: watch only when the player wants to.
  if (!BattleViewsM) {
    logError("BattleM.VieBLog: no running scene for the question, nothing is watched");
    return;
  }
  // Only one question stays open; a newer answer replaces it.
  if (auto old = liveConfirm_.lock()) old->removeFromParent();
  liveConfirm_ = BattleViewsM->askToWatch(getLangTxt(kLiveBusyText), guarded(token_, [this, s = std::move(*start),
                                                                                     p = std::move(p)] {
    logInfo("BattleM.VieBLog: the player watches battle %lld", static_cast<long long>(s.BSID));
    // Remembered only when the player agrees, so a question left unanswered changes nothing for
    // the next fight.
    agreedLiveSeries_ = s.BSID;
    startLiveWatch(s, p);
  }));
}

void BattleManager::startLiveWatch(LiveWatchStart start, BattleParams p) {
  // Reset whole, so the battle time, count and allSent of an earlier watch do not carry over.
  live = LiveWatchState{};
  live.BSID = start.BSID;
  live.PvpType = start.PvpType;
  live.BattleIdx = start.BattleIdx;
  // This flag makes both replaying() and watchingLive() true: battle() adds no units, loadFinishCB
  // does not enter the session, and the screen may start with an empty log.
  p.playLogFlag = PlayLogFlag::LiveWatch;
  p.bLog = MsgData::array();
  // Otherwise getPercCB would hand the entries of an earlier replay to this battle's screen.
  replayEntries_.clear();
  nickname1 = nicknameOf(start.myData);
  nickname2 = nicknameOf(start.enemyData);
  pvpLoading_.reset();
  if (BattleViewsM && battleLoadingReports(live.PvpType))
    pvpLoading_ = BattleViewsM->makePvpLoading(start.myData, start.enemyData);
  // Built before battle() moves the sides away, but posted after it, so listeners find the
  // manager's members already describing this battle.
  EventData event{{"PvpType", live.PvpType},   {"BSID", live.BSID},         {"BattleIdx", live.BattleIdx},
                  {"ChalName", nickname1},      {"BeChalName", nickname2},  {"ChalID", start.myData.PlayerID},
                  {"BeChalID", start.enemyData.PlayerID}};
  battle(std::move(start.myData), std::move(start.enemyData), std::move(p));
  if (ObjNotificationM) ObjNotificationM->postEvent(kLiveStartEvent, std::move(event));
}

}  // namespace orv::app
