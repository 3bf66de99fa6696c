#pragma once
// The battles of the battle engine's benchmark (bench/battle.cpp), built the
// same way for the benchmark and for the test that pins their hashes and
// checks that each does what its benchmark claims: it reaches its stated end
// (300 s, or a side wiped out), every unit of both line-ups acts, and the
// deaths, revivals, summons and energy-skill wind-ups it names happen.
//
// The energy skills are set as a client sets them (the active skill slots in
// order), and the challenger plays automatically, so its heroes cast their
// manual energy skills with the wind-up that holds the rest of the field.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/battle/BSBattle.h"
#include "app/battle/FieldReader.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "app/battle/buff/BuffKindList.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/props/skillprop.h"
#include "battle/SkillRows.h"

namespace orv::app::battle::bench {

// What a battle's notifications show of it, counted without allocating (a
// benchmark counts inside its timing).
struct BattleTally final : BattleSink {
  static constexpr std::size_t kPlaces = 256;
  int64_t side1 = 0;  // the challenger's PlayerID
  std::array<std::bitset<kPlaces>, 2> acted{};  // by side, formation index: started a wind-up
  uint64_t notices = 0, deaths = 0, revivals = 0, births = 0;

  void deliver(const BNotice& n) override {
    ++notices;
    if (const auto* p = std::get_if<NPreAttack>(&n)) {
      if (p->ID >= 0 && static_cast<std::size_t>(p->ID) < kPlaces) acted[p->PID == side1 ? 0 : 1].set(static_cast<std::size_t>(p->ID));
    } else if (const auto* s = std::get_if<NChangeState>(&n)) {
      if (s->State == STATE_die) ++deaths;
      else if (s->State == STATE_alive) ++revivals;
    } else if (std::holds_alternative<NMonsterBirth>(n)) {
      ++births;
    }
  }
  void reset(int64_t challenger) {
    side1 = challenger;
    for (auto& a : acted) a.reset();
    notices = deaths = revivals = births = 0;
  }
};

enum class BattleEnd { At300s, SideWipedOut };

struct BenchBattle {
  std::string name;
  BattleSetup setup;
  BattleEnd end = BattleEnd::At300s;
  // Kinds of status effect of the benchmark's own (before the first battle).
  std::function<void(BattleContext&)> kinds;
  // After the entry, before the first frame: what the battle starts with.
  std::function<void(BSBattle&)> prepare;
  // What the battle must show besides its end and every unit acting.
  bool deaths = false, revivals = false, summons = false, windUps = false;

  BenchBattle(std::string n, BattleSetup s) : name(std::move(n)), setup(std::move(s)) {}
};

inline constexpr double kBenchSeconds = 300;

// One benchmark battle on a session of its own: entered (the untimed part),
// run frame by frame to its end or 300 s, and checked against its claims.
class BenchRun {
 public:
  explicit BenchRun(const BenchBattle& b, bool keepChain = false) : b_(b) {
    if (b_.kinds) b_.kinds(battle.context());
    battle.setSink(&tally);
    battle.keepHashChain(keepChain);
  }
  BenchRun(const BenchRun&) = delete;
  BenchRun& operator=(const BenchRun&) = delete;

  bool enter() {
    frames = heldFrames = 0;
    btime = 0;
    ended = false;
    tally.reset(b_.setup.side1.PlayerID);
    if (!battle.enterBattle(b_.setup, steps)) return false;
    if (b_.prepare) b_.prepare(battle);
    // What the set-up did before the clock starts is not the battle's.
    tally.deaths = tally.revivals = tally.births = 0;
    return true;
  }
  void run() {
    const BPSTimeEvent& held = battle.context().psTimers;
    while (battle.running() && battle.getBTime() < kBenchSeconds) {
      battle.logicRunByCli();
      ++frames;
      if (held.refNum() > 0) ++heldFrames;
    }
    btime = battle.getBTime();
    ended = !battle.running() && battle.exitResult().has_value() && btime < kBenchSeconds;
  }
  // What is wrong with the finished battle against its claims; empty when none.
  std::string fault() const {
    if (b_.end == BattleEnd::At300s && btime < kBenchSeconds)
      return "the battle ended at " + std::to_string(btime) + " s, before its 300 s";
    if (b_.end == BattleEnd::SideWipedOut && !ended) return "no side was wiped out within 300 s";
    for (std::size_t side = 0; side < 2; ++side)
      for (const UnitBattleData& u : side == 0 ? b_.setup.side1.HeroIf : b_.setup.side2.HeroIf)
        if (u.FmtIdx < 0 || static_cast<std::size_t>(u.FmtIdx) >= BattleTally::kPlaces ||
            !tally.acted[side].test(static_cast<std::size_t>(u.FmtIdx)))
          return "unit " + std::to_string(u.ID) + " at place " + std::to_string(u.FmtIdx) + " of side " +
                 std::to_string(side + 1) + " never acted";
    if (b_.deaths && tally.deaths == 0) return "no unit died";
    if (b_.revivals && tally.revivals == 0) return "no unit revived";
    if (b_.summons && tally.births == 0) return "no summon was born";
    if (b_.windUps && heldFrames == 0) return "no frame was held by an energy skill's wind-up";
    return {};
  }

  BSBattle battle;
  BattleTally tally;
  FixedStepSource steps{BattleLogicFrameInteval};
  uint64_t frames = 0;
  uint64_t heldFrames = 0;  // frames held still by an energy skill's wind-up
  double btime = 0;
  bool ended = false;  // it stopped before the time limit with a result

 private:
  const BenchBattle& b_;
};

// ---- Set-ups -------------------------------------------------------------------

inline UnitBattleData fighter(int id, int fmtIdx, double hp, double speed) {
  UnitBattleData u;
  u.ID = id;
  u.Lvl = u.Star = u.Color = 1;
  u.FmtIdx = fmtIdx;
  u.Attr2.HP = hp;
  u.Attr2.PAttack = 100;
  u.Attr2.PArmor = 20;
  u.Attr2.MvSpeed = speed;
  u.Attr2.AtkSpeed = 100;
  u.Attr3.PCrit = 20;
  u.SkillLv = {1, 0, 0, 0};
  u.MPSkill = {0, 1};  // skill 1 is cast when the AI gauge is full
  return u;
}

// The energy skills as the client orders them for a hero: its active skill
// slots with a level, the first the manual one.
inline std::vector<int> clientEnergySkills(const UnitBattleData& u) {
  std::vector<int> order;
  for (int slot = 1; slot <= 4; ++slot) {
    if (!(u.SkillLv[static_cast<std::size_t>(slot - 1)] > 0)) continue;
    const props::SkillRow* row = props::skillprop().getProp(u.ID, slot);
    if (row && row->IsPassive == 0) order.push_back(slot);
  }
  if (order.size() == 1) order.push_back(0);
  if (order.empty()) order.push_back(1);
  return order;
}

inline FieldSceneLayout threeBarriers() {
  FieldSceneLayout f;
  f.slots[0] = FieldSlot{1, FK_LowerBar, 2, 7, 3, 1};
  f.slots[1] = FieldSlot{2, FK_HightBar, 4, 10, 3, 1};
  f.slots[2] = FieldSlot{3, FK_Tower, 1, 14, 2, 1};
  return f;
}

// Per model: melee or ranged normal attacks, and an AI energy skill (a blow
// around the caster, or a bouncing chain for the ninth of each side), all
// dealing the ordinary damage of the caster's attack against the target's
// armour.
inline test::SkillRows skirmishRows(int firstModel) {
  test::SkillRows rows;
  const MsgData timed = {{"PreTime", 8}, {"LastTime", 10}};
  for (int i = 1; i <= 10; ++i) {
    const int model = firstModel + i - 1;
    MsgData normal = timed;
    if (i >= 6) {
      normal["FlyType"] = 1;
      normal["ARang"] = 300;
    }
    rows.add(model, 0, normal);
    MsgData skill = timed;
    skill["PreTime"] = 24;
    skill["LastTime"] = 24;
    if (i == 9) skill.update({{"FlyType", 2}, {"FlyHurtType", 5}, {"FlyP1", 3}, {"FlySpeed", 900}, {"ARang", 300}});
    else skill.update({{"ARangType", 4}, {"ARang", 200}});
    rows.add(model, 1, skill);
  }
  return rows;
}

inline std::shared_ptr<const BattleSkillTables> readSkills(const MsgData& tables) {
  FieldReader reader("bench skills");
  return readBattleSkillTables(tables, reader);
}

// The rows of both sides' models in one pair of tables, with what `more`
// adds.
inline MsgData skirmishTables(const test::SkillRows& more = {}) {
  MsgData tables = skirmishRows(1).json();
  for (const MsgData& part : {skirmishRows(10001).json(), more.json()})
    for (const char* t : {"skillprop", "skilldataprop"})
      for (const MsgData& r : part[t]["rows"]) tables[t]["rows"].push_back(r);
  return tables;
}

// The challenger plays automatically, as a player who pressed the button.
inline void autoPlay(BSBattle& battle) { battle.player1()->setAuto(true); }

// Ten against ten around three barriers, on the benchmark's own rows: the
// hit points hold most units through the 300 s, the weaker die. The
// challenger's heroes cast their energy skill as their manual one (automatic
// play casts it, holding the field in its wind-up), the monsters theirs as
// the automatic one.
inline BattleSetup twoByTen() {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 10; ++i)
    for (SideBattleData* side : {&s.side1, &s.side2}) {
      UnitBattleData u = fighter(side == &s.side1 ? i : 10000 + i, i, 12000 + 2500 * i, 95 + 5 * i);
      if (i == 10) u.Pos = BPos{side == &s.side1 ? 200.0 : 940.0, 150};
      if (side == &s.side1) u.MPSkill = {1, 0};
      side->HeroIf.push_back(u);
    }
  s.params.insID = {101, 1};
  s.field = threeBarriers();
  s.seeds = {20240101, 7};
  s.skills = readSkills(skirmishTables());
  return s;
}

inline BenchBattle plain2x10() {
  BenchBattle b{"2x10 plain", twoByTen()};
  b.prepare = autoPlay;
  b.deaths = b.windUps = true;
  return b;
}

// The plain battle with three lasting status effects on every unit (attack
// up, a 20 % slow, control immunity), put on before the clock starts.
inline BenchBattle threeStatuses2x10() {
  BenchBattle b{"2x10, 3 statuses each", twoByTen()};
  b.deaths = b.windUps = true;
  b.prepare = [](BSBattle& battle) {
    autoPlay(battle);
    EffectParams up, slow;
    up.p1 = 30;
    slow.p1 = 20;
    for (BPlayer* side : {battle.player1(), battle.player2()})
      for (UnitHandle h : side->units())
        if (BHero* u = heroOf(battle.context(), h)) {
          u->buff().addStatus(std::nullopt, 29, 400, std::nullopt, std::nullopt, up);
          u->buff().addStatus(std::nullopt, 9, 400, std::nullopt, std::nullopt, slow);
          u->buff().addStatus(std::nullopt, 119, 400);
        }
  };
  return b;
}

// Status kinds of the benchmark's own, each acting every second; one heals
// its bearer a point.
template <int Id>
class BenchKind final : public BBuff {
 public:
  BenchKind() : BBuff(Id) {}
  std::optional<bool> effect() override {
    if (Id == 6) buffAddHP(1, 0, bearer(), true);
    return true;
  }
};
inline constexpr int kBenchKinds[] = {5, 6, 7};
// The sentry tower the energy skills summon: it stands, shoots and cannot be
// hurt (its summon row).
inline constexpr int kSentryTower = 1002;

// Every energy skill also summons a sentry tower, replacing the caster's last
// one; the tower shoots with a ranged normal attack of its own row.
inline BenchBattle effectsAndSummons2x10() {
  BenchBattle b{"2x10, effects and summons", twoByTen()};
  test::SkillRows tower;
  tower.add(kSentryTower, 0, {{"FlyType", 1}, {"ARang", 400}, {"PreTime", 8}, {"LastTime", 10}});
  MsgData tables = skirmishTables(tower);
  MsgData& data = tables["skilldataprop"];
  std::size_t skillIdx = 0, callerId = 0, maxNum = 0, keep = 0, perCast = 0;
  for (std::size_t i = 0; i < data["columns"].size(); ++i) {
    const std::string name = data["columns"][i]["name"];
    if (name == "SkillIdx") skillIdx = i;
    if (name == "CallerID") callerId = i;
    if (name == "MaxCallerNum") maxNum = i;
    if (name == "CallerKeepTime") keep = i;
    if (name == "callerNumPerCall") perCast = i;
  }
  for (MsgData& r : data["rows"]) {
    if (r[skillIdx] != 1) continue;
    r[callerId] = kSentryTower;
    r[maxNum] = 1;
    r[keep] = 400;
    r[perCast] = "return 1";
  }
  for (SideBattleData* side : {&b.setup.side1, &b.setup.side2})
    for (UnitBattleData& u : side->HeroIf) u.Color = 10;
  b.setup.skills = readSkills(tables);
  b.deaths = b.summons = b.windUps = true;
  b.kinds = [](BattleContext& c) {
    c.buffKinds.add(5, &makeBuffKind<BenchKind<5>>);
    c.buffKinds.add(6, &makeBuffKind<BenchKind<6>>);
    c.buffKinds.add(7, &makeBuffKind<BenchKind<7>>);
  };
  // Three effects and a summon on every unit before the clock starts.
  b.prepare = [](BSBattle& battle) {
    autoPlay(battle);
    for (BPlayer* side : {battle.player1(), battle.player2()}) {
      const std::vector<UnitHandle> units = side->units();
      for (UnitHandle h : units) {
        BHero* u = heroOf(battle.context(), h);
        if (!u || u->isCaller()) continue;
        for (int id : kBenchKinds) u->buff().addStatus(std::nullopt, id, 400, 1);
        if (BSkill* summoning = u->skill(1)) summoning->ckCaller();
      }
    }
  };
  return b;
}

// A hero of the shipped tables at a level, colour 40 and skill level 10,
// with its energy skills as the client sets them.
inline UnitBattleData shippedHero(int id, int fmtIdx, int level, double hp) {
  UnitBattleData u = fighter(id, fmtIdx, hp, 110);
  u.Lvl = level;
  u.Color = 40;
  u.Attr2.MAttack = 100;
  u.Attr2.MArmor = 20;
  u.SkillLv = {10, 10, 10, 10};
  u.MPSkill = clientEnergySkills(u);
  return u;
}

// Twenty heroes on the shipped rows, the first ten on one side and the rest
// on the other, with hit points that last the 300 s.
inline BenchBattle shippedHeroes(std::string name, const std::array<int, 20>& ids) {
  BenchBattle b{std::move(name), {}};
  BattleSetup& s = b.setup;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 10; ++i) {
    s.side1.HeroIf.push_back(shippedHero(ids[static_cast<std::size_t>(i - 1)], i, 60, 4'000'000));
    s.side2.HeroIf.push_back(shippedHero(ids[static_cast<std::size_t>(9 + i)], i, 60, 4'000'000));
  }
  s.params.insID = {101, 1};
  s.seeds = {20240101, 7};
  b.prepare = autoPlay;
  b.windUps = true;
  return b;
}

inline BenchBattle heroes1To20() {
  return shippedHeroes("heroes 1-20, shipped rows", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
}
// There are no heroes 39 and 46.
inline BenchBattle heroes26To47() {
  return shippedHeroes("heroes 26-47, shipped rows",
                       {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 47});
}

// Heroes of huge hit points against monsters of the shipped tables whose hit
// points last the 300 s; none when a monster has no row.
inline std::optional<BenchBattle> monstersBattle(std::string name, const std::vector<int>& monsters, int heroes,
                                                 int level, BattleSeeds seeds) {
  BenchBattle b{std::move(name), {}};
  BattleSetup& s = b.setup;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= heroes; ++i) s.side1.HeroIf.push_back(shippedHero(i, i, level, 40'000'000));
  int fmt = 0;
  for (int id : monsters) {
    auto m = monster::getBattleData(id, level, 40, 1);
    if (!m) return std::nullopt;
    m->FmtIdx = ++fmt;
    m->Attr2.HP *= 100;  // the fight lasts its 300 s
    s.side2.HeroIf.push_back(*m);
  }
  s.params.insID = {101, 1};
  s.seeds = seeds;
  b.prepare = autoPlay;
  b.windUps = true;
  return b;
}

// Five level-60 heroes against the twenty monster models 10030 to 10049.
inline std::optional<BenchBattle> fiveHeroesAgainstTwentyModels() {
  std::vector<int> ids;
  for (int id = 10030; id <= 10049; ++id) ids.push_back(id);
  return monstersBattle("5 heroes vs models 10030-10049", ids, 5, 60, {20240102, 8});
}
// Ten level-60 heroes against the boss 10500, which summons.
inline std::optional<BenchBattle> tenHeroesAgainstTheBoss() {
  auto b = monstersBattle("10 heroes vs the boss 10500", {10500}, 10, 60, {20240102, 8});
  if (b) b->summons = true;
  return b;
}
// Ten level-75 heroes against ten elite heroes fought as monsters.
inline std::optional<BenchBattle> tenLevel75AgainstTenElite() {
  return monstersBattle("10 level-75 heroes vs 10 elite", {22001, 22005, 22010, 22015, 22020, 22025, 22030, 22035, 22040, 22045},
                        10, 75, {20240103, 9});
}

// Two full line-ups of five level-80 heroes on the shipped rows, with hit
// points a real fight has: units die, the reviving heroes (24 revives
// itself, 31 a fallen friend) bring units back, the summoners call theirs,
// until one side is wiped out.
inline BenchBattle twoFullLineUps() {
  BenchBattle b{"two full line-ups, shipped rows, to the end", {}};
  BattleSetup& s = b.setup;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  const std::array<int, 5> west = {24, 31, 7, 12, 3};
  const std::array<int, 5> east = {24, 31, 14, 30, 43};
  for (int i = 1; i <= 5; ++i) {
    UnitBattleData w = shippedHero(west[static_cast<std::size_t>(i - 1)], i, 80, 60000);
    UnitBattleData e = shippedHero(east[static_cast<std::size_t>(i - 1)], i, 80, 60000);
    for (UnitBattleData* u : {&w, &e}) {
      u->Attr2.PAttack = u->Attr2.MAttack = 1200;
      u->Attr2.PArmor = u->Attr2.MArmor = 150;
    }
    s.side1.HeroIf.push_back(w);
    s.side2.HeroIf.push_back(e);
  }
  s.params.insID = {101, 1};
  s.seeds = {20240104, 10};
  b.end = BattleEnd::SideWipedOut;
  b.prepare = autoPlay;
  b.deaths = b.revivals = b.summons = b.windUps = true;
  return b;
}

// Every benchmark battle, in the benchmark's order; a set-up that cannot be
// built is left out and named in `missing`.
inline std::vector<BenchBattle> allBenchBattles(std::vector<std::string>* missing = nullptr) {
  std::vector<BenchBattle> out = {plain2x10(), threeStatuses2x10(), effectsAndSummons2x10(), heroes1To20(),
                                  heroes26To47()};
  for (auto [name, made] : {std::pair{"5 heroes vs models 10030-10049", fiveHeroesAgainstTwentyModels()},
                            std::pair{"10 heroes vs the boss 10500", tenHeroesAgainstTheBoss()},
                            std::pair{"10 level-75 heroes vs 10 elite", tenLevel75AgainstTenElite()}}) {
    if (made) out.push_back(std::move(*made));
    else if (missing) missing->push_back(name);
  }
  out.push_back(twoFullLineUps());
  return out;
}

}  // namespace orv::app::battle::bench
