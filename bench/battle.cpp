// The battle engine alone (bench_battle links orvane_battle only).
//
// The battle benchmarks (tests/battle/BenchBattles.h builds their battles,
// and tests/battle/bench_battles_test.cpp checks their claims and pins their
// hashes), each at most 10 ms on one core of an optimised build, with no
// allocation in any frame (births and new status effects included) and
// nothing logged in the timing; each reports an error when its battle does
// not reach its stated end, a unit of either line-up never acts, or what it
// names (deaths, revivals, summons, energy-skill wind-ups) does not happen:
//  - 2 x 10 on the benchmark's own rows around three barriers, walking in,
//    seeking and fighting with melee and ranged attacks, energy skills,
//    projectiles and one bouncing chain a side, ordinary damage: 300 s, the
//    weaker units die;
//  - the same with three lasting status effects on every unit;
//  - the same with three effects of the benchmark's own kinds and a summoned
//    sentry tower on every unit, the energy skills replacing their tower;
//  - heroes 1 to 10 against heroes 11 to 20, and 26 to 47, at level 60,
//    colour 40 and skill level 10 on the shipped rows, the challenger on
//    automatic play with its energy skills: 300 s;
//  - five heroes against the monster models 10030 to 10049, ten against the
//    boss 10500 and its summons, ten level-75 heroes against ten elite heroes
//    as monsters, all on the shipped rows: 300 s;
//  - two full line-ups of five level-80 heroes on the shipped rows with the
//    hit points of a real fight, until a side is wiped out: units die, the
//    reviving heroes revive, the summoners summon.
// Beside them:
//  - one logic frame with 30 living units a side: at most 20 us;
//  - one area-rule query over 30 enemies: at most 2 us;
//  - 10,000 path steps around three barriers: at most 2 ms;
//  - one position notification rounded and delivered typed: at most 1 us,
//    with its JSON form: at most 5 us;
//  - one pass of a timer queue of 1,000 entries: at most 20 us, no allocation;
//  - the plain 2 x 10 battle in the arena, with its battle log written (the
//    header, an entry line per notification, the whole log): at most 60 ms;
//  - reading that log back from its stored form (Base64, inflate, the strict
//    header and entry readers with every body checked): at most 80 ms;
//  - one hit's damage through a shield pass of three shields (a magic shield
//    the physical hit passes, a cut, a magic reflect): at most 1 us.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

#include "app/battle/BSBattle.h"
#include "app/battle/hero/BAttrFunc.h"
#include "app/battle/log/BLogReader.h"
#include "app/common/Base64.h"
#include "platform/Zlib.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "battle/BenchBattles.h"
#include "battle/SkillRows.h"
#include "props/AllocationCounter.h"

using namespace orv::app::battle;
using orv::app::battle::bench::BenchBattle;
using orv::app::battle::bench::BenchRun;
using orv::app::battle::bench::fighter;
using orv::app::battle::bench::threeBarriers;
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

// Log lines written while a battle runs: a benchmark logs nothing in its
// timing, so a line there is a fault of the set-up or of the engine.
struct LogCount {
  LogCount() {
    first.reserve(kKept);
    previous_ = orv::setLogSink([this](orv::LogLevel, std::string_view line) {
      if (lines++ == 0) first.assign(line.substr(0, kKept));
    });
  }
  ~LogCount() { orv::setLogSink(std::move(previous_)); }
  static constexpr std::size_t kKept = 200;
  uint64_t lines = 0;
  std::string first;  // the first line, to name in the error

 private:
  orv::LogSink previous_;
};

// The timed part, apart so that a profiler can be told to count it alone
// (valgrind --toggle-collect=*timedBattle*).
[[gnu::noinline]] uint64_t timedBattle(BenchRun& run) {
  AllocationCounter counter;
  run.run();
  return counter.count();
}

// One benchmark battle, timed from its first frame to its end: the entry and
// the set-up before the clock starts are not. One battle first, untimed: the
// first in a process fills the shared pools and the tables read on first use,
// whichever benchmark runs first.
void runBattle(benchmark::State& state, const std::optional<BenchBattle>& battle) {
  if (!battle) {
    state.SkipWithError("a monster of the set-up has no row");
    return;
  }
  BenchRun run(*battle);
  if (!run.enter()) {
    state.SkipWithError("the set-up was refused at entry");
    return;
  }
  run.run();
  uint64_t frames = 0, heldFrames = 0, allocations = 0, logLines = 0, deaths = 0, revivals = 0, births = 0;
  std::string firstLine;
  for (auto _ : state) {
    state.PauseTiming();
    run.enter();
    LogCount logs;
    state.ResumeTiming();
    allocations += timedBattle(run);
    state.PauseTiming();
    if (logLines == 0 && logs.lines > 0) firstLine = logs.first;
    logLines += logs.lines;
    frames += run.frames;
    heldFrames += run.heldFrames;
    deaths += run.tally.deaths;
    revivals += run.tally.revivals;
    births += run.tally.births;
    if (const std::string fault = run.fault(); !fault.empty()) {
      state.SkipWithError(fault.c_str());
      break;
    }
    state.ResumeTiming();
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["btime"] = run.btime;
  state.counters["held_frames"] = static_cast<double>(heldFrames) / n;
  state.counters["deaths"] = static_cast<double>(deaths) / n;
  state.counters["revivals"] = static_cast<double>(revivals) / n;
  state.counters["births"] = static_cast<double>(births) / n;
  state.counters["allocs"] = static_cast<double>(allocations);
  state.counters["log_lines"] = static_cast<double>(logLines);
  if (allocations > 0) state.SkipWithError("a frame allocated");
  else if (logLines > 0) state.SkipWithError(("a frame logged a line: " + firstLine).c_str());
}

#define BATTLE_BENCHMARK(name, make)                                \
  void BM_##name(benchmark::State& state) { runBattle(state, make); } \
  BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)

BATTLE_BENCHMARK(Battle2x10Units300s, bench::plain2x10());
BATTLE_BENCHMARK(Battle2x10With3StatusesEach300s, bench::threeStatuses2x10());
BATTLE_BENCHMARK(Battle2x10WithEffectsAndSummons300s, bench::effectsAndSummons2x10());
BATTLE_BENCHMARK(Battle2x10Heroes1To20ShippedRows300s, bench::heroes1To20());
BATTLE_BENCHMARK(Battle2x10Heroes26To47ShippedRows300s, bench::heroes26To47());
BATTLE_BENCHMARK(Battle5HeroesAgainstModels10030To10049Colour40_300s, bench::fiveHeroesAgainstTwentyModels());
BATTLE_BENCHMARK(BattleTenHeroesAgainstTheBossAndItsSummons300s, bench::tenHeroesAgainstTheBoss());
BATTLE_BENCHMARK(BattleTenLevel75HeroesAgainstTenEliteHeroesColour40_300s, bench::tenLevel75AgainstTenElite());
BATTLE_BENCHMARK(BattleTwoFullLineUpsShippedRowsToTheEnd, bench::twoFullLineUps());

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
    benchmark::DoNotOptimize(sink.seen);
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
  BattleSetup s = bench::twoByTen();
  s.params.PvpType = orv::app::EPVP_Arean;
  s.params.insID = {30002, 0};
  s.side2.PlayerID = 2002;
  for (UnitBattleData& u : s.side2.HeroIf) u.ID -= 10000;  // another player's heroes
  s.skills = bench::readSkills(bench::skirmishRows(1).json());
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
