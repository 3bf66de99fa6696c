// The loading of a mode's line-up: the mode table, the soundness rules for
// what the server or a model handed over, and the climb tower's dead heroes.
#include <set>

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/battle/BattleEndRecords.h"
#include "app/battle/BattleFiles.h"
#include "app/common/GameplayConstants.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/mine/MineM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/network/MsgID.h"
#include "app/uitab/lineup/fmt/heroFmt.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// The mystery shop's guard list as a line-up of the guard player's heroes.
LineUp guardLineUp() {
  LineUp l;
  if (!priShopM) return l;
  const gdPlayer* guard = priShopM->getPlayer();
  const int64_t guardId = guard ? guard->getPlayerID() : 0;
  const std::vector<GuardHero>* list = priShopM->getPlayerFmt();
  if (!list) return l;
  for (const GuardHero& g : *list) {
    if (!g.FmtIdx || *g.FmtIdx < 1 || *g.FmtIdx > kLineUpSlots) {
      logError("heroFmt: the shop guard's hero %d has no slot 1 to 9 and stays out", g.HeroID);
      continue;
    }
    if (g.HeroID <= 0) continue;
    l.set(*g.FmtIdx, SlotRecord{guardId, g.HeroID});
  }
  return l;
}

// At most five distinct heroes in slot order, at most one of them hired,
// and no own hero the roster lacks. The shop guard's heroes are the guard
// player's, so only the first two rules apply to them.
LineUp sound(const LineUp& in, int mode) {
  const int64_t me = Player ? Player->getID() : 0;
  const bool guard = mode == LINEUP_TYPE_SHOPD;
  LineUp out;
  std::set<int> seen;
  int placed = 0;
  bool hired = false;
  std::string dropped;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = in.slot(k);
    if (s.empty()) continue;
    const SlotRecord* r = s.record();
    const int heroId = r ? r->HeroID : s.bareId().value_or(0);
    const bool own = !r || r->PlayerID == me;
    const char* why = nullptr;
    if (seen.count(heroId)) why = "repeated";
    else if (placed >= LINEUP_MAX_HERO) why = "a sixth hero";
    else if (!guard && !own && hired) why = "a second hired hero";
    else if (!guard && own && !(HeroM && HeroM->getHeroById(heroId))) why = "not owned";
    if (why) {
      dropped += " slot " + std::to_string(k) + " hero " + std::to_string(heroId) + " (" + why + ")";
      continue;
    }
    seen.insert(heroId);
    ++placed;
    if (!own) hired = true;
    out.set(k, s);
  }
  if (!dropped.empty()) logError("heroFmt: the line-up of mode %d leaves out%s", mode, dropped.c_str());
  return out;
}

}  // namespace

std::optional<LineUp> heroFmt::load(int mode) {
  if (mode == LINEUP_TYPE_MINE) return mineM ? mineM->getFmt() : LineUp{};
  if (mode == LINEUP_TYPE_SHOPD) return guardLineUp();
  if (!FmtM) return LineUp{};
  Formations& f = *FmtM;
  switch (mode) {
    case LINEUP_TYPE_INS: return f.getNormal();
    case LINEUP_TYPE_WAR: return f.getArenaDes();
    case LINEUP_TYPE_WALF: return f.getLadder();
    case LINEUP_TYPE_SHOPA: return f.getPriShop();
    case LINEUP_TYPE_CLIMBTOWER: return f.getClimb();
    case LINEUP_TYPE_ESCORT: return f.getEscort();
    case LINEUP_TYPE_FRIENDPK: return f.getFriendPK();
    case FMT_MID_SPE_MAN_INS: return f.getMidSpeMan();
    case FMT_MID_SPE_KNIFE_INS: return f.getMidSpeKnife();
    case FMT_MID_SPE_WOMAN_INS: return f.getMidSpeWoman();
    case FMT_MID_SPE_MAGIC_INS: return f.getMidSpeMagic();
    case FMT_ARENA_CHLG_INS: return f.getArenaAttack();
    case luaDefine::FMT_EVIL_WUGONG_INS: return f.getEvilWugong();
    case luaDefine::FMT_EVIL_WUFANG_INS: return f.getEvilWuFang();
    case luaDefine::FMT_EVIL_FAGONG_INS: return f.getEvilFaGong();
    case luaDefine::FMT_EVIL_FAFANG_INS: return f.getEvilFaFang();
    case luaDefine::FMT_UNION_INS: return f.getUnionIns();
    case luaDefine::FMT_ESCORT_CHLG_INS: return f.getEscortAttack();
    case FMT_ROB_MINE_INS: return f.getRobMine();
    case FMT_WORLDBOSS_CHLG_INS: return f.getWorldBoss();
    default: return std::nullopt;
  }
}

heroFmt::heroFmt(int mode, std::weak_ptr<UIControl> uiC, LineupLimit limit)
    : m_fmtType(mode), m_uiC(std::move(uiC)), limitData(limit) {
  if (auto loaded = load(mode)) {
    m_fmt = sound(*loaded, mode);
  } else {
    logError("heroFmt: mode %d has no line-up; an empty one is used", mode);
  }
  if (mode == LINEUP_TYPE_CLIMBTOWER) dropDeadTowerHeroes();
  orign_fmt = m_fmt;
  if (mode == FMT_ARENA_CHLG_INS && m_fmt.allEmpty()) startAttackFromDefence();
  if (lostHired_) saveTowerAtOnce();
}

// A player who never chose an arena attack starts from his defence; the
// line-up as loaded stays the empty one the server holds, so that taking it
// saves it as the attack the server fights with.
void heroFmt::startAttackFromDefence() {
  if (!FmtM) return;
  m_fmt = sound(FmtM->getArenaDes(), mode());
}

void heroFmt::dropDeadTowerHeroes() {
  if (!ClimbTowerM) return;
  const int64_t me = Player ? Player->getID() : 0;
  const bool fixed = ClimbTowerM->getMcryFlag() == 1;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = m_fmt.slot(k);
    if (s.empty()) continue;
    const SlotRecord* r = s.record();
    const bool own = !r || r->PlayerID == me;
    std::optional<UnitHpMp> health;
    if (own) {
      if (const UnitHpMp* h = ClimbTowerM->getHeroIfByID(r ? r->HeroID : s.bareId().value_or(0))) health = *h;
    } else if (fixed) {
      health = ClimbTowerM->getMcryLastHM();
    }
    if (!health || health->CurHP != 0) continue;
    logInfo("heroFmt: the tower's hero in slot %d has no health left and leaves the line-up", k);
    if (!own) lostHired_ = true;
    m_fmt.set(k, FmtSlot{});
  }
}

void heroFmt::saveTowerAtOnce() {
  if (!NetworkM || !FmtM) return;
  auto owner = screen();
  if (!owner) {
    logError("heroFmt: no screen for the tower line-up's save; it is not sent");
    return;
  }
  // The reply changes nothing and shows no error: the saved line-ups keep
  // theirs, only this working copy lacks the dead hero.
  NetworkM->registerMsg(
      MsgID::msgid_P_FMT_ACK, [](int32_t, uint32_t, int32_t, MsgData&) {}, owner.get(), true);
  MsgData req{{"FmtType", FMT_CLIMB_INS},
              {"HeroIf", Formations::toJson(FmtM->changeFmtForSaveReq(m_fmt, LINEUP_TYPE_CLIMBTOWER, std::nullopt))},
              {"Power", FmtM->getFmtPower(m_fmt)}};
  NetworkM->sendMsg(MsgID::msgid_P_FMT_REQ, req, true);
}

}  // namespace orv::app
