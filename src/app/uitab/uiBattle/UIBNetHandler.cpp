/*
 * Turns battle notifications into calls on the views, and closes the view side when the battle
 * ends. A raw body enters at onNotification, is read into a typed record, and deal picks the
 * handler by the record's type; a unit's record is looked up by side id and unit id. Projectiles
 * and ground effects are owned here, in maps keyed by the ids the notices carry. onBattleOver and
 * its replay twin share overTime_, so the closing work runs once, and both end in afterOver. The
 * object must already be held by a shared_ptr when init runs, because the registered callbacks
 * reach it through weak_from_this.
 */
#include "app/uitab/uiBattle/UIBNetHandler.h"

#include <climits>
#include <cmath>

#include "app/BattleM.h"
#include "app/ScreenResources.h"
#include "app/UIControl.h"
#include "app/battle/BNoticeReader.h"
#include "app/battle/log/BLogReader.h"
#include "app/battle/player/BPlayer.h"
#include "app/common/GlobalDefine.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/props/sysnotemsg.h"
#include "app/uitab/battleSettlement/UIBattleSettleController.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBBurst.h"
#include "app/uitab/uiBattle/UIBDps.h"
#include "app/uitab/uiBattle/UIBField.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBSceneBuff.h"
#include "app/uitab/uiBattle/UIBViewPorts.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/uitab/uiBattle/UIBattleFlyItem.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace orv::app {

using namespace battle;

// Constructor and destructor are defined here because the header only declares the types behind
// the unique_ptr members, and destroying those needs the full types included above.
UIBNetHandler::UIBNetHandler() = default;
UIBNetHandler::~UIBNetHandler() { unInit(); }

void UIBNetHandler::init(const std::shared_ptr<UIBattleController>& screen,
                         const std::shared_ptr<engine::Node>& moveLayer, const std::shared_ptr<UIBArmM>& armM,
                         std::shared_ptr<UIBSideView> side1, std::shared_ptr<UIBSideView> side2) {
  screen_ = screen;
  moveLayer_ = moveLayer;
  armM_ = armM;
  // The sides are filed before the handlers are registered, so the first notification can already
  // find its units.
  setSides(std::move(side1), std::move(side2));
  std::shared_ptr<UIControl> uiC = screen ? screen->uiCPtr() : nullptr;
  uiC_ = uiC;
  uiBattleSettlement_ = std::make_unique<UIBattleSettleController>(uiC, BattleM ? BattleM->pvpType : 0);
  registerAll(uiC.get());
}

void UIBNetHandler::setSides(std::shared_ptr<UIBSideView> side1, std::shared_ptr<UIBSideView> side2) {
  // Kept apart from the map, which is ordered by player id and cannot tell which side came first;
  // myPlayerId falls back on it.
  side1_ = side1;
  playerLst_.clear();
  // Two sides with the same player id would share one entry, and the second would replace the
  // first.
  for (auto& side : {side1, side2})
    if (side) playerLst_[side->playerId()] = side;
}

void UIBNetHandler::unInit() {
  // A handle of 0 means no timer is pending. Clearing it makes a second call do nothing.
  if (performHandle_) {
    if (auto* s = engine::Scheduler::current()) s->unschedule(performHandle_);
    performHandle_ = 0;
  }
}

// Registering a battle-band id also gives the handler to the engine and to
// the open screen's replay map (the message layer's hook).
void UIBNetHandler::registerAll(UIControl* uiC) {
  if (!NetworkM || !uiC) return;
  // The callbacks hold a weak pointer, so a registration does not keep the handler alive; once it
  // is gone the lock fails and the notification is ignored.
  std::weak_ptr<UIBNetHandler> self = weak_from_this();
  // The end id itself is outside the band, and ids in the band that are not notifications are
  // passed over.
  for (int id = MSGID_BATTLE_START; id < MSGID_BATTLE_END; ++id) {
    if (!isBattleNotificationId(id)) continue;
    NetworkM->registerMsg(
        id,
        [self](int32_t, uint32_t, int32_t msgId, MsgData& body) {
          if (auto h = self.lock()) h->onNotification(msgId, body);
        },
        uiC, true);
  }
  // In a real-time duel the server's engine speaks through the relay.
  NetworkM->registerMsg(
      msgid_P_PVPB_DATA_NTF,
      [](int32_t, uint32_t, int32_t, MsgData& envelope) {
        // The sink is looked up for each envelope, not at registration, so it may be set or
        // changed later. With none set the envelope is dropped.
        if (auto& sink = UIBattleController::ladderEnvelopeSink()) sink(envelope);
      },
      uiC, true);
}

void UIBNetHandler::sendBattleDataMsg(int msgId, MsgData body) {
  if (!BattleM || !NetworkM) return;
  if (BattleM->playLogFlag != PlayLogFlag::Live) return;
  if (BattleM->wholePvpType()) {
    // The relay request wraps the battle message: its id and its body travel as two fields under
    // one outer id.
    NetworkM->sendMsg(msgid_P_PVPB_DATA_REQ, MsgData{{"MsgID", msgId}, {"Msg", std::move(body)}}, false);
    return;
  }
  NetworkM->sendBattleMsg(msgId, body, false);
}

void UIBNetHandler::onNotification(int msgId, const MsgData& body) {
  std::string fault;
  std::optional<BNotice> n = readBNotice(msgId, body, fault);
  if (!n) {
    ++droppedBodies_;
    logError("UIBNetHandler: notification %d dropped: %s", msgId, fault.c_str());
    return;
  }
  // Only a body that read gets this far, and the screen receives it raw before a view acts on it.
  if (auto s = screen_.lock()) s->keepSeen(msgId, body);
  deal(*n);
}

// ---- lookups ----

UIBSideView* UIBNetHandler::getPlayer(int64_t pid) const {
  // The map keeps ownership. The returned pointer holds only as long as the side stays filed, so
  // use it at once and do not store it.
  auto it = playerLst_.find(pid);
  return it == playerLst_.end() ? nullptr : it->second.get();
}

UIBUnitView* UIBNetHandler::getUIBHero(int64_t pid, int id) const {
  UIBSideView* side = getPlayer(pid);
  return side ? side->getHero(id) : nullptr;
}

// The global is a weak pointer and the lock lasts only for this expression, so the result does not
// keep the side alive.
UIBSideView* UIBNetHandler::mySide() const { return uibGlobals().MyBPlayer.lock().get(); }

int64_t UIBNetHandler::myPlayerId() const {
  // The own side answers first. Until it is set, the screen's own record does, then side 1, and 0
  // stands for no id at all.
  if (UIBSideView* s = mySide()) return s->playerId();
  if (auto screen = screen_.lock()) return screen->myData().PlayerID;
  return side1_ ? side1_->playerId() : 0;
}

bool UIBNetHandler::isMine(int64_t pid) const { return pid == myPlayerId(); }

namespace {

UIBField* fieldView() { return uibGlobals().UIBFIELD.lock().get(); }

// Takes null as not living, so the handlers can pass a failed lookup straight in.
bool living(const UIBUnitView* u) { return u && !u->isDead(); }

}  // namespace

// ---- the handlers, one per record ----

template <>
void UIBNetHandler::on(const NChangeState& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) {
    // The target may be null when the notice names none that the view holds; the state change is
    // passed on all the same.
    u->changeState(n, getUIBHero(n.PTID, n.TID));
  } else if (n.State == STATE_die && n.PID == FK_PID) {
    if (UIBField* f = fieldView()) f->onDead(n.ID);
  }
}
template <>
void UIBNetHandler::on(const NChangePos& n) {
  UIBUnitView* u = getUIBHero(n.PID, n.ID);
  if (!u) return;
  u->changePos(n);
  // Position notices of both sides carry a battle time, but only those of the own side set the
  // clock.
  if (isMine(n.PID))
    if (UIBSideView* side = getPlayer(n.PID)) side->changBTime(n.BTime);
}
template <>
void UIBNetHandler::on(const NMoveAck& n) {
  // A refused move carries no position to follow, so the unit view is left as it stands.
  if (n.ErrCode != 0) {
    logInfo("UIBNetHandler: the move of unit %d was refused with %d", n.ID, n.ErrCode);
    return;
  }
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->moveNtf(n.Pos);
}
template <>
void UIBNetHandler::on(const NMoveNtf& n) {
  if (n.ErrCode != 0) {
    logInfo("UIBNetHandler: the move of unit %d was refused with %d", n.ID, n.ErrCode);
    return;
  }
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->moveNtf(n.Pos);
}
template <>
void UIBNetHandler::on(const NForceaAck& n) {
  if (n.ErrCode != 0) logInfo("UIBNetHandler: a forced attack was refused with %d", n.ErrCode);
}
template <>
void UIBNetHandler::on(const NAttackBarAck& n) {
  if (n.ErrCode != 0) logInfo("UIBNetHandler: an attack on a field object was refused with %d", n.ErrCode);
}
// An attack phase of a field object (PID FK_PID) goes to the field view with
// its object and skill; any other unit's to its own view with the notice.
template <class Notice>
void UIBNetHandler::forwardAttackPhase(const Notice& n, void (UIBField::*field)(int, int),
                                      void (UIBUnitView::*unit)(const Notice&)) {
  if (n.PID == FK_PID) {
    if (UIBField* f = fieldView()) (f->*field)(n.ID, n.SID);
  } else if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) {
    (u->*unit)(n);
  }
}
template <>
void UIBNetHandler::on(const NPreAttack& n) {
  forwardAttackPhase(n, &UIBField::preAttack, &UIBUnitView::preAttack);
}
template <>
void UIBNetHandler::on(const NMidAttack& n) {
  forwardAttackPhase(n, &UIBField::midAttack, &UIBUnitView::midAttack);
}
template <>
void UIBNetHandler::on(const NMidAttackDelay& n) {
  forwardAttackPhase(n, &UIBField::midAttackDelay, &UIBUnitView::midAttackDelay);
}
template <>
void UIBNetHandler::on(const NLastAttack& n) {
  forwardAttackPhase(n, &UIBField::lastAttack, &UIBUnitView::lastAttack);
}
template <>
void UIBNetHandler::on(const NBeHurt& n) {
  UIBUnitView* u = getUIBHero(n.PID, n.ID);
  if (!u) {
    logInfo("UIBNetHandler: a hit on unit %lld/%d that the view does not hold", static_cast<long long>(n.PID), n.ID);
    return;
  }
  // The attacker is looked up separately and may be null; the hit still lands on its target.
  u->beHurt(n, getUIBHero(n.APID, n.AID));
}
template <>
void UIBNetHandler::on(const NHurtBar& n) {
  if (UIBField* f = fieldView()) f->beHurt(n, getUIBHero(n.APID, n.AID));
}
template <>
void UIBNetHandler::on(const NFieldRemove& n) {
  if (UIBField* f = fieldView()) f->onDead(n.FID);
}
template <>
void UIBNetHandler::on(const NAddFlyItem& n) {
  auto layer = moveLayer_.lock();
  auto item = std::make_unique<UIBattleFlyItem>();
  // The clamp comes before the cast, because a double beyond the range of int cannot be converted
  // to it. A count of -3 becomes 0.
  const double frames = std::clamp(n.RNCN, 0.0, static_cast<double>(UIBattleFlyItem::kMaxReachFrames));
  // A failed init returns before the map is touched, so an older projectile under the same id
  // stays.
  if (!item->init(armM_, layer, n.ID, n.FlyType, n.SPos, n.EPos, n.NPos, static_cast<int>(frames))) return;
  // A reused id replaces the projectile still filed under it.
  if (auto it = flyItemLst_.find(n.ID); it != flyItemLst_.end()) it->second->clr();
  flyItemLst_[n.ID] = std::move(item);
}
template <>
void UIBNetHandler::on(const NDelFlyItem& n) {
  auto it = flyItemLst_.find(n.ID);
  if (it == flyItemLst_.end()) return;
  // clr must run before the erase, which destroys the item.
  it->second->clr();
  flyItemLst_.erase(it);
}
template <>
void UIBNetHandler::on(const NChangePosFlyItem& n) {
  if (auto it = flyItemLst_.find(n.ID); it != flyItemLst_.end()) it->second->changePos(n.SPos, n.EPos, n.NPos, n.Time, n.Dir);
}
template <>
void UIBNetHandler::on(const NChangeMP& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->changeMP(n);
}
template <>
void UIBNetHandler::on(const NChangeHP& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->changeHP(n);
}
template <>
void UIBNetHandler::on(const NChangeHPLimit& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->changeHPLimit(n);
}
template <>
void UIBNetHandler::on(const NHpMpRef& n) {
  UIBUnitView* u = getUIBHero(n.PID, n.ID);
  // A dead unit skips this refresh, while changeHP and changeMP above go through to a dead one
  // too.
  if (living(u)) u->hpmpRef(n);
}
template <>
void UIBNetHandler::on(const NChangeStatus& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->changeStatus(n, getUIBHero(n.DPID, n.DID));
}
template <>
void UIBNetHandler::on(const NChangeStatusParam& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->changeStatusParam(n);
}
template <>
void UIBNetHandler::on(const NAttrBuffEffect& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->attrBuffEffect(n);
}
template <>
void UIBNetHandler::on(const NBuffHPEffect& n) {
  UIBUnitView* u = getUIBHero(n.PID, n.ID);
  if (living(u)) u->buffHPEffect(n, getUIBHero(n.DPID, n.DID));
}
template <>
void UIBNetHandler::on(const NSkillOnceEffect& n) {
  UIBUnitView* u = getUIBHero(n.PID, n.ID);
  if (living(u)) u->skillOnceEffect(n, getUIBHero(n.DPID, n.DID));
}
template <>
void UIBNetHandler::on(const NChangeSceneStatus& n) {
  if (n.OpType == OPType_Add) {
    // The new effect is set up before the old one under the same index is cleared, so a failed
    // init leaves the old one in place. The key is the index, not the status id, so two effects of
    // one status can stand side by side.
    auto buff = std::make_unique<UIBSceneBuff>();
    if (!buff->init(armM_, moveLayer_.lock(), n.Status, n.Idx, n.Pos)) return;
    if (auto it = sceneBuffLst_.find(n.Idx); it != sceneBuffLst_.end()) it->second->clr();
    sceneBuffLst_[n.Idx] = std::move(buff);
    return;
  }
  // An operation other than OPType_Add is taken as a removal. Removing an index that is not filed
  // does nothing.
  auto it = sceneBuffLst_.find(n.Idx);
  if (it == sceneBuffLst_.end()) return;
  it->second->clr();
  sceneBuffLst_.erase(it);
}
template <>
void UIBNetHandler::on(const NUseSkillAck& n) {
  UIBUnitView* u = getUIBHero(n.PID, n.ID);
  if (n.ErrCode == 0) {
    if (u) u->useSkillOK();
    return;
  }
  logInfo("UIBNetHandler: the skill of unit %d was refused with %d", n.ID, n.ErrCode);
  // A refused skill does not go on to useSkillOK, so the spotlight is let go here. The unit may be
  // missing; the refusal is logged and prompted anyway.
  if (u) u->releaseSkillSpotlight();
  const std::optional<std::string_view> text = bdef::useSkillRefusalText(n.ErrCode, n.ID);
  // Some refusals have no text, and then the player sees no prompt.
  if (auto screen = screen_.lock(); screen && text) screen->errPrompt(*text);
}
template <>
void UIBNetHandler::on(const NStopRunAck& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->stopRunACK();
}
template <>
void UIBNetHandler::on(const NTransb& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->transb(n);
}
template <>
void UIBNetHandler::on(const NTransbRestore& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->transbRestore(n);
}
template <>
void UIBNetHandler::on(const NTransbReset& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->transbReset(n);
}
template <>
void UIBNetHandler::on(const NMiss& n) {
  // The two lookups are independent: each unit gets its call even when the other is not in the
  // view.
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->miss();
  if (UIBUnitView* a = getUIBHero(n.APID, n.AID)) a->bemiss();
}
template <>
void UIBNetHandler::on(const NChangeSpeedRate& n) {
  if (UIBUnitView* u = getUIBHero(n.PID, n.ID)) u->changeSpeedRate(n);
}
template <>
void UIBNetHandler::on(const NMonsterBirth& n) {
  if (UIBSideView* side = getPlayer(n.PID)) side->monsterBirth(n);
}
template <>
void UIBNetHandler::on(const NPauseAck& n) {
  if (!isMine(n.PID)) return;
  if (UIBSideView* side = getPlayer(n.PID)) side->pauseAck(n);
}
template <>
void UIBNetHandler::on(const NSpeedUpAck& n) {
  if (!isMine(n.PID)) return;
  if (UIBSideView* side = getPlayer(n.PID)) side->speedUpAck(n.SpeedRate);
}
// The answer to a rally request changes nothing here, but deal still needs a handler to call for
// it.
template <>
void UIBNetHandler::on(const NJihuoAck&) {}
template <>
void UIBNetHandler::on(const NBattleExit& n) {
  onExitNotice(n);
}

// After every handler above, so that each is known where it is used.
void UIBNetHandler::deal(const BNotice& n) {
  // The general template has no body, so a record type added to the variant without its own
  // handler above fails when the program is linked.
  std::visit([this](const auto& v) { on(v); }, n);
}

// The player's own exit ends the battle on the view side; in a replay or a
// watched battle the first exit does, whichever side it names.
void UIBNetHandler::onExitNotice(const NBattleExit& n) {
  auto screen = screen_.lock();
  const bool playback = BattleM && BattleM->playLogFlag != PlayLogFlag::Live;
  // The own exit ends the battle whatever the flag says. In playback the other side's exit counts
  // only while the flag is unset. If the own exit then follows, it reaches onBattleOver again,
  // where overTime_ stops a second close.
  const bool ends = isMine(n.PID) || (playback && screen && !screen->haveOnOverFlag);
  if (!ends) return;
  if (screen) {
    screen->haveOnOverFlag = true;
    screen->noteResult(n.Ret, n.Star);
  }
  onBattleOver(n.Ret, n.Star);
}

// ---- the end ----

void UIBNetHandler::clrAllFlyItem() {
  for (auto& [id, item] : flyItemLst_) item->clr();
  flyItemLst_.clear();
}

HpMpInfo UIBNetHandler::getHpMpInfo() const {
  if (!BattleM) return {};
  return collectHpMpInfo(BattleM->session());
}

// Fills only what the battle mode reports; a mode without a branch gets a default block. The
// second argument holds boxes, or extra coins when onBattleOver ran an unlimited-monster battle.
HalfPvpResultBlock UIBNetHandler::getHalfPvpRetP(int64_t kills, int64_t coinsOrBoxes, const HpMpInfo& info) const {
  HalfPvpResultBlock p;
  const int mode = BattleM ? BattleM->pvpType : 0;
  if (mode == EPVP_DevilInvade) {
    p.P1 = kills;
    p.P2 = coinsOrBoxes;
  } else if (mode == EPVP_UnionIns) {
    const UIBSideView* side = mySide();
    const double hurt = side ? side->hurtValue() : 0;
    // The cap of 9.0e15 lies below 2^53, so the double still holds whole numbers exactly and the
    // cast fits. 1234.9 gives 1234; a negative, infinite or NaN value gives 0.
    p.P1 = std::isfinite(hurt) && hurt > 0 ? static_cast<int64_t>(std::floor(std::min(hurt, 9.0e15))) : 0;
    p.P2 = uibGlobals().SpeBossDead;
    p.P4 = toJson(info);
    // Although the method is const, calling it in this mode has an effect outside: the manager's
    // callback, if set, gets the filled block before the caller does.
    if (BattleM && BattleM->endbcbf) BattleM->endbcbf(p);
  } else if (mode == EPVP_MineRob) {
    // A stock note of the robbery record; the client's own sequence, never
    // the battle's, which would change the battle's later draws.
    const int64_t rows = static_cast<int64_t>(props::sysnotemsg().rowCount());
    // The guard keeps the generator from being asked for a range of 0. Adding 1 leaves 0 to mean
    // an empty table.
    p.P1 = rows > 0 ? 1 + orv::rng().below(rows) : 0;
    p.P4 = toJson(info);
  }
  return p;
}

void UIBNetHandler::onBattleOver(int ret, int star, bool endedFromOutside) {
  UIBGlobals& g = uibGlobals();
  // Set before the early returns, since the touch handlers of the side view read it to stop taking
  // orders.
  g.BATTLEOVERFLAG = true;
  if (BattleM && BattleM->playLogFlag != PlayLogFlag::Live) {
    // The switch to the replay twin must come before overTime_ is set. The twin checks the same
    // member and would return at once.
    onBattleOver4Replay(ret, star);
    return;
  }
  purgeUnusedTextures();
  if (overTime_) return;
  overTime_ = orv::clock().deviceSeconds();
  clrAllFlyItem();
  // The records and the router get at least one star: 0 becomes 1 and 3 stays 3. The exit notice
  // has already given the screen the unchanged number.
  if (star <= 0) star = 1;
  if (!BattleM) return;
  BattleManager& bm = *BattleM;

  int64_t boxes = 0, kills = 0;
  if (auto burst = g.UIBBURSTB.lock()) boxes = burst->getHaveBurstNum();
  if (bm.unlimitMonster()) {
    // Kills are the units the second side has fielded less those still alive: 12 fielded with 4
    // alive gives 8.
    if (const BPlayer* side2 = bm.session().player2()) kills = std::max(0, side2->heroNum() - side2->getAliveNum());
    // In this mode the coin count takes the place of the burst count read above.
    boxes = g.EncExtCoinNum;
  }
  const HpMpInfo info = getHpMpInfo();
  if (auto dps = g.UIBDPS.lock()) uiBattleSettlement_->setDpsData(dps->getDpsData(bm.session().getBTime()));

  const int mode = bm.pvpType;
  // An end from outside goes to the router alone; the result request below is not sent.
  if (endedFromOutside) {
    uiBattleSettlement_->onBattleTerminalExtern(bm.BattleInsID, mode);
  } else if (bm.halfPvpType() && mode != EPVP_Study) {
    // The block goes in as a JSON object, while the battle evidence is dumped to text first.
    MsgData req{{"PvpType", mode},
                {"BRet", ret},
                {"Star", star},
                {"P", toJson(getHalfPvpRetP(kills, boxes, info))},
                {"BMData", toJson(bm.session().evidence()).dump()}};
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_PVPB_RET_REQ, req, false);
    uiBattleSettlement_->onHalfPvpReported(ret, star);
  } else if (mode <= 0 || mode == EPVP_Study) {
    if (auto* s = engine::Scheduler::current()) {
      // These are copied now because the callback runs later, when the manager and the globals may
      // already hold other values.
      const InsKey ins = bm.BattleInsID;
      const int bossDead = g.SpeBossDead;
      // The callback captures a bare this, so it is tied to token_ through guarded.
      s->scheduleOnce(guarded(token_,
                              [this, ins, ret, star, info, boxes, bossDead](float) {
                                uiBattleSettlement_->onPveBattleOver(ins, ret, star, info, static_cast<int>(boxes),
                                                                     bossDead);
                              }),
                      kHandOverDelay);
    }
  }
  // The ladder sends nothing: the duel server decides and notifies.
  afterOver();
}

void UIBNetHandler::onBattleOver4Replay(int ret, int star) {
  UIBGlobals& g = uibGlobals();
  // Repeated from onBattleOver because this method is public and can be called directly.
  g.BATTLEOVERFLAG = true;
  purgeUnusedTextures();
  if (overTime_) return;
  overTime_ = orv::clock().deviceSeconds();
  clrAllFlyItem();
  if (star <= 0) star = 1;
  if (!BattleM) return;
  if (auto dps = g.UIBDPS.lock()) uiBattleSettlement_->setDpsData(dps->getDpsData(BattleM->session().getBTime()));
  if (auto* s = engine::Scheduler::current()) {
    s->scheduleOnce(guarded(token_,
                            [this, ret, star](float) {
                              // The manager is checked again: time has passed since the check
                              // above. The names and the live record are read at this later
                              // moment, not captured.
                              if (!BattleM) return;
                              const BattleManager& bm = *BattleM;
                              if (bm.watchingLive()) {
                                uiBattleSettlement_->onPveBattleOver4BLogView(
                                    bm.live.BSID, bm.live.PvpType, bm.live.BattleIdx, ret, star, bm.nickname1,
                                    bm.nickname2, bm.live.MaxBattleNum);
                              } else {
                                uiBattleSettlement_->onPveBattleOver4Replay(ret, star, bm.nickname1, bm.nickname2);
                              }
                            }),
                    kHandOverDelay);
  }
  afterOver();
}

// The field takes no more touches and the controls go; the mask lifts
// after a while if the screen is still open.
void UIBNetHandler::afterOver() {
  UIBSideView* side = mySide();
  if (side) side->battleOverNoTouch();
  if (auto* s = engine::Scheduler::current()) {
    // Drops a mask timer still pending, so that one release at most is waiting.
    unInit();
    performHandle_ = s->scheduleOnce(guarded(token_,
                                             [this](float) {
                                               // The timer has fired and its id is spent; clearing
                                               // it keeps unInit from cancelling that id.
                                               performHandle_ = 0;
                                               if (!Player || !Player->inBattle) return;
                                               // The side is looked up again instead of captured,
                                               // since it may have been replaced or destroyed
                                               // during the wait.
                                               if (UIBSideView* my = mySide()) my->battleOverNoTouch(true);
                                             }),
                                     kNoTouchRelease);
  }
  if (side) side->hideButtons();
}

}  // namespace orv::app
