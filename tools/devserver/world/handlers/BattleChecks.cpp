/*
 * Holds a battle report from the client to what the server knows of that battle. At the start,
 * both side records are built into a setup; entering it gives the units and measuring it gives a
 * damage bound, and both are kept as one note in the player's meta. The report later takes that
 * note out, and its evidence is compared unit by unit, then hit by hit, then against the bound. A
 * world-boss fight has no note, so its setup is rebuilt from the reported line-up when the report
 * comes. The remaining functions produce starting or fully fought evidence from the same setups.
 */
#include "world/handlers/BattleChecks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/battle/BSBattle.h"
#include "app/battle/BattleFiles.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/BattleRunner.h"
#include "app/battle/FieldReader.h"
#include "app/battle/StepSource.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "app/models/FmtM.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"
#include "platform/JsonParser.h"
#include "world/handlers/BattleBounds.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::battle_check {
namespace {

namespace b = orv::app::battle;
namespace bound = battle_bound;
using nlohmann::json;

constexpr const char* kNote = "BattleCheck";
constexpr const char* kCountNote = "BattleChecks";  // battles noted so far: the seed of the next one's fights
// Hit points are compared as the two battles wrote them; the slack only
// covers a number's trip through JSON text.
constexpr double kHpSlack = 1e-9;
// The hit points a report carries are rounded up to whole points.
constexpr double kRoundingSlack = 1;
// Places run from 1 to this number, and a line-up may list no more heroes than that.
constexpr std::size_t kLineUpPlaces = 9;

// The units of one side as the evidence lists them: [[FIdx, HP], ...].
json unitsOf(const std::vector<b::EvidenceUnit>& list) {
  json out = json::array();
  for (const b::EvidenceUnit& u : list) out.push_back(json::array({u.FIdx, u.HP}));
  return out;
}

// The instance used when a start names none of its own; a kind not listed here falls back to
// instance 1.
int64_t insOf(int kind) {
  switch (kind) {
    case kArena: return app::ARENA_INS_ID;
    case kShopGuard: return app::luaDefine::MSHOPPVP_INS_ID;
    case kEscortRob: return app::luaDefine::ESCORT_INS_ID;
    case kMineRob: return app::luaDefine::COIN_MINE_ROB_INS_ID;
    default: return 1;
  }
}

std::vector<b::UnitHpMp> hpMpOf(const json& list) {
  std::vector<b::UnitHpMp> out;
  if (!list.is_array()) return out;
  // An entry the reader cannot take is skipped, so the result may be shorter than the list given.
  for (const json& e : list) {
    b::FieldReader r("the carried hit points");
    if (auto h = b::readUnitHpMp(e, r)) out.push_back(*h);
  }
  return out;
}

// The evidence the battle library writes as it makes both sides' units:
// the battle is entered, not fought.
std::optional<b::BKEYDAF> enteredEvidence(const b::BattleSetup& setup) {
  b::BSBattle battle;
  b::FixedStepSource steps(b::BattleLogicFrameInteval);
  if (!battle.enterBattle(setup, steps)) return std::nullopt;
  // The evidence is copied into a local first, so the result does not depend on the battle once
  // its run is unscheduled.
  b::BKEYDAF out = battle.evidence();
  battle.unscheduleCliRun();
  return out;
}

std::optional<b::SideBattleData> sideOf(const json& record) {
  if (!record.is_object()) return std::nullopt;
  return app::Formations().getPlayerBData(&record);
}

int playerLevel(const PlayerRecord& p) {
  // A level outside 1 to 1000 is pulled to the nearer end: 0 counts as 1, and 5000 as 1000.
  return static_cast<int>(std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "Lvl", 1), 1, 1000));
}

// The client's setup of a battle between two side records.
std::optional<b::BattleSetup> sidesSetup(int kind, const json& mine, const json& theirs, const Start& start,
                                         int playerLvl) {
  auto one = sideOf(mine), two = sideOf(theirs);
  if (!one || !two) return std::nullopt;
  // A start's own instance wins; with insId 0, a shop guard fight gets MSHOPPVP_INS_ID from insOf.
  const int ins = static_cast<int>(start.insId > 0 ? start.insId : insOf(kind));
  b::BattleSetup setup = bound::clientSetup(std::move(*one), std::move(*two), kind, {ins, 0}, playerLvl);
  // The carried hit points go into the setup before it is entered or measured, so the noted units
  // and the bound both come from a setup that has them.
  setup.params.myHPMP = hpMpOf(start.myHpMp);
  setup.params.enemyHPMP = hpMpOf(start.enemyHpMp);
  return setup;
}

// The campaign stage's monsters as the battle makes them.
std::optional<b::BKEYDAF> stageEvidence(int64_t id, int64_t sid) {
  // Only the monsters are real here: the first side is left empty and the level is a plain 1, so
  // callers use EnemyIf alone.
  auto monsters = b::instance::getBattleData(static_cast<int>(id), static_cast<int>(sid));
  if (!monsters) return std::nullopt;
  return enteredEvidence(bound::clientSetup(b::SideBattleData{}, std::move(*monsters), kCampaign,
                                            {static_cast<int>(id), static_cast<int>(sid)}, 1));
}

// Compares position by position, so the order of units matters as well as their places. The text
// in why is written only when the answer is false.
bool sameUnits(const json& expected, const std::vector<b::EvidenceUnit>& got, const char* which, std::string& why) {
  if (!expected.is_array()) return true;  // a side the server did not hand out
  if (expected.size() != got.size()) {
    why = std::string(which) + " names " + std::to_string(got.size()) + " units, the battle made " +
          std::to_string(expected.size());
    return false;
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    const int64_t fidx = expected[i][0].get<int64_t>();
    const double hp = expected[i][1].get<double>();
    if (got[i].FIdx != fidx) {
      why = std::string(which) + " unit " + std::to_string(i + 1) + " stands at place " + std::to_string(got[i].FIdx) +
            ", the battle made it at " + std::to_string(fidx);
      return false;
    }
    // The test is written as "not within the slack" so that a NaN, which fails every comparison,
    // is refused too. The slack grows with the value: at 50000 hit points it is 0.00005, and below
    // 1 it stays at 1e-9.
    if (!(std::fabs(got[i].HP - hp) <= kHpSlack * std::max(1.0, std::fabs(hp)))) {
      why = std::string(which) + " unit at place " + std::to_string(fidx) + " starts with " + std::to_string(got[i].HP) +
            " hit points, the battle made it with " + std::to_string(hp);
      return false;
    }
  }
  return true;
}

bool possibleHits(const std::vector<b::EvidenceUnit>& list, const char* which, std::string& why) {
  // A hit of 0 passes; a negative, infinite or NaN one is refused, and the first such hit ends the
  // search. Later sums over the hits rely on finite numbers.
  for (const b::EvidenceUnit& u : list)
    for (const b::EvidenceHit& h : u.ALst)
      if (!std::isfinite(h.A) || h.A < 0) {
        why = std::string(which) + " unit at place " + std::to_string(u.FIdx) + " names a hit of " +
              std::to_string(h.A) + " damage";
        return false;
      }
  return true;
}

std::optional<b::BKEYDAF> readEvidence(const std::string& bmData, std::string& why) {
  auto parsed = parseJsonText(bmData, CJson::kMaxDepth);
  if (!parsed.value) {
    why = "the evidence is no JSON text";
    return std::nullopt;
  }
  b::FieldReader r("the evidence");
  auto e = b::readBKEYDAF(*parsed.value, r);
  // The reader keeps the reason it stopped, and that becomes the refusal text.
  if (!e) why = r.fault();
  return e;
}

// What the report says its side took of the other: all of it for a win,
// else what its carried end shows, by battle index.
double claimedDamage(const bound::Capacity& c, const Claim& claim) {
  // For example, with units starting at 1000 and 500 that end at 400 and 0, a lost battle claims
  // 600 + 500 = 1100, while a win claims the full enemyHp().
  double claimed = claim.won ? c.enemyHp() : 0;
  if (claim.enemyEnd && claim.enemyEnd->is_array()) {
    double taken = 0;
    for (const auto& [idx, hp] : c.enemyStart)
      for (const json& e : *claim.enemyEnd)
        if (e.is_object() && wholeAt(e, "Idx") == idx) {
          // A CurHP that is no number counts as the starting value, so that unit adds nothing. An
          // end below 0 counts as 0, and one above the start adds 0 rather than lowering the sum.
          const double end = platform::numberValue(e.value("CurHP", json())).value_or(hp);
          taken += std::max(0.0, hp - std::max(end, 0.0));
          // Only the first entry for a battle index counts, so a repeated one cannot add its
          // damage twice.
          break;
        }
    // The larger claim holds: a win stays a claim on the whole side even when the carried end
    // shows less taken.
    claimed = std::max(claimed, taken);
  }
  return claimed;
}

// The bound of the noted battle, when the report's evidence claims more.
std::optional<std::string> beyondBound(const json& noted, const b::BKEYDAF& e, const Claim& claim) {
  auto c = bound::Capacity::fromJson(noted.value("Bound", json()));
  if (!c) return std::nullopt;  // a battle noted without its fights (a state of before): held to its units only
  // Single hits are judged before the total, so a report failing both is refused for the hit.
  if (auto why = bound::impossibleHit(*c, e.MyIf)) return why;
  const double claimed = claimedDamage(*c, claim);
  const double most = bound::mostDamage(*c, e.MyIf, c->seconds);
  // With a bound of 1000, a claim of 1000.6 passes and one of 1001.5 is refused.
  if (claimed > most + kRoundingSlack)
    return "the report takes " + std::to_string(static_cast<int64_t>(claimed)) +
           " hit points of the other side; what its evidence shows could deal at most " +
           std::to_string(static_cast<int64_t>(most)) + " in the battle's " +
           std::to_string(static_cast<int64_t>(c->seconds)) + " s";
  return std::nullopt;
}

// Replaces an earlier note, so a player has at most one battle open. A null capacity leaves out
// Bound, which beyondBound takes as "check the units only".
void note(PlayerRecord& p, int kind, json mine, json theirs, json capacity) {
  json n{{"Kind", kind}, {"MyIf", std::move(mine)}, {"EnemyIf", std::move(theirs)}};
  if (!capacity.is_null()) n["Bound"] = std::move(capacity);
  p.editMeta()[kNote] = std::move(n);
}

// The seed of the server's fights of the player's next battle: his own
// sequence, the same for a world started afresh.
uint64_t nextSeed(PlayerRecord& p) {
  json& meta = p.editMeta();
  // The count goes up before it is used: player 42's first battle gets 42 * 1000003 + 1 =
  // 42000127, and his second 42000128.
  const int64_t n = wholeAt(meta, kCountNote) + 1;
  meta[kCountNote] = n;
  return static_cast<uint64_t>(p.id()) * 1000003u + static_cast<uint64_t>(n);
}

// The player's own side of a world-boss fight: his heroes at the places the
// line-up names; none when it names a hero he does not hold, a place twice
// or none at all.
std::optional<json> worldBossSide(const PlayerRecord& p, const json& lineUp, std::string& why) {
  const json* heroes = p.section("HeroLst");
  const json* lst = lineUp.is_object() && lineUp.contains("HeroFmt") && lineUp["HeroFmt"].is_object()
                        ? &lineUp["HeroFmt"]["HeroLst"]
                        : nullptr;
  // The list must hold 1 to 9 entries before its slots are looked at.
  if (!lst || !lst->is_array() || lst->empty() || lst->size() > kLineUpPlaces) {
    why = "the line-up names no heroes";
    return std::nullopt;
  }
  json side{{"PlayerID", p.id()}, {"TltSklBag", json::array()}, {"HeroIf", json::array()}};
  std::set<int64_t> places, ids;
  for (const json& slot : *lst) {
    const int64_t id = wholeAt(slot, "HeroID"), place = wholeAt(slot, "FmtIdx");
    // insert(...).second is false for a value already in the set, so a second hero at place 2, or
    // the same hero at places 2 and 5, ends the check here.
    if (place < 1 || place > static_cast<int64_t>(kLineUpPlaces) || !places.insert(place).second ||
        !ids.insert(id).second) {
      why = "the line-up names hero " + std::to_string(id) + " at place " + std::to_string(place);
      return std::nullopt;
    }
    const json* block = nullptr;
    if (heroes && heroes->is_object() && heroes->contains("HeroIf") && (*heroes)["HeroIf"].is_array())
      for (const json& h : (*heroes)["HeroIf"])
        if (wholeAt(h, "ID") == id) block = &h;
    if (!block) {
      why = "the line-up names hero " + std::to_string(id) + ", whom the player does not hold";
      return std::nullopt;
    }
    // The unit is a copy of the player's own hero record, and only its place is taken from the
    // line-up. A level or star written in the report therefore has no effect, and the stored
    // record stays as it was.
    json unit = *block;
    unit["FmtIdx"] = place;
    side["HeroIf"].push_back(std::move(unit));
  }
  return side;
}

}  // namespace

std::optional<json> startingEvidence(int kind, const json& mine, const json& theirs) {
  // The empty Start means the kind's own instance and no carried hit points.
  auto setup = sidesSetup(kind, mine, theirs, {}, 1);
  auto e = setup ? enteredEvidence(*setup) : std::nullopt;
  if (!e) return std::nullopt;
  return b::toJson(*e);
}

std::optional<json> foughtEvidence(int kind, const json& mine, const json& theirs, uint64_t seed) {
  auto setup = sidesSetup(kind, mine, theirs, {}, 1);
  if (!setup) return std::nullopt;
  b::BattleFixture f;
  f.setup = *setup;
  // The 64-bit seed is split into its low and high halves, with 7 added to the high one: seed 1
  // gives the pair {1, 7}. foughtWorldBoss splits its seed the same way.
  f.setup.seeds = {static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32) + 7};
  b::BattleInput automatic;
  automatic.msgId = b::MSGID_auto_REQ;
  // The request to switch on automatic play carries the challenger's own id as its PID.
  automatic.body = {{"PID", setup->side1.PlayerID}, {"Auto", 1}};
  f.inputs.push_back(std::move(automatic));
  f.limit.seconds = 300;
  b::BSBattle battle;
  b::FixedStepSource steps(b::BattleLogicFrameInteval);
  if (!b::BattleRunner(battle).run(f, steps).entered) return std::nullopt;
  return b::toJson(battle.evidence());
}

std::optional<json> foughtWorldBoss(const PlayerRecord& p, int64_t bossLevel, uint64_t seed) {
  json lineUp = json::array();
  const json* heroes = p.section("HeroLst");
  if (heroes && heroes->is_object() && heroes->contains("HeroIf") && (*heroes)["HeroIf"].is_array()) {
    std::set<int64_t> places;
    for (const json& h : (*heroes)["HeroIf"]) {
      const int64_t place = wholeAt(h, "FmtIdx");
      // Unlike worldBossSide, which refuses such a line-up, this skips a hero without a valid
      // place and lets the first hero listed at a place keep it.
      if (place < 1 || place > static_cast<int64_t>(kLineUpPlaces) || !places.insert(place).second) continue;
      lineUp.push_back({{"HeroID", wholeAt(h, "ID")}, {"Lvl", wholeAt(h, "Lvl")}, {"Star", wholeAt(h, "Star")},
                        {"Color", wholeAt(h, "Color")}, {"FmtIdx", place}});
    }
  }
  // The same record builds the side and is returned as HeroInfo, so the line-up reported is the
  // one fought with. With no hero placed the list is empty, worldBossSide gives nothing, and the
  // function returns none.
  const json info{{"HeroFmt", {{"Num", lineUp.size()}, {"HeroLst", lineUp}}}, {"Power", 0}};
  std::string why;
  auto side = worldBossSide(p, info, why);
  auto mine = side ? sideOf(*side) : std::nullopt;
  auto boss = b::instance::getBattleData(app::luaDefine::WORLDBOSS_INS_ID, 0, {},
                                         static_cast<int>(std::clamp<int64_t>(bossLevel, 1, 200)));
  if (!mine || !boss) return std::nullopt;
  b::BattleFixture f;
  f.setup = bound::clientSetup(std::move(*mine), std::move(*boss), 0, {app::luaDefine::WORLDBOSS_INS_ID, 0},
                               playerLevel(p));
  f.setup.seeds = {static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32) + 7};
  b::BattleInput automatic;
  automatic.msgId = b::MSGID_auto_REQ;
  automatic.body = {{"PID", p.id()}, {"Auto", 1}};
  f.inputs.push_back(std::move(automatic));
  f.limit.seconds = 300;
  b::BSBattle battle;
  b::FixedStepSource steps(b::BattleLogicFrameInteval);
  const b::BattleRunResult r = b::BattleRunner(battle).run(f, steps);
  if (!r.entered) return std::nullopt;
  double dealt = 0;
  // Damage is the sum of missing hit points: a unit with MaxHP 5000 and CurHP 3200 adds 1800.
  for (const b::HeroHpMp& h : battle.getHeroHPMP(0)) dealt += std::max(0.0, h.MaxHP - h.CurHP);
  // Dmg drops its fraction while BtTime is rounded up, so 12.3 seconds is reported as 13.
  return json{{"HeroInfo", info.dump()}, {"BMData", b::toJson(battle.evidence()).dump()},
              {"Dmg", static_cast<int64_t>(dealt)}, {"BtTime", static_cast<int64_t>(std::ceil(r.btime))}};
}

std::optional<json> stageStartingEvidence(int64_t id, int64_t sid) {
  auto e = stageEvidence(id, sid);
  if (!e) return std::nullopt;
  return b::toJson(*e);
}

bool expectSides(PlayerRecord& p, int kind, const json& mine, const json& theirs, const Start& start) {
  const int lvl = playerLevel(p);
  auto setup = sidesSetup(kind, mine, theirs, start, lvl);
  const std::optional<b::BKEYDAF> e = setup ? enteredEvidence(*setup) : std::nullopt;
  if (!e) {
    // Drops the note of an earlier battle too, so that one can no longer be reported after this
    // start failed.
    forget(p);
    return false;
  }
  // The seed is drawn only once both sides have built, so a failed start does not move the
  // player's count on.
  auto capacity = bound::measure(*setup, nextSeed(p));
  note(p, kind, unitsOf(e->MyIf), unitsOf(e->EnemyIf), capacity ? capacity->toJson() : json());
  return true;
}

bool expectStage(PlayerRecord& p, int64_t id, int64_t sid) {
  // No capacity is noted for a stage, so its report is held to the monsters' places and hit points
  // and to possible hit values, not to a damage bound.
  const std::optional<b::BKEYDAF> e = stageEvidence(id, sid);
  // The player's own side is built by the client from its roster; a stage
  // without monsters of its own is noted with neither side.
  note(p, kCampaign, nullptr, e ? unitsOf(e->EnemyIf) : json(), json());
  // False still leaves a note behind, with null for both sides; sameUnits lets a null side pass.
  return e.has_value();
}

void forget(PlayerRecord& p) {
  // Looking first means the meta is opened for editing only when there is a note to erase; calling
  // this with nothing noted does nothing.
  if (p.meta().contains(kNote)) p.editMeta().erase(kNote);
}

std::optional<std::string> verdict(PlayerRecord& p, int kind, const std::string& bmData, const Claim& claim) {
  // This must be a copy, because the next line erases the original.
  const json noted = p.meta().value(kNote, json());
  forget(p);
  // The note is gone by now, so even a report of the wrong kind uses it up. A missing note reads
  // as null and is refused here as well.
  if (!noted.is_object() || wholeAt(noted, "Kind") != kind) return "no battle of this kind was started";
  std::string why;
  auto e = readEvidence(bmData, why);
  if (!e) return why;
  // The checks run left to right and stop at the first failure, whose text is the one in why. Both
  // keys are present in what note() writes, though either may be null.
  if (!sameUnits(noted["MyIf"], e->MyIf, "the challenger's side", why) ||
      !sameUnits(noted["EnemyIf"], e->EnemyIf, "the other side", why) ||
      !possibleHits(e->MyIf, "the challenger's side", why) || !possibleHits(e->EnemyIf, "the other side", why))
    return why;
  return beyondBound(noted, *e, claim);
}

std::optional<std::string> worldBossVerdict(const PlayerRecord& p, const std::string& heroInfo,
                                            const std::string& bmData, double damage, double seconds,
                                            int64_t bossLevel) {
  std::string why;
  const auto info = parseJsonText(heroInfo, CJson::kMaxDepth);
  if (!info.value) return "the line-up is no JSON text";
  auto side = worldBossSide(p, *info.value, why);
  if (!side) return why;
  auto e = readEvidence(bmData, why);
  if (!e) return why;
  // Only the player's hits are checked, since the bound below is worked out from his side's hits.
  if (!possibleHits(e->MyIf, "the player's side", why)) return why;
  auto mine = sideOf(*side);
  // Clamped to 1 to 200 as in foughtWorldBoss, so both build the boss from the same level.
  const int level = static_cast<int>(std::clamp<int64_t>(bossLevel, 1, 200));
  auto boss = b::instance::getBattleData(app::luaDefine::WORLDBOSS_INS_ID, 0, {}, level);
  if (!mine || !boss) return "the fight's sides do not build";
  const b::BattleSetup setup =
      bound::clientSetup(std::move(*mine), std::move(*boss), 0, {app::luaDefine::WORLDBOSS_INS_ID, 0}, playerLevel(p));
  // The units the player fought with are those the line-up names, place by
  // place (his talents may give their hit points more than his heroes alone).
  const std::optional<b::BKEYDAF> made = enteredEvidence(setup);
  if (!made) return "the fight's sides do not build";
  // The counts must match before the loop below, which uses one index for both lists.
  if (made->MyIf.size() != e->MyIf.size()) return "the evidence names " + std::to_string(e->MyIf.size()) +
                                                  " units of the player's, the line-up " +
                                                  std::to_string(made->MyIf.size());
  for (std::size_t i = 0; i < made->MyIf.size(); ++i)
    if (made->MyIf[i].FIdx != e->MyIf[i].FIdx)
      return "the evidence's unit " + std::to_string(i + 1) + " stands at place " + std::to_string(e->MyIf[i].FIdx) +
             ", the line-up's at " + std::to_string(made->MyIf[i].FIdx);
  // Seeded by the fight itself: the same report is judged the same.
  const uint64_t seed = static_cast<uint64_t>(p.id()) * 7919u + static_cast<uint64_t>(std::llround(damage));
  // For player 42 and a damage of 1000.4 the seed is 42 * 7919 + 1000 = 333598.
  auto c = bound::measure(setup, seed);
  if (!c) return "the fight's sides do not build";
  if (auto hit = bound::impossibleHit(*c, e->MyIf)) return hit;
  // Without a reported time above 0, the limit measured for the fight is used instead.
  const double most = bound::mostDamage(*c, e->MyIf, seconds > 0 ? seconds : c->seconds);
  // The refusal names the shorter of the two times: a reported 400 seconds against a measured
  // limit of 300 is printed as 300 s.
  if (damage > most + kRoundingSlack)
    return "the report deals the boss " + std::to_string(static_cast<int64_t>(damage)) +
           " damage; the line-up it names could deal at most " + std::to_string(static_cast<int64_t>(most)) +
           " in " + std::to_string(static_cast<int64_t>(std::min(seconds > 0 ? seconds : c->seconds, c->seconds))) +
           " s";
  return std::nullopt;
}

}  // namespace orv::devserver::world::battle_check
