// The tasks: loading a task section of 300 records (target: at most 1 ms),
// one kind's list and the marker test over them (targets: at most 50 us
// each), and the task screen's first frame over a daily tab of 40 rows on
// the headless backend (target: at most 15 ms). A task table of 300 rows
// (60 of each kind) and the stamina meal's three stands in for the shipped
// one, so that every record has its row.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "app/CoreServices.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/LuaDefine.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/task/TaskM.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/taskprop.h"
#include "app/uitab/task/UITaskController.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"

using namespace orv;
using namespace orv::app;

namespace {

using Quiet = orv::bench::QuietLog;
constexpr int kRows = 300;

// Row i: line 40001 + i, kind 1 + i % 5, a count of 5 and two rewards.
std::string tableText() {
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < kRows; ++i)
    rows.push_back({40001 + i, 1, 1 + i % 5, 1, "任务" + std::to_string(i), "Task " + std::to_string(i), "", "", "目标",
                    "Target", "", "", nlohmann::json::array({1, 1000 + i, 0, 4, 2, 20001}), 5, 0, 0, 0, 0, 5, 0, 0,
                    0});
  // The stamina-meal line's three windows, as the shipped table has them.
  const int windows[3][2] = {{14400, 21600}, {36000, 43200}, {46800, 54000}};
  for (int w = 0; w < 3; ++w)
    rows.push_back({luaDefine::TASK_LINE_VITENC_ID, w + 1, 3, 1, "用餐", "Meal", "", "", "领取体力", "Collect stamina", "",
                    "", nlohmann::json::array({3, 50, 0}), 0, 0, 1, windows[w][0], windows[w][1], 0, 0, 0, 0});
  nlohmann::json cols = nlohmann::json::array();
  for (auto [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
           {"LineID", "int"},           {"Idx", "int"},
           {"TaskKind", "int"},         {"NeedPlayerLvl", "int"},
           {"TaskTile", "text"},        {"TaskTile_EN", "text"},
           {"Task_Desc", "text"},       {"Task_Desc_EN", "text"},
           {"Task_Target_Desc", "text"}, {"Task_Target_Desc_EN", "text"},
           {"Task_Sender", "text"},     {"Task_Sender_EN", "text"},
           {"TaskEnc", "intList"},      {"Liveness", "int"},
           {"BarFlag", "int"},          {"isHMSeffect", "int"},
           {"NeedStartTime", "int"},    {"NeedEndTime", "int"},
           {"Target_Param1", "int"},    {"Target_Param2", "int"},
           {"Target_Param3", "int"},    {"Target_Param4", "int"}})
    cols.push_back({{"name", name}, {"type", type}});
  return nlohmann::json{{"table", "taskprop"}, {"keys", {"LineID", "Idx"}}, {"columns", cols}, {"rows", rows}}.dump();
}

const props::TaskProp& table() {
  static const props::TaskProp t = [] {
    auto loaded = props::TaskProp::load(tableText(), "bench taskprop");
    if (!loaded.ok()) {
      std::fprintf(stderr, "bench taskprop: %s\n",
                   loaded.errors.empty() ? "does not load" : loaded.errors.front().describe().c_str());
      std::abort();
    }
    return std::move(*loaded.table);
  }();
  return t;
}

// A record per row: every third claimable, the rest in progress at 2 of 5.
nlohmann::json section() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < kRows; ++i)
    list.push_back({{"TLineID", 40001 + i},
                    {"TIdx", 1},
                    {"TState", i % 3 == 0 ? luaDefine::TASK_STATE_UNGETENC : luaDefine::TASK_STATE_UNFINISH},
                    {"TType", luaDefine::ETT_Instance},
                    {"TUpdateT", 0},
                    {"TCond", {{"Num", 2}}}});
  return {{"TaskNum", kRows}, {"TaskInfo", list}, {"Liveness", 30}, {"LiveBoxLst", {1}}, {"LstLiveT", 0}};
}

// The core services and models on a headless director, with the table in place.
struct TaskRig {
  explicit TaskRig(const char* name) : rig(name), director(std::make_unique<engine::HeadlessBackend>()) {
    director.runWithScene(engine::Scene::create());
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 2}});
  }
  ~TaskRig() {
    models.reset();
    services.reset();
  }
  Quiet quiet;
  props::ScopedTableStandIn<props::TaskProp> standIn{table()};
  orv::bench::ClientBenchRig rig;
  engine::Director director;
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
};

}  // namespace

static void BM_TaskInit300Records(benchmark::State& state) {
  TaskRig r("orvane-bench-task-init");
  const nlohmann::json s = section();
  for (auto _ : state) {
    TaskM->clear();
    TaskM->init(s);
    benchmark::DoNotOptimize(TaskM->getTaskObjByLineID(40001, 1));
  }
}
BENCHMARK(BM_TaskInit300Records)->Unit(benchmark::kMicrosecond);

static void BM_TaskListOfAKind(benchmark::State& state) {
  TaskRig r("orvane-bench-task-list");
  TaskM->init(section());
  for (auto _ : state) {
    auto list = TaskM->getTaskObjsByKind(3);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_TaskListOfAKind)->Unit(benchmark::kMicrosecond);

static void BM_TaskMarkerTest(benchmark::State& state) {
  TaskRig r("orvane-bench-task-markers");
  TaskM->init(section());
  for (auto _ : state) TaskM->effTest();
}
BENCHMARK(BM_TaskMarkerTest)->Unit(benchmark::kMicrosecond);

static void BM_TaskScreenFirstFrameOf40Rows(benchmark::State& state) {
  TaskRig r("orvane-bench-task-screen");
  nlohmann::json s = section();
  // 40 of the daily kind's 60 tasks are listed; the other 20 are claimed.
  int daily = 0;
  for (auto& rec : s["TaskInfo"])
    if ((rec["TLineID"].get<int>() - 40001) % 5 == 2 && ++daily > 40) rec["TState"] = luaDefine::TASK_STATE_GOTENC;
  TaskM->init(s);
  for (auto _ : state) {
    auto screen = std::make_shared<UITaskController>();
    auto ui = ScenesM->addCCSUI(screen, "res/uitab/uiTask/uiTask.json", "uiTaskController");
    r.director.stepFrame(1.0 / 60);
    screen->selectKind(UITaskController::kDailyKind);
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    if (screen->rowTasks().size() != 40) {
      state.SkipWithError("the daily tab did not list its 40 tasks in the first frame");
      break;
    }
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TaskScreenFirstFrameOf40Rows)->Unit(benchmark::kMillisecond);
