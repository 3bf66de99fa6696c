/*
 * Builds a versus layer from two player records, moves its two bars by reported percentages and
 * turns the server's start answer into a battle. The widgets are made before the progress handlers
 * are registered, because those handlers write to the bars. A full bar posts an event carrying the
 * layer's id, and the second such event removes the layer. The start answer is tested for error
 * code, kind and heroes on both sides, in that order, before BattleM receives anything; a failed
 * test removes the layer and calls onStartRefused. Once removed_ is set, late events, answers and
 * timers return early.
 */
#include "app/uitab/battlePrepare/basePvpLoading.h"

#include <algorithm>

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/LadderEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/EnemyM.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/PromptPanel.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;
using battle::MsgData;
using battle::SideBattleData;

namespace {

// Counts up from 1 and does not reuse a number, so an event from an earlier layer cannot match a
// later one, as a reused address could.
uint64_t nextPvpLayerId() {
  static uint64_t last = 0;
  return ++last;
}

// A missing key, or a record that is no object, gives nothing instead of 0, so callers can tell an
// absent field from a real zero.
std::optional<int64_t> wholeField(const MsgData& record, const char* key) {
  if (!record.is_object() || !record.contains(key)) return std::nullopt;
  return platform::intValue(record[key]);
}

// The kinds onAnswer accepts. A kind added here also needs its own case in the insID switch there,
// which otherwise falls back to instance 1.
bool knownStartKind(int kind) {
  switch (kind) {
    case EPVP_Ladder:
    case EPVP_Arean:
    case EPVP_Mshop:
    case EPVP_Escort:
    case EPVP_DevilInvade:
    case EPVP_UnionIns:
    case EPVP_MineRob:
    case EPVP_Boss:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- building ---------------------------------------------------------------------------

namespace {
// The layers alive, each once (the crawler asks whether one waits).
std::vector<const basePvpLoading*>& liveLayers() {
  // The pointers are raw and own nothing: both constructors add the layer and the destructor takes
  // it out, so the counting functions can follow every entry.
  static std::vector<const basePvpLoading*> layers;
  return layers;
}
}  // namespace

basePvpLoading::basePvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : uiC_(uiC), data_(std::move(data)), layerId_(nextPvpLayerId()) {
  liveLayers().push_back(this);
  // The start-answer handler is registered after this, so the bars and cards exist before any
  // answer can remove the layer.
  build();
  if (NetworkM) {
    // Error answers are this layer's: it shows them and goes.
    NetworkM->registerMsg(
        MsgID::msgid_P_PVPB_NTF,
        guarded(token_, [this](int32_t, uint32_t, int32_t, MsgData& answer) { onAnswer(answer); }), msgOwner(),
        true);
  }
}

// uiC_ stays empty in this form, so the layer itself owns its progress handler, and no handler for
// the start answer is registered.
basePvpLoading::basePvpLoading(const SideBattleData& mySide, const SideBattleData& enemySide)
    : layerId_(nextPvpLayerId()) {
  liveLayers().push_back(this);
  std::tie(data_.myData, data_.myHeroLst) = getLoadData(mySide);
  std::tie(data_.tagerData, data_.tagerHeroLst) = getLoadData(enemySide);
  build();
}

// Unregisters the ids that registerMsg collected with this layer as the owner; handlers owned by
// the uiC_ wrapper are not touched here.
basePvpLoading::~basePvpLoading() {
  std::erase(liveLayers(), this);
  if (NetworkM)
    for (int id : ownMsgs_) NetworkM->unregisterMsg(id, this);
  stopListenFunc();
}

std::shared_ptr<basePvpLoading> basePvpLoading::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data) {
  return make<basePvpLoading>(uiC, std::move(data));
}

std::shared_ptr<basePvpLoading> basePvpLoading::create(const SideBattleData& mySide, const SideBattleData& enemySide) {
  return make<basePvpLoading>(mySide, enemySide);
}

// Looked up anew on each call: once the wrapper is gone the layer takes its place, so two calls
// can give different owners.
MsgOwner* basePvpLoading::msgOwner() {
  if (auto c = uiC_.lock()) return c.get();
  return this;
}

// disVisible_ must be set before the init calls, which read it. For the union instance the widgets
// are still made, only hidden, so the progress code finds its bars in every mode.
void basePvpLoading::build() {
  deviceOkNum_ = 0;
  disVisible_ = data_.PvpType != EPVP_UnionIns;
  initBg();
  initHost();
  initGoest();
  listenPer();
  listenFunc();
}

std::pair<PvpLoadingPlayer, std::vector<PvpLoadingHero>> basePvpLoading::getLoadData(const SideBattleData& side) {
  PvpLoadingPlayer p;
  p.nickname = side.Nickname;
  p.id = side.PlayerID;
  std::vector<PvpLoadingHero> heroes;
  for (const battle::UnitBattleData& u : side.HeroIf)
    if (u.ID < kFirstNonHeroId) heroes.push_back({u.ID, u.Lvl, u.Color, u.Star});
  return {std::move(p), std::move(heroes)};
}

// Ids 11, 1002, 12, 13, 14, 15, 16 give 15, 14, 13, 12, 11: 1002 is skipped without using up a
// place, and 16 comes when five cards are already taken.
std::vector<PvpLoadingHero> basePvpLoading::cardsOf(const std::vector<PvpLoadingHero>& heroes) {
  std::vector<PvpLoadingHero> out;
  for (const PvpLoadingHero& h : heroes) {
    if (h.id >= kFirstNonHeroId) continue;
    if (static_cast<int>(out.size()) == kMaxCards) break;
    out.push_back(h);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

void basePvpLoading::initBg() {
  const Size screen = screenSize();
  setContentSize(screen);
  setAnchorPoint({0, 0});
  const std::string dir = std::string(kPvpLoadingDir) + "other/";
  auto bottom = ui::ImageView::create(dir + "bottom.png");
  bottom->setAnchorPoint({0.5f, 0.5f});
  bottom->setContentSize(screen);
  bottom->setPosition(screen.width / 2, screen.height / 2);
  bottom->setVisible(disVisible_);
  addChild(bottom, 0);

  // The middle holds the players, bars and cards and takes every touch
  // while it is shown.
  centre_ = ui::Layout::create();
  centre_->setContentSize({kCentreWidth, screen.height});
  centre_->setAnchorPoint({0.5f, 0.5f});
  centre_->setPosition(screen.width / 2, screen.height / 2);
  centre_->setVisible(disVisible_);
  centre_->setTouchEnabled(disVisible_);
  centre_->setSwallowTouches(true);
  addChild(centre_, 1);

  for (const char* file : {"blue_boom.png", "vs.png"}) {
    auto img = ui::ImageView::create(dir + file);
    img->setAnchorPoint({0.5f, 0.5f});
    img->setContentSize({160, 160});
    img->setPosition(screen.width / 2, screen.height / 2);
    img->setVisible(disVisible_);
    addChild(img, 2);
  }
}

// The host members hold the target and the goest members hold the player, in step with HostID()
// and GoestID(); swapping them would move the wrong bar.
void basePvpLoading::initHost() { initPlayer_(true); }
void basePvpLoading::initGoest() { initPlayer_(false); }

void basePvpLoading::initPlayer_(bool target) {
  const float h = centre_->getContentSize().height;
  // With a centre 960 wide the quarter is 240, so the player's column stands at x 240 and the
  // target's at 720.
  const float quarter = kCentreWidth / 4;
  // The player on the left half, the target on the right.
  const float x = target ? kCentreWidth - quarter : quarter;
  auto plate = playerLayout::create(target ? data_.tagerData : data_.myData, target);
  plate->setPosition(x, h - playerLayout::kHeight / 2 - 20);
  centre_->addChild(plate, 1);
  auto bar = myNumLodingBar::create(target);
  bar->setPosition(x, myLoadingBar::kHeight / 2 + 50);
  // The callback takes the id by value and no pointer to the layer, so a bar that fires late
  // reaches no layer memory; the listener compares the id instead.
  const uint64_t id = layerId_;
  bar->setOnFull([id] {
    if (ObjNotificationM) ObjNotificationM->postEvent(LADDER_LOADING, EventData{{"layer", id}});
  });
  centre_->addChild(bar, 1);
  auto cards = heroIconLayout::create(cardsOf(target ? data_.tagerHeroLst : data_.myHeroLst), target);
  cards->setPosition(x, h / 2);
  cards->setVisible(disVisible_);
  centre_->addChild(cards, 1);
  (target ? hostPlate_ : goestPlate_) = plate;
  (target ? hostLoad_ : goestLoad_) = bar;
  (target ? hostCards_ : goestCards_) = cards;
}

// ---- progress and closing -------------------------------------------------------------------

void basePvpLoading::listenPer() {
  // One guarded handler serves both the network message and the battle manager, so both sources
  // pass the same checks in onPercent.
  auto relay = guarded(token_, [this](int32_t, uint32_t, int32_t, MsgData& record) { onPercent(record); });
  if (NetworkM) NetworkM->registerMsg(MsgID::msgid_P_PVPB_PERC_NTF, relay, msgOwner());
  if (BattleM) BattleM->regPercFunc(relay);
}

void basePvpLoading::onPercent(const MsgData& record) {
  if (removed_ || !record.is_object()) return;
  // Sides are matched by player id and not by position, so the target may come as PlayerID1. A
  // pair that lacks its id or its percentage is skipped, and the other pair still counts.
  for (auto [pidKey, key] : {std::pair{"PlayerID1", "PerCent1"}, std::pair{"PlayerID2", "PerCent2"}}) {
    const auto pid = wholeField(record, pidKey);
    const auto pc = wholeField(record, key);
    if (!pid || !pc) continue;
    // Clamped before narrowing to int, so a huge value cannot wrap: 5000 becomes 1000 and -7
    // becomes -1.
    const int percent = static_cast<int>(std::clamp<int64_t>(*pc, -1, 1000));
    if (*pid == GoestID()) goestLoad_->setPercent(percent);
    else if (*pid == HostID()) hostLoad_->setPercent(percent);
  }
}

void basePvpLoading::listenFunc() {
  if (!ObjNotificationM) return;
  listening_ = true;
  ObjNotificationM->addEventListener(
      LADDER_LOADING,
      guarded(token_,
              [this](EventData* payload) {
                if (!payload || !payload->is_object()) return;
                const auto id = wholeField(*payload, "layer");
                if (id && static_cast<uint64_t>(*id) == layerId_) onBarFull(layerId_);
              }),
      ListenerKey::object(this));
}

void basePvpLoading::stopListenFunc() {
  // Reached from removeLayer, closeOnCoop and the destructor, often more than once for one layer;
  // the flag makes the repeats do nothing.
  if (!listening_) return;
  listening_ = false;
  if (ObjNotificationM) ObjNotificationM->removeEventListener(LADDER_LOADING, ListenerKey::object(this));
}

// Counts notices without asking which bar sent them, so it relies on each bar reporting full once.
void basePvpLoading::onBarFull(uint64_t) {
  if (removed_) return;
  if (++deviceOkNum_ < 2) return;
  removeLayer();
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(MINE_CLOSE_FMT);
    ObjNotificationM->postEvent(MINE_CLOSE_LINEUP);
  }
}

// Needs a shared owner, because shared_from_this cannot work inside a constructor or the
// destructor. Repeated calls return at once.
void basePvpLoading::removeLayer() {
  if (removed_) return;
  // Set before leaving the parent, so anything that step triggers already finds the layer removed.
  removed_ = true;
  stopListenFunc();
  answerWaiting_ = false;
  auto self = shared_from_this();  // leaving the parent may drop the last hold
  removeFromParent();
}

// ---- the request and its answer ------------------------------------------------------------

void basePvpLoading::sendStartReq(const MsgData& body) {
  if (removed_) return;
  // The wait is armed even when there is no NetworkM, so that case runs into the timeout like a
  // request nobody answers.
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_PVPB_REQ, body);
  awaitStart(kAnswerWaitSecs);
}

int basePvpLoading::waitingLayers() {
  int n = 0;
  // A removed layer stays in the list for as long as something still holds it, as PvpLoadingHolder
  // may, hence the test of removed().
  for (const auto* l : liveLayers()) n += l->waitingForAnswer() && !l->removed() ? 1 : 0;
  return n;
}

int basePvpLoading::openLayers() {
  int n = 0;
  for (const auto* l : liveLayers()) n += l->removed() ? 0 : 1;
  return n;
}

void basePvpLoading::awaitStart(double secs) {
  if (removed_) return;
  // On the global scheduler, as the screen beneath may be paused.
  const uint64_t arm = ++answerWaitArm_;
  answerWaiting_ = true;
  if (auto* s = Scheduler::current())
    s->scheduleOnce(guarded(token_,
                            [this, arm, secs](float) {
                              // Only the newest wait counts: after two calls the first timer
                              // carries 1 while answerWaitArm_ is 2, so it does nothing. An answer
                              // clears answerWaiting_, which silences the newest one too.
                              if (arm == answerWaitArm_ && answerWaiting_) onAnswerLate(secs);
                            }),
                    secs);
}

void basePvpLoading::onAnswerLate(double waited) {
  if (removed_) return;
  logError("basePvpLoading: no start answer after %.0f s; the battle does not start", waited);
  // removeLayer's own hold ends when it returns, so this one keeps the object alive for the
  // onStartRefused call at the end.
  auto self = shared_from_this();
  removeLayer();
  if (Scene* scene = runningScene()) {
    // The message-box form stays until its caller takes it away: its OK does.
    auto shown = std::make_shared<std::weak_ptr<PromptPanel>>();
    // The callback is made before the prompt exists, so it gets a shared box that is filled
    // afterwards. The box holds a weak pointer, since a strong one would let the prompt keep
    // itself alive through its own callback.
    auto prompt = PromptPanel::create(getLangTxt(kAnswerLateText), [shown] {
      if (auto p = shown->lock()) p->removeFromParent();
    });
    *shown = prompt;
    scene->addChild(prompt, PromptPanel::kDepth);
  }
  onStartRefused();
}

void basePvpLoading::onAnswer(MsgData& answer) {
  if (removed_) return;
  // Keeps the layer alive to the end of this method, as each way out, except a battle that loads
  // under the layer, removes it on the way.
  auto self = shared_from_this();
  // Cleared before the checks, so a refused answer is not reported a second time by the timer.
  answerWaiting_ = false;
  if (!answer.is_object()) {
    logError("basePvpLoading: the start answer is no record; the battle does not start");
    removeLayer();
    onStartRefused();
    return;
  }
  const bool hasCode = answer.contains("ErrCode");
  const auto code = wholeField(answer, "ErrCode");
  // An answer without ErrCode counts as success. One that has it must read as exactly 0; a value
  // that is no whole number refuses the start as well.
  if (hasCode && (!code || *code != 0)) {
    if (NetworkM) {
      std::optional<int> shown;
      // A code outside 1 to INT32_MAX is not narrowed: -3 or an unreadable code leaves the
      // optional empty, and the error call is still made.
      if (code && *code >= 1 && *code <= INT32_MAX) shown = static_cast<int>(*code);
      NetworkM->showReplyError(shown, msgOwner());
    }
    removeLayer();
    onStartRefused();
    return;
  }
  const auto kind = wholeField(answer, "PvpType");
  if (!kind || !knownStartKind(static_cast<int>(*kind))) {
    logError("basePvpLoading: a start answer of unknown kind; the battle does not start");
    removeLayer();
    onStartRefused();
    return;
  }
  // The kind is taken from the answer, because data_.PvpType is filled only for the union
  // instance.
  const int pvpType = static_cast<int>(*kind);

  battle::BattleParams params;
  params.PvpType = pvpType;
  switch (pvpType) {
    case EPVP_Ladder: params.insID = {LADDER_INS_ID, 0}; break;
    case EPVP_Arean: params.insID = {ARENA_INS_ID, 0}; break;
    case EPVP_Mshop: params.insID = {luaDefine::MSHOPPVP_INS_ID, 0}; break;
    case EPVP_Escort: params.insID = {luaDefine::ESCORT_INS_ID, 0}; break;
    case EPVP_DevilInvade:
    case EPVP_UnionIns: params.insID = {data_.ID, data_.SID}; break;
    case EPVP_MineRob:
      // The gold or the reputation mine's battlefield, as the mine layer chose it.
      params.insID = {data_.mine ? data_.mine->insId : 1, 0};
      break;
    case EPVP_Boss: params.insID = {luaDefine::WORLDBOSS_INS_ID, 0}; break;
    default: params.insID = {1, 0}; break;
  }

  // Both start empty, so a side that no branch can fill, for example without FmtM, ends at the
  // shared check for heroes below.
  std::optional<SideBattleData> mine, enemy;
  battle::HalfPvpEndHook endHook;
  const MsgData* mInfo = answer.contains("MInfo") ? &answer["MInfo"] : nullptr;
  const MsgData* eInfo = answer.contains("EInfo") ? &answer["EInfo"] : nullptr;
  // Neither side is read from the answer here: the player's comes from the line-up type in data_
  // and the enemy's from the instance.
  if (pvpType == EPVP_DevilInvade) {
    if (FmtM) mine = FmtM->getBattleData(data_.fmtTyp);
    enemy = battle::instance::getBattleData(data_.ID, data_.SID);
  } else if (pvpType == EPVP_UnionIns) {
    if (FmtM) mine = FmtM->getPlayerBData(mInfo);
    enemy = battle::instance::getBattleData(data_.ID, data_.SID);
    const MsgData* hm = nullptr;
    if (answer.contains("EnemyIf") && answer["EnemyIf"].is_object() && answer["EnemyIf"].contains("EnemyHM"))
      hm = &answer["EnemyIf"]["EnemyHM"];
    // EnemyHM may be absent at any level; enemyHPMP then stays empty and the battle still starts.
    if (hm && hm->is_array()) {
      for (const MsgData& e : *hm) {
        battle::FieldReader r("basePvpLoading EnemyHM");
        if (auto h = battle::readUnitHpMp(e, r)) params.enemyHPMP.push_back(*h);
        else logError("basePvpLoading: an enemy HP record does not read; it is left out");
      }
    }
    if (data_.unionIns) {
      params.p1 = data_.unionIns->damageSoFar;
      endHook = data_.unionIns->endHook;
    }
  } else {
    if (FmtM) {
      mine = FmtM->getPlayerBData(mInfo);
      enemy = FmtM->getPlayerBData(eInfo);
    }
    if (pvpType == EPVP_MineRob && data_.mine) {
      params.enemyHPMP = data_.mine->defenderHPMP;
      params.myHPMP = data_.mine->myHPMP;
    }
  }
  // The last point at which the start can be refused: after it the pre-battle screen may be closed
  // and BattleM takes over both sides.
  if (!mine || !enemy || mine->HeroIf.empty() || enemy->HeroIf.empty()) {
    logError("basePvpLoading: a side of the start answer has no heroes; the battle does not start");
    removeLayer();
    onStartRefused();
    return;
  }

  // closeOnCoop takes the layer off the screen, yet data_ is read again on the next line; the hold
  // taken at the top of this method keeps it valid.
  if (pvpType == EPVP_DevilInvade || pvpType == EPVP_UnionIns) closeOnCoop();
  if (pvpType == EPVP_UnionIns && data_.unionIns && data_.unionIns->onBattle) data_.unionIns->onBattle();
  // Taken before the call below moves the enemy side away; afterwards its heroes could no longer
  // be listed for EnemyM.
  MsgData enemyList = battle::toJson(*enemy)["HeroIf"];
  if (BattleM) BattleM->battle(std::move(*mine), std::move(*enemy), std::move(params), std::move(endHook));
  if (EnemyM) EnemyM->setPvpEnemyInfo(enemyList);
}

void basePvpLoading::closeOnCoop() {
  stopListenFunc();
  auto uiC = uiC_.lock();
  // The strong pointer and the name are both taken before the removal, so the screen can still be
  // destroyed by name afterwards. Without a wrapper only the layer goes, and the event is posted
  // either way.
  const std::string name = uiC ? uiC->getRealName() : std::string();
  // Dropped from the screen first: the layer goes with the pre-battle
  // screen's layer, or alone when no screen holds it.
  removeLayer();
  if (uiC && ScenesM) ScenesM->destroyCCSUI(name);
  if (ObjNotificationM) ObjNotificationM->postEvent(INSTANCE_DISTORY_UI);
}

// ---- the modes that send their own request ----------------------------------------------------

myLoadingLayout::myLoadingLayout(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data, int pvpType)
    : basePvpLoading(uiC, std::move(data)) {
  const int64_t me = Player ? Player->getID() : 0;
  // Reads the member data_, because the parameter was moved into the base and no longer holds the
  // values.
  if (auto body = startBody(data_, pvpType, me)) sendStartReq(*body);
  else awaitStart(kInvitedWaitSecs);
}

std::shared_ptr<myLoadingLayout> myLoadingLayout::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data,
                                                         int pvpType) {
  return make<myLoadingLayout>(uiC, std::move(data), pvpType);
}

std::optional<MsgData> myLoadingLayout::startBody(const PvpLoadingData& data, int pvpType, int64_t playerId) {
  // A plain comparison: without a Player the id passed in is 0, so an unset loadingID of 0 also
  // sends nothing and the layer just waits.
  if (data.loadingID == playerId) return std::nullopt;
  MsgData body{{"PvpType", pvpType}, {"EnemyID", data.loadingID}};
  switch (pvpType) {
    case EPVP_DevilInvade:
      body["P"] = {{"P1", data.PlayeID}, {"P2", data.ID}, {"P3", data.SID}};
      break;
    // Chapter 3, PlayeID 900, union 77 and instance 12 give P1 3, P2 900, P3 77 and P5 12; there
    // is no P4, and P3 is 0 without UnionM.
    case EPVP_UnionIns:
      body["P"] = {{"P1", data.ChapterID},
                   {"P2", data.PlayeID},
                   {"P3", UnionM ? UnionM->getPerUnionID() : 0},
                   {"P5", data.ID}};
      break;
    case EPVP_MineRob:
      // The mine record's target replaces the loadingID set above as EnemyID. Without a mine
      // record the body keeps loadingID and carries no P.
      if (data.mine) {
        body["EnemyID"] = data.mine->targetId;
        body["P"] = {{"P1", data.mine->ownMineId}, {"P2", data.mine->targetId}, {"P3", data.mine->mineIdx}};
      }
      break;
    default:
      break;
  }
  return body;
}

PvpLoadingHolder::~PvpLoadingHolder() {
  // layer_ is still held while this runs, which removeLayer needs, and a layer that already left
  // after loading is not removed twice.
  if (layer_) layer_->removeLayer();
}

}  // namespace orv::app
