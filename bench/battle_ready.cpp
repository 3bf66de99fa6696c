// Opening the campaign's pre-battle screen on the headless backend, up to
// its first drawn frame: the instance's three enemies with the boss, its
// drops, a line-up of five own heroes and the talent strip (target: at most
// 8 ms). The line-up grid's hit test over a sweep of points across and beside
// the grid, as a drag asks it on every release (target: at most 50 ns a
// point). The line-up screen's hero list filling its first tab for 45 heroes:
// the rows and the icons of the rows in view (a share of the line-up screen's
// 16 ms first frame); the whole line-up screen over 45 heroes with four
// saved, up to its first frame, and then each frame while the saved figures
// and the list's icons come in, until the grid lets go of its lock (target:
// at most 16 ms for either).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "ClientModelsRig.h"
#include "app/CoreServices.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/GameplayConstants.h"
#include "app/models/FmtM.h"
#include "app/models/GameModels.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/selectHero/listViewCtrl.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/lineup/upHero/lineupHeroPos.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/ui/ListView.h"
#include "native/QzNetModule.h"

using namespace orv;
using namespace orv::app;

namespace {

struct ReadyRig : orv::bench::ClientModelsRig {
  ReadyRig() : ClientModelsRig("orvane-bench-battle-ready") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Vit", 100}});
    nlohmann::json heroes = nlohmann::json::array(), slots = nlohmann::json::array();
    for (int id = 1; id <= 5; ++id) {
      heroes.push_back({{"ID", id}, {"Color", 20}, {"Star", 2}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
      slots.push_back({{"HeroID", id}, {"HirePID", 0}});
    }
    while (slots.size() < 9) slots.push_back({{"HeroID", 0}, {"HirePID", 0}});
    HeroM->init(heroes);
    FmtM->init({{"FmtNum", 1}, {"FmtIf", nlohmann::json::array({{{"FmtType", FMT_NORMAL_INS}, {"HeroIf", slots}}})}});
    InsM->setDataByBattle({{"ID", 1}, {"SID", 0}, {"Score", 3}}, INS_TYPE_NOR);
    InsM->setInstp(1, 0);
  }
  ~ReadyRig() { ScenesM->destroyAllUI(); }
};

}  // namespace

static void BM_BattleReadyOpenToFirstFrame(benchmark::State& state) {
  ReadyRig r;
  for (auto _ : state) {
    auto ui = ScenesM->addCCSUI(std::make_shared<UIBattleReadyControllerNew>(), kBattleReadyLayout, kBattleReadyName);
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    auto* s = ui ? dynamic_cast<UIBattleReadyControllerNew*>(ui->getControler()) : nullptr;
    if (!s || s->enemyIcons().empty() || !s->selfRow() || s->selfRow()->icons().size() != 5) {
      state.SkipWithError("the pre-battle screen did not show its enemies and five heroes");
      break;
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BattleReadyOpenToFirstFrame)->Unit(benchmark::kMillisecond);

namespace {

// The campaign's line-up screen over 45 heroes with four of them saved.
struct LineupScreenRig : ReadyRig {
  LineupScreenRig() {
    nlohmann::json heroes = nlohmann::json::array();
    for (int id : {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                   26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 47})
      heroes.push_back({{"ID", id}, {"Color", 20}, {"Star", 2}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
    HeroM->init(heroes);
    LineUp saved;
    for (int k = 1; k <= 4; ++k) saved.set(k, SlotRecord{9001, k});
    FmtM->setNormal(saved);
  }
};

}  // namespace

static void BM_LineupScreenOpenToFirstFrame(benchmark::State& state) {
  LineupScreenRig r;
  for (auto _ : state) {
    auto ui = ScenesM->addCCSUI(std::make_shared<lineupController>(LINEUP_TYPE_INS, LineupLimit{}),
                                lineupController::kLayout, lineupController::kScreenName);
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    auto* s = ui ? dynamic_cast<lineupController*>(ui->getControler()) : nullptr;
    if (!s || !s->built() || !s->fmtView()) {
      state.SkipWithError("the line-up screen did not build");
      break;
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LineupScreenOpenToFirstFrame)->Unit(benchmark::kMillisecond);

// One 60 Hz frame of the screen's first moments: while the saved figures
// stand in and the lock holds; a screen whose lock let go is reopened
// outside the timing.
static void BM_LineupScreenFrameWhileFiguresComeIn(benchmark::State& state) {
  constexpr int kMostFrames = 240;  // four figures stand well within these
  LineupScreenRig r;
  UIControlPtr ui;
  int frames = 0, comeIns = 0;
  auto reopen = [&] {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    ui = ScenesM->addCCSUI(std::make_shared<lineupController>(LINEUP_TYPE_INS, LineupLimit{}),
                           lineupController::kLayout, lineupController::kScreenName);
    r.director.stepFrame(1.0 / 60);
    frames = 0;
    ++comeIns;
  };
  reopen();
  for (auto _ : state) {
    r.director.stepFrame(1.0 / 60);
    if (lineupIconMoving() && ++frames < kMostFrames) continue;
    state.PauseTiming();
    if (frames >= kMostFrames) {
      state.SkipWithError("the saved figures never let go of the lock");
      break;
    }
    reopen();
    state.ResumeTiming();
  }
  state.counters["come_ins"] = comeIns;
}
BENCHMARK(BM_LineupScreenFrameWhileFiguresComeIn)->Unit(benchmark::kMillisecond);

static void BM_LineupGridHitTest(benchmark::State& state) {
  // A 23 by 17 sweep from just off the grid's lower left to beyond its upper
  // right: every row, band and miss.
  std::vector<orv::engine::Vec2> points;
  for (int i = 0; i < 23; ++i)
    for (int j = 0; j < 17; ++j)
      points.push_back({-10.0f + 23.0f * static_cast<float>(i), -5.0f + 19.0f * static_cast<float>(j)});
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lineupHeroPos::getIdxByTouchPoint(points[k]));
    if (++k == points.size()) k = 0;
  }
}
BENCHMARK(BM_LineupGridHitTest);
namespace {

struct LineupListRig : orv::bench::ClientModelsRig {
  LineupListRig() : ClientModelsRig("orvane-bench-lineup-list") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Vit", 100}});
    nlohmann::json heroes = nlohmann::json::array();
    for (int id : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                   24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 47})
      heroes.push_back({{"ID", id}, {"Color", 20}, {"Star", 2}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
    HeroM->init(heroes);
    def.TYPE = LINEUP_TYPE_INS;
    OutSideLineupParams p;
    p.fmtTyp = LINEUP_TYPE_INS;
    def.FMT = inSideLineup::create(std::move(p));
    def.SELHEROLSTCTRL = ctrl;
    LINEUP_DEF.install(&def);
    list->setContentSize({360, 480});
    director.getRunningScene()->addChild(list);
  }
  ~LineupListRig() {
    ctrl->clear();
    LINEUP_DEF.uninstall(&def);
  }
  LineupDefRecord def;
  std::shared_ptr<listViewCtrl> ctrl = listViewCtrl::create();
  std::shared_ptr<engine::ui::ListView> list = engine::ui::ListView::create();
};

}  // namespace

static void BM_LineupListFirstTabFor45Heroes(benchmark::State& state) {
  LineupListRig r;
  size_t icons = 0;
  for (auto _ : state) {
    r.ctrl->initLstView(r.list);
    r.ctrl->push(1);
    r.ctrl->initVisibleRows(1);
    state.PauseTiming();
    icons = r.ctrl->icons(1).size();
    if (r.ctrl->rows(1).size() != 15 || icons != 5) {
      state.SkipWithError("the list did not make 15 rows with the first icon of each row in view");
      break;
    }
    r.ctrl->clear();
    r.list->removeAllItems();
    state.ResumeTiming();
  }
  state.counters["icons"] = static_cast<double>(icons);
}
BENCHMARK(BM_LineupListFirstTabFor45Heroes)->Unit(benchmark::kMicrosecond);
