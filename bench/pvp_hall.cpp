// The PvP hall's panels, headless:
// - an arena ranking reply of 10,000 entries read, the player's own entry
//   found and the first four rows built (target: at most 8 ms);
// - a page of five more rows at a scroll to the bottom (target: at most
//   3 ms);
// - the ranking scrolled through its pages in the software renderer, each
//   frame with the pages it brings (target: each frame at most 16 ms,
//   reported as `p99_ms`).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ClientModelsRig.h"
#include "SampleSeries.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/rank/RankM.h"
#include "app/uitab/arena/arenaRankScreen.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using namespace orv;
using namespace orv::app;

namespace {

using Json = nlohmann::json;
using WallClock = std::chrono::steady_clock;

constexpr int64_t kBenchSelf = 9001;

// An arena ranking entry as the server lists it, with a five-hero defence.
Json rankEntry(int64_t id, int64_t rank) {
  Json heroes = Json::array();
  for (int h = 1; h <= 5; ++h) heroes.push_back({{"HeroID", h}, {"Lvl", 40}, {"Color", 30}, {"Star", 3}});
  return {{"PlayerIf",
           {{"BaseIf",
             {{"PlayerID", id},
              {"Nickname", "Rival" + std::to_string(id)},
              {"Lvl", 40},
              {"Rank", rank},
              {"Score", 0},
              {"MStar", 3},
              {"MID", 1 + id % 6},
              {"VipLvl", id % 4}}},
            {"DefPower", 20000.5 + static_cast<double>(id % 977)},
            {"HeroFmt", {{"Num", 5}, {"HeroLst", heroes}}}}},
          {"HTRank", rank},
          {"HTWS", 4},
          {"CurWS", id % 13}};
}

// A full board with the player near its end.
Json rankReply(int entries) {
  Json lst = Json::array();
  for (int k = 1; k <= entries; ++k) lst.push_back(rankEntry(k == entries - 7 ? kBenchSelf : 30000 + k, k));
  return {{"ErrCode", 0}, {"ShowNum", entries}, {"RankLst", std::move(lst)}};
}

// The owner's leaderboard panel on the running scene; no screen wrapper, so
// the replies are handed over directly.
class BenchRankOwner : public PvpPanelOwner {
 public:
  explicit BenchRankOwner(engine::Node& scene) : panel(engine::ui::Layout::create()) {
    panel->setContentSize({750, 480});
    panel->setPosition(193, 80);
    scene.addChild(panel);
  }
  std::shared_ptr<UIControl> panelUiC() const override { return nullptr; }
  engine::ui::WidgetPtr historyPanel() const override { return panel; }
  std::shared_ptr<engine::ui::Layout> panel;
};

struct ArenaRankingRig : orv::bench::ClientModelsRig {
  explicit ArenaRankingRig(bool software = false)
      : ClientModelsRig("orvane-bench-arena-ranking", engine::HeadlessOptions{software}),
        owner(*director.getRunningScene()),
        reply(rankReply(static_cast<int>(arenaRankScreen::kMaxRankLst))) {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", kBenchSelf}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 5}});
    screen.init(owner);
  }
  bool firstRowsShown() const {
    return screen.idx() == arenaRankScreen::kFirstRows && screen.ranklst().size() == arenaRankScreen::kMaxRankLst &&
           RankM->getArenaInfo().rank == static_cast<int64_t>(arenaRankScreen::kMaxRankLst) - 7;
  }
  BenchRankOwner owner;
  Json reply;
  arenaRankScreen screen;
};

}  // namespace

// The reply read, the own entry found and the first four rows built.
static void BM_ArenaRankingReplyOf10000(benchmark::State& state) {
  ArenaRankingRig r;
  for (auto _ : state) {
    state.PauseTiming();
    Json copy = r.reply;
    state.ResumeTiming();
    r.screen.resMsg(std::move(copy));
  }
  if (!r.firstRowsShown()) state.SkipWithError("the reply did not show its first four rows and the own rank");
}
BENCHMARK(BM_ArenaRankingReplyOf10000)->Unit(benchmark::kMillisecond);

// Five more rows below the first four.
static void BM_ArenaRankingPageOfFive(benchmark::State& state) {
  ArenaRankingRig r;
  r.screen.resMsg(r.reply);
  for (auto _ : state) {
    state.PauseTiming();
    r.screen.setPanelData();
    state.ResumeTiming();
    r.screen.nextPage();
  }
  if (r.screen.idx() != arenaRankScreen::kFirstRows + arenaRankScreen::kPageRows)
    state.SkipWithError("the page did not bring five rows");
}
BENCHMARK(BM_ArenaRankingPageOfFive)->Unit(benchmark::kMillisecond);

// The list dragged down 24 points a frame at 60 frames a second in the
// software renderer; each scroll to the bottom brings the next page.
static void BM_ArenaRankingScrollFrames(benchmark::State& state) {
  ArenaRankingRig r(true);
  r.screen.resMsg(r.reply);
  r.director.stepFrame(1.0 / 60);
  std::vector<double> samples;
  engine::ui::ListView& lst = *r.screen.lst();
  const std::size_t frames = orv::bench::sampleSeries(600, 60);
  for (auto _ : state) {
    r.screen.setPanelData();
    r.director.stepFrame(1.0 / 60);
    for (std::size_t i = 0; i < frames; ++i) {
      const auto t0 = WallClock::now();
      engine::Vec2 at = lst.getInnerContainerPosition();
      lst.setInnerContainerPosition({at.x, std::min(0.f, at.y + 24)});
      r.director.stepFrame(1.0 / 60);
      samples.push_back(std::chrono::duration<double>(WallClock::now() - t0).count());
    }
  }
  if (samples.empty() || r.screen.idx() <= arenaRankScreen::kFirstRows) {
    state.SkipWithError("the scroll brought no page");
    return;
  }
  std::sort(samples.begin(), samples.end());
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1e3;
  state.counters["rows"] = static_cast<double>(r.screen.idx());
}
BENCHMARK(BM_ArenaRankingScrollFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
