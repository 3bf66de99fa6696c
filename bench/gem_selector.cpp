// The gem hole ratings of one worn item with the real models: a rating of an
// orange armour piece (four holes, two filled) against a bag of every shipped
// gem (the "gems" counter; target for 120 entries: at most 60 us), and the
// one-key planning alone (target: at most 20 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "ClientModelsRig.h"
#include "app/models/BagM.h"
#include "app/models/GemSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/gemprop.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int kHero = 3, kArmour = 505, kSlot = 5;

// Hero 3 wearing orange armour with two gems; the bag holds every gem of
// the table.
const HeroEquip* setUp() {
  Player->init({{"ID", 1}, {"Nickname", "Bench"}, {"Lvl", 60}, {"Coin", 1000000}});
  nlohmann::json hero{{"ID", kHero}, {"Lvl", 60}, {"Star", 1}, {"Color", 10}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}};
  hero["EquipIf"] = {{{"ID", kArmour}, {"Pos", kSlot}, {"Lvl", 0}, {"InlayGem", {10022, 0, 10041, 0}}}};
  HeroM->addHero(hero);
  for (const props::GemRow& row : props::gemprop().rows()) BagM->setGoodsNumByID(row.ID, 1 + row.ID % 4, false);
  const Hero* h = HeroM->getHeroById(kHero);
  return h ? h->getEquipByDressPos(kSlot) : nullptr;
}

}  // namespace

static void BM_RatingFourHolesAgainstAFullGemBag(benchmark::State& state) {
  bench::ClientModelsRig rig("orvane-bench-gem-selector");
  const HeroEquip* item = setUp();
  if (!item) {
    state.SkipWithError("the worn item could not be made");
    return;
  }
  GemSelectorVO vo;
  vo.reset(kSlot, *item, 3);
  for (auto _ : state) {
    vo.refreshData();
    benchmark::DoNotOptimize(vo.getCanUpGemLst().data());
  }
  state.counters["gems"] = static_cast<double>(BagM->getGemsLst().entries.size());
}
BENCHMARK(BM_RatingFourHolesAgainstAFullGemBag)->Unit(benchmark::kMicrosecond);

static void BM_OneKeyPlanOfFourHoles(benchmark::State& state) {
  // Four holes, three filled with weak gems; ten recommended candidates.
  const std::array<int, 4> holes{11, 0, 21, 31};
  const std::array<GemPlanGem, 4> info{GemPlanGem{11, 1, 1, 1}, GemPlanGem{}, GemPlanGem{21, 2, 1, 2},
                                       GemPlanGem{31, 3, 1, 3}};
  std::vector<GemPlanGem> candidates;
  for (int attr = 1; attr <= 5; ++attr)
    for (int level = 9; level >= 8; --level) candidates.push_back({attr * 10 + level, attr, level, attr});
  std::sort(candidates.begin(), candidates.end(), gemBetter);
  for (auto _ : state) {
    GemOneKeyPlan plan = planOneKey(holes, 4, info, candidates);
    benchmark::DoNotOptimize(plan.pairs.data());
  }
}
BENCHMARK(BM_OneKeyPlanOfFourHoles)->Unit(benchmark::kMicrosecond);
