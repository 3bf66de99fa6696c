// The bag screen over the development server's bag of 300 entries, drawn by
// the software renderer: opening it, from addCCSUI to its first drawn frame
// (target: at most 16 ms); a frame of scrolling the scroll-shard tab while
// its later pages fill (target: at most 16 ms a frame); and one item-panel
// swap, the tap's update and the new body it puts in, without the frames
// that draw them (target: at most 2 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "ClientModelsRig.h"
#include "SampleSeries.h"
#include "app/CoreServices.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/events/BagEvents.h"
#include "app/models/BagM.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/uitab/bag/UIBag.h"
#include "app/uitab/bag/goodsInfo/goodsInfo.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

using namespace orv;
using namespace orv::app;

namespace {

using Quiet = orv::bench::QuietLog;
constexpr const char* kLayout = "res/uitab/uiBag/uiBag.json";

nlohmann::json shippedBag() {
  auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json");
  return text ? nlohmann::json::parse(*text)["BagIf"] : nlohmann::json::object();
}

// The director, services and models with the shipped bag.
struct BagRig : orv::bench::ClientModelsRig {
  explicit BagRig(const char* folder) : ClientModelsRig(folder, engine::HeadlessOptions{true, 1136, 640}) {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Coin", 1000}});
    BagM->init(shippedBag());
  }
};

}  // namespace

static void BM_BagOpensOn300Items(benchmark::State& state) {
  Quiet quiet;
  BagRig r("orvane-bench-bag-open");
  for (auto _ : state) {
    auto screen = std::make_shared<UIBag>();
    auto ui = ScenesM->addCCSUI(screen, kLayout, "uiBag");
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    if (!screen->listDelegate() || screen->listDelegate()->listedIds().empty()) {
      state.SkipWithError("the bag listed nothing");
      break;
    }
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BagOpensOn300Items)->Unit(benchmark::kMillisecond);

static void BM_BagScrollFrameWhilePagesFill(benchmark::State& state) {
  Quiet quiet;
  BagRig r("orvane-bench-bag-scroll");
  auto screen = std::make_shared<UIBag>();
  auto ui = ScenesM->addCCSUI(screen, kLayout, "uiBag");
  r.director.stepFrame(1.0 / 60);
  for (auto _ : state) {
    state.PauseTiming();
    ObjNotificationM->postEvent(BAG_TOP_CHECKBOX, nlohmann::json{{"rig", 5}, {"top", 3}});  // the scrolls
    auto* list = screen->bagListView();
    state.ResumeTiming();
    for (int page = 0; page < 2 && list; ++page) {
      list->jumpToTop();
      list->jumpToBottom();
      r.director.stepFrame(1.0 / 60);
    }
  }
  if (ui) ScenesM->destroyCCSUI(ui->getRealName());
}
BENCHMARK(BM_BagScrollFrameWhilePagesFill)->Unit(benchmark::kMillisecond);

static void BM_BagPanelSwap(benchmark::State& state) {
  Quiet quiet;
  BagRig r("orvane-bench-bag-panel");
  auto screen = std::make_shared<UIBag>();
  auto ui = ScenesM->addCCSUI(screen, kLayout, "uiBag");
  r.director.stepFrame(1.0 / 60);
  auto box = BagM->getObjById(20001), pack = BagM->getObjById(16001);
  if (!box || !pack) {
    state.SkipWithError("the shipped bag lacks its box or stamina pack");
    return;
  }
  screen->showInfoView(box);
  for (int i = 0; i < 20; ++i) r.director.stepFrame(1.0 / 60);
  bool flip = false;
  for (auto _ : state) {
    // The tap's update (bottom block, fade) and the new body the delayed
    // swap puts in; the frames that draw them are not timed.
    const auto& next = flip ? box : pack;
    screen->showInfoView(next);
    benchmark::DoNotOptimize(infoLayout::create(next).get());
    flip = !flip;
    state.PauseTiming();
    for (int i = 0; i < 12; ++i) r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
  if (ui) ScenesM->destroyCCSUI(ui->getRealName());
}
// Each swap draws its 12 frames untimed, so a fixed count keeps the run short.
BENCHMARK(BM_BagPanelSwap)->Unit(benchmark::kMicrosecond)->Iterations(orv::bench::sampleSeries(200, 4));
