// The skill text table and its level descriptions. Targets: loading the
// table (341 rows, every formula and description compiled) at most 20 ms;
// getInfo and getUpInfo of one skill together at most 2 us; one placeholder
// "A*1.5 + V" at most 1 us; composing a three-segment description with two
// placeholders at most 100 us.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/RelaM.h"
#include "app/models/Skill.h"
#include "app/props/core/Placeholder.h"
#include "app/props/core/TableSet.h"
#include "app/props/skillprop.h"
#include "app/uitab/heroAttr/heroSkill/SkillDescText.h"
#include "base/Log.h"
#include "platform/FileSystem.h"

namespace {

using namespace orv::app;

// The file is read once before the loop, so disk time is not counted. A missing file or a failed
// load aborts the whole benchmark program, so a load that failed is never reported as a fast one.
void BM_LoadSkillTable(benchmark::State& state) {
  const auto text = orv::fs::readResource(props::tableFileName("skillprop"));
  if (!text) std::abort();
  for (auto _ : state) {
    // The loaded table is destroyed at the end of each pass, and that is timed with the load.
    auto loaded = props::SkillProp::load(*text, "skillprop");
    if (!loaded.ok()) std::abort();
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadSkillTable)->Unit(benchmark::kMillisecond);

void BM_SkillInfoAndSteps(benchmark::State& state) {
  auto previous = orv::setLogSink([](orv::LogLevel, std::string_view) {});
  {
    // The hero is created only after the bus, the bag and the relations are installed. These
    // objects are local, so they must be uninstalled before the block ends, or the globals would
    // point at destroyed objects.
    ObjNotification bus;
    Bag bag;
    Rela rela;
    ObjNotificationM.install(&bus);
    BagM.install(&bag);
    RelaM.install(&rela);
    auto hero = Hero::create(nlohmann::json{
        {"ID", 8}, {"Color", 40}, {"Star", 3}, {"Lvl", 40}, {"SkillLvl", {30, 30, 30, 30}}});
    // A plain pointer obtained from the hero, so the hero is kept until the loop is over. All four
    // skills have level 30.
    Skill* skill = hero->getSkillObjByIdx(3);
    for (auto _ : state) {
      benchmark::DoNotOptimize(skill->getInfo());
      benchmark::DoNotOptimize(skill->getUpInfo());
    }
    // Left to the end of the block, the hero would be destroyed after the three services were
    // uninstalled; the reset does it while they are still in place.
    hero.reset();
    RelaM.uninstall(&rela);
    BagM.uninstall(&bag);
    ObjNotificationM.uninstall(&bus);
  }
  orv::setLogSink(std::move(previous));
}
BENCHMARK(BM_SkillInfoAndSteps)->Unit(benchmark::kMicrosecond);

void BM_Placeholder(benchmark::State& state) {
  const props::PlaceholderNames names{301, 40, 0};
  // The formula is handed over as text on every call, so the time covers going from the text to
  // the value, not just the arithmetic.
  for (auto _ : state) benchmark::DoNotOptimize(props::evaluatePlaceholder("A*1.5 + V", names));
}
BENCHMARK(BM_Placeholder)->Unit(benchmark::kNanosecond);

void BM_ComposeDescription(benchmark::State& state) {
  // Each segment is a text followed by an optional number, and the next text carries on with the
  // unit: "slows it by", 25.6, "% for", 4.5, "s". The last segment has no number. The two
  // placeholders in braces are in the first and last segments.
  const std::vector<props::Segment> list = {
      {std::string("Deals {A*1.5 + V} damage and slows it by "), 25.6},
      {std::string("% for "), 4.5},
      {std::string(" s, then {(A + V) / 5} a second.")},
  };
  const props::PlaceholderNames names{301, 40, 0};
  // The same list and names serve every pass, so building them is not timed; composing the text
  // and freeing the result are.
  for (auto _ : state) benchmark::DoNotOptimize(composeDescription(&list, names, kTooltipColours, "bench"));
}
BENCHMARK(BM_ComposeDescription)->Unit(benchmark::kMicrosecond);

}  // namespace
