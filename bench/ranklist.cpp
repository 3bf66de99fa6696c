// The leaderboard, headless, on a board of 10,000 rows:
// - the reply read, the own row found and the first four rows built
//   (target: the reply and own row at most 5 ms, the four rows at most 4 ms);
// - the first four rows rebuilt from a kept reply (target: at most 4 ms);
// - every frame of step loading and scrolling in the software renderer,
//   through the steps of 4, 20 and then 40 rows a frame (target: each frame
//   at most 16 ms, reported as `p99_ms`);
// - the leaderboard opened to its first frame (target: at most 16 ms);
// - a kept board shown again (target: at most 4 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ClientModelsRig.h"
#include "SampleSeries.h"
#include "ScreenFirstFrame.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/uitab/rankList/RankBoardRegistry.h"
#include "app/uitab/rankList/UIRankListController.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"
#include "engine/ui/ListView.h"

using namespace orv;
using namespace orv::app;

namespace {

using Json = nlohmann::json;
using WallClock = std::chrono::steady_clock;

constexpr int64_t kRankBenchSelf = 9001;

// A full board with the player near its end.
Json rankBenchReply(int rows) {
  Json lst = Json::array();
  for (int k = 1; k <= rows; ++k)
    lst.push_back({{"PlayerIf",
                    {{"PlayerID", k == rows - 7 ? kRankBenchSelf : 50000 + k},
                     {"MID", 1 + k % 6},
                     {"Lvl", 40},
                     {"VipLvl", k % 4},
                     {"Nickname", "Rival" + std::to_string(k)},
                     {"UnionID", k % 3},
                     {"UnionNi", "Union" + std::to_string(k % 50)}}},
                   {"Power", 900000 - k}});
  return {{"ErrCode", 0}, {"RankLst", std::move(lst)}};
}

// The leaderboard open on a top-10 board (key 1) and a second board (key 2);
// no server: the replies are handed to the board.
struct RankListRig : orv::bench::ClientModelsRig {
  explicit RankListRig(bool software = false)
      : ClientModelsRig("orvane-bench-ranklist", engine::HeadlessOptions{software}),
        reply(rankBenchReply(static_cast<int>(HpTopList::kMaxRows))) {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", kRankBenchSelf}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 5}});
    boards.set(RankBoardKind::Arena, [] { return std::make_unique<HpTopList>(); });
    boards.set(RankBoardKind::AllHp, [] { return std::make_unique<HpTopList>(); });
    screen = std::make_shared<UIRankListController>(false, std::nullopt, UIRankListController::kCategories, &boards);
    ui = ScenesM->addCCSUI(screen, UIRankListController::kLayout, UIRankListController::kName);
    director.stepFrame(1.0 / 60);
    board = dynamic_cast<HpTopList*>(screen->board(1, 1));
  }
  ~RankListRig() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  bool firstRowsShown() const {
    return board && board->idx() == HpTopList::kFirstRows && board->ranklst() &&
           board->ranklst()->size() == HpTopList::kMaxRows &&
           board->rank() == static_cast<int64_t>(HpTopList::kMaxRows) - 7;
  }
  Json reply;
  RankBoardRegistry boards;
  std::shared_ptr<UIRankListController> screen;
  UIControlPtr ui;
  HpTopList* board = nullptr;
};

}  // namespace

// The reply read, the own row found, the standing written and the first four rows built.
static void BM_RankListReplyOf10000(benchmark::State& state) {
  RankListRig r;
  if (!r.board) {
    state.SkipWithError("the leaderboard made no board");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Json copy = r.reply;
    state.ResumeTiming();
    r.board->onReply(std::move(copy));
  }
  if (!r.firstRowsShown()) state.SkipWithError("the reply did not show its first four rows and the own rank");
}
BENCHMARK(BM_RankListReplyOf10000)->Unit(benchmark::kMillisecond);

// The first four rows rebuilt from the kept reply.
static void BM_RankListFirstFourRows(benchmark::State& state) {
  RankListRig r;
  if (!r.board) {
    state.SkipWithError("the leaderboard made no board");
    return;
  }
  r.board->onReply(r.reply);
  for (auto _ : state) r.board->setPanelData();
  if (!r.firstRowsShown()) state.SkipWithError("the rows were not the first four");
}
BENCHMARK(BM_RankListFirstFourRows)->Unit(benchmark::kMillisecond);

// The list dragged down 24 points a frame at 60 frames a second in the
// software renderer; each scroll to the bottom brings the next step, the
// last one at most forty rows a frame.
static void BM_RankListStepAndScrollFrames(benchmark::State& state) {
  RankListRig r(true);
  if (!r.board) {
    state.SkipWithError("the leaderboard made no board");
    return;
  }
  r.board->onReply(r.reply);
  r.director.stepFrame(1.0 / 60);
  std::vector<double> samples;
  engine::ui::ListView& lst = *r.board->lst();
  const std::size_t frames = orv::bench::sampleSeries(900, 60);
  for (auto _ : state) {
    for (std::size_t i = 0; i < frames; ++i) {
      const auto t0 = WallClock::now();
      engine::Vec2 at = lst.getInnerContainerPosition();
      lst.setInnerContainerPosition({at.x, std::min(0.f, at.y + 24)});
      r.director.stepFrame(1.0 / 60);
      samples.push_back(std::chrono::duration<double>(WallClock::now() - t0).count());
    }
  }
  if (samples.empty() || r.board->idx() <= HpTopList::kFirstRows) {
    state.SkipWithError("the scroll brought no step");
    return;
  }
  std::sort(samples.begin(), samples.end());
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1e3;
  state.counters["rows"] = static_cast<double>(r.board->idx());
}
BENCHMARK(BM_RankListStepAndScrollFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The leaderboard opened to its first frame.
static void BM_RankListFirstFrame(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-ranklist-open");
  Player->init({{"ID", kRankBenchSelf}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 5}});
  orv::bench::timeScreenFirstFrame<UIRankListController>(
      state, r.director, UIRankListController::kLayout, UIRankListController::kName,
      [](UIRankListController& s) { return s.keyList() && s.classButtons() && !s.titleText().empty(); },
      "the leaderboard's first frame had no keys, classes or title");
}
BENCHMARK(BM_RankListFirstFrame)->Unit(benchmark::kMillisecond);

// A kept board (10,000 rows) shown again from another key.
static void BM_RankListKeptBoardShownAgain(benchmark::State& state) {
  RankListRig r;
  if (!r.board) {
    state.SkipWithError("the leaderboard made no board");
    return;
  }
  r.board->onReply(r.reply);
  for (auto _ : state) {
    state.PauseTiming();
    r.screen->onKey(2);
    state.ResumeTiming();
    r.screen->onKey(1);
  }
  if (!r.firstRowsShown()) state.SkipWithError("the kept board did not show its first four rows again");
}
BENCHMARK(BM_RankListKeptBoardShownAgain)->Unit(benchmark::kMillisecond);
