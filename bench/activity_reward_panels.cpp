// The reward-list panels, headless: one marker refresh of a 20-row panel
// (every row's state and title read again, the locks redone), for the
// single-recharge panel and the goal panel (target: at most 1 ms each).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "ActivityBenchRows.h"
#include "ClientModelsRig.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityDataRow.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/activity/content/reward/ContentReward.h"
#include "app/uitab/activity/content/singleRecharge/ContentSingleRecharge.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace orv;
using namespace orv::app;

namespace {

// Both the number of rows built and the count that each benchmark compares its panel with at the
// end.
constexpr int kRewardBenchRows = 20;
constexpr int64_t kRewardBenchNow = 1767225600;

// Passes each JSON row through readActivityRow, so the panels get rows in the form the reader
// makes. A row it returns nothing for is skipped without a message, which leaves the vector
// shorter than 20.
std::vector<ActivityDataRow> rewardBenchRows(int64_t type) {
  std::vector<ActivityDataRow> out;
  for (int idx = 1; idx <= kRewardBenchRows; ++idx) {
    ServerFieldReader r("bench row");
    auto row = readActivityRow(r, orv::bench::activityBenchRow(type, idx, kRewardBenchNow, "Rewards"));
    if (!row) continue;
    // Set after the read, so the rows count 1 to 20 with IdxDis 0 whatever the reader left in
    // these fields.
    row->Idx = idx;
    row->IdxDis = 0;
    out.push_back(*row);
  }
  return out;
}

// The screen's "Panel_content" at its sizes.
engine::ui::WidgetPtr rewardBenchTemplate() {
  auto content = engine::ui::Layout::create();
  content->setName("Panel_content");
  content->setContentSize({700, 520});
  // Adds a named, empty layout to the content and returns it, so that the title can take children
  // of its own.
  auto part = [&](const char* name, engine::Size size, engine::Vec2 at) {
    auto w = engine::ui::Layout::create();
    w->setName(name);
    w->setContentSize(size);
    w->setPosition(at);
    content->addChild(w);
    return w;
  };
  // The three parts fill the content's height of 520: bottom 0 to 60, a gap of 10, body 70 to 470,
  // title 470 to 520.
  auto title = part("Panel_content_title", {700, 50}, {0, 470});
  for (const char* name : {"Image_content_title_fl", "Image_content_title_fr"}) {
    auto flower = engine::ui::ImageView::create("res/uitab/uiActivity/texture/title_flower.png");
    flower->setName(name);
    title->addChild(flower);
  }
  part("Panel_content_body", {700, 400}, {0, 70});
  part("Panel_content_bottom", {700, 60}, {0, 0});
  return content;
}

// Sets the server time and the player before a panel exists; the time is the one the rows were
// built around, so they count as running.
struct RewardBenchRig : orv::bench::ClientModelsRig {
  explicit RewardBenchRig(const char* name) : ClientModelsRig(name) {
    TimeEventM->syncSevTime(kRewardBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 95}, {"VipLvl", 2}});
  }
  template <typename P>
  std::shared_ptr<P> show(ActivityObjBase& obj) {
    // The panel gets an empty weak pointer for its control, as no screen stands behind it here.
    auto panel = engine::make<P>(std::weak_ptr<UIControl>{}, rewardBenchTemplate());
    panel->init();
    director.getRunningScene()->addChild(panel);
    // The data follows init and the adding to the scene. The time is then pushed by hand, since no
    // frame is stepped here.
    panel->setData(&obj);
    panel->doSetCurSeconds(TimeEventM->getTimes());
    return panel;
  }
};

}  // namespace

// The count of single recharges moves between 5 and 12 each refresh, so that
// titles are relabelled and the locks move.
static void BM_SingleRechargeMarkerRefresh20Rows(benchmark::State& state) {
  RewardBenchRig r("orvane-bench-reward-single");
  ActivityObjSpecifyRecharge obj(rewardBenchRows(60));
  const nlohmann::json progress[] = {{{"ActType", 60}, {"ActCond", {{"Num", 5}}}},
                                     {{"ActType", 60}, {"ActCond", {{"Num", 12}}}}};
  // The panel is first built with the count at 5, already checked.
  obj.setReceivedData(progress[0]);
  obj.checkCanReceived();
  auto panel = r.show<activityUi::ContentSingleRecharge>(obj);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The index is raised before use, so the first pass takes progress[1] with 12, the next
    // progress[0] with 5. Each refresh therefore meets a count other than the one shown.
    obj.setReceivedData(progress[++i % 2]);
    // Rechecked after the new count and before the refresh; both steps stay outside the timing,
    // which covers the panel's work alone.
    obj.checkCanReceived();
    state.ResumeTiming();
    panel->doUpdateMarker(nlohmann::json::object());
  }
  // Checked once after the loop, so it adds nothing to the measured time.
  if (panel->rowCount() != static_cast<size_t>(kRewardBenchRows)) state.SkipWithError("the panel lost rows");
}
BENCHMARK(BM_SingleRechargeMarkerRefresh20Rows)->Unit(benchmark::kMicrosecond);

// Team-level goals 10 to 200 at level 95: half reached, half with the go button.
static void BM_GoalMarkerRefresh20Rows(benchmark::State& state) {
  RewardBenchRig r("orvane-bench-reward-goal");
  ActivityObjReward obj(rewardBenchRows(28));
  obj.checkCanReceived();
  auto panel = r.show<activityUi::ContentReward>(obj);
  // Nothing changes between passes, so this times a refresh over unchanged states and needs no
  // pause; building the empty JSON argument is part of the time.
  for (auto _ : state) panel->doUpdateMarker(nlohmann::json::object());
  if (panel->rowCount() != static_cast<size_t>(kRewardBenchRows)) state.SkipWithError("the panel lost rows");
}
BENCHMARK(BM_GoalMarkerRefresh20Rows)->Unit(benchmark::kMicrosecond);
