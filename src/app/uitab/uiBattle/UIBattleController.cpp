#include "app/uitab/uiBattle/UIBattleController.h"

#include "app/guide/GuideM.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/BattleLiveWatch.h"
#include "app/BattleM.h"
#include "app/ScreenGlobals.h"
#include "app/ObjNotificationM.h"
#include "app/battle/BDefine.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/models/Player.h"
#include "app/network/BattleLogStore.h"
#include "app/common/LuaDefine.h"
#include "app/network/MsgID.h"
#include "app/props/instanceprop.h"
#include "app/props/skilldataprop.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBBurst.h"
#include "app/uitab/uiBattle/UIBDps.h"
#include "app/uitab/uiBattle/UIBFace.h"
#include "app/uitab/uiBattle/UIBField.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "app/Audio.h"
#include "engine/core/Director.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace battle;

UIBattleController::UIBattleController(bool playLog) : playLog_(playLog) {
  if (Player) Player->inBattle = true;
  // The battle draws at 48 frames a second; 32 again once it closes.
  if (auto* d = engine::Director::current()) d->setAnimationInterval(1.0 / AniFPS_BATTLE);
}

UIBattleController::~UIBattleController() = default;

void UIBattleController::setData(SideBattleData myData, SideBattleData enemyData, InsKey insID, MsgData encItemData,
                                 std::vector<UnitHpMp> myHPMP, std::vector<UnitHpMp> enemyHPMP) {
  myData_ = std::move(myData);
  enemyData_ = std::move(enemyData);
  insID_ = insID;
  encItemData_ = std::move(encItemData);
  myHPMP_ = std::move(myHPMP);
  enemyHPMP_ = std::move(enemyHPMP);
  myHPMPByIdx_.clear();
  enemyHPMPByIdx_.clear();
  for (const UnitHpMp& r : myHPMP_) myHPMPByIdx_[r.Idx] = r;
  for (const UnitHpMp& r : enemyHPMP_) enemyHPMPByIdx_[r.Idx] = r;
  enemyHaveDieNum_ = 0;
  for (const UnitHpMp& r : enemyHPMP_)
    if (r.CurHP <= 0) ++enemyHaveDieNum_;
}

double UIBattleController::hpGridValue(const SideBattleData& side1, const SideBattleData& side2) {
  double most = 0;
  for (const auto* side : {&side1, &side2})
    for (const UnitBattleData& u : side->HeroIf)
      if (std::isfinite(u.Attr2.HP)) most = std::max(most, u.Attr2.HP);
  return most / bdef::MaxHpGridNum;
}

void UIBattleController::onEnter() {
  // The tutorial's end-of-battle hook runs once per battle.
  if (BattleM) BattleM->session().context().guide().OverFlag = false;
  setUpPrompt();
  showBackgroundAndMusic();
  makeViews();
  listenBus();
}

// The view objects of this screen, published in the battle-screen globals;
// the handler registers every notification as it is set up.
void UIBattleController::makeViews() {
  resetUIBGlobals();
  engine::ui::Widget* root = uiWidget();
  armM_ = UIBArmM::create();
  dps_ = std::make_shared<UIBDps>();
  field_ = std::make_shared<UIBField>();
  burst_ = std::make_shared<UIBBurst>();
  net_ = std::make_shared<UIBNetHandler>();
  func_ = std::make_shared<UIBFunc>();
  UIBGlobals& g = uibGlobals();
  g.UIBNET = net_;
  g.UIBDPS = dps_;
  g.ARMM = armM_;
  g.UIBFIELD = field_;
  g.UIBBURSTB = burst_;
  g.UIBFUNC = func_;
  // The faces draw from a sequence of their own, apart from the boxes'.
  face_ = std::make_shared<UIBFace>();
  face_->init(armM_, viewSeed() ^ 0x46414345u);
  g.UIBFACE = face_;
  setUpWidgets();
  makeSides();
  std::shared_ptr<engine::Node> moveLayer;
  if (auto* move = root ? root->seekByName("Panel_Move") : nullptr) moveLayer = move->shared_from_this();
  net_->init(std::static_pointer_cast<UIBattleController>(shared_from_this()), moveLayer, armM_, player1_, player2_);
  // The field objects the battle enters with, as the battle manager keeps them.
  if (BattleM) field_->init(BattleM->fieldLayout(), insID_, moveLayer, armM_, func_, BattleM->pvpType);
  if (auto* mask = root ? root->seekByName("Panel_moveLayerMask") : nullptr)
    if (auto w = std::dynamic_pointer_cast<engine::ui::Widget>(mask->shared_from_this())) armM_->setUIB(w);
}

void UIBattleController::setUpWidgets() {
  engine::ui::Widget* root = uiWidget();
  if (!root) return;
  root->setAnchorPoint({0.5f, 0.5f});
  const engine::Size size = root->getContentSize();
  root->setPosition(size.width / 2, size.height / 2);
  root->setTouchEnabled(true);
  root->setSwallowTouches(true);
  auto widget = [root](const char* name) { return dynamic_cast<engine::ui::Widget*>(root->seekByName(name)); };
  if (auto* move = widget("Panel_Move")) {
    move->setVisible(true);
    move->setTouchEnabled(true);
    move->setSwallowTouches(true);
    move->setLocalZOrder(bdef::MOVELAYER_ZORDER);
  }
  if (auto* mask = widget("Panel_moveLayerMask")) {
    mask->setVisible(false);
    mask->setTouchEnabled(false);
  }
  if (auto* pausePanel = widget("Panel_Puase")) pausePanel->setVisible(false);
  // Blocks the field until the start is over.
  if (auto* start = widget("Panel_MaskStart")) {
    start->setVisible(true);
    start->setTouchEnabled(true);
    start->setSwallowTouches(true);
    start->setLocalZOrder(MAXPRIORITY);
  }
}

// The two sides: side 1 (the challenger) first, then side 2; the player's
// own is the side that says so, else side 2. The HP bars of their units
// take the battle's HP per tick.
void UIBattleController::makeSides() {
  engine::ui::Widget* root = uiWidget();
  func_->setHPGridValue(hpGridValue(myData_, enemyData_));
  UIBPlayer::Setup setup;
  setup.screen = std::static_pointer_cast<UIBattleController>(shared_from_this());
  if (root) setup.root = std::dynamic_pointer_cast<engine::ui::Widget>(root->shared_from_this());
  if (auto* move = root ? root->seekByName("Panel_Move") : nullptr) setup.moveLayer = move->shared_from_this();
  if (auto* moveRoot = root ? root->seekByName("Panel_MoveRoot") : nullptr)
    setup.moveLayerRoot = moveRoot->shared_from_this();
  setup.armM = armM_;
  setup.func = func_;
  player1_ = std::make_shared<UIBPlayer>();
  player2_ = std::make_shared<UIBPlayer>();
  player1_->init(setup, myData_, player2_, true);
  player2_->init(setup, enemyData_, player1_, false);
  const bool firstIsMine = player1_->myFlag();
  UIBGlobals& g = uibGlobals();
  g.MyBPlayer = firstIsMine ? player1_ : player2_;
  g.EnemyBPlayer = firstIsMine ? player2_ : player1_;
  // The monster counter counts on the player's side, in the PvE view.
  if (BattleM && BattleM->pveView()) (firstIsMine ? player1_ : player2_)->changMonsterNum(insID_);
  auto units = [](const UIBPlayer& side) {
    std::vector<DpsUnit> out;
    for (const auto& [idx, unit] : side.heroLst()) out.push_back(unit->dpsUnit());
    return out;
  };
  dps_->init(units(*player1_), units(*player2_));
}

void UIBattleController::setUpPrompt() {
  engine::ui::Widget* root = uiWidget();
  auto* panel = root ? root->seekByName("Panel_Prompt") : nullptr;
  if (!panel) return;
  panel->setVisible(false);
  panel->setLocalZOrder(MAXPRIORITY + 1);
  promptPanel_ = panel->shared_from_this();
  if (auto* label = dynamic_cast<engine::ui::Text*>(panel->seekByName("Label_PromptMsg"))) {
    label->setFontName(config().FONT_NAME);
    label->setPosition(label->getPositionX(), label->getPositionY() - 5);
  }
}

void UIBattleController::errPrompt(std::string_view text, double seconds) {
  auto panel = promptPanel_.lock();
  if (text.empty() || !panel) return;
  auto* label = dynamic_cast<engine::ui::Text*>(panel->seekByName("Label_PromptMsg"));
  auto* bg = panel->seekByName("Image_PromptBG");
  if (!label || !bg) return;
  panel->setVisible(true);
  label->setString(getLangTxt(text));
  if (promptAction_) panel->stopAction(promptAction_);
  const float bgWidth = bg->getContentSize().width;
  if (bgWidth > 0) bg->setScaleX((label->getContentSize().width + 20) / bgWidth + 0.2f);
  panel->setOpacity(0);
  promptAction_ = panel->runAction(engine::Sequence::create(
      engine::FadeIn::create(0.3), engine::DelayTime::create(std::max(0.0, seconds)), engine::FadeOut::create(0.5),
      engine::Hide::create()));
  if (Audio) Audio->playSound(kErrorSound, this);
}

// The instance's picture behind the field and its music (music 1 when the
// row names none); an instance without a row keeps the layout's own
// background and plays music 1.
void UIBattleController::showBackgroundAndMusic() {
  const props::InstanceRow* row = props::instanceprop().getProp(insID_.ID, insID_.SID);
  if (row && !row->BG.empty()) {
    if (auto* bg = dynamic_cast<engine::ui::ImageView*>(uiWidget() ? uiWidget()->seekByName("Image_BG") : nullptr)) {
      bg->loadTexture(std::string(kBackgroundDir) + std::to_string(row->BG.front()) + ".png");
      bg->setScale(kBackgroundScale);
    }
  }
  const int music = row ? props::battleMusicOf(*row) : 1;
  if (Audio) {
    Audio->playMusic(std::string(kMusicDir) + std::to_string(music) + ".mp3", this, true);
    Audio->setMusicVolume(0.8);
    Audio->setSoundsVolume(1);
  }
}

// The listeners live as long as the screen: keyed by it, dropped on exit.
void UIBattleController::listenBus() {
  if (!ObjNotificationM || busListening_) return;
  std::weak_ptr<UIController> self = weak_from_this();
  ObjNotificationM->addEventListener(
      Battle_Save_BLog_Event,
      [self](EventData*) {
        if (auto s = std::static_pointer_cast<UIBattleController>(self.lock())) s->saveBLog();
      },
      ListenerKey::object(this));
  ObjNotificationM->addEventListener(
      BATTLE_PAUSE_EVENT,
      [self](EventData*) {
        auto s = std::static_pointer_cast<UIBattleController>(self.lock());
        if (s && s->player1_ && s->player1_->myFlag()) s->player1_->onPause();
        else if (s && s->player2_ && s->player2_->myFlag()) s->player2_->onPause();
      },
      ListenerKey::object(this));
  // Only the world boss's battle is ended from outside.
  ObjNotificationM->addEventListener(
      Battle_Terminal_Exern_Event,
      [self](EventData*) {
        auto s = std::static_pointer_cast<UIBattleController>(self.lock());
        if (!s || !s->net_ || !BattleM || BattleM->BattleInsID.ID != luaDefine::WORLDBOSS_INS_ID) return;
        s->net_->onBattleOver(BLOSE_TERMINAL, 0, true);
      },
      ListenerKey::object(this));
  busListening_ = true;
}

void UIBattleController::dropBusListeners() {
  if (!busListening_) return;
  busListening_ = false;
  if (!ObjNotificationM) return;
  ObjNotificationM->removeEventListener(Battle_Save_BLog_Event, ListenerKey::object(this));
  ObjNotificationM->removeEventListener(BATTLE_PAUSE_EVENT, ListenerKey::object(this));
  ObjNotificationM->removeEventListener(Battle_Terminal_Exern_Event, ListenerKey::object(this));
}

void UIBattleController::onExit() {
  // Before anything is torn down, so that the answer finds its handler.
  reportEscape();
  if (net_) net_->unInit();
  if (Player) Player->inBattle = false;
  if (BattleM) {
    BattleM->session().setPlayerInBattle(false);
    BattleM->unscheduleCliRun();
    // A guided battle left before its end (a time-out, the pause's way out)
    // takes its tutorial blocks with it.
    if (GuideM && BattleM->BattleGuide_HaveGuide && !BattleM->session().context().guide().OverFlag)
      GuideM->battleScreenClosed();
  }
  if (Audio) Audio->stopMusic();
  if (auto* d = engine::Director::current()) {
    d->setAnimationInterval(1.0 / AniFPS);
    d->setTimeScale(1);
  }
  if (armM_) armM_->clrAll();
  dropBusListeners();
  // Only this screen's: a battle screen opened since keeps its own.
  if (net_ && uibGlobals().UIBNET.lock() == net_) resetUIBGlobals();
  if (ObjNotificationM) ObjNotificationM->postEvent(Battle_Exit_Event);
}

std::vector<std::string> UIBattleController::getSyncTextures() const { return UIBResLists::textures(); }

std::vector<std::string> UIBattleController::getSyncAnimations() const {
  std::shared_ptr<const BattleSkillTables> own = BattleM ? BattleM->skillTables() : nullptr;
  UIBResLists::SkillRowLookup lookup = [own](int model, int idx) -> const props::SkillDataRow* {
    return own ? own->data.getProp(model, idx) : props::skilldataprop().getProp(model, idx);
  };
  resLists_.emplace(myData_, enemyData_, props::instanceprop().getProp(insID_.ID, insID_.SID), std::move(lookup));
  return resLists_->animations();
}

std::vector<std::string> UIBattleController::getSyncSounds() const {
  if (resLists_) return resLists_->sounds();
  return UIBResLists({}, {}, nullptr, nullptr).sounds();
}

MsgData UIBattleController::getHalfPvpExitP() { return MsgData{{"P1", 0}, {"P2", 0}, {"P3", 0}}; }

void UIBattleController::reportEscape() {
  if (escapeReported_ || playLog_ || result_ || uibGlobals().BATTLEOVERFLAG || !BattleM || !NetworkM) return;
  const int mode = BattleM->pvpType;
  if (!BattleM->halfPvpType() || mode == EPVP_Study) return;
  escapeReported_ = true;
  // The union instance reports through its own battle-over path.
  if (mode == EPVP_UnionIns) {
    if (net_) net_->onBattleOver(BLOSE, 0);
    return;
  }
  MsgData req{{"Star", 0},
              {"PvpType", mode},
              {"BRet", BLOSE_ESCAPE},
              {"P", getHalfPvpExitP()},
              {"BMData", toJson(BattleM->session().evidence()).dump()}};
  NetworkM->sendMsg(MsgID::msgid_P_PVPB_RET_REQ, req, false);
}

std::function<void(const MsgData&)>& UIBattleController::ladderEnvelopeSink() {
  static std::function<void(const MsgData&)> sink;
  return sink;
}

void UIBattleController::keepSeen(int msgId, const MsgData& body) {
  if (keepers_ > 0) seen_.push_back(Seen{msgId, body});
  if (onNotice) onNotice(msgId, body);
}

void UIBattleController::noteResult(int ret, int star) {
  if (result_) return;
  result_ = std::make_pair(ret, star);
  if (BattleM) BattleM->unscheduleCliRun();
}

double UIBattleController::maxBattleTime() const {
  if (!BattleM) return kDefaultMaxBattleTime;
  return BattleM->session().context().entry.instance.maxBattleTime();
}

double UIBattleController::timeLeft() const {
  const double now = playLog_ ? playTime_ : (BattleM ? BattleM->session().getBTime() : 0);
  return maxBattleTime() - now;
}

void UIBattleController::onUpdate(double dt) {
  if (pause && (!BattleM || !BattleM->halfPvpType() || playLog_)) return;
  if (player1_) player1_->onUpdate(dt);
  if (player2_) player2_->onUpdate(dt);
  if (playLog_) {
    runPlayback(dt);
    pumpLive();
  }
}

void UIBattleController::initPlayLog(std::vector<BLogEntry> entries) {
  bLog = std::move(entries);
  playTime_ = 0;
  playNext_ = 0;
  if (BattleM && BattleM->watchingLive()) startLiveAsking();
}

// ---- live watching: the entries come from the game server in batches ----

void UIBattleController::startLiveAsking() {
  liveAsking_ = true;
  lastLiveAsk_.reset();
  liveLockUntil_.reset();
}

// The answers are taken once the screen is on the stack (the entries are
// handed over while it still loads).
bool UIBattleController::listenLive() {
  if (liveListening_) return true;
  if (!NetworkM || !uiC()) return false;
  std::weak_ptr<UIController> self = weak_from_this();
  NetworkM->registerMsg(
      MsgID::msgid_P_PVPB_LOG_GET_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& ack) {
        if (auto s = std::static_pointer_cast<UIBattleController>(self.lock())) s->onLiveBatch(ack);
      },
      uiC(), true);
  liveListening_ = true;
  return true;
}

void UIBattleController::pumpLive() {
  if (!liveAsking_ || result_ || !BattleM || !listenLive()) return;
  const double now = clock().monotonicSeconds();
  if (liveLockUntil_ && now < *liveLockUntil_) return;
  liveLockUntil_.reset();
  const LiveWatchState& w = BattleM->live;
  if (w.allSent) return;
  // CurBTime counts ten-thousandths of a second. The playback clock stops at
  // the last entry received, so with everything played it could never come
  // within the buffer of a batch that ends in a quiet stretch: then ask too.
  const bool starved = playNext_ >= bLog.size();
  if (!starved && static_cast<double>(w.CurBTime) / 10000 - playTime_ - kLiveBuffer > 0) return;
  if (lastLiveAsk_ && now - *lastLiveAsk_ < kLiveAskGap) return;
  MsgData req{{"BSID", w.BSID}, {"BattleIdx", w.BattleIdx}, {"PvpType", w.PvpType}, {"CurBTime", w.CurBTime}};
  lastLiveAsk_ = now;
  liveLockUntil_ = now + kLiveLock;
  NetworkM->sendMsg(MsgID::msgid_P_PVPB_LOG_GET_REQ, req, false);
}

void UIBattleController::onLiveBatch(MsgData& ack) {
  if (!liveAsking_ || !BattleM) return;
  auto code = platform::readInt(ack, "ErrCode", INT32_MIN, INT32_MAX, "live battle batch");
  if (code.invalid() || code.valueOr(0) != 0) {
    // The lock runs out on its own; the same span is asked for again then.
    logError("UIBattleController: a live battle batch came with error %s", ack.value("ErrCode", MsgData()).dump().substr(0, 64).c_str());
    return;
  }
  liveLockUntil_.reset();
  std::string fault;
  std::optional<LiveBatch> batch = readLiveBatch(ack, fault);
  if (!batch) {
    // The entries already played stay; the same span is asked for again.
    logError("UIBattleController: a live battle batch is dropped: %s", fault.c_str());
    return;
  }
  if (batch->entries.size() > kMaxBLogEntries - bLog.size()) {
    logError("UIBattleController: the live battle passes %zu entries; no more are taken", kMaxBLogEntries);
    liveAsking_ = false;
    return;
  }
  bLog.insert(bLog.end(), std::make_move_iterator(batch->entries.begin()),
              std::make_move_iterator(batch->entries.end()));
  LiveWatchState& w = BattleM->live;
  w.CurBTime = batch->CurBTime;
  w.MaxBattleNum = batch->MaxBattleNum;
  if (batch->AllFlag) {
    w.allSent = true;
    liveAsking_ = false;
  }
}

void UIBattleController::initPlayLogOnLoadComplete() { loadComplete_ = true; }

void UIBattleController::runPlayback(double dt) {
  if (!playLogRunning() || !(dt > 0)) return;
  // Each step advances the clock by at most one logic frame and feeds, in
  // order, every entry whose time the clock has passed; the clock stands
  // still while no unfed entry is left (a live battle waits for more).
  // The steps end on the clock plus dt itself, so that equal updates sum
  // to the same times as the log's.
  const double target = playTime_ + std::min(dt, kMaxFeedSteps * kLogicFrame);
  for (int step = 0; step < kMaxFeedSteps && playTime_ < target && playNext_ < bLog.size(); ++step) {
    playTime_ = step + 1 == kMaxFeedSteps ? target : std::min(playTime_ + kLogicFrame, target);
    while (playNext_ < bLog.size() && bLog[playNext_].Time < playTime_) {
      const BLogEntry& e = bLog[playNext_++];
      auto it = mapHandlers4Replay.find(e.MsgID);
      if (it == mapHandlers4Replay.end()) continue;
      MsgData body = MsgData::parse(e.Msg, nullptr, false);
      if (body.is_discarded()) continue;  // the reader checked it; kept for safety
      it->second(0, 0, e.MsgID, body);
    }
  }
}

bool UIBattleController::myFlag(int64_t pid, int) const { return pid == myData_.PlayerID; }

void UIBattleController::sendMove(int fmtIdx, double x, double y) {
  if (net_) net_->sendBattleDataMsg(MSGID_move_REQ, {{"PID", myData_.PlayerID}, {"ID", fmtIdx}, {"Pos", {{"x", x}, {"y", y}}}});
}

void UIBattleController::sendSpeedUp(double rate) {
  if (net_) net_->sendBattleDataMsg(MSGID_speedup_REQ, {{"PID", myData_.PlayerID}, {"SpeedRate", rate}});
}

void UIBattleController::sendExit() {
  if (net_) net_->sendBattleDataMsg(MSGID_exit_battle_REQ, {{"PID", myData_.PlayerID}});
}

bool UIBattleController::saveBLog() { return uploadBLog(sessionGlobals().PVPBLogIdx); }

bool UIBattleController::uploadBLog(int64_t logIdx) {
  if (playLog_ || !BattleM || !isNeedSaveReplayBLog(BattleM->pvpType)) return false;
  const int64_t pid = Player ? Player->getID() : myData_.PlayerID;
  return ::orv::app::uploadBLog(logIdx, pid, BattleM->pvpType, BattleM->session().battleLog().wholeLog()) !=
         platform::kNoHttpRequest;
}

uint32_t UIBattleController::viewSeed() const {
  uint32_t h = 2166136261u;  // FNV-1a over the records' whole numbers
  auto mix = [&h](int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
      h *= 16777619u;
    }
  };
  for (const battle::SideBattleData* side : {&myData_, &enemyData_}) {
    mix(side->PlayerID);
    for (const battle::UnitBattleData& u : side->HeroIf) {
      mix(u.ID);
      mix(u.FmtIdx);
      mix(u.Lvl);
      mix(u.Star);
      mix(u.Color);
    }
  }
  mix(insID_.ID);
  mix(insID_.SID);
  return h;
}

}  // namespace orv::app
