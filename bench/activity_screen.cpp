// The activity screen, headless: its first frame with 30 listed activities
// (target: at most 16 ms), switching the right side to a panel of 30 reward
// rows (target: at most 5 ms), one second's time push through the list and
// the panel (target: at most 100 us), and the list's own per-second update of
// 30 rows that show their state (target: at most 0.5 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "ActivityBenchRows.h"
#include "ClientModelsRig.h"
#include "ScreenFirstFrame.h"
#include "app/GameDataM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/activity/ActivityContentMain.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "app/uitab/activity/menu/ActivityMenuMain.h"

using namespace orv;
using namespace orv::app;
using activityUi::ActivityMenuItem;
using activityUi::UIActivityController;

namespace {

constexpr int kScreenBenchListed = 30, kScreenBenchRows = 30;
constexpr int64_t kScreenBenchNow = 1767225600;
constexpr int kScreenBenchRowsType = 3;  // its panel is the bench's own

// The first 30 types of the normal tab (the creation-day ones left out):
// one row each, but 30 for the type whose panel lists them. With `kinds` the
// activities are timed and permanent by turns, so that each list row shows a
// state text.
nlohmann::json screenBenchCache(bool kinds) {
  std::vector<int64_t> types;
  for (int64_t t = 1; t <= 61 && static_cast<int>(types.size()) < kScreenBenchListed; ++t)
    if ((t < 57 || t > 58) && activityUi::ActivityMenuMain::listsOnTab(t, UIActivityController::kTabNormal))
      types.push_back(t);
  nlohmann::json rows = nlohmann::json::array();
  for (int64_t type : types) {
    const int n = type == kScreenBenchRowsType ? kScreenBenchRows : 1;
    for (int idx = 1; idx <= n; ++idx) {
      rows.push_back(orv::bench::activityBenchRow(type, idx, kScreenBenchNow, "活动 " + std::to_string(type)));
      if (kinds) rows.back()["ActKind"] = type % 2 ? luaDefine::KIND_FOREVER : luaDefine::KIND_OPENSERVER;
    }
  }
  return {{"CliVerNum", 7}, {"activityprop", rows}};
}

// A reward-row panel as the claim-list panels build theirs: one row per data row.
class BenchRowsPanel : public activityUi::ActivityContentTemplateOne {
 public:
  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  void setData(ActivityObjBase* obj) override {
    ActivityContentTemplateOne::setData(obj);
    if (!obj || !listView_) return;
    int i = 0;
    for (const ActivityDataRow& row : obj->getData()) {
      activityUi::ActRowParams p;
      p.showW = listView_->getContentSize().width;
      p.idx = ++i;
      p.btnTitle = "领取";
      auto item = activityUi::ActCTOneItemBase::create(p);
      item->setData(activityUi::ActRowData::fromRow(row, row.ActivityTitle));
      item->setReceivedType(obj->getCanReceiveTypeByIdx(row.Idx));
      itemArr_.push_back(item);
      listView_->pushBackCustomItem(item);
    }
  }
};

struct ScreenBenchRig : orv::bench::ClientModelsRig {
  explicit ScreenBenchRig(const char* name, bool kinds = false) : ClientModelsRig(name) {
    TimeEventM->syncSevTime(kScreenBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 2}});
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
    GameDataM->save(ActivityModel::kCacheKey, screenBenchCache(kinds));
    // No server answers: the fetch reads the stored table, which is rebuilt here.
    ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu);
    ActivityM->initActProp();
    ActivityM->doUpdateHasMarker();
    activityUi::registerActivityPanel(ActivityM->classes(), ActivityClassProp::panelClassName(kScreenBenchRowsType),
                                      activityUi::panelFactoryOf<BenchRowsPanel>());
    activityUi::registerActivityPanel(ActivityM->classes(), ActivityClassProp::kCommonPanelClass,
                                      activityUi::panelFactoryOf<activityUi::ActivityContentTemplateOne>());
  }
  std::shared_ptr<UIActivityController> open(std::optional<int64_t> initType) {
    screen = std::make_shared<UIActivityController>(initType);
    ui = ScenesM->addCCSUI(screen, UIActivityController::kLayout, UIActivityController::kName);
    director.stepFrame(1.0 / 60);
    return screen;
  }
  std::shared_ptr<UIActivityController> screen;
  UIControlPtr ui;
};

}  // namespace

static void BM_ActivityScreenFirstFrame30Listed(benchmark::State& state) {
  ScreenBenchRig r("orvane-bench-activity-screen-first");
  orv::bench::timeScreenFirstFrame<UIActivityController>(
      state, r.director, UIActivityController::kLayout, UIActivityController::kName,
      [](UIActivityController& s) {
        return s.menu() && s.menu()->items().size() == static_cast<size_t>(kScreenBenchListed) &&
               s.contentMain()->getCurContent();
      },
      "the screen did not list 30 activities with a panel");
}
BENCHMARK(BM_ActivityScreenFirstFrame30Listed)->Unit(benchmark::kMillisecond);

static void BM_ActivityScreenSwitchTo30RowPanel(benchmark::State& state) {
  ScreenBenchRig r("orvane-bench-activity-screen-switch");
  auto screen = r.open(kScreenBenchRowsType);
  ActivityMenuItem* rows = screen->menu()->getItemByActType(kScreenBenchRowsType);
  ActivityMenuItem* other = screen->menu()->items().back().get();
  if (!rows || rows == other) {
    state.SkipWithError("the 30-row activity is not listed");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    screen->menu()->onItemClick(*other);
    state.ResumeTiming();
    screen->menu()->onItemClick(*rows);
  }
  auto* panel = dynamic_cast<BenchRowsPanel*>(screen->contentMain()->getCurContent());
  if (!panel || panel->itemArr().size() != static_cast<size_t>(kScreenBenchRows))
    state.SkipWithError("the panel does not hold 30 rows");
}
BENCHMARK(BM_ActivityScreenSwitchTo30RowPanel)->Unit(benchmark::kMicrosecond);

static void BM_ActivityScreenOneSecondPush(benchmark::State& state) {
  ScreenBenchRig r("orvane-bench-activity-screen-push");
  auto screen = r.open(kScreenBenchRowsType);
  const int64_t base = TimeEventM->getTimes();
  int64_t i = 0;
  for (auto _ : state) {
    // Within the hour, so that no activity ends however many seconds run.
    const int64_t now = base + (++i % 3600);
    screen->menu()->doSetCurSeconds(now);
    screen->contentMain()->doSetCurSeconds(now);
  }
  if (screen->menu()->items().size() != static_cast<size_t>(kScreenBenchListed))
    state.SkipWithError("an entry left the list during the pushes");
}
BENCHMARK(BM_ActivityScreenOneSecondPush)->Unit(benchmark::kMicrosecond);

static void BM_ActivityMenuPerSecond30Rows(benchmark::State& state) {
  ScreenBenchRig r("orvane-bench-activity-menu-second", true);
  auto screen = r.open(std::nullopt);
  activityUi::ActivityMenuMain* menu = screen->menu();
  if (!menu || menu->items().size() != static_cast<size_t>(kScreenBenchListed) ||
      menu->items().front()->stateText().empty()) {
    state.SkipWithError("the list does not hold 30 rows with their state");
    return;
  }
  const int64_t base = TimeEventM->getTimes();
  int64_t i = 0;
  for (auto _ : state) {
    // Within the hour, so that no activity ends however many seconds run.
    menu->doSetCurSeconds(base + (++i % 3600));
  }
  if (menu->items().size() != static_cast<size_t>(kScreenBenchListed))
    state.SkipWithError("a row left the list during the updates");
}
BENCHMARK(BM_ActivityMenuPerSecond30Rows)->Unit(benchmark::kMicrosecond);
