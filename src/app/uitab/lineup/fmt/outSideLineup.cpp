/*
 * Launches the fight of a saved line-up: the check's outcome runs an entry of the event map, and
 * fightStart picks the way for the mode. Some modes call back into their own screen, some put a
 * loading layer on the screen, and the stages and the tower ask the server first and build the
 * battle from the reply. Each way tests its conditions before it changes anything it would have to
 * undo, except the tower's hire, whose flag is raised early and taken back if the hire fails.
 * Screens are held weakly, so each step locks its screen anew. The editing model reuses fightStart
 * after a save.
 */
#include "app/uitab/lineup/fmt/outSideLineup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/models/EnemyM.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/evil/EvilM.h"
#include "app/models/instance/InsM.h"
#include "app/models/instance/InsObj.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/props/heroprop.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/battlePrepare/coopLoadingData.h"
#include "app/uitab/battlePrepare/modeLoadings.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/costDialongBox/insCostVit.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/escort/escortLoading.h"
#include "app/uitab/evil/EvilPvpLoading.h"
#include "app/uitab/mine/MineRobPvpLoading.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/privateShop/priShopLoading.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"

namespace orv::app {

std::shared_ptr<outSideLineup> outSideLineup::create(OutSideLineupParams params) {
  return std::make_shared<outSideLineup>(std::move(params));
}

// The base is initialised before p_, so it still reads params whole; after the move only p_ may be
// used, which is why the body does so.
outSideLineup::outSideLineup(OutSideLineupParams params)
    : heroFmt(params.fmtTyp, params.uiC, params.limitData), p_(std::move(params)) {
  // The table is the launcher's own and only the launcher runs it (a dialog
  // that runs it later holds the launcher), so its entries reach it directly.
  eventMap.next = [this] { fightStart(); };
  eventMap.notFull = [this] { launchNotFull(); };
  eventMap.zero = [this] { launchZero(); };
  // The tower's handler is registered up front, as towerRequest only sends.
  if (p_.fmtTyp == LINEUP_TYPE_CLIMBTOWER) registerTowerReply(p_.uiC);
}

std::vector<SlotRecord> outSideLineup::getLiniupMcryLst() const {
  const int64_t me = Player ? Player->getID() : 0;
  std::vector<SlotRecord> out;
  // A record with another owner is a hired hero. Slots holding a bare id have no record and do not
  // appear in heroesOf at all.
  for (const SlotRecord& r : heroesOf(m_fmt))
    if (r.PlayerID != me) out.push_back(r);
  return out;
}

// Price of a hire from the hero block's power; an unusable power is passed on as an empty value,
// and hirePrice decides what that costs.
int64_t outSideLineup::hireCost(const nlohmann::json& heroIf) {
  ServerFieldReader r("hired hero block");
  auto power = r.number(heroIf, "Power", 0, 1e15);
  r.logFaults();
  return sortHeroLst::hirePrice(power.value);
}

std::vector<SlotRecord> outSideLineup::heroesOf(const LineUp& lineUp) {
  std::vector<SlotRecord> out;
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (const SlotRecord* r = lineUp.slot(k).record()) out.push_back(*r);
  return out;
}

bool outSideLineup::isStageMode() const {
  // The stage modes share one launch, stageLaunch. The editing model asks this too, to choose its
  // steps after a save.
  switch (p_.fmtTyp) {
    case LINEUP_TYPE_INS:
    case FMT_MID_SPE_MAN_INS:
    case FMT_MID_SPE_KNIFE_INS:
    case FMT_MID_SPE_WOMAN_INS:
    case FMT_MID_SPE_MAGIC_INS: return true;
    default: return false;
  }
}

void outSideLineup::fightStart() {
  // Tested first, so the switch below deals only with the other modes.
  if (isStageMode()) {
    stageLaunch();
    return;
  }
  switch (p_.fmtTyp) {
    case LINEUP_TYPE_WAR:
      // The arena and the ladder only run the callback given at creation; without one nothing
      // happens.
      if (p_.runEvent) p_.runEvent();
      return;
    case LINEUP_TYPE_WALF:
      if (p_.sureEvent) p_.sureEvent();
      return;
    case LINEUP_TYPE_SHOPA: guardFight(); return;
    case LINEUP_TYPE_CLIMBTOWER: towerLaunch(); return;
    case LINEUP_TYPE_ESCORT:
      // The same mode serves two cases: the player's own escort runs the caller's callback,
      // another's escort starts the robbery.
      if (p_.escortTyp == ESCORT_TYP_MYSELF) {
        if (p_.escortEvent) p_.escortEvent();
      } else if (p_.escortTyp == ESCORT_TYP_OTHER) {
        escortRobLoading(p_.uiC);
      } else {
        logInfo("outSideLineup: the escort defence has no escort kind; nothing starts");
      }
      return;
    // Takes limitData's control and not p_'s, since the editing screen may be closed already when
    // this runs.
    case luaDefine::FMT_ESCORT_CHLG_INS: escortRobLoading(limitData.uiC); return;
    case luaDefine::FMT_EVIL_WUGONG_INS:
    case luaDefine::FMT_EVIL_WUFANG_INS:
    case luaDefine::FMT_EVIL_FAGONG_INS:
    case luaDefine::FMT_EVIL_FAFANG_INS: evilLaunch(); return;
    case luaDefine::FMT_UNION_INS: unionLaunch(); return;
    case FMT_ROB_MINE_INS: mineRobLaunch(); return;
    case FMT_WORLDBOSS_CHLG_INS:
      if (ObjNotificationM) ObjNotificationM->postEvent(WORLD_BOSS_BATTLE);
      return;
    default: break;
  }
  logInfo("outSideLineup: mode %d starts its fight from its own screen", p_.fmtTyp);
}

bool outSideLineup::addLoading(const std::shared_ptr<UIControl>& screen, std::shared_ptr<basePvpLoading> loading,
                               const char* what) {
  // A loading made for a screen without a layer would have no parent, so its own layer is removed
  // and the caller learns that nothing started.
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    if (loading) loading->removeLayer();
    logError("outSideLineup: no screen for the %s's loading; nothing is fought", what);
    return false;
  }
  layer->addChild(loading, kLoadingZ);
  // Kept after adding it, so the launcher can still reach the loading it started last.
  lastLoading_ = std::move(loading);
  return true;
}

// Fights the shop's guard: another player through a loading layer, or the shop's monsters
// directly. Which one it is comes from BtType in the challenge data.
void outSideLineup::guardFight() {
  auto screen = p_.uiC.lock();
  std::optional<int64_t> btType;
  if (priShopM && priShopM->getFigthData()) {
    ServerFieldReader r("shop challenge");
    btType = r.whole(*priShopM->getFigthData(), "BtType", 0, 99).value;
    r.logFaults();
  }
  const gdPlayer* guard = priShopM ? priShopM->getPlayer() : nullptr;
  // Both are needed, the type and the guard's data. Type 1 without a guard falls through to the
  // monsters, as does any other type or no challenge data.
  if (btType == 1 && guard) {
    PvpLoadingData d;
    d.tagerData = {guard->data().BaseIf.Nickname, guard->getPlayerID(), guard->data().BaseIf.MID, ""};
    for (const GuardHero& h : guard->getFmt()) d.tagerHeroLst.push_back({h.HeroID, h.Lvl, h.Color, h.Star});
    // The layer is tested before the loading is created, so none is built in vain.
    if (screen && screen->getLayer())
      addLoading(screen, priShop::priShopLoading::create(screen, std::move(d)), "shop guard");
    else logError("outSideLineup: no screen for the shop guard's loading; nothing is fought");
  } else {
    if (btType == 1) logError("outSideLineup: the shop names a guarding player but has none; its monsters are fought");
    std::optional<battle::SideBattleData> mine = FmtM ? FmtM->getBattleData(p_.fmtTyp) : std::nullopt;
    std::optional<battle::SideBattleData> theirs = battle::instance::getBattleData(MSHOP_MONSTER_ID, 0);
    // Both sides and the battle model must be there before anything is moved or started.
    if (!mine || !theirs || !BattleM) {
      logError("outSideLineup: the sides of the shop's monster fight cannot be built; nothing is fought");
    } else {
      // Collected before the battle call, because that moves the monsters' side away. ID is the
      // monster's own id and ModelID the unit's.
      nlohmann::json enemies = nlohmann::json::array();
      for (const battle::UnitBattleData& u : theirs->HeroIf)
        enemies.push_back(
            {{"ID", u.monsterID()}, {"ModelID", u.ID}, {"Lvl", u.Lvl}, {"Color", u.Color}, {"Star", u.Star}});
      battle::BattleParams params;
      params.PvpType = 0;
      params.encItemData = "";
      params.insID = {MSHOP_MONSTER_ID, 0};
      BattleM->battle(std::move(*mine), std::move(*theirs), std::move(params));
      if (EnemyM) EnemyM->setPveEnemyInfo(enemies);
    }
  }
  // Posted on every way through this method, also when no fight could be built, so the line-up
  // information closes in each case.
  if (ObjNotificationM) ObjNotificationM->postEvent(PRIVATE_CLOSE_FMT_INFO);
}

// Shared by the two robbery modes, which differ only in the control the loading goes on.
void outSideLineup::escortRobLoading(const std::weak_ptr<UIControl>& on) {
  auto screen = on.lock();
  if (!limitData.enemyData) {
    logError("outSideLineup: the escort robbery has no target; nothing is fought");
    return;
  }
  if (!screen || !screen->getLayer()) {
    logError("outSideLineup: no screen for the escort robbery's loading; nothing is fought");
    return;
  }
  const LineupTarget& t = *limitData.enemyData;
  PvpLoadingData d;
  d.tagerData = {t.nickname, t.id, t.mid, ""};
  // The target's heroes are copied in their listed order; the loading gets its own data and does
  // not refer to limitData.
  for (const LineupTarget::Hero& h : t.heroLst) d.tagerHeroLst.push_back({h.id, h.lvl, h.color, h.star});
  // The target's player id doubles as the id of this loading.
  d.loadingID = t.id;
  addLoading(screen, escortUi::escortLoading::create(screen, std::move(d)), "escort robbery");
}

// Robs a mine after three tests in order: enough energy, the robbery time still running, a target
// and a screen. The energy is taken off only when the loading is on the screen.
void outSideLineup::mineRobLaunch() {
  auto screen = p_.uiC.lock();
  if (!mineM) {
    logError("outSideLineup: no mine model; the robbery is not fought");
    return;
  }
  const props::MineBaseRow& prop = props::minebaseprop().getProp();
  // Having exactly the price is enough: with a price of 2, energy 2 goes on and energy 1 opens the
  // purchase offer and ends the launch.
  if (mineM->getEnergy() < prop.DecEnergyPerRob) {
    auto layer = screen ? screen->getLayer() : nullptr;
    if (!layer) {
      logError("outSideLineup: no screen for the mine's energy offer");
      return;
    }
    if (auto d = mineDialogBox::create(nullptr, nullptr, p_.uiC, mineDialogBox::kBuyEnergy))
      layer->addChild(d, kDialogZ);
    return;
  }
  const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
  // The sum saturates, so a huge start time from the server cannot overflow into the past.
  const int64_t end = satAdd(mineM->getStartBtT(), static_cast<int64_t>(prop.RobKeepTime));
  // The end is converted by the time model before the comparison, and an end equal to now already
  // counts as over.
  if ((TimeEventM ? TimeEventM->getServTZTimes(end) : end) <= now) {
    showToast(getLangTxt("掠夺时间已经结束") + "!", screen.get());
    return;
  }
  const nlohmann::json* target = mineM->getPlayerIf();
  // Not const on purpose: the defenders' list in the mine model is rewritten below.
  nlohmann::json* fmt = mineM->getPlayerFmt();
  if (!target || !screen || !screen->getLayer()) {
    logError("outSideLineup: no robbery target or no screen; nothing is fought");
    return;
  }
  ServerFieldReader r("robbery target");
  PvpLoadingData d;
  d.tagerData.id = r.whole(*target, "PlayerID", 0, int64_t{1} << 53).valueOr(0);
  d.tagerData.mid = r.whole(*target, "MID", 0, int64_t{1} << 53).valueOr(0);
  // A single space stands in for a name that is absent or not text.
  d.tagerData.nickname = target->contains("Nickname") && (*target)["Nickname"].is_string()
                             ? (*target)["Nickname"].get<std::string>()
                             : std::string(" ");
  // Defenders without health left stay out of the fight and of the record.
  if (fmt && fmt->contains("HeroLst") && (*fmt)["HeroLst"].is_array()) {
    nlohmann::json& heroes = (*fmt)["HeroLst"];
    // Survivors are gathered in a new array, since changing the list while walking it would
    // invalidate the loop.
    nlohmann::json alive = nlohmann::json::array();
    for (const nlohmann::json& h : heroes) {
      if (!h.is_object()) continue;
      // An entry without a readable CurHP counts as 0 and is left out like a fallen one.
      if (r.number(h, "CurHP", -1e18, 1e18).valueOr(0) <= 0) continue;
      d.tagerHeroLst.push_back({static_cast<int>(r.whole(h, "HeroID", 0, INT32_MAX).valueOr(0)),
                                static_cast<int>(r.whole(h, "Lvl", 0, INT32_MAX).valueOr(0)),
                                static_cast<int>(r.whole(h, "Color", 0, INT32_MAX).valueOr(0)),
                                static_cast<int>(r.whole(h, "Star", 0, INT32_MAX).valueOr(0))});
      alive.push_back(h);
    }
    // Written back into the mine model, so what reads its line-up later sees the same defenders as
    // the loading.
    heroes = std::move(alive);
  }
  r.logFaults();
  d.loadingID = d.tagerData.id;
  // A failed loading returns here, before any energy is taken or the plundering flag is set.
  if (!addLoading(screen, MineRobPvpLoading::create(screen, std::move(d)), "mine robbery")) return;
  // Lowers the local energy at once and then tells the screens; the test at the top ensures the
  // result is not below 0.
  mineM->setEnergyState(mineM->getEnergy() - prop.DecEnergyPerRob, std::nullopt, std::nullopt);
  if (ObjNotificationM) ObjNotificationM->postEvent(MINE_ENERGY_UPDATE);
  mineM->setIsPlundering(true);
}

void outSideLineup::evilLaunch() {
  auto screen = p_.uiC.lock();
  // Data given at creation goes before the invasion's shared data. Both may be empty, and then
  // there is no stage to fight.
  const std::optional<PvpLoadingData>& stored = p_.loadingData ? p_.loadingData : EvilPvpData();
  if (!stored) {
    logError("outSideLineup: the invasion's stage is not known; nothing is fought");
    return;
  }
  const PvpLoadingData& d = *stored;
  // Another player already fighting this stage ends the launch with a toast naming them, or a
  // space if the name is not known.
  if (auto taken = EvilM ? EvilM->getSelInsFightPlayInfo(d.PlayeID, d.ID, d.SID) : std::nullopt) {
    const std::string who = taken->PlayerIf && !taken->PlayerIf->Nickname.empty() ? taken->PlayerIf->Nickname : " ";
    showToast(getLangTxt("您出手慢了一步") + langMarks("，") + who + getLangTxt("已经抢先开始封印"), screen.get());
    return;
  }
  if (!screen || !screen->getLayer()) {
    logError("outSideLineup: no screen for the invasion's start; nothing is fought");
    return;
  }
  auto loading = evilUi::EvilPvpLoading::create(screen, d);
  // Hidden before it is added, so it is on the screen without being drawn.
  loading->setVisible(false);
  addLoading(screen, std::move(loading), "invasion");
}

void outSideLineup::unionLaunch() {
  auto screen = p_.uiC.lock();
  // The same choice as for the invasion: the creator's data first, then the shared data.
  const std::optional<PvpLoadingData>& stored = p_.loadingData ? p_.loadingData : UnionPvpData();
  if (!stored) {
    logError("outSideLineup: the union instance's stage is not known; nothing is fought");
    return;
  }
  const PvpLoadingData& d = *stored;
  const UnionModel* chapters = UnionM ? &UnionM.get() : nullptr;
  // Without a union model there is nothing to count attempts with, so it is treated like having
  // none left.
  if (!chapters || chapters->getCurChapterTodayLastChlgNums(d.ChapterID) <= 0) {
    showToast(getLangTxt("今日已无此公会副本章节挑战次数"), screen.get());
    return;
  }
  // Asked after the attempts, so a player without any left is told that and not to wait for the
  // other member.
  if (chapters->getCurChapterChlgPIf(d.ChapterID)) {
    showToast(getLangTxt("其他会员挑战中，请稍候再试"), screen.get());
    return;
  }
  if (!screen || !screen->getLayer()) {
    logError("outSideLineup: no screen for the union instance's start; nothing is fought");
    return;
  }
  addLoading(screen, UnionPvpLoading::create(screen, d), "union instance");
}

// Starts the tower, with a detour for a hired hero: fetch the record, show the hire dialog, then
// send the request.
void outSideLineup::towerLaunch() {
  const int64_t me = Player ? Player->getID() : 0;
  std::optional<SlotRecord> hired;
  for (const SlotRecord& r : heroesOf(m_fmt))
    if (r.PlayerID != me) {
      hired = r;
      // Only the first hired hero in slot order counts for the tower.
      break;
    }
  // Flag 1 means the run's hire is already settled, so a further floor neither asks nor charges
  // again.
  if (!hired || (ClimbTowerM && ClimbTowerM->getMcryFlag() == 1)) {
    towerRequest();
    return;
  }
  if (!UnionM) {
    logError("outSideLineup: no union model to ask for the hired hero's record; the tower is not fought");
    return;
  }
  // The reply's callback holds the launcher, which may have no other owner by then.
  auto me2 = self();
  const SlotRecord h = *hired;
  UnionM->network().onGetMercenaryInfoReq(h.PlayerID, h.HeroID,
                                          [me2, h](const nlohmann::json& reply) { me2->onMercenaryInfo(h, reply); });
}

// Takes the hired hero's record and opens the hire dialog. An error, a closed screen or no tower
// model ends the launch without changing the tower.
void outSideLineup::onMercenaryInfo(const SlotRecord& hired, const nlohmann::json& reply) {
  if (mcryAnswered_) return;
  ServerFieldReader r("hired hero record");
  auto err = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  const nlohmann::json* heroIf = r.object(reply, "HeroIf");
  r.logFaults();
  // No message for the player: the launch just ends.
  if (!err.present() || *err.value != 0 || !heroIf) {
    logInfo("outSideLineup: no record of hired hero %d of %lld; the tower launch ends", hired.HeroID,
            static_cast<long long>(hired.PlayerID));
    return;
  }
  if (!p_.uiC.lock() || !ClimbTowerM) return;
  // Set only for a usable record, so an error reply does not use it up, while a repeated good
  // reply cannot open a second dialog.
  mcryAnswered_ = true;
  if (UnionM) UnionM->setOneMcryMoreInfo(hired.PlayerID, hired.HeroID, *heroIf);
  // Raised before the player has agreed; both the dialog's callback and the coin test put it back
  // to 0 when no hire comes about.
  ClimbTowerM->setMcryFlag(1);
  // The run's mercenary is fixed now; it starts whole (its MP marks it as not fought yet).
  std::vector<TowerMercenary> list = ClimbTowerM->getMcryIf().value_or(std::vector<TowerMercenary>{});
  // A new entry is made only if the run has none. An existing one keeps its owner and its health,
  // and just its hero block is replaced.
  if (list.empty()) {
    TowerMercenary m;
    m.PlayerIf = TowerMercenaryOwner{hired.PlayerID, {}};
    m.HeroHM = UnitHpMp{0, 0, kTowerMcryNotFoughtMp, 0.0, hired.PlayerID};
    list.push_back(std::move(m));
  }
  list.front().HeroIf = *heroIf;
  ClimbTowerM->setMcryIf(std::move(list));
  towerHireDialog(hired, *heroIf);
}

// Fills the dialog's names and price. Each name that cannot be found stays empty and does not stop
// the dialog.
void outSideLineup::towerHireDialog(const SlotRecord& hired, const nlohmann::json& heroIf) {
  auto screen = p_.uiC.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    logError("outSideLineup: no screen for the tower's hire dialog");
    return;
  }
  McryRecord rec;
  rec.fmtType = LINEUP_TYPE_CLIMBTOWER;
  // Owner and hero must both match, since the same hero id can be posted by several players.
  for (const HiredHero& posted : sortHeroLst::getCanLineupMercenaryLst(LINEUP_TYPE_INS))
    if (posted.PlayerID == hired.PlayerID && posted.HeroID == hired.HeroID) rec.nickName = posted.Nickname;
  // When the hero is no longer among those posted, the name comes from the tower's own record of
  // its hired hero, if that has one.
  if (rec.nickName.empty() && UnionM) {
    if (const auto* list = ClimbTowerM ? &ClimbTowerM->getMcryIf() : nullptr;
        list && *list && !(*list)->empty() && (*list)->front().PlayerIf)
      rec.nickName = (*list)->front().PlayerIf->Nickname;
  }
  if (const props::HeroRow* row = props::heroprop().getProp(hired.HeroID)) rec.heroName = row->Name.pick();
  rec.cost = hireCost(heroIf);
  auto me = self();
  // Copied for the callback, so the coins are tested against the price shown.
  const int64_t cost = rec.cost;
  auto db = LineupUseMcryDB::create(
      nullptr,
      [] {
        // Takes back the flag raised before the dialog. Left at 1, towerLaunch would treat the
        // hire as made and send the request without asking.
        if (ClimbTowerM) ClimbTowerM->setMcryFlag(0);
      },
      p_.uiC, rec);
  db->setEvent([me, cost] { me->onTowerHireConfirmed(cost); });
  layer->addChild(db, kDialogZ);
}

void outSideLineup::onTowerHireConfirmed(int64_t cost) {
  auto screen = p_.uiC.lock();
  if (!screen) return;
  // Coins equal to the price are enough. Nothing is deducted here: the balance changes when the
  // server's reply names it.
  if (!Player || Player->getCoin() < cost) {
    // No hire was made: the run's hired hero is free again, so the next
    // launch asks (and tests the coins) again.
    if (ClimbTowerM) ClimbTowerM->setMcryFlag(0);
    if (auto layer = screen->getLayer()) {
      if (auto d = costNotEnough::create(costNotEnough::kCoins, p_.uiC)) layer->addChild(d, costNotEnough::kZ);
    }
    return;
  }
  // The hire is recorded before the request goes out, in line with the editing model's
  // confirmation.
  if (FmtM) FmtM->setCurFmtMcry(getLiniupMcryLst());
  towerRequest();
}

void outSideLineup::towerRequest() {
  // The line-up information closes first, even if there turns out to be no session.
  if (ObjNotificationM) ObjNotificationM->postEvent(PRIVATE_CLOSE_FMT_INFO);
  if (!NetworkM) {
    logError("outSideLineup: no session; the tower is not fought");
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_TOWERCHLG_REQ,
                    MsgData{{"SAType", ClimbTowerM ? ClimbTowerM->getInsType() : 0}}, true);
}

// The handler captures only the weak screen and not the launcher, so the reply works even if the
// launcher is gone. It is registered against the screen, which bounds its life.
void outSideLineup::registerTowerReply(const std::weak_ptr<UIControl>& uiC) {
  auto screen = uiC.lock();
  if (!NetworkM || !screen) {
    logError("outSideLineup: no session or screen for the tower's reply");
    return;
  }
  NetworkM->registerMsg(
      MsgID::msgid_P_TOWERCHLG_ACK,
      [uiC](int32_t, uint32_t, int32_t, MsgData& ack) { onTowerReply(uiC, ack); }, screen.get());
}

// Handles the tower's start in three stages: check the reply, apply coins, hires and the floor,
// then build both sides and fight. Failing in the last stage leaves the applied values in place.
void outSideLineup::onTowerReply(const std::weak_ptr<UIControl>& uiC, nlohmann::json& ack) {
  if (!uiC.lock()) return;
  ServerFieldReader r("tower start");
  auto coin = r.whole(ack, "CurCoin", 0, int64_t{1} << 53);
  const nlohmann::json* hires = r.list(ack, "HirePLst", 64);
  auto floor = r.whole(ack, "LstChlgLyr", 0, 100000);
  auto step = r.whole(ack, "LstLyrStat", 0, 100000);
  auto area = r.whole(ack, "SelSAType", 0, 100000);
  r.logFaults();
  // The tower screen takes its floor from these three: without any of them
  // nothing is started or changed.
  if (!floor.present() || !step.present() || !area.present()) {
    logError("outSideLineup: the tower reply lacks its floor, step or area; nothing is fought");
    return;
  }
  if (coin.present() && Player) Player->setCoin(*coin.value);
  if (hires && UnionM) UnionM->setPerHierPlst(*hires);
  // Posted before the battle data is built, so a listener that runs at once has taken over the new
  // floor by the time the tower model is asked for its monsters.
  if (ObjNotificationM) ObjNotificationM->postEvent(TOWER_STARTBATTLE, ack);
  if (!ClimbTowerM || !FmtM || !BattleM) {
    logError("outSideLineup: the tower reply finds no tower, line-up or battle");
    return;
  }
  std::optional<battle::SideBattleData> mine = FmtM->getBattleData(LINEUP_TYPE_CLIMBTOWER);
  std::optional<battle::SideBattleData> theirs = ClimbTowerM->getBattleData();
  if (!mine || !theirs) {
    logError("outSideLineup: the sides of the tower fight cannot be built; nothing is fought");
    return;
  }
  battle::BattleParams params;
  params.encItemData = "";
  params.PvpType = ClimbTowerM->getPvpType();
  params.insID = ClimbTowerM->getLstInsID();
  // Health carries over between floors, so both sides enter with the values the tower model
  // recorded.
  params.myHPMP = ClimbTowerM->getHeroIf();
  params.enemyHPMP = ClimbTowerM->getMonsterIf();
  params.PTime = ClimbTowerM->getBtTime().value_or(0);
  // The hired hero carries its own health: its last record replaces its
  // entry, or removes it while it has not fought yet.
  const int64_t me = Player ? Player->getID() : 0;
  std::optional<int> hiredId;
  // Looks in the line-up FmtM holds for the fight. This is a different source from towerLaunch's,
  // as no launcher is available here.
  if (const auto& fight = FmtM->getFight())
    for (const SlotRecord& s : heroesOf(*fight))
      if (s.PlayerID != me) hiredId = s.HeroID;
  if (hiredId) {
    std::optional<battle::UnitHpMp> last = ClimbTowerM->getMcryLastHM();
    // The record is given the hero's id as Idx, the key by which entries of the health list are
    // matched.
    if (last) last->Idx = *hiredId;
    auto& hp = params.myHPMP;
    auto it = std::find_if(hp.begin(), hp.end(), [&](const battle::UnitHpMp& u) { return u.Idx == *hiredId; });
    // For hired hero 7 with a record, an entry with Idx 7 is overwritten, or the record is
    // appended if there is none. Without a record an existing entry is erased, and otherwise the
    // list stays as it was.
    if (it != hp.end()) {
      if (last) *it = *last;
      else hp.erase(it);
    } else if (last) {
      hp.push_back(*last);
    }
  }
  // Taken before the battle starts, so the enemy information shows the team as this fight began.
  const nlohmann::json team = ClimbTowerM->getTeamInfo().toJson();
  BattleM->battle(std::move(*mine), std::move(*theirs), std::move(params));
  if (EnemyM) EnemyM->setPveEnemyInfo(team.contains("Fmt") ? team["Fmt"] : nlohmann::json::array());
}

// Tests an instance's attempts and vitality, then asks the server for permission; the battle
// itself starts in onStageReply.
void outSideLineup::stageLaunch() {
  auto screen = p_.uiC.lock();
  const auto instp = InsM ? InsM->getInstp() : std::nullopt;
  if (!instp) {
    logError("outSideLineup: no instance to fight");
    return;
  }
  const auto [id, sid] = *instp;
  const InsObj ins = insObjOf(id, sid);
  // Only ids above ELITE_BASE_ID have limited attempts. Once getLpNum reaches HERO_INS_MAX_COUNT
  // the difference is 0 and the launch is refused.
  if (id > ELITE_BASE_ID && HERO_INS_MAX_COUNT - ins.getLpNum() <= 0) {
    showToast(getLangTxt("挑战次数已达上限"), screen.get());
    return;
  }
  const props::InstanceRow* row = ins.getProp();
  const int64_t vit = Player ? Player->getEncNumByID(ERK_Vit) : 0;
  // Vitality equal to the cost is enough; below it the purchase dialog replaces the fight.
  if (row && row->CostVit > vit) {
    auto layer = screen ? screen->getLayer() : nullptr;
    auto dialog = insCostVit::create(insCostVit::kBattle, nullptr, nullptr, p_.uiC);
    if (layer) layer->addChild(dialog, insCostVit::kZ);
    return;
  }
  if (!NetworkM || !screen) {
    logError("outSideLineup: no session or screen; instance %d (%d) is not fought", id, sid);
    return;
  }
  // The registered handler keeps the launcher alive until the reply, where unregistering lets go
  // of it again.
  auto me = self();
  NetworkM->registerMsg(
      MsgID::msgid_P_INSTP_ACK, [me](int32_t, uint32_t, int32_t, MsgData& ack) { me->onStageReply(ack); },
      screen.get());
  // Zeros tell the server that no hero is hired. The request has room for one, so the first of the
  // list is sent.
  nlohmann::json mcry{{"HirePID", 0}, {"HeroID", 0}};
  if (FmtM) {
    if (auto hired = FmtM->getCurFmtMcry(); hired && !hired->empty())
      mcry = {{"HirePID", hired->front().PlayerID}, {"HeroID", hired->front().HeroID}};
    // Cleared as soon as it is read, so this hire is not sent along with the next stage.
    FmtM->setCurFmtMcry(std::nullopt);
  }
  NetworkM->sendMsg(MsgID::msgid_P_INSTP_REQ, MsgData{{"ID", id}, {"SID", sid}, {"Num", 2}, {"McryIf", mcry}});
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 1}, {"name", "battleReady"}});
}

// Starts the granted fight: takes over coins and hires, builds both sides, fights, then runs the
// caller's callback and closes the screen. If a side cannot be built, the screen stays open.
void outSideLineup::onStageReply(nlohmann::json& ack) {
  auto screen = p_.uiC.lock();
  // One answer per request; a screen gone meanwhile starts nothing.
  if (NetworkM && screen) NetworkM->unregisterMsg(MsgID::msgid_P_INSTP_ACK, screen.get());
  if (!screen) return;
  if (Audio) Audio->playEffByKey(kFightSound, screen.get());
  ServerFieldReader r("stage start");
  auto coin = r.whole(ack, "CurCoin", 0, int64_t{1} << 53);
  const nlohmann::json* hires = r.list(ack, "HirePLst", 64);
  r.logFaults();
  if (coin.present() && Player) Player->setCoin(*coin.value);
  if (hires && UnionM) UnionM->setPerHierPlst(*hires);
  // Read again instead of being carried over from the request, so the fight is the instance
  // selected when the reply arrives.
  const auto instp = InsM ? InsM->getInstp() : std::nullopt;
  if (!instp || !FmtM || !BattleM) {
    logError("outSideLineup: the stage reply finds no instance, line-up or battle");
    return;
  }
  const auto [id, sid] = *instp;
  std::optional<battle::SideBattleData> mine = FmtM->getBattleData(p_.fmtTyp);
  std::optional<battle::SideBattleData> theirs = battle::instance::getBattleData(id, sid);
  if (!mine || !theirs) {
    logError("outSideLineup: the sides of instance %d (%d) cannot be built; nothing is fought", id, sid);
    return;
  }
  battle::BattleParams params;
  params.PvpType = 0;
  params.insID = {id, sid};
  // Handed on as received; without the field the parameter keeps its default.
  if (ack.is_object() && ack.contains("EIData")) params.encItemData = ack["EIData"];
  // The enemies the battle's information cards read.
  nlohmann::json enemies = nlohmann::json::array();
  // Here the enemies come from the instance's shown monsters and not from the battle side, as the
  // shop's fight does it.
  for (const auto& [key, m] : insObjOf(id, sid).getShowMonster().entries)
    enemies.push_back({{"ID", m.ID}, {"ModelID", m.ModelID}, {"Lvl", m.Lvl}, {"Color", m.Color}, {"Star", m.Star}});
  if (EnemyM) EnemyM->setPveEnemyInfo(enemies);
  // The name, the callback and the flag are copied first, so the steps after the battle call read
  // nothing more from the screen or the launcher's parameters.
  const std::string name = screen->getRealName();
  auto done = p_.netCallBack;
  const bool onlyThis = p_.rmCCSself;
  BattleM->battle(std::move(*mine), std::move(*theirs), std::move(params));
  if (done) done();
  // Last of all, so the callback still finds the screen; the flag decides whether only this one is
  // closed.
  if (ScenesM) ScenesM->destroyCCSUI(name, onlyThis);
}

}  // namespace orv::app
