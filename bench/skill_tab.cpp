// The hero detail screen's skill tab on the headless backend with its real
// panels: a level-30 hero of colour 40 (all four slots open) and skill
// points below the maximum.
// - refilling the tab's four rows for the shown hero (target: at most 2 ms);
// - one tick of the skill-point countdown, drawing included (target: at
//   most 50 us);
// - the next price of a daily purchase counter, CostM.getCost, asked of each
//   of the seven counters in turn (target: at most 1 us a call).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "ClientModelsRig.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/UIControl.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"
#include "app/uitab/heroAttr/heroSkill/skillPoint.h"

using namespace orv;
using namespace orv::app;

namespace {

struct SkillTabRig : orv::bench::ClientModelsRig {
  SkillTabRig() : ClientModelsRig("orvane-bench-skill-tab") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 5000000},
                  {"SkillPIf", {{"CurSkillP", 5}, {"RefrCD", 100}}}});
    HeroM->init(nlohmann::json::array(
        {{{"ID", 1}, {"Color", 40}, {"Star", 3}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {5, 4, 3, 2}}}}));
    screenGlobals().LoadComplete = true;
    CacheM->getUIWidget(UIHeroAttrController::kScreenName, UIHeroAttrController::kLayout);
    ui = UIHeroAttrController::open({HeroListEntry::own(1)}, 1);
    director.stepFrame(1.0 / 60);
    screen = ui ? dynamic_cast<UIHeroAttrController*>(ui->getControler()) : nullptr;
    if (screen) screen->onSkillClick();
    director.stepFrame(1.0 / 60);
    tab = screen ? dynamic_cast<skillPanel*>(screen->skillPanel()) : nullptr;
  }
  ~SkillTabRig() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ScenesM->destroyAllUI();
  }

  UIControlPtr ui;
  UIHeroAttrController* screen = nullptr;
  skillPanel* tab = nullptr;
};

}  // namespace

static void BM_SkillTabRefresh(benchmark::State& state) {
  SkillTabRig r;
  Hero* hero = r.screen ? r.screen->heroObj() : nullptr;
  if (!r.tab || !hero) {
    state.SkipWithError("the hero screen did not show its skill tab");
    return;
  }
  for (auto _ : state) {
    r.tab->setSkill(*hero);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SkillTabRefresh)->Unit(benchmark::kMicrosecond);

static void BM_SkillPointTick(benchmark::State& state) {
  SkillTabRig r;
  if (!r.tab) {
    state.SkipWithError("the hero screen did not show its skill tab");
    return;
  }
  skillPoint& points = r.tab->points();
  for (auto _ : state) {
    points.pointEvent();
    state.PauseTiming();
    // Keep counting down from the same point: a tick that filled a point
    // would end the countdown.
    Player->setPointByClient(5, 100);
    points.getSkillIf();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SkillPointTick)->Unit(benchmark::kMicrosecond);

static void BM_CostGetCost(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-cost");
  const int64_t now = 1767225600;
  TimeEventM->syncSevTime(now);
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"VipLvl", 5}});
  // Three skill-point purchases and two of stamina today: the 4th skill
  // point costs 50 and the 3rd stamina 100.
  CostM->init({{"Num", 2},
               {"CostIf",
                {{{"Kind", luaDefine::COST_BUY_SKILLP}, {"Num", 3}, {"Time", now}},
                 {{"Kind", luaDefine::COST_BUY_VIT}, {"Num", 2}, {"Time", now}}}}});
  if (CostM->getCost(EVF_BuySkillP) != std::optional<int64_t>(50) ||
      CostM->getCost(EVF_BuyVit) != std::optional<int64_t>(100)) {
    state.SkipWithError("the counters did not take the day's purchases");
    return;
  }
  const int funcs[] = {EVF_BuySkillP, EVF_Gold2Coin, EVF_BuyVit,        EVF_BuyENum,
                       EVF_BuyRobNum, EVF_ArenaCDReset, EVF_HelpBattleNum};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CostM->getCost(funcs[i]));
    i = (i + 1) % std::size(funcs);
  }
}
BENCHMARK(BM_CostGetCost)->Unit(benchmark::kNanosecond);
