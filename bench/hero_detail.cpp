// The hero detail screen on the headless backend with its real panels: two
// level-30 heroes each wearing six items, stones and coins in the bag.
// - opening the screen from its pre-warmed layout up to the first drawn
//   frame (target: at most 16 ms);
// - stepping to the other hero, which redraws every panel (target: at most
//   4 ms);
// - redrawing the attribute tab for the shown hero (target: at most 1 ms);
// - the one-key strengthening plan over the six worn items (target: at most
//   500 us);
// - populating a pooled hero card, owned then not owned, as a grid shows it
//   again for other heroes (target: at most 100 us a populate).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "ClientModelsRig.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/heroAttr/HeroAttrParts.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroOneKeyFlows.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int kHeroDetailStone = 26001;

struct HeroDetailRig : orv::bench::ClientModelsRig {
  HeroDetailRig() : ClientModelsRig("orvane-bench-hero-detail") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 5000000}});
    nlohmann::json heroes = nlohmann::json::array();
    for (int id = 1; id <= 2; ++id) {
      nlohmann::json worn = nlohmann::json::array();
      for (int pos = 1; pos <= 6; ++pos)
        worn.push_back({{"ID", pos}, {"Pos", pos}, {"Lvl", 20}, {"InlayGem", {0, 0, 0, 0}}});
      heroes.push_back({{"ID", id},
                        {"Color", 21},
                        {"Star", 3},
                        {"Lvl", 30},
                        {"Exp", 0},
                        {"SkillLvl", {1, 1, 0, 0}},
                        {"EquipIf", worn}});
    }
    HeroM->init(heroes);
    BagM->setGoodsNumByID(kHeroDetailStone, 500, false);
    // The main city has loaded: layouts are held once made, and the screen's
    // own is made here, as the start-up pre-warm does.
    screenGlobals().LoadComplete = true;
    CacheM->getUIWidget(UIHeroAttrController::kScreenName, UIHeroAttrController::kLayout);
  }
  ~HeroDetailRig() { ScenesM->destroyAllUI(); }

  UIHeroAttrController* open() {
    ui = UIHeroAttrController::open({HeroListEntry::own(1), HeroListEntry::own(2)}, 1);
    director.stepFrame(1.0 / 60);
    return ui ? dynamic_cast<UIHeroAttrController*>(ui->getControler()) : nullptr;
  }
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    director.stepFrame(1.0 / 60);
  }
  int wornSlots(int heroId) const {
    const Hero* h = HeroM->getHeroById(heroId);
    int n = 0;
    for (int pos = 1; pos <= 6; ++pos) n += h && h->getEquipByDressPos(pos) ? 1 : 0;
    return n;
  }

  UIControlPtr ui;
};

}  // namespace

static void BM_HeroDetailOpenToFirstFrame(benchmark::State& state) {
  HeroDetailRig r;
  // The first opening also makes the panels' own layouts, held from then on.
  if (!r.open() || r.wornSlots(1) != 6) {
    state.SkipWithError("the hero screen did not open on a hero wearing six items");
    return;
  }
  r.close();
  for (auto _ : state) {
    UIHeroAttrController* s = r.open();
    state.PauseTiming();
    if (!s || !s->heroDesc() || !s->attrPanel()) {
      state.SkipWithError("the hero screen did not show its header and attribute tab");
      break;
    }
    r.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeroDetailOpenToFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_HeroDetailChangeHeroObj(benchmark::State& state) {
  HeroDetailRig r;
  UIHeroAttrController* s = r.open();
  if (!s) {
    state.SkipWithError("the hero screen did not open");
    return;
  }
  for (auto _ : state) {
    s->nextHero();  // steps the shown hero and redraws every panel for it
    benchmark::DoNotOptimize(s->heroObj());
  }
  r.close();
}
BENCHMARK(BM_HeroDetailChangeHeroObj)->Unit(benchmark::kMillisecond);

static void BM_HeroDetailAttrTabRefresh(benchmark::State& state) {
  HeroDetailRig r;
  UIHeroAttrController* s = r.open();
  HeroAttrPart* tab = s ? s->attrPanel() : nullptr;
  Hero* hero = s ? s->heroObj() : nullptr;
  if (!tab || !hero) {
    state.SkipWithError("the hero screen did not show its attribute tab");
    return;
  }
  for (auto _ : state) {
    tab->setHero(*hero);
    benchmark::ClobberMemory();
  }
  r.close();
}
BENCHMARK(BM_HeroDetailAttrTabRefresh)->Unit(benchmark::kMicrosecond);

static void BM_HeroDetailOneKeyStrenPlan(benchmark::State& state) {
  HeroDetailRig r;
  const Hero* hero = HeroM->getHeroById(1);
  if (!hero || r.wornSlots(1) != 6) {
    state.SkipWithError("hero 1 does not wear six items");
    return;
  }
  const int64_t balance = Player->getCoin();
  size_t planned = 0;
  for (auto _ : state) {
    HeroOneKeyFlows::StrenOutline plan = HeroOneKeyFlows::planStren(*hero, BagM.tryGet(), balance);
    planned = plan.list.size();
    benchmark::DoNotOptimize(plan);
  }
  if (planned != 6) state.SkipWithError("the plan did not raise all six items");
  state.counters["slots"] = static_cast<double>(planned);
}
BENCHMARK(BM_HeroDetailOneKeyStrenPlan)->Unit(benchmark::kMicrosecond);

static void BM_HeroCardPopulate(benchmark::State& state) {
  HeroDetailRig r;
  BagM->setGoodsNumByID(30020, 12, false);  // hero 20 not owned, at 12 of 30 shards
  auto card = HeroImg::create();
  card->setHeroID(1);
  card->setHeroID(20);
  if (card->showsOwned() || card->chipNum()->getString() != "12/30") {
    state.SkipWithError("the card did not show hero 20 at 12 of 30 shards");
    return;
  }
  bool owned = false;
  for (auto _ : state) {
    owned = !owned;
    card->setHeroID(owned ? 1 : 20);
    benchmark::DoNotOptimize(card->haveHeroTodo());
  }
}
BENCHMARK(BM_HeroCardPopulate)->Unit(benchmark::kMicrosecond);
