#include "app/BattleM.h"

#include <set>

#include "app/BattleLogReplay.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/battle/BDefine.h"
#include "app/battle/BFunc.h"
#include "app/battle/field/FieldLayoutBuilder.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/guide/BattleGuideHooks.h"
#include "app/models/FmtM.h"
#include "app/models/ModeExtraUnits.h"
#include "app/models/Player.h"
#include "app/models/StandInModels.h"
#include "app/network/BattleLogStore.h"
#include "app/network/HttpM.h"
#include "app/network/LuaDefine.h"
#include "app/network/MsgID.h"
#include "app/props/instanceprop.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace orv::app {

using namespace battle;

namespace {

bool inRange(int id, int first, int count) { return id >= first && id <= first + count; }

}  // namespace

BattleManager::BattleManager() {
  BattleHooks hooks;
  hooks.guide = battleGuideHooks();
  // The screen's questions: the session lives inside this manager, so the
  // hooks never outlive what they read.
  hooks.replayPlaying = [this] {
    auto s = screen();
    return s && !s->bLog.empty();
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
    setReplayEntries(std::move(start.entries));
    battle(std::move(start.myData), std::move(start.enemyData), std::move(start.params));
  });
  seeds_ = [] {
    BattleSeeds s;
    s.combat = rng().raw();
    s.general = rng().raw();
    return s;
  };
}

BattleManager::~BattleManager() {
  replay_.reset();
  unscheduleFrame();
  unregisterMsg();
}

std::shared_ptr<UIBattleController> BattleManager::screen() const { return screen_.lock(); }

// ---- a battle ------------------------------------------------------------------

void BattleManager::battle(SideBattleData myData, SideBattleData enemyData, BattleParams p) {
  pvpType = p.PvpType;
  params = p;
  if (pvpType <= 0) enemyData.PlayerID = 0;
  BattleInsID = p.insID;
  MyPlayerID = myData.PlayerID;
  EnemyPlayerID = enemyData.PlayerID;
  playLogFlag = p.playLogFlag;
  if (!replaying()) moduleChangeBData(myData, enemyData);
  BattleGuide_HaveGuide = pvpType == EPVP_PVEIns && ckBattleHaveGuide(p.insID);
  initBossID(p.insID);
  ckUnlimitMonster();
  renumberEnemy(enemyData);

  auto controller = std::make_shared<UIBattleController>(replaying());
  controller->setData(myData, enemyData, p.insID, p.encItemData, p.myHPMP, p.enemyHPMP);
  screen_ = controller;
  screenGlobals().BATTLEUIC = controller;
  session_->setPlayerInBattle(true);

  if (!ScenesM) {
    logError("BattleM.battle: no screen stack, the battle screen cannot open");
    return;
  }
  SyncLoadOptions options;
  BattleScreenArg arg{std::move(myData), std::move(enemyData), params};
  options.cb = guarded(token_, [this, arg = std::move(arg)] { loadFinishCB(arg); });
  if (pvpType > 0 && pvpType != EPVP_DevilInvade && pvpType != EPVP_Study) {
    options.hidePercent = true;
    options.percentCB = guarded(token_, [this](int percent) { getPercCB(percent); });
  }
  ScenesM->addCCSUISync(controller, kBattleLayout, kBattleScreenName, std::move(options));
}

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
    guest->FmtIdx = SpeFmtIdx;
    myData.HeroIf.push_back(std::move(*guest));
  }
}

void BattleManager::renumberEnemy(SideBattleData& enemyData) const {
  std::set<int> taken;
  int next = 9;
  for (UnitBattleData& u : enemyData.HeroIf) {
    if (taken.count(u.FmtIdx)) {
      do ++next;
      while (taken.count(next));
      u.FmtIdx = next;
    }
    taken.insert(u.FmtIdx);
  }
}

bool BattleManager::ckBattleHaveGuide(const InsKey& insID) const { return haveBattleGuide(insID); }

void BattleManager::initBossID(const InsKey& insID) {
  bossIdxLst.clear();
  if (pvpType != EPVP_PVEIns) return;
  const props::InstanceRow* row = props::instanceprop().getProp(insID.ID, insID.SID);
  if (!row || !row->MonsterCfg) return;
  int n = 0;
  for (const auto* list : {&row->MonsterCfg->fmt, &row->MonsterCfg->timing})
    for (const props::MonsterWaveEntry& e : *list) {
      ++n;
      if (e.Boss) bossIdxLst.push_back(n);
    }
}

void BattleManager::loadFinishCB(const BattleScreenArg& arg) {
  auto s = screen();
  if (replaying()) {
    if (s) s->initPlayLogOnLoadComplete();
    return;
  }
  if (wholePvpType()) return;  // the duel server runs it
  BattleSetup setup;
  setup.side1 = arg.myselfData;
  setup.side2 = arg.enemyData;
  setup.params = params;
  setup.seeds = seeds_ ? seeds_() : BattleSeeds{};
  setup.skills = skills_;
  // The stage's zones, barriers, towers and traps (none for most stages).
  setup.field = buildFieldLayout(params.insID);
  if (const props::InstanceRow* row = props::instanceprop().getProp(params.insID.ID, params.insID.SID))
    setup.entry.instance = instance::toRecord(*row);
  setup.entry.guide.HaveGuide = BattleGuide_HaveGuide;
  setup.entry.bossIdxLst = bossIdxLst;
  setup.entry.playerLvl = Player ? Player->getLvl() : 1;
  setup.entry.playerInBattle = Player ? Player->inBattle : true;
  // The session registers the instance's waves itself when the mode has
  // them, so a recorded battle replays them too.
  setup.entry.unlimitMonsterFlag = unlimitMonster_;
  if (!session_->enterBattle(setup, *steps_)) {
    logError("BattleM.loadFinishCB: the battle was refused, see the line above");
    return;
  }
  if (isNeedSaveReplayBLog(pvpType)) session_->savePlayerBLog(arg.myselfData, arg.enemyData, params);
}

void BattleManager::getPercCB(int percent) {
  if (replaying()) {
    auto s = screen();
    if (s && percent > 90 && !s->haveInitPlayLogFlag) {
      s->haveInitPlayLogFlag = true;
      if (!replayEntries_.empty()) s->initPlayLog(replayEntries_);
    }
  }
  if (halfPvpType()) {
    if (dealPerFunc_) {
      MsgData record{{"PlayerID1", MyPlayerID}, {"PerCent1", percent}, {"PlayerID2", EnemyPlayerID}, {"PerCent2", 100}};
      dealPerFunc_(0, 0, MsgID::msgid_P_PVPB_PERC_NTF, record);
    }
    return;
  }
  if (!wholePvpType()) return;
  const double now = clock().processSeconds();
  if (!lastSendTime) lastSendTime = now;
  if (!(now - *lastSendTime > kLadderPercentGap || percent >= 99)) return;
  if (percent >= 100) {
    auto* s = engine::Scheduler::current();
    if (!s) return;
    s->scheduleOnce(guarded(token_, [this](float) { sendLadderPercent(100); }), kLadderFullDelay);
    return;
  }
  sendLadderPercent(percent);
  lastSendTime = now;
}

void BattleManager::sendLadderPercent(int percent) {
  if (!NetworkM) return;
  const int64_t pid = Player ? Player->getID() : MyPlayerID;
  NetworkM->sendMsg(MsgID::msgid_P_PVPB_PERC_REQ, MsgData{{"PlayerID", pid}, {"PerCent", percent}}, false);
}

// ---- the frame -------------------------------------------------------------------

void BattleManager::logicRunByCli() { session_->logicRunByCli(); }

void BattleManager::scheduleFrame(double interval) {
  unscheduleFrame();
  auto* s = engine::Scheduler::current();
  if (!s) {
    logError("BattleM: no scheduler, the battle frame does not run");
    return;
  }
  frameTimer_ = s->schedule(guarded(token_, [this](float) { logicRunByCli(); }), interval);
  frameTimerGeneration_ = s->generation();
}

void BattleManager::unscheduleFrame() {
  if (!frameTimer_) return;
  // Only on the scheduler the timer was made on.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == frameTimerGeneration_) s->unschedule(frameTimer_);
  frameTimer_ = 0;
}

void BattleManager::unscheduleCliRun() { session_->unscheduleCliRun(); }

// ---- the first tutorial battle and the ladder's leave request ---------------------------

void BattleManager::battleForFirstBGuide() {
  if (!NetworkM) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_INSTP_ACK,
      guarded(token_,
              [this](int32_t, uint32_t, int32_t, MsgData& ack) {
                unregisterMsg();
                if (!FmtM) return;
                LineUp alone;
                alone.set(1, FmtSlot::bare(1));
                FmtM->setFight(alone);
                std::optional<SideBattleData> mine = FmtM->getBattleData();
                std::optional<SideBattleData> theirs = instance::getBattleData(1, 0);
                if (!mine || !theirs) {
                  logError("BattleM.battleForFirstBGuide: the first battle's sides cannot be built");
                  return;
                }
                BattleParams p;
                p.PvpType = EPVP_PVEIns;
                p.insID = {1, 0};
                if (ack.is_object() && ack.contains("EIData")) p.encItemData = ack["EIData"];
                battle(std::move(*mine), std::move(*theirs), std::move(p));
              }),
      this);
  NetworkM->sendMsg(MsgID::msgid_P_INSTP_REQ, MsgData{{"ID", 1}, {"SID", 0}, {"Num", 2}});
}

void BattleManager::pvpExitReq() {
  if (!NetworkM) return;
  const int64_t pid = Player ? Player->getID() : MyPlayerID;
  NetworkM->sendMsg(msgid_P_PVPB_DATA_REQ, MsgData{{"MsgID", MSGID_exit_battle_REQ}, {"Msg", {{"PID", pid}}}}, false);
}

void BattleManager::unregisterMsg() {
  if (NetworkM)
    for (int id : tabMsgIDLst) NetworkM->unregisterMsg(id, this);
  tabMsgIDLst.clear();
}

// ---- replays ------------------------------------------------------------------------

std::string BattleManager::replayPath(int64_t challengerId, int64_t logIdx, int kind) {
  return blogDownloadPath(challengerId, kind, logIdx).value_or(std::string());
}

void BattleManager::playLog(int64_t challengerId, int64_t logIdx, int kind) {
  ReplayRequest request{challengerId, logIdx, kind, replayPath(challengerId, logIdx, kind)};
  logInfo("BattleM.playLog: replay %s asked for", request.path.c_str());
  replays_.push_back(std::move(request));
  // Without the HTTP owner (screens tested on their own) nothing can come.
  if (!HttpM) {
    logError("BattleM.playLog: no HTTP client, the replay is not downloaded");
    return;
  }
  replay_->playLog(challengerId, logIdx, kind);
}

}  // namespace orv::app
