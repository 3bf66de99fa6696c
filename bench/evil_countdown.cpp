// One second of the invasion countdown with the invasion list (ten
// invasions) and a stage panel open: the model's pass and the rows' and the
// panel's redraws (target: at most 100 µs, reported only).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/evil/EvilM.h"
#include "app/uitab/evil/EvilIns.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kEvilBenchNow = 1767225600;

class EvilBenchHost : public UIController {
 public:
  const char* className() const override { return "EvilBenchHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

struct EvilCountdownRig : orv::bench::ClientModelsRig {
  EvilCountdownRig() : ClientModelsRig("orvane-bench-evil-countdown", engine::HeadlessOptions{true, 1136, 640}) {
    TimeEventM->syncSevTime(kEvilBenchNow);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 1}});
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    for (int i = 0; i < 10; ++i) {
      const int64_t tri = i == 0 ? 9001 : 7000 + i;
      nlohmann::json stages = nlohmann::json::array();
      for (int ins : {luaDefine::EVIL_WUGONG_INS_ID, luaDefine::EVIL_FAGONG_INS_ID, luaDefine::EVIL_WUFANG_INS_ID})
        stages.push_back({{"InsID", ins}, {"InsSID", 0}, {"SealPID", 0}, {"SealF", 0}});
      stages[0]["SealPID"] = tri;
      stages[0]["SealF"] = 1;
      stages[0]["PlayerIf"] = {{"PlayerID", tri}, {"Nickname", "P" + std::to_string(tri)}, {"MID", 1}, {"Lvl", 30}};
      EvilM->onEvilInstanceNtf({{"EvilInIf",
                                 {{"TriPID", tri},
                                  {"TriT", now - 60 * i},
                                  {"HBType", i == 0 ? 0 : 1 + i % 2},
                                  {"InsLst", stages},
                                  {"LstSH4UT", now},
                                  {"LstSH4FT", now}}}});
    }
    EvilM->countLastStayTimes();
    // The list screen when the router has it; the panel over a host screen.
    if (MenuM && MenuM->hasController(menu_entry::Evil)) list = MenuM->clickEvil();
    host = ScenesM->addCCSUI(std::make_shared<EvilBenchHost>(), "res/uitab/uiEvil/uiEvil.json", "evilBenchHost");
    panel = evilUi::EvilIns::create(host, {9001, true, 0});
    host->getLayer()->addChild(panel, 100);
    director.stepFrame(1.0 / 60);
  }
  ~EvilCountdownRig() {
    panel->doExit();
    if (list) ScenesM->destroyCCSUI(list->getRealName());
    ScenesM->destroyCCSUI(host->getRealName());
  }

  UIControlPtr list, host;
  std::shared_ptr<evilUi::EvilIns> panel;
};

}  // namespace

static void BM_EvilCountdownSecond(benchmark::State& state) {
  EvilCountdownRig r;
  int64_t moved = 0;
  for (auto _ : state) {
    // The clock moves on a second; the invasions keep half an hour and more.
    state.PauseTiming();
    if (++moved > 1800) {
      TimeEventM->syncSevTime(kEvilBenchNow);
      moved = 0;
    } else {
      TimeEventM->syncSevTime(kEvilBenchNow + moved);
    }
    state.ResumeTiming();
    EvilM->countLastStayTimes();
  }
  if (r.panel->timeText().empty()) state.SkipWithError("the stage panel shows no time");
}
BENCHMARK(BM_EvilCountdownSecond)->Unit(benchmark::kMicrosecond);
