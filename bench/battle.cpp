// The battle engine alone (bench_battle links orvane_battle only). Targets,
// on one core of an optimised build:
//  - a 2 x 10 battle of 300 s battle time around three barriers, the units
//    walking in, seeking and fighting with melee and ranged normal attacks,
//    energy skills, projectiles and one bouncing chain a side, with a typed
//    no-op sink: at most 20 ms, and 0 allocations per frame after set-up;
//  - one logic frame with 30 living units a side: at most 20 us;
//  - one area-rule query over 30 enemies: at most 2 us;
//  - 10,000 path steps around three barriers: at most 2 ms;
//  - one position notification rounded and delivered typed: at most 1 us,
//    with its JSON form: at most 5 us;
//  - one pass of a timer queue of 1,000 entries: at most 20 us, no allocation;
//  - the same 2 x 10 battle in the arena, with its battle log written (the
//    header, an entry line per notification, the whole log): at most 60 ms;
//  - reading that log back from its stored form (Base64, inflate, the strict
//    header and entry readers with every body checked): at most 80 ms;
//  - one hit's damage through a shield pass of three shields (a magic shield
//    the physical hit passes, a cut, a magic reflect): at most 1 us;
//  - the same 2 x 10 battle with three status effects and one summon on every
//    unit (energy skills that replace their summon under a cap of one):
//    at most 30 ms for 300 s, and 0 allocations in frames without a birth or
//    a new status effect;
//  - heroes 1 to 10 against heroes 11 to 20 at level 60, colour 40 and skill
//    level 10, fighting with the shipped skill rows for 300 s with a typed
//    no-op sink: at most 40 ms, and 0 allocations in frames without a birth
//    or a new status effect; the same for heroes 26 to 47;
//  - ten level-75 heroes against ten elite heroes fought as monsters at
//    colour 40 for 300 s: at most 40 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

#include "app/battle/BSBattle.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/log/BLogReader.h"
#include "app/common/Base64.h"
#include "platform/Zlib.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "battle/SkillRows.h"
#include "props/AllocationCounter.h"

using namespace orv::app::battle;
using orv::app::battle::test::SkillRows;
using orv::app::props::AllocationCounter;

namespace {

struct NoSink final : BattleSink {
  uint64_t seen = 0;
  void deliver(const BNotice&) override { ++seen; }
};

struct JsonSink final : BattleSink {
  std::size_t bytes = 0;
  void deliver(const BNotice& n) override { bytes += toMsgData(n).size(); }
};

FieldSceneLayout threeBarriers() {
  FieldSceneLayout f;
  f.slots[0] = FieldSlot{1, FK_LowerBar, 2, 7, 3, 1};
  f.slots[1] = FieldSlot{2, FK_HightBar, 4, 10, 3, 1};
  f.slots[2] = FieldSlot{3, FK_Tower, 1, 14, 2, 1};
  return f;
}

UnitBattleData fighter(int id, int fmtIdx, double hp, double speed) {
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

// Per model: melee or ranged normal attacks, and an AI energy skill (a blow
// around the caster, or a bouncing chain for the ninth of each side). Hits
// take a few points against HP in the tens of thousands, so that the battle
// still runs at 300 s and no hit staggers.
SkillRows skirmishRows(int firstModel) {
  SkillRows rows;
  const MsgData weak = {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return 0, 0.05"}, {"PreTime", 8},
                        {"LastTime", 10}};
  for (int i = 1; i <= 10; ++i) {
    const int model = firstModel + i - 1;
    MsgData normal = weak;
    if (i >= 6) {
      normal["FlyType"] = 1;
      normal["ARang"] = 300;
    }
    rows.add(model, 0, normal);
    MsgData skill = weak;
    skill["PreTime"] = 24;
    skill["LastTime"] = 24;
    if (i == 9) {
      skill.update({{"FlyType", 2}, {"FlyHurtType", 5}, {"FlyP1", 3}, {"FlySpeed", 900}, {"ARang", 300}});
    } else {
      skill.update({{"ARangType", 4}, {"ARang", 200}});
    }
    rows.add(model, 1, skill);
  }
  return rows;
}

// The skirmish rows of both sides' models in one pair of tables.
MsgData skirmishTables() {
  MsgData tables = skirmishRows(1).json();
  const MsgData monsters = skirmishRows(10001).json();
  for (const char* t : {"skillprop", "skilldataprop"})
    for (const MsgData& r : monsters[t]["rows"]) tables[t]["rows"].push_back(r);
  return tables;
}

std::shared_ptr<const BattleSkillTables> readBenchSkills(const MsgData& tables) {
  FieldReader reader("bench skills");
  auto skills = readBattleSkillTables(tables, reader);
  if (!skills) std::fprintf(stderr, "%s\n", reader.fault().c_str());
  return skills;
}

BattleSetup twoByTen() {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 10; ++i) {
    for (SideBattleData* side : {&s.side1, &s.side2}) {
      UnitBattleData u = fighter(side == &s.side1 ? i : 10000 + i, i, 60000 + 1500 * i, 95 + 5 * i);
      if (i == 10) u.Pos = BPos{side == &s.side1 ? 200.0 : 940.0, 150};
      side->HeroIf.push_back(u);
    }
  }
  s.params.insID = {101, 1};
  s.field = threeBarriers();
  s.seeds = {20240101, 7};
  MsgData tables = skirmishTables();
  s.skills = readBenchSkills(tables);
  return s;
}

void BM_Battle2x10Units300s(benchmark::State& state) {
  const BattleSetup setup = twoByTen();
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  uint64_t frames = 0, allocations = 0;
  double btime = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.enterBattle(setup, steps);
    state.ResumeTiming();
    AllocationCounter counter;
    while (battle.running() && battle.getBTime() < 300) {
      battle.logicRunByCli();
      ++frames;
    }
    allocations += counter.count();
    btime = battle.getBTime();
    benchmark::DoNotOptimize(battle.hash());
  }
  const double perFrame = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["btime"] = btime;
  state.counters["allocs_per_frame"] = perFrame;
  if (allocations > 0) state.SkipWithError("a logic frame allocated after set-up");
  if (btime < 300) state.SkipWithError("the battle ended before 300 s: retune the damage");
}
BENCHMARK(BM_Battle2x10Units300s)->Unit(benchmark::kMillisecond);

// A frame with a birth, a new status or a new ground effect may allocate;
// the sink tells them.
struct BirthSink final : BattleSink {
  bool born = false;
  void deliver(const BNotice& n) override {
    if (std::holds_alternative<NMonsterBirth>(n)) born = true;
    if (const auto* s = std::get_if<NChangeStatus>(&n); s && s->OpType == OPType_Add) born = true;
    if (std::holds_alternative<NTransb>(n)) born = true;
    // A ground effect laid on the field is a new effect too.
    if (const auto* g = std::get_if<NChangeSceneStatus>(&n); g && g->OpType == OPType_Add) born = true;
  }
};

// Twenty heroes, the first ten on one side and the rest on the other.
BattleSetup shippedHeroes(const std::array<int, 20>& ids) {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 10; ++i) {
    for (SideBattleData* side : {&s.side1, &s.side2}) {
      UnitBattleData u = fighter(ids[static_cast<std::size_t>(side == &s.side1 ? i - 1 : 9 + i)], i, 4'000'000, 110);
      u.Lvl = 60;
      u.Color = 40;
      u.Attr2.MAttack = 100;
      u.Attr2.MArmor = 20;
      u.SkillLv = {10, 10, 10, 10};
      u.MPSkill = {};
      side->HeroIf.push_back(u);
    }
  }
  s.params.insID = {101, 1};
  s.seeds = {20240101, 7};
  return s;  // no rows of its own: the shipped ones
}

BattleSetup heroes1To20() {
  return shippedHeroes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
}

// Heroes 26 to 47 (there are no heroes 39 and 46).
BattleSetup heroes26To47() {
  return shippedHeroes({26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 47});
}

// 300 s of a shipped-rows battle with a no-op sink, counting the allocations
// of the frames without a birth, a new status or a transformation. One
// battle first, untimed: the first in a process fills the shared pools and
// the tables read on first use, whichever benchmark runs first.
void runShippedRows300s(benchmark::State& state, const BattleSetup& setup) {
  BSBattle battle;
  BirthSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  battle.enterBattle(setup, steps);
  while (battle.running() && battle.getBTime() < 300) battle.logicRunByCli();
  uint64_t frames = 0, quietFrames = 0, quietAllocations = 0;
  double btime = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.enterBattle(setup, steps);
    state.ResumeTiming();
    while (battle.running() && battle.getBTime() < 300) {
      sink.born = false;
      AllocationCounter counter;
      battle.logicRunByCli();
      if (!sink.born) {
        ++quietFrames;
        quietAllocations += counter.count();
      }
      ++frames;
    }
    btime = battle.getBTime();
    benchmark::DoNotOptimize(battle.hash());
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["btime"] = btime;
  state.counters["quiet_frames"] = static_cast<double>(quietFrames) / static_cast<double>(state.iterations());
  state.counters["allocs_in_quiet_frames"] = static_cast<double>(quietAllocations);
  if (quietAllocations > 0) state.SkipWithError("a frame without a birth or a new effect allocated");
  if (btime < 300) state.SkipWithError("the battle ended before 300 s: retune the HP");
}

void BM_Battle2x10Heroes1To20ShippedRows300s(benchmark::State& state) { runShippedRows300s(state, heroes1To20()); }
BENCHMARK(BM_Battle2x10Heroes1To20ShippedRows300s)->Unit(benchmark::kMillisecond);

void BM_Battle2x10Heroes26To47ShippedRows300s(benchmark::State& state) { runShippedRows300s(state, heroes26To47()); }
BENCHMARK(BM_Battle2x10Heroes26To47ShippedRows300s)->Unit(benchmark::kMillisecond);

// Five level-60 heroes of huge HP against twenty monsters of the models 10030
// to 10049 at colour 40, all on the shipped rows: at most 30 ms for 300 s.
// The boss 10500 with its summons against ten heroes: at most 20 ms.
BattleSetup monstersAgainst(const std::vector<int>& monsters, int heroes) {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= heroes; ++i) {
    UnitBattleData u = fighter(i, i, 40'000'000, 110);
    u.Lvl = 60;
    u.Color = 40;
    u.SkillLv = {10, 10, 10, 10};
    u.MPSkill = {};
    s.side1.HeroIf.push_back(u);
  }
  int fmt = 0;
  for (int id : monsters) {
    auto m = orv::app::battle::monster::getBattleData(id, 60, 40, 1);
    if (!m) std::abort();
    m->FmtIdx = ++fmt;
    m->Attr2.HP *= 100;  // the fight lasts its 300 s
    s.side2.HeroIf.push_back(*m);
  }
  s.params.insID = {101, 1};
  s.seeds = {20240102, 8};
  return s;
}

void BM_Battle5HeroesAgainstModels10030To10049Colour40_300s(benchmark::State& state) {
  std::vector<int> ids;
  for (int id = 10030; id <= 10049; ++id) ids.push_back(id);
  runShippedRows300s(state, monstersAgainst(ids, 5));
}
BENCHMARK(BM_Battle5HeroesAgainstModels10030To10049Colour40_300s)->Unit(benchmark::kMillisecond);

void BM_BattleTenHeroesAgainstTheBossAndItsSummons300s(benchmark::State& state) {
  runShippedRows300s(state, monstersAgainst({10500}, 10));
}
BENCHMARK(BM_BattleTenHeroesAgainstTheBossAndItsSummons300s)->Unit(benchmark::kMillisecond);

// Ten level-75 heroes against ten elite heroes fought as monsters (across
// 22001 to 22045) at colour 40, each side casting its heroes' shipped skills:
// at most 40 ms for 300 s.
void BM_BattleTenLevel75HeroesAgainstTenEliteHeroesColour40_300s(benchmark::State& state) {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 10; ++i) {
    UnitBattleData u = fighter(i, i, 40'000'000, 110);
    u.Lvl = 75;
    u.Color = 40;
    u.SkillLv = {10, 10, 10, 10};
    u.MPSkill = {};
    s.side1.HeroIf.push_back(u);
  }
  int fmt = 0;
  for (int id : {22001, 22005, 22010, 22015, 22020, 22025, 22030, 22035, 22040, 22045}) {
    auto m = orv::app::battle::monster::getBattleData(id, 75, 40, 1);
    if (!m) std::abort();
    m->FmtIdx = ++fmt;
    m->Attr2.HP *= 100;  // the fight lasts its 300 s
    s.side2.HeroIf.push_back(*m);
  }
  s.params.insID = {101, 1};
  s.seeds = {20240103, 9};
  runShippedRows300s(state, s);
}
BENCHMARK(BM_BattleTenLevel75HeroesAgainstTenEliteHeroesColour40_300s)->Unit(benchmark::kMillisecond);

// The same battle with three lasting status effects on every unit (attack
// up, a 20 % slow, control immunity), put on before the clock starts: the
// kinds' frames must not allocate.
void BM_Battle2x10With3StatusesEach300s(benchmark::State& state) {
  const BattleSetup setup = twoByTen();
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  uint64_t frames = 0, allocations = 0;
  EffectParams up, slow;
  up.p1 = 30;
  slow.p1 = 20;
  for (auto _ : state) {
    state.PauseTiming();
    battle.enterBattle(setup, steps);
    for (int64_t pid : {int64_t{1001}, int64_t{0}})
      for (int i = 1; i <= 10; ++i)
        if (BHero* u = battle.getHero(pid, i)) {
          u->buff().addStatus(std::nullopt, 29, 400, std::nullopt, std::nullopt, up);
          u->buff().addStatus(std::nullopt, 9, 400, std::nullopt, std::nullopt, slow);
          u->buff().addStatus(std::nullopt, 119, 400);
        }
    state.ResumeTiming();
    AllocationCounter counter;
    while (battle.running() && battle.getBTime() < 300) {
      battle.logicRunByCli();
      ++frames;
    }
    allocations += counter.count();
    benchmark::DoNotOptimize(battle.hash());
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  if (allocations > 0) state.SkipWithError("a logic frame allocated after set-up");
}
BENCHMARK(BM_Battle2x10With3StatusesEach300s)->Unit(benchmark::kMillisecond);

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
template <int Id>
std::unique_ptr<BBuff> makeBenchKind() {
  return std::make_unique<BenchKind<Id>>();
}
constexpr int kBenchKinds[] = {5, 6, 7};

BattleSetup twoByTenWithEffects() {
  BattleSetup s = twoByTen();
  MsgData tables = skirmishTables();
  // Every energy skill also summons a totem (it neither moves nor can be
  // hurt), replacing the caster's last one.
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
    r[callerId] = 1002;
    r[maxNum] = 1;
    r[keep] = 400;
    r[perCast] = "return 1";
  }
  for (SideBattleData* side : {&s.side1, &s.side2})
    for (UnitBattleData& u : side->HeroIf) u.Color = 10;
  s.skills = readBenchSkills(tables);
  return s;
}

void BM_Battle2x10WithEffectsAndSummons300s(benchmark::State& state) {
  const BattleSetup setup = twoByTenWithEffects();
  BSBattle battle;
  BBuffRegistry& kinds = battle.context().buffKinds;
  kinds.add(5, &makeBenchKind<5>);
  kinds.add(6, &makeBenchKind<6>);
  kinds.add(7, &makeBenchKind<7>);
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  uint64_t frames = 0, counted = 0, allocations = 0;
  double btime = 0, summons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.enterBattle(setup, steps);
    // Set-up: three effects and a summon on every unit.
    for (BPlayer* side : {battle.player1(), battle.player2()}) {
      const std::vector<UnitHandle> units = side->units();
      for (UnitHandle h : units) {
        BHero* u = heroOf(battle.context(), h);
        if (!u || u->isCaller()) continue;
        for (int id : kBenchKinds) u->buff().addStatus(std::nullopt, id, 400, 1);
        if (BSkill* summoning = u->skill(1)) summoning->ckCaller();
      }
    }
    state.ResumeTiming();
    while (battle.running() && battle.getBTime() < 300) {
      BattleContext& c = battle.context();
      const std::size_t units = c.units.size();
      const uint64_t effects = c.nextBuffUid;
      AllocationCounter counter;
      battle.logicRunByCli();
      const std::size_t n = counter.count();
      ++frames;
      // Frames with a birth or a new status effect may allocate.
      if (c.units.size() != units || c.nextBuffUid != effects) continue;
      ++counted;
      allocations += n;
    }
    btime = battle.getBTime();
    summons = static_cast<double>(battle.context().units.size() - setup.side1.HeroIf.size() - setup.side2.HeroIf.size());
    benchmark::DoNotOptimize(battle.hash());
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["btime"] = btime;
  state.counters["summons_born"] = summons;
  state.counters["quiet_frames"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
  state.counters["allocs_per_quiet_frame"] = counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0;
  if (allocations > 0) state.SkipWithError("a frame without a birth or a new effect allocated");
  if (btime < 300) state.SkipWithError("the battle ended before 300 s: retune the damage");
}
BENCHMARK(BM_Battle2x10WithEffectsAndSummons300s)->Unit(benchmark::kMillisecond);

// 30 units a side, placed on the field and engaged: then one frame at a time.
void BM_OneFrame30UnitsASide(benchmark::State& state) {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  for (int i = 1; i <= 30; ++i) {
    UnitBattleData a = fighter(1 + (i - 1) % 40, i, 1e9, 120);
    a.Pos = BPos{380.0 + 12 * ((i - 1) / 6), 25.0 + 50 * ((i - 1) % 6)};
    UnitBattleData b = fighter(10000 + i, i, 1e9, 120);
    b.Pos = BPos{760.0 - 12 * ((i - 1) / 6), 25.0 + 50 * ((i - 1) % 6)};
    s.side1.HeroIf.push_back(a);
    s.side2.HeroIf.push_back(b);
  }
  s.params.insID = {101, 1};
  s.seeds = {99, 5};
  {
    SkillRows rows;
    const MsgData weak = {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return 0, 0.05"}};
    for (int i = 1; i <= 30; ++i) rows.add(i, 0, weak).add(10000 + i, 0, weak);
    s.skills = rows.tables();
  }
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  battle.enterBattle(s, steps);
  for (int i = 0; i < 240; ++i) battle.logicRunByCli();  // walk up and engage
  for (auto _ : state) {
    battle.logicRunByCli();
    benchmark::DoNotOptimize(battle.hash());
  }
  state.counters["alive"] = battle.player1()->getAliveNum() + battle.player2()->getAliveNum();
  if (battle.player1()->getAliveNum() < 30 || battle.player2()->getAliveNum() < 30)
    state.SkipWithError("a unit died: the frame would not hold 30 living units a side");
}
BENCHMARK(BM_OneFrame30UnitsASide)->Unit(benchmark::kMicrosecond);

// An oval area around the caster over 30 enemies, all inside it.
void BM_AreaRuleOver30Enemies(benchmark::State& state) {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  UnitBattleData caster = fighter(1, 1, 1e9, 0);
  caster.Pos = BPos{570, 150};
  s.side1.HeroIf.push_back(caster);
  for (int i = 1; i <= 30; ++i) {
    UnitBattleData e = fighter(10000 + i, i, 1e9, 0);
    e.Pos = BPos{420.0 + 10 * i, 20.0 + 8 * i};
    s.side2.HeroIf.push_back(e);
  }
  s.params.insID = {101, 1};
  SkillRows rows;
  rows.add(1, 0).add(1, 1, {{"ARangType", 4}, {"ARang", 0}});
  s.skills = rows.tables();
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  battle.enterBattle(s, steps);
  // Out of their birth state, so that the side offers them.
  for (int i = 0; i < 12; ++i) battle.logicRunByCli();
  BSkill* skill = battle.getHero(1001, 1)->skill(1);
  skill->heroStartPos = BPos{570, 150};
  std::size_t reached = 0;
  for (auto _ : state) {
    const BSkillFuncM::Area area = BSkillFuncM::getTarget(*skill);
    reached = area.units.size();
    benchmark::DoNotOptimize(reached);
  }
  state.counters["reached"] = static_cast<double>(reached);
  if (reached != 30) state.SkipWithError("the area did not reach the 30 enemies");
}
BENCHMARK(BM_AreaRuleOver30Enemies);

void BM_PathSteps10000AroundThreeBarriers(benchmark::State& state) {
  BattleContext battle;
  battle.scene.init({101, 1}, threeBarriers());
  battle.pathFinder.init();
  battle.clocks.CurFrameCostTime = BattleLogicFrameInteval;
  const BPos goals[] = {{1100, 40}, {30, 260}, {1000, 280}, {60, 20}};
  for (auto _ : state) {
    BPos at{30, 150};
    int goal = 0;
    for (int i = 0; i < 10000; ++i) {
      const BPos next = battle.pathFinder.getNextPosByBar(at, goals[goal], 150).first;
      if (next == at || next == goals[goal]) goal = (goal + 1) % 4;
      at = next;
    }
    benchmark::DoNotOptimize(at);
  }
}
BENCHMARK(BM_PathSteps10000AroundThreeBarriers)->Unit(benchmark::kMillisecond);

template <class Sink>
void changePos(benchmark::State& state) {
  BattleClocks clocks;
  clocks.timeNoSB = 123.4567891;
  BNotifier notifier(clocks);
  Sink sink;
  notifier.setSink(&sink);
  double x = 0.1234567;
  for (auto _ : state) {
    notifier.changePos(1001, 3, BPos{x, 151.23456}, BPos{x + 10.0004, 149.99951}, 0.0933333, 1);
    x += 0.37;
  }
  benchmark::DoNotOptimize(sink);
}
void BM_ChangePosTyped(benchmark::State& state) { changePos<NoSink>(state); }
void BM_ChangePosJson(benchmark::State& state) { changePos<JsonSink>(state); }
BENCHMARK(BM_ChangePosTyped);
BENCHMARK(BM_ChangePosJson);

uint64_t gTicks = 0;
void tick(BattleContext&, uint32_t, const TimerParams& p) { gTicks += static_cast<uint64_t>(p.a); }

void BM_TimerQueueOf1000OnePass(benchmark::State& state) {
  BattleContext battle;
  battle.timers.reserve(1000);
  for (int i = 0; i < 1000; ++i) battle.timers.addForeverEvent(0, tick, 0, TimerParams{1});
  battle.clocks.time += 1;
  battle.timers.run(battle);  // the first pass sizes the snapshot
  uint64_t allocations = 0;
  for (auto _ : state) {
    battle.clocks.time += BattleLogicFrameInteval;
    AllocationCounter counter;
    battle.timers.run(battle);
    allocations += counter.count();
  }
  state.counters["allocs"] = static_cast<double>(allocations);
  if (allocations > 0) state.SkipWithError("a timer pass allocated");
  benchmark::DoNotOptimize(gTicks);
}
BENCHMARK(BM_TimerQueueOf1000OnePass)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// ---- The battle log ----

BattleSetup arenaTwoByTen() {
  BattleSetup s = twoByTen();
  s.params.PvpType = orv::app::EPVP_Arean;
  s.params.insID = {30002, 0};
  s.side2.PlayerID = 2002;
  for (UnitBattleData& u : s.side2.HeroIf) u.ID -= 10000;  // another player's heroes
  SkillRows rows = skirmishRows(1);
  FieldReader reader("bench skills");
  s.skills = readBattleSkillTables(rows.json(), reader);
  return s;
}

// Runs the arena battle to 300 s and gives its whole log.
std::string runLoggedBattle(BSBattle& battle, const BattleSetup& setup, StepSource& steps) {
  battle.enterBattle(setup, steps);
  battle.savePlayerBLog(setup.side1, setup.side2, setup.params);
  while (battle.running() && battle.getBTime() < 300) battle.logicRunByCli();
  return battle.battleLog().wholeLog();
}

void BM_ArenaBattle2x10With300sLog(benchmark::State& state) {
  const BattleSetup setup = arenaTwoByTen();
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  std::size_t bytes = 0;
  double btime = 0;
  for (auto _ : state) {
    const std::string log = runLoggedBattle(battle, setup, steps);
    bytes = log.size();
    btime = battle.getBTime();
    benchmark::DoNotOptimize(log.data());
  }
  state.counters["entries"] = static_cast<double>(battle.battleLog().logIdx() - 1);
  state.counters["log_bytes"] = static_cast<double>(bytes);
  if (btime < 300) state.SkipWithError("the battle ended before 300 s: retune the damage");
}
BENCHMARK(BM_ArenaBattle2x10With300sLog)->Unit(benchmark::kMillisecond);

void BM_ReadArenaLogBack(benchmark::State& state) {
  const BattleSetup setup = arenaTwoByTen();
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  const std::string log = runLoggedBattle(battle, setup, steps);
  const std::string stored = orv::app::WmBase64::encode(*orv::platform::zlibDeflate(log), true);
  std::size_t entries = 0;
  for (auto _ : state) {
    auto packed = orv::app::WmBase64::decode(stored, true);
    auto text = packed ? orv::platform::zlibInflate(*packed, 32u << 20) : std::nullopt;
    if (!text) {
      state.SkipWithError("the stored log does not decode");
      break;
    }
    std::string fault;
    auto parts = splitBLog(*text, fault);
    auto header = parts ? parseBLogHeader(parts->header, fault) : std::nullopt;
    auto sides = header ? readBLogHeaderRecords(*header, fault) : std::nullopt;
    auto list = sides ? parseBLogEntries(parts->entries, true, fault) : std::nullopt;
    if (!list) {
      state.SkipWithError(fault.c_str());
      break;
    }
    entries = list->size();
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["stored_bytes"] = static_cast<double>(stored.size());
}
BENCHMARK(BM_ReadArenaLogBack)->Unit(benchmark::kMillisecond);

void BM_OneHitThroughThreeShields(benchmark::State& state) {
  BattleSetup s;
  s.side1.PlayerID = 1001;
  s.side2.PlayerID = 0;
  UnitBattleData bearer = fighter(1, 1, 1e12, 0);
  bearer.Pos = BPos{300, 150};
  s.side1.HeroIf.push_back(bearer);
  UnitBattleData attacker = fighter(10001, 1, 1e9, 0);
  attacker.Pos = BPos{900, 150};
  s.side2.HeroIf.push_back(attacker);
  s.params.insID = {101, 1};
  BSBattle battle;
  NoSink sink;
  battle.setSink(&sink);
  FixedStepSource steps(BattleLogicFrameInteval);
  battle.enterBattle(s, steps);
  BHero& target = *battle.getHero(1001, 1);
  BHero* by = battle.getHero(0, 1);
  EffectParams p;
  p.p1 = 1e12;
  target.buff().addStatus(std::nullopt, 6, 1e6, MaxCD, std::nullopt, p);
  p.p1 = 10;
  target.buff().addStatus(std::nullopt, 17, 1e6, MaxCD, std::nullopt, p);
  p.p1 = 50;
  target.buff().addStatus(std::nullopt, 54, 1e6, MaxCD, std::nullopt, p);
  BattleContext& ctx = battle.context();
  double damage = 0;
  for (auto _ : state) {
    ctx.attackPrompts = PromptList{};
    damage = BAttrFunc::getHurtByValue(by, 500, 1.0, target, 1).first;
    benchmark::DoNotOptimize(damage);
  }
  state.counters["damage"] = damage;
  // The bearer's own kit may hold statuses of its own; the three shields
  // must all still stand after every hit.
  int shields = 0;
  target.buff().forEachId([&](int id, int) {
    if (id == 6 || id == 17 || id == 54) ++shields;
  });
  if (shields != 3) state.SkipWithError("the three shields were not held");
}
BENCHMARK(BM_OneHitThroughThreeShields);

}  // namespace
