// The editing model's save: the hire confirmation, the request, its reply
// and the continuations (the hired heroes' records, the local store, the
// mine message, the mystery-shop challenge, the fight start).
#include <cmath>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/BattleFiles.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/props/heroprop.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/privateShop/bottom/fightNumDBox.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

namespace {

// A hero without a table row gives an empty name; the dialog still opens.
std::string hiredHeroName(int heroId) {
  const props::HeroRow* row = props::heroprop().getProp(heroId);
  return row ? row->Name.pick() : std::string();
}

}  // namespace

// Turns a screen mode into the type sent as FmtType and kept in pendingSave_. Modes that already
// are formation types pass through: LINEUP_TYPE_WAR becomes FMT_ARENA_DES_INS, while
// FMT_ROB_MINE_INS stays as it is.
int inSideLineup::savedFormationType(int mode) {
  switch (mode) {
    case LINEUP_TYPE_INS: return FMT_NORMAL_INS;
    case LINEUP_TYPE_WAR: return FMT_ARENA_DES_INS;
    case LINEUP_TYPE_WALF: return FMT_LADDER_INS;
    case LINEUP_TYPE_SHOPA: return FMT_MSHOP_INS;
    case LINEUP_TYPE_SHOPD: return FMT_MSHOP_GD_INS;
    case LINEUP_TYPE_CLIMBTOWER: return FMT_CLIMB_INS;
    case LINEUP_TYPE_ESCORT: return FMT_ESCORT_INS;
    case LINEUP_TYPE_FRIENDPK: return luaDefine::FMT_FRIEND_CHLG_INS;
    default: return mode;
  }
}

bool inSideLineup::changed() const {
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& a = m_fmt.slot(k);
    const FmtSlot& b = orign_fmt.slot(k);
    // Emptiness is compared first, so only filled slots are turned into records. Those are
    // compared by hero and owner, so a bare id equals a record with the player's own id. Position
    // counts: a hero moved from slot 1 to slot 2 makes slot 1 differ.
    if (a.empty() != b.empty()) return true;
    if (!a.empty() && !(slotRecordOf(a) == slotRecordOf(b))) return true;
  }
  return false;
}

// Entry of every save. It makes sure the reply handler is there, then closes, asks about the hire
// or goes straight to saveStep.
void inSideLineup::sendSaveFmtMsg_() {
  auto owner = screen();
  // Registered once per model, and only with both a session and a screen. saveStep refuses to send
  // while the flag is unset, because the reply would reach nobody.
  if (!isListenNet_ && NetworkM && owner) {
    // Errors take the common prompt and skip the handler; the reply dies
    // with the screen.
    NetworkM->registerMsg(
        MsgID::msgid_P_FMT_ACK,
        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& ack) { onSaveReply(ack); }), owner.get());
    isListenNet_ = true;
  }
  if (m_fmtType == LINEUP_TYPE_CLIMBTOWER && (ClimbTowerM ? ClimbTowerM->getLiveHeroNum() : 0) == 0) {
    closeScreen();
    return;
  }
  // Back skips the hire question, as the hired hero does not stay in a line-up left that way. An
  // unset button counts as OK.
  if (btnTyp != BTN_TYP_BACK && okFights()) confirmHire();
  else saveStep();
}

void inSideLineup::confirmHire() {
  const std::vector<SlotRecord> hired = hiredHeroes();
  if (hired.empty()) {
    saveStep();
    return;
  }
  // The dialog names and prices the first hired hero in slot order; the whole list is what is
  // stored as the current hire on confirmation.
  const SlotRecord& first = hired.front();
  McryRecord rec;
  rec.fmtType = m_fmtType;
  rec.heroName = hiredHeroName(first.HeroID);
  if (const nlohmann::json* info = UnionM ? UnionM->getAllMcryIfByPHID(first.PlayerID, first.HeroID) : nullptr) {
    if (auto it = info->find("Nickname"); it != info->end() && it->is_string()) rec.nickName = it->get<std::string>();
    ServerFieldReader read("hired hero");
    // The price follows from the power in the union's record. If that gives no usable power, the
    // record keeps the cost it was created with.
    const auto power = read.number(*info, "Power", 0, 1e15);
    read.logFaults();
    if (power.present()) rec.cost = UnionM->getMcryHirePrice(*power.value);
  }
  auto owner = screen();
  auto layer = owner ? owner->getLayer() : nullptr;
  if (!layer) {
    logError("inSideLineup: no screen for the hire confirmation; nothing is saved");
    return;
  }
  auto self = std::static_pointer_cast<inSideLineup>(shared_from_this());
  auto dialog = LineupUseMcryDB::create(nullptr, nullptr, m_uiC, rec);
  const int64_t cost = rec.cost;
  // The list and the price are captured by value, so the player pays for what the dialog showed.
  // The callback holds the model until the dialog is gone.
  dialog->setEvent([self, hired, cost] {
    auto screen = self->screen();
    // Coins are compared when the player confirms, not when the dialog opens; having exactly the
    // price is enough. With too few, the offer to get coins appears and nothing is saved.
    if (Player && Player->getCoin() < cost) {
      auto to = screen ? screen->getLayer() : nullptr;
      if (auto poor = costNotEnough::create(costNotEnough::kCoins, self->m_uiC); poor && to)
        to->addChild(poor, costNotEnough::kZ);
      return;
    }
    // Must come before the save goes on: a stage launch reads this list to name the hired hero in
    // its request and then clears it.
    if (FmtM) FmtM->setCurFmtMcry(hired);
    self->saveStep();
  });
  layer->addChild(dialog, kHireDialogZ);
}

void inSideLineup::saveStep() {
  if (changed()) {
    // The mine line-up has no save request here. It goes straight on, and finishSave sends the
    // mine message where one is due.
    if (m_fmtType == LINEUP_TYPE_MINE) {
      continueAfterSave(LINEUP_TYPE_MINE);
      return;
    }
    if (!NetworkM || !FmtM || !isListenNet_) {
      logError("inSideLineup: no session or screen for the save of mode %d; nothing is sent", m_fmtType);
      return;
    }
    const int type = savedFormationType(m_fmtType);
    // The power is counted for the same mode and button as the line-up in the request, so both
    // leave out a hired hero in the same cases. It is rounded up: 1234.2 is sent as 1235.
    const double power = getPower(m_fmtType, btnTyp);
    MsgData req{{"FmtType", type},
                {"HeroIf", Formations::toJson(FmtM->changeFmtForSaveReq(m_fmt, m_fmtType, btnTyp))},
                {"Power", static_cast<int64_t>(std::ceil(power))}};
    // Set before sending, since onSaveReply drops a reply that finds no pending type.
    pendingSave_ = type;
    NetworkM->sendMsg(MsgID::msgid_P_FMT_REQ, req, true);
    return;
  }
  // The same three ways as in onSaveReply, for a line-up that needs no request. The shop guard's
  // mode is translated here because finishSave recognises it by FMT_MSHOP_GD_INS; on the sent path
  // savedFormationType has done that already.
  if (m_fmtType == LINEUP_TYPE_FRIENDPK) friendContinuation();
  else if (m_fmtType == luaDefine::FMT_ESCORT_CHLG_INS) escortContinuation();
  else continueAfterSave(m_fmtType == LINEUP_TYPE_SHOPD ? FMT_MSHOP_GD_INS : m_fmtType);
}

void inSideLineup::onSaveReply(const nlohmann::json& ack) {
  if (!pendingSave_) {
    logError("inSideLineup: a line-up save reply without a save out is dropped");
    return;
  }
  const int sent = *pendingSave_;
  // Cleared before going on, so a second reply to the same request is dropped and cannot start a
  // second fight.
  pendingSave_.reset();
  ServerFieldReader read("line-up save reply");
  const auto coin = read.whole(ack, "CurCoin", 0, int64_t{1} << 53);
  const auto type = read.whole(ack, "FmtType", 0, 1 << 20);
  read.logFaults();
  // The reply carries the new balance as a total, so it is set and not added.
  if (coin.present() && Player) Player->setCoin(*coin.value);
  // The line-up is the one sent, whatever type the reply names.
  if (type.present() && *type.value != sent)
    logError("inSideLineup: the save reply names type %lld, the line-up is stored as type %d sent",
             static_cast<long long>(*type.value), sent);
  if (m_fmtType == LINEUP_TYPE_FRIENDPK) friendContinuation();
  else if (m_fmtType == luaDefine::FMT_ESCORT_CHLG_INS) escortContinuation();
  else continueAfterSave(sent);
}

void inSideLineup::friendContinuation() {
  // Stored first, because friendFight asks FmtM for this mode's side. On back the fight returns at
  // once and only the store and the close take effect.
  if (FmtM) FmtM->setFriendPK(m_fmt);
  fightAfterSave();
  closeScreen();
}

void inSideLineup::escortContinuation() {
  if (FmtM) FmtM->setEscortAttack(m_fmt);
  // The screen closes before the fight here, the other way round from the friend fight, since the
  // robbery's loading goes on limitData's control. Neither of these two ways fetches the hired
  // heroes' records.
  closeScreen();
  if (btnTyp != BTN_TYP_BACK) fightAfterSave();
}

void inSideLineup::continueAfterSave(int fmtType) {
  // On back no fight follows, so no hired hero's record is needed.
  if (btnTyp == BTN_TYP_BACK) {
    finishSave(fmtType);
    return;
  }
  fetchHired(hiredHeroes(), 0, fmtType);
}

// Walks the list by calling itself from each reply. With two hired heroes it runs with next 0, 1
// and then 2, where the save is finished. The list is a copy, so it keeps its contents between
// replies.
void inSideLineup::fetchHired(std::vector<SlotRecord> hired, size_t next, int fmtType) {
  if (next >= hired.size() || !UnionM) {
    finishSave(fmtType);
    return;
  }
  const SlotRecord r = hired[next];
  // One after another: the next request goes when this one answered.
  UnionM->network().onGetMercenaryInfoReq(
      r.PlayerID, r.HeroID, guarded(alive_, [this, hired, next, fmtType, r](const nlohmann::json& reply) {
        ServerFieldReader read("hired hero's record");
        const auto err = read.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
        const nlohmann::json* hero = read.object(reply, "HeroIf");
        read.logFaults();
        // Only a reply with code 0 and a hero block is cached for the union model.
        if (err.present() && *err.value == 0 && hero) UnionM->setOneMcryMoreInfo(r.PlayerID, r.HeroID, *hero);
        else logInfo("inSideLineup: the record of hired hero %d is not cached", r.HeroID);
        // Goes on after a refused record too, so one failed hero does not hold up the save or the
        // fight.
        fetchHired(hired, next + 1, fmtType);
      }));
}

// The last step of a save. The order is store, then close or fight, since the fight builds the
// player's side from what FmtM holds.
void inSideLineup::finishSave(int fmtType) {
  // The guard has its own store and ends here; storeLocally has no case for its mode.
  if (fmtType == FMT_MSHOP_GD_INS) {
    storeGuard();
    return;
  }
  storeLocally();
  if (btnTyp == BTN_TYP_BACK) {
    // Leaving the mine defence by back also drops the assist information, so it does not linger
    // for the next opening.
    if (m_fmtType == LINEUP_TYPE_MINE && mineM) mineM->setAssistInfo(std::nullopt);
    closeScreen();
    return;
  }
  // A saving mode ends with the close; of these only the mine defence still has a message to send.
  if (!okFights()) {
    if (m_fmtType == LINEUP_TYPE_MINE) sendMineMessage();
    closeScreen();
    return;
  }
  // The shop attack first waits for the challenger count; the other fighting modes start at once.
  if (m_fmtType == LINEUP_TYPE_SHOPA) challengeGuard();
  else fightAfterSave();
}

void inSideLineup::storeGuard() {
  std::vector<GuardHero> guard;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = m_fmt.slot(k);
    if (s.empty()) continue;
    const SlotRecord r = slotRecordOf(s);
    const Hero* hero = HeroM ? HeroM->getHeroById(r.HeroID) : nullptr;
    if (!hero) {
      logError("inSideLineup: guard hero %d is not the player's; it is left out of the guard", r.HeroID);
      continue;
    }
    GuardHero g;
    // The slot number is kept, not the position in the list: heroes in slots 2 and 6 get FmtIdx 2
    // and 6, so gaps in the line-up survive.
    g.FmtIdx = k;
    g.HeroID = r.HeroID;
    g.Lvl = hero->getData().lvl;
    g.Color = hero->getData().color;
    g.Star = hero->getData().star;
    guard.push_back(g);
  }
  if (priShopM) priShopM->setPlayerFmt(std::move(guard));
  if (ObjNotificationM) ObjNotificationM->postEvent(PRIVATE_SHOP_SET_FMT);
  closeScreen();
}

void inSideLineup::storeLocally() {
  if (m_fmtType == LINEUP_TYPE_MINE) {
    // The mine model keeps its own line-up, so this mode returns before the FmtM setters.
    if (mineM && FmtM) mineM->setFmt(FmtM->changeFmtForSaveReqByClient(m_fmt, m_fmtType, btnTyp));
    return;
  }
  if (!FmtM) return;
  // The converted copy is stored, not the working line-up. It gets the same mode and button as the
  // request, so the local store and the saved line-up treat hired heroes alike.
  LineUp l = FmtM->changeFmtForSaveReqByClient(m_fmt, m_fmtType, btnTyp);
  Formations& f = *FmtM;
  switch (m_fmtType) {
    case LINEUP_TYPE_INS: f.setNormal(std::move(l)); break;
    case LINEUP_TYPE_WAR: f.setArenaDes(std::move(l)); break;
    case FMT_ARENA_CHLG_INS: f.setArenaAttack(std::move(l)); break;
    case LINEUP_TYPE_WALF: f.setLadder(std::move(l)); break;
    case LINEUP_TYPE_SHOPA: f.setPriShop(std::move(l)); break;
    case LINEUP_TYPE_CLIMBTOWER: f.setClimb(std::move(l)); break;
    case LINEUP_TYPE_ESCORT: f.setEscort(std::move(l)); break;
    case luaDefine::FMT_ESCORT_CHLG_INS: f.setEscortAttack(std::move(l)); break;
    case FMT_MID_SPE_MAN_INS: f.setMidSpeMan(std::move(l)); break;
    case FMT_MID_SPE_KNIFE_INS: f.setMidSpeKnife(std::move(l)); break;
    case FMT_MID_SPE_WOMAN_INS: f.setMidSpeWoman(std::move(l)); break;
    case FMT_MID_SPE_MAGIC_INS: f.setMidSpeMagic(std::move(l)); break;
    case luaDefine::FMT_EVIL_WUGONG_INS: f.setEvilWugong(std::move(l)); break;
    case luaDefine::FMT_EVIL_WUFANG_INS: f.setEvilWuFang(std::move(l)); break;
    case luaDefine::FMT_EVIL_FAGONG_INS: f.setEvilFaGong(std::move(l)); break;
    case luaDefine::FMT_EVIL_FAFANG_INS: f.setEvilFaFang(std::move(l)); break;
    case luaDefine::FMT_UNION_INS: f.setUnionIns(std::move(l)); break;
    case FMT_ROB_MINE_INS: f.setRobMine(std::move(l)); break;
    case FMT_WORLDBOSS_CHLG_INS: f.setWorldBoss(std::move(l)); break;
    default: logError("inSideLineup: mode %d has no local line-up to store", m_fmtType); break;
  }
}

void inSideLineup::sendMineMessage() {
  if (!mineM) return;
  // The first that holds decides: changing an existing defence, then helping another's mine, and
  // only then an own mine request. One message goes out per save.
  if (mineM->getIsChangeFmt()) mineReq::sendChangeMineFmt();
  else if (mineM->getIsMineAssist()) mineReq::sendHelpMine();
  else mineM->sendReqMine();
}

void inSideLineup::challengeGuard() {
  auto owner = screen();
  if (!owner) {
    logError("inSideLineup: no screen for the guard challenge");
    return;
  }
  // A wait already running is kept; a second one would leave two timers for one challenge.
  if (challengeWait_) return;
  // Whichever comes first, the count or the second, ends the wait.
  challengeWait_ = owner->runAction(engine::Sequence::create(
      engine::DelayTime::create(kChallengerWaitSecs),
      engine::CallFunc::create(guarded(alive_, [this] { endChallengeWait(true); }))));
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        kShopChallengerCountEvent, guarded(alive_, [this](EventData*) { endChallengeWait(false); }),
        ListenerKey::object(this), owner.get());
}

void inSideLineup::endChallengeWait(bool byDelay) {
  // The delay and the event both end here. The first one clears the handle, so the other finds it
  // empty and returns, and the challenge goes out once.
  if (!challengeWait_) return;
  auto owner = screen();
  // Only the event has to stop the timer; when the delay itself called, the sequence is at its
  // last step.
  if (owner && !byDelay) owner->stopAction(*challengeWait_);
  challengeWait_.reset();
  if (ObjNotificationM)
    ObjNotificationM->removeEventListener(kShopChallengerCountEvent, ListenerKey::object(this));
  if (!owner) return;
  auto self = std::static_pointer_cast<inSideLineup>(shared_from_this());
  // Holds the model, as the dialog may run it long after this method has returned.
  auto challenge = [self] {
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_CHLGGUARDER_REQ, MsgData{{"Ext", 0}}, true);
    self->closeScreen();
  };
  // Whatever count is known by now is used, even if the second passed without an event. At 0, or
  // without a layer for the dialog, the challenge is sent unasked; from 1 up the player decides
  // first.
  const int64_t count = priShopM ? priShopM->getBtNum() : 0;
  auto layer = owner->getLayer();
  if (count <= 0 || !layer) {
    challenge();
    return;
  }
  layer->addChild(priShop::fightNumDBox::create(std::move(challenge), nullptr, nullptr, m_uiC), kChallengersDialogZ);
}

}  // namespace orv::app
