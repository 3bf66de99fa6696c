// The stand-alone equipment screen on the headless backend: hero 1 wears a
// three-hole armour piece with a gem in slot 5, the bag holds a hundred and
// twenty gem entries and coin.
// - opening the screen through the router from its pre-warmed layout up to
//   the first drawn frame (target: at most 16 ms);
// - a bag change while a hole's gem list is shown (state 10): the slot
//   ratings, the equipment pages and the gem pages rebuilt (target: at most
//   5 ms).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/heroEquip/EquipDressController.h"
#include "app/uitab/heroEquip/GemInlaySelectPanel.h"
#include "app/uitab/heroEquip/UIHeroEquipController.h"

using namespace orv;
using namespace orv::app;

namespace {

struct EquipScreenRig : orv::bench::ClientModelsRig {
  EquipScreenRig() : ClientModelsRig("orvane-bench-equip-screen") {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 5000000}});
    nlohmann::json worn = nlohmann::json::array(
        {{{"ID", 504}, {"Pos", 5}, {"Lvl", 3}, {"InlayGem", {10021, 0, 0, 0}}}, {{"ID", 1}, {"Pos", 4}, {"Lvl", 0}}});
    HeroM->init(nlohmann::json::array({{{"ID", 1},
                                        {"Color", 21},
                                        {"Star", 3},
                                        {"Lvl", 30},
                                        {"Exp", 0},
                                        {"SkillLvl", {1, 1, 0, 0}},
                                        {"EquipIf", worn}}}));
    // 120 gem entries: every level of the shipped gem lines, held many times.
    int entries = 0;
    for (int line = 1000; line <= 1012 && entries < 120; ++line)
      for (int lvl = 1; lvl <= 9 && entries < 120; ++lvl, ++entries) BagM->setGoodsNumByID(line * 10 + lvl, 5, false);
    BagM->setGoodsNumByID(3, 1, false);
    screenGlobals().LoadComplete = true;
    CacheM->getUIWidget(UIHeroEquipController::kName, UIHeroEquipController::kLayout);
  }
  ~EquipScreenRig() { ScenesM->destroyAllUI(); }

  EquipDressController* open(int slot) {
    ui = MenuM->heroEquip(nlohmann::json{{"HeroID", 1}, {"Pos", slot}});
    director.stepFrame(1.0 / 60);
    auto* s = ui ? dynamic_cast<UIHeroEquipController*>(ui->getControler()) : nullptr;
    return s ? s->controller() : nullptr;
  }
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    director.stepFrame(1.0 / 60);
  }

  UIControlPtr ui;
};

}  // namespace

static void BM_EquipScreenOpenToFirstFrame(benchmark::State& state) {
  EquipScreenRig r;
  if (!r.open(4)) {
    state.SkipWithError("the equipment screen did not open on slot 4");
    return;
  }
  r.close();
  for (auto _ : state) {
    EquipDressController* c = r.open(4);
    state.PauseTiming();
    if (!c || !c->listPanel() || !c->infoPanel()) {
      state.SkipWithError("the equipment screen did not show its list and card");
      break;
    }
    r.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EquipScreenOpenToFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_EquipScreenBagChangeOnAGemList(benchmark::State& state) {
  EquipScreenRig r;
  EquipDressController* c = r.open(5);
  if (!c) {
    state.SkipWithError("the equipment screen did not open on slot 5");
    return;
  }
  c->pressFeature(EquipDressController::kHoles);
  if (!c->gsp() || !c->gsp()->hole(2)) {
    state.SkipWithError("the gem holes did not show");
    return;
  }
  c->pickHole(*c->gsp()->hole(2));
  if (c->getState() != EquipDressController::kGemList || !c->gemListPanel()) {
    state.SkipWithError("the gem list did not show");
    return;
  }
  for (auto _ : state) {
    c->bagChange();
    benchmark::ClobberMemory();
  }
  if (c->getState() != EquipDressController::kGemList) state.SkipWithError("a bag change left the gem list");
  r.close();
}
BENCHMARK(BM_EquipScreenBagChangeOnAGemList)->Unit(benchmark::kMillisecond);
