// The gem list against a bag of every shipped gem: building a page (only its
// first row is made; target: at most 1 ms) and one step of the row loader
// (one more row; target: at most 0.5 ms), with the headless backend.
#include <benchmark/benchmark.h>

#include <memory>

#include "ClientModelsRig.h"
#include "app/models/BagM.h"
#include "app/models/GemSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/gemprop.h"
#include "app/uitab/heroEquip/GemListPanel.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int kHero = 3, kArmour = 504, kSlot = 5;

// Hero 3 wearing three-hole armour, rated against a bag of every gem.
std::shared_ptr<GemSelectorVO> ratedArmour() {
  Player->init({{"ID", 1}, {"Nickname", "Bench"}, {"Lvl", 60}, {"Coin", 1000000}});
  nlohmann::json hero{{"ID", kHero}, {"Lvl", 60}, {"Star", 1}, {"Color", 10}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}};
  hero["EquipIf"] = {{{"ID", kArmour}, {"Pos", kSlot}, {"Lvl", 0}, {"InlayGem", {10022, 0, 0, 0}}}};
  HeroM->addHero(hero);
  for (const props::GemRow& row : props::gemprop().rows()) BagM->setGoodsNumByID(row.ID, 1 + row.ID % 4, false);
  const Hero* h = HeroM->getHeroById(kHero);
  const HeroEquip* item = h ? h->getEquipByDressPos(kSlot) : nullptr;
  if (!item) return nullptr;
  auto vo = std::make_shared<GemSelectorVO>();
  vo->reset(kSlot, *item, 3);
  vo->refreshData();
  return vo;
}

}  // namespace

static void BM_GemPageBuild(benchmark::State& state) {
  bench::ClientModelsRig rig("orvane-bench-gem-list");
  auto vo = ratedArmour();
  if (!vo) {
    state.SkipWithError("the worn item could not be made");
    return;
  }
  auto panel = GemListPanel::create(vo);
  rig.director.getRunningScene()->addChild(panel);
  for (auto _ : state) {
    panel->showAll(vo->getAllGemLst());
    state.PauseTiming();  // forgetting the page belongs to the next build
    panel->redraw();
    state.ResumeTiming();
  }
  state.counters["gems"] = static_cast<double>(vo->getAllGemLst().size());
}
BENCHMARK(BM_GemPageBuild)->Unit(benchmark::kMicrosecond);

static void BM_GemLoaderStep(benchmark::State& state) {
  bench::ClientModelsRig rig("orvane-bench-gem-list-step");
  auto vo = ratedArmour();
  if (!vo) {
    state.SkipWithError("the worn item could not be made");
    return;
  }
  auto panel = GemListPanel::create(vo);
  rig.director.getRunningScene()->addChild(panel);
  for (auto _ : state) {
    if (panel->pendingCount(GemListPanel::kAll) == 0) {
      state.PauseTiming();  // a fresh page whose loader serves it
      panel->redraw();
      panel->showAll(vo->getAllGemLst());
      panel->setState(GemListPanel::kAll);
      state.ResumeTiming();
      if (panel->pendingCount(GemListPanel::kAll) == 0) {
        state.SkipWithError("the page has no rows to load");
        return;
      }
    }
    panel->loadNextRowNow();
  }
}
BENCHMARK(BM_GemLoaderStep)->Unit(benchmark::kMicrosecond);
