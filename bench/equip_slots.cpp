// The equipment slot ratings with the real models: one hero's six slots with
// a bag of 300 entries of which 60 are equipment (target: at most 150 us),
// and the hero menu's red dot over the 45 heroes of the full enter-game
// record when no hero qualifies, so that every one is rated (target: at most
// 5 ms).
// The equipment tab of the hero detail screen, its lists shown for an empty
// weapon slot with 60 weapons in the bag: a bag change, which
// re-rates the slots and rebuilds the lists (target: at most 4 ms), and the
// all-items grid of those 60 items alone (target: at most 6 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "ClientModelsRig.h"
#include "EnterGameRig.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/models/BagM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/equipprop.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroEquip/equipPanel.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAll.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"

using namespace orv;
using namespace orv::app;

static void BM_OneHerosSlotsWithAFullBag(benchmark::State& state) {
  bench::EnterGameRig world("orvane-bench-equip-slots");
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  nlohmann::json player = (*record)["PlayerIf"];
  player["Lvl"] = 60;
  player["Coin"] = 1000000;
  Player->init(player);
  nlohmann::json hero = (*record)["HeroLst"]["HeroIf"].at(0);
  hero["Lvl"] = 60;
  hero["EquipIf"] = {{{"ID", 1}, {"Pos", 3}, {"Lvl", 10}}, {{"ID", 501}, {"Pos", 5}}, {{"ID", 1025}, {"Pos", 1}}};
  HeroM->addHero(hero);
  const int heroId = hero["ID"].get<int>();
  // The record's bag, its equipment topped up to 60 kinds.
  BagM->init((*record)["BagIf"]);
  int kinds = static_cast<int>(BagM->getEquipLst().entries.size());
  for (const props::EquipRow& row : props::equipprop().rows()) {
    if (kinds >= 60) break;
    if (BagM->getNumById(row.ID) > 0) continue;
    BagM->setGoodsNumByID(row.ID, 1, false);
    ++kinds;
  }
  EquipSelectorVO vo;
  vo.reset(heroId);  // the tables and the compose plan are made outside the timing
  for (auto _ : state) {
    vo.refreshData();
    benchmark::DoNotOptimize(vo.getState().data());
  }
  state.counters["equipment"] = static_cast<double>(BagM->getEquipLst().entries.size());
}
BENCHMARK(BM_OneHerosSlotsWithAFullBag)->Unit(benchmark::kMicrosecond);

static void BM_TheRedDotOverTheFullRosterWithNothingToDo(benchmark::State& state) {
  bench::EnterGameRig world("orvane-bench-equip-slots");
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  Player->init((*record)["PlayerIf"]);
  HeroM->init((*record)["HeroLst"]["HeroIf"]);
  // An empty bag: no slot can take anything, no hero can grow.
  BagM->init({{"Num", 0}, {"GoodsLst", nlohmann::json::array()}});
  bool any = false;
  for (auto _ : state) {
    any = HeroM->useNewGoods();
    benchmark::DoNotOptimize(any);
  }
  if (any) state.SkipWithError("a hero qualified: not every hero was rated");
  state.counters["heroes"] = static_cast<double>(HeroM->getHeroNum());
}
BENCHMARK(BM_TheRedDotOverTheFullRosterWithNothingToDo)->Unit(benchmark::kMillisecond);

namespace {

// Hero 1 at level 90 on the hero screen, its weapon slot 3 empty and
// picked, 60 weapons of every level and damage type in the bag.
struct EquipTabRig : orv::bench::ClientModelsRig {
  EquipTabRig() : ClientModelsRig("orvane-bench-equip-tab") {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 90}, {"Coin", 5000000}});
    HeroM->init(nlohmann::json::array(
        {{{"ID", 1}, {"Color", 21}, {"Star", 3}, {"Lvl", 90}, {"Exp", 0}, {"SkillLvl", {1, 1, 0, 0}}}}));
    int kinds = 0;
    for (const props::EquipRow& row : props::equipprop().rows()) {
      if (row.SubKind != 2 || kinds >= 60) continue;
      BagM->setGoodsNumByID(row.ID, 1 + kinds % 3, false);
      ++kinds;
    }
    weapons = kinds;
    screenGlobals().LoadComplete = true;
    CacheM->getUIWidget(UIHeroAttrController::kScreenName, UIHeroAttrController::kLayout);
    ui = UIHeroAttrController::open({HeroListEntry::own(1)}, 1);
    director.stepFrame(1.0 / 60);
    auto* s = ui ? dynamic_cast<UIHeroAttrController*>(ui->getControler()) : nullptr;
    if (auto* strip = s ? dynamic_cast<equipPanel*>(s->equipPanel()) : nullptr) strip->onSlot(3);
    tab = s ? dynamic_cast<heroEquipSelector*>(s->equipSelectorPanel()) : nullptr;
  }
  ~EquipTabRig() { ScenesM->destroyAllUI(); }
  UIControlPtr ui;
  heroEquipSelector* tab = nullptr;
  int weapons = 0;
};

}  // namespace

static void BM_EquipTabBagChangeWithTheListsShown(benchmark::State& state) {
  EquipTabRig r;
  if (!r.tab || !r.tab->lists() || !r.tab->lists()->isVisible()) {
    state.SkipWithError("the equipment tab did not show the lists of an empty slot");
    return;
  }
  for (auto _ : state) {
    r.tab->bagChange();
    benchmark::DoNotOptimize(r.tab->lists()->mode());
  }
  state.counters["items"] = r.weapons;
}
BENCHMARK(BM_EquipTabBagChangeWithTheListsShown)->Unit(benchmark::kMillisecond);

static void BM_EquipTabAllItemsGridOf60(benchmark::State& state) {
  EquipTabRig r;
  heroEquipLst* lists = r.tab ? r.tab->lists() : nullptr;
  if (lists) lists->selMode(1);
  heroEquipLstAll* all = lists ? lists->getLstAllPanel() : nullptr;
  if (!all || all->icons().size() < 60) {
    state.SkipWithError("the all-items grid did not show 60 items");
    return;
  }
  for (auto _ : state) {
    all->setData();
    benchmark::DoNotOptimize(all->icons().data());
  }
  state.counters["icons"] = static_cast<double>(all->icons().size());
}
BENCHMARK(BM_EquipTabAllItemsGridOf60)->Unit(benchmark::kMillisecond);
