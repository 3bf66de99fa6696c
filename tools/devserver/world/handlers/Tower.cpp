// The climb tower: the floor's offer (2401), the choice (2403), the fight's
// start (2407) and report (2405), the floor box and the paid sweep (2409)
// and the daily reset (2411), all on the run kept in the player's TowerIf
// (TowerState). Each request is answered only in the step that allows it;
// anything else is refused, so the client never sees the run jump.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/TaskLines.h"
#include "world/handlers/TowerFixture.h"
#include "world/handlers/TowerState.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int kTowerMaxResult = 10;
constexpr std::size_t kTowerMaxBMData = 1 << 20;
constexpr std::size_t kTowerOfferSize = 3;
constexpr int64_t kTowerBoxItem = 24002;  // the floor box's goods, one per box grade
constexpr int64_t kTowerMaxFightSecs = 86400;

const json& towerPlayerInfo(const PlayerRecord& p) {
  static const json none = json::object();
  const json* pi = p.section("PlayerIf");
  return pi && pi->is_object() ? *pi : none;
}

int64_t towerVip(const PlayerRecord& p) {
  return std::clamp<int64_t>(wholeAt(towerPlayerInfo(p), "VipLvl"), 0, props::VipNumProp::kHighestVipLvl);
}

// The VIP count table's value at the player's VIP level; 0 without a row.
int64_t towerVipNum(const PlayerRecord& p, int func) {
  const props::VipNumRow* row = props::vipnumprop().getProp(func, static_cast<int>(towerVip(p)));
  return row ? std::max<int64_t>(row->Num, 0) : 0;
}

std::optional<TowerFixture> towerFixtureOf(Exchange& ex) {
  const json* f = ex.world().fixture("tower");
  if (!f) return std::nullopt;
  std::string fault;
  auto fixture = readTowerFixture(*f, fault);
  if (!fixture) say("tower.json: " + fault);  // checked at start; kept for safety
  return fixture;
}

std::vector<json> towerTeamsOf(Exchange& ex) {
  const json* f = ex.world().fixture("towerDefenders");
  if (!f) return {};
  std::string fault;
  auto teams = readTowerDefenders(*f, fault);
  if (!teams) say("towerdefenders.json: " + fault);
  return teams.value_or(std::vector<json>{});
}

// Up to three different codes of the floor's pool, by the world's seeded
// sequence; the adventurer area only when there are teams to meet.
std::vector<int64_t> towerDeal(Exchange& ex, int64_t floor, bool withDefenders, int64_t leaveOut = 0) {
  std::vector<int64_t> pool;
  for (int64_t code : towerPool(floor))
    if ((withDefenders || towerKindOfCode(code) != kTowerDefenderKind) && code != leaveOut) pool.push_back(code);
  std::shuffle(pool.begin(), pool.end(), ex.random());
  if (pool.size() > kTowerOfferSize) pool.resize(kTowerOfferSize);
  return pool;
}

json towerReply(const TowerRun& run, json body) {
  body["LstChlgLyr"] = run.floor();
  body["LstLyrStat"] = run.step();
  return body;
}

// {Ext}: the floor's areas, dealt once per floor.
void secretAreas(Exchange& ex) {
  ex.whole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  TowerRun run(ex.player());
  if (run.step() == kTowerFresh) {
    const auto fixture = towerFixtureOf(ex);
    const std::vector<int64_t>* fixed = fixture ? fixture->offerFor(ex.player().account(), run.floor()) : nullptr;
    run.setOffer(fixed ? *fixed : towerDeal(ex, run.floor(), !towerTeamsOf(ex).empty()));
    run.setStep(kTowerOffered);
  } else if (run.step() != kTowerOffered) {
    ex.refuse(kInvalidParam);
    return;
  }
  const std::vector<int64_t> codes = run.offer();
  ex.reply(towerReply(run, {{"SANum", codes.size()}, {"SAIf", codes}}));
}

// The adventurer area: the floor's defence team of the fixture (the teams
// take turns floor by floor).
bool chooseDefender(Exchange& ex, TowerRun& run, json& sa) {
  const std::vector<json> teams = towerTeamsOf(ex);
  if (teams.empty()) {
    say("player " + std::to_string(ex.player().id()) + ": no towerdefenders.json, the adventurer area is refused");
    return false;
  }
  const json& t = teams[static_cast<std::size_t>(run.floor() - 1) % teams.size()];
  const int64_t id = wholeAt(t, "PlayerID");
  const json base = {
      {"PlayerID", id}, {"Nickname", t["Nickname"]}, {"MID", wholeAt(t, "MID")}, {"Lvl", wholeAt(t, "Lvl")}};
  const json heroFmt = defenceHeroFmt(t["HeroIf"]);
  const json pvp = defenceSide(id, t["Nickname"], t.value("TltSklBag", json::array()), t["HeroIf"]);
  const int64_t power = wholeAt(t, "DefPower");
  run.setDefender(base, heroFmt, power, pvp);
  sa = {{"AvgDfsPIf", base}, {"HeroFmt", heroFmt}, {"PvpData", pvp}, {"DefPower", power}};
  return true;
}

// {SAType}: one of the offered areas; what it does, by its kind.
void chooseArea(Exchange& ex) {
  auto code = ex.whole("SAType", 1, 99);
  if (!code) return;
  TowerRun run(ex.player());
  const std::vector<int64_t> offer = run.offer();
  if (run.step() != kTowerOffered || std::find(offer.begin(), offer.end(), *code) == offer.end()) {
    ex.refuse(kInvalidParam);
    return;
  }
  const int64_t kind = towerKindOfCode(*code);
  json sa = json::object();
  if (towerKindFights(kind)) {
    if (kind == kTowerDefenderKind && !chooseDefender(ex, run, sa)) {
      ex.refuse(kInvalidParam);
      return;
    }
    run.setOffer({*code});
    run.setStep(kTowerChosen);
  } else if (kind == kTowerPortalKind) {
    const auto fixture = towerFixtureOf(ex);
    auto next = fixture ? fixture->portalFor(ex.player().account(), run.floor()) : std::nullopt;
    if (!next) {
      std::vector<int64_t> dealt;
      for (int64_t c : towerDeal(ex, run.floor(), !towerTeamsOf(ex).empty()))
        if (towerKindOfCode(c) != kTowerPortalKind) dealt.push_back(c);
      next = dealt.empty() ? towerPool(run.floor()).front() : dealt.front();
    }
    run.setOffer({*next});
    sa = {{"SelSAType", *next}};
  } else if (kind == 8) {
    std::uniform_int_distribution<int64_t> gift(kTowerStaminaMin, kTowerStaminaMax);
    const int64_t gain = gift(ex.random());
    auto enc = payReward(ex.player(), app::ERK_Vit, gain, 0);
    if (!enc) return ex.refuse(kInvalidParam);
    (*enc)["Param1"] = gain;
    sa = {{"Enc", *enc}};
    run.setOffer({*code});
    run.setStep(kTowerDone);
  } else if (kind == 9) {
    sa = {{"HeroIf", run.reviveFallen(kTowerHealPercent)}};
    run.setOffer({*code});
    run.setStep(kTowerDone);
  } else {  // 7, the merchant: the client opens the mystery shop
    run.setOffer({*code});
    run.setStep(kTowerDone);
  }
  ex.reply(towerReply(run, {{"SelSAType", *code}, {"SAIf", std::move(sa)}}));
}

// {SAType}: the chosen fight starts.
// The server's note of a fight started and not yet reported.
constexpr const char* kTowerFightNote = "TowerFight";

void towerChallenge(Exchange& ex) {
  auto code = ex.whole("SAType", 1, 99);
  if (!code) return;
  TowerRun run(ex.player());
  const bool fighting = run.step() == kTowerChosen || run.step() == kTowerFighting;
  if (!fighting || run.chosen() != *code || !towerKindFights(towerKindOfCode(*code))) {
    ex.refuse(kInvalidParam);
    return;
  }
  run.setStep(kTowerFighting);
  // The fight started: its one report is awaited.
  ex.player().editMeta()[kTowerFightNote] = *code;
  ex.reply(towerReply(run, {{"SelSAType", *code}}));
}

json towerUnits(const json& hpmp, const char* key) {
  if (!hpmp.is_object() || !hpmp.contains(key) || !hpmp[key].is_array() || hpmp[key].size() > kTowerMaxUnits)
    return json::array();
  return hpmp[key];
}

// {BRet, HpMpIf {BtTime, HeroIf, MonsterIf}, BMData}: the report of the
// fight the last challenge started (one report a start). A win passes the
// floor's area; either way the health of both sides stays with the run.
void towerOver(Exchange& ex) {
  auto ret = ex.whole("BRet", 0, kTowerMaxResult);
  auto bm = ex.text("BMData", kTowerMaxBMData);
  if (!ret || !bm) return;
  TowerRun run(ex.player());
  if ((run.step() != kTowerChosen && run.step() != kTowerFighting) || !ex.player().meta().contains(kTowerFightNote)) {
    ex.refuse(kInvalidParam);
    return;
  }
  ex.player().editMeta().erase(kTowerFightNote);
  const json hpmp = ex.body().value("HpMpIf", json::object());
  const json heroes = towerUnits(hpmp, "HeroIf"), monsters = towerUnits(hpmp, "MonsterIf");
  run.mergeHeroes(heroes);
  std::optional<json> time;
  if (hpmp.is_object() && hpmp.contains("BtTime"))
    if (auto t = platform::intValue(hpmp["BtTime"], 0, kTowerMaxFightSecs)) time = *t;
  const bool monsterFight = towerKindOfCode(run.chosen()) != kTowerDefenderKind;
  run.keepMonsters(monsters, monsterFight && time ? &*time : nullptr);
  if (*ret == 1) run.setStep(kTowerDone);
  tasks::advance(ex.player(), app::luaDefine::ETT_Ostrel, 1);
  ex.reply(towerReply(run, {{"BRet", *ret},
                            {"HeroIf", heroes},
                            {"MonsterIf", monsters},
                            {"BtTime", time.value_or(json(0))},
                            {"MonsterNum", monsters.size()},
                            {"BtHeroNum", heroes.size()}}));
}

json towerEntry(int kind, json rec, int64_t gain) {
  rec["Param1"] = gain;
  return {{"GoodType", kind}, {"GoodsIf", {{"GoodsIf", std::move(rec)}}}};
}

// {Type}: 0 opens the box of a passed floor, 1 sweeps the floor for the
// VIP level's price; either way the floor's rewards, then the next floor.
void openBox(Exchange& ex) {
  auto type = ex.whole("Type", 0, 1);
  if (!type) return;
  PlayerRecord& p = ex.player();
  TowerRun run(p);
  const int64_t floor = run.floor();
  std::optional<int64_t> gold;
  if (*type == 0) {
    if (run.step() != kTowerDone) return ex.refuse(kInvalidParam);
  } else {
    if (run.boxesTaken() < 1 || floor > kTowerSweepTopFloor || run.step() > kTowerFighting)
      return ex.refuse(kInvalidParam);
    const int64_t price = towerVipNum(p, app::EVF_TowerHookCostGold);
    const int64_t have = wholeAt(towerPlayerInfo(p), "Gold");
    if (have < price) return ex.refuse(kGoldNotEnough);
    p.edit("PlayerIf")["Gold"] = have - price;
    gold = have - price;
  }
  const int64_t level = std::clamp<int64_t>(wholeAt(towerPlayerInfo(p), "Lvl"), 1, 999);
  const TowerFloorPay pay = towerFloorPay(floor, level);
  json info = json::array();
  if (pay.coins > 0)
    if (auto rec = payReward(p, app::ERK_Coin, pay.coins, 0))
      info.push_back(towerEntry(app::ERK_Coin, *rec, pay.coins));
  if (pay.sunMoney > 0)
    if (auto rec = payReward(p, app::ERK_SunMoney, pay.sunMoney, 0))
      info.push_back(towerEntry(app::ERK_SunMoney, *rec, pay.sunMoney));
  if (pay.boxType > 0)
    if (auto rec = payReward(p, app::ERK_Item, pay.boxType, kTowerBoxItem))
      info.push_back(towerEntry(app::ERK_Item, *rec, pay.boxType));
  if (floor < kTowerTopFloor) {
    run.clearFloor();
    run.setFloor(floor + 1, kTowerFresh);
  } else {
    run.setStep(kTowerTopDone);
    run.setBoxesTaken(run.boxesTaken() + 1);
  }
  json body = {{"GetHBoxNum", run.boxesTaken()}, {"EncIf", {{"EncNum", info.size()}, {"EncInfo", std::move(info)}}}};
  if (gold) body["CurGold"] = *gold;
  ex.reply(towerReply(run, std::move(body)));
}

// {Ext}: a new run from floor 1, one of the day's resets.
void resetTower(Exchange& ex) {
  ex.whole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  TowerRun run(ex.player());
  if (run.floor() == 1) return ex.refuse(kInvalidParam);  // nothing to start again
  const int64_t used = run.resetsToday(ex.clock());
  if (used >= towerVipNum(ex.player(), app::EVF_TowerReset)) return ex.refuse(kExceedResetNum);
  const int64_t now = ex.clock().nowSecs();
  run.reset(used + 1, now);
  if (ex.player().meta().contains(kTowerFightNote)) ex.player().editMeta().erase(kTowerFightNote);
  ex.reply(towerReply(run, {{"ResetNum", used + 1}, {"LstResetT", now}, {"BtHeroNum", 0}, {"HeroIf", json::array()}}));
}

// A fixture's LstResetT of 0 or below is that many seconds before the
// player's first entry ("yesterday" stays yesterday).
void seedTowerTimes(PlayerRecord& p, int64_t now) {
  const json* s = p.section("TowerIf");
  if (!s || !s->is_object() || !s->contains("LstResetT")) return;
  const auto v = platform::intValue((*s)["LstResetT"]);
  if (v && *v <= 0 && *v > -10 * 366 * 86400) p.edit("TowerIf")["LstResetT"] = now + *v;
}

}  // namespace

void addTowerHandlers(World& world) {
  world.on("msgid_P_SECRETAREA_REQ", secretAreas);
  world.on("msgid_P_SELSECRETAREA_REQ", chooseArea);
  world.on("msgid_P_TOWERCHLG_REQ", towerChallenge);
  world.on("msgid_P_TOWERBO_REQ", towerOver);
  world.on("msgid_P_TOWEROPBOX_REQ", openBox);
  world.on("msgid_P_TOWERRESET_REQ", resetTower);
  world.onSeed([&world](PlayerRecord& p) { seedTowerTimes(p, world.clock().nowSecs()); });
}

}  // namespace orv::devserver::world
