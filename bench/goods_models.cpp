// The bag and its planners on a full bag: filling 300 entries with their
// objects and the compose plan, the same fill from the development server's
// enter-game record as the client receives it (the section's text read and
// checked), one plan rebuild, a compose reply that writes five counts (with
// their events), and the one-key dress plan of a hero wearing six items.
// Targets: init at most 2 ms, a rebuild at most 1 ms, the reply at most
// 1 ms, doCount at most 2 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/RelaM.h"
#include "app/models/goods/BagEquipCompose.h"
#include "app/models/goods/HeroOneKeyDress.h"
#include "app/props/goodsprop.h"
#include "base/Log.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace {

using nlohmann::json;
using namespace orv::app;

// 300 catalogued items, every kind, with equipment, scrolls and shards
// enough for the planner to work on.
json fullBag() {
  json lst = json::array();
  const auto& goods = props::goodsprop();
  for (const auto& row : goods.rows()) {
    if (lst.size() == 300) break;
    if (row.ID % 3 == 0 || row.ID < 40 || (row.ID >= 28001 && row.ID <= 28040) || (row.ID >= 34001 && row.ID <= 34040))
      lst.push_back({{"ID", row.ID}, {"Num", 1 + row.ID % 7}});
  }
  return {{"Num", lst.size()}, {"GoodsLst", lst}};
}

// The bag's services, with a count of the events its writes post.
struct GoodsServices : orv::bench::BagServices {
  GoodsServices() {
    for (std::string_view ev : {SHOW_ADD_GOODS, NOTICE_VISIBLE, BOX_MARKER_SHOW, EQUIP_COMP_SUCCESS})
      bus.addEventListener(ev, [this](EventData*) { ++events; }, "bench");
  }
  int64_t events = 0;
};

void BM_BagInitOf300Entries(benchmark::State& state) {
  GoodsServices s;
  const json section = fullBag();
  s.bag.init(section);  // the tables load once, outside the timing
  for (auto _ : state) {
    s.bag.clear();
    s.bag.init(section);
    benchmark::DoNotOptimize(s.bag.composePlan());
  }
}
BENCHMARK(BM_BagInitOf300Entries)->Unit(benchmark::kMicrosecond);

// The bag section of the shipped enter-game record, as text.
std::string shippedBagText() {
  auto text = orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json");
  return text ? json::parse(*text)["BagIf"].dump() : std::string("{}");
}

void BM_BagFillFromTheEnterGameRecord(benchmark::State& state) {
  GoodsServices s;
  const std::string text = shippedBagText();
  s.bag.init(json::parse(text));
  state.counters["entries"] = static_cast<double>(s.bag.counts().size());
  for (auto _ : state) {
    s.bag.clear();
    s.bag.init(json::parse(text));
    benchmark::DoNotOptimize(s.bag.composePlan());
  }
}
BENCHMARK(BM_BagFillFromTheEnterGameRecord)->Unit(benchmark::kMicrosecond);

void BM_ComposePlanRebuild(benchmark::State& state) {
  GoodsServices s;
  s.bag.init(fullBag());
  for (auto _ : state) {
    BagEquipCompose plan(s.bag);
    plan.init();
    benchmark::DoNotOptimize(plan.ok().size());
  }
}
BENCHMARK(BM_ComposePlanRebuild)->Unit(benchmark::kMicrosecond);

void BM_FiveInputComposeReply(benchmark::State& state) {
  GoodsServices s;
  s.bag.init(fullBag());
  int64_t n = 1;
  for (auto _ : state) {
    ++n;
    const json reply = {{"ErrCode", 0},
                        {"DestIf", {{"ID", 5}, {"Num", n}}},
                        {"LeftLst", {{{"ID", 4}, {"Num", n}}, {{"ID", 16}, {"Num", n}}, {{"ID", 28}, {"Num", n}}, {{"ID", 28004}, {"Num", n}}}},
                        {"CurCoin", 1000}};
    s.bag.applyCompReply(reply);
  }
  benchmark::DoNotOptimize(s.events);
}
BENCHMARK(BM_FiveInputComposeReply)->Unit(benchmark::kMicrosecond);

void BM_OneKeyDressDoCount(benchmark::State& state) {
  GoodsServices s;
  s.bag.init(fullBag());
  json items = json::array();
  const int ids[] = {1001, 1002, 1, 2, 501, 502};
  for (int pos = 1; pos <= 6; ++pos) items.push_back({{"ID", ids[pos - 1]}, {"Pos", pos}, {"Lvl", 5}, {"InlayGem", {0, 0, 0, 0}}});
  auto hero = Hero::create(json{{"ID", 1}, {"Color", 10}, {"Star", 1}, {"Lvl", 60}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}, {"EquipIf", items}});
  for (auto _ : state) {
    HeroOneKeyDress planner;
    benchmark::DoNotOptimize(planner.doCount(*hero, s.bag, 10'000'000).size());
  }
}
BENCHMARK(BM_OneKeyDressDoCount)->Unit(benchmark::kMicrosecond);

}  // namespace
