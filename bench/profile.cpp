// The profile screen's first frame on the headless backend, with a player of
// 40 heroes, a full blacklist and the settings section (target: at most 16 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "ScreenFirstFrame.h"
#include "app/CoreServices.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/GameModels.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/uitab/headAttr/PlayerDataCtrl.h"
#include "app/uitab/headAttr/UIHeadAttrController.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"

using namespace orv;
using namespace orv::app;

static void BM_ProfileFirstFrame(benchmark::State& state) {
  orv::bench::QuietLog quiet;
  orv::bench::ClientBenchRig rig("orvane-bench-profile-screen");
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  director.runWithScene(engine::Scene::create());
  // Declared outside the inner block because services is built on it: services and models are both
  // gone before the module, the director and the rig are destroyed.
  CQzNetModule module;
  {
    CoreServices services(module);
    // Built after services and therefore destroyed before it; the data below can be filled in only
    // once the models exist.
    GameModels models(addScreenModels);
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 60}, {"Coin", 1000}, {"Gold", 500}, {"MID", 1}});
    // Color runs from 30 to 49 and repeats after 20 heroes: id 19 gives 49, id 20 gives 30.
    for (int id = 1; id <= 40; ++id)
      HeroM->addHero(nlohmann::json{{"ID", id}, {"Color", 30 + id % 20}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0},
                                    {"SkillLvl", {1, 0, 0, 0}}});
    // The blocked ids are 501 to 520, clear of the player's own 9001.
    for (int64_t id = 1; id <= 20; ++id)
      BlackLstM->addBlackPlayer(*BlackPlayer::fromEntry({{"PlayerID", 500 + id}, {"Nickname", "B"}, {"Lvl", 9}, {"MID", 1}}));
    orv::bench::timeScreenFirstFrame<UIHeadAttrController>(
        state, director, UIHeadAttrController::kLayout, UIHeadAttrController::kName,
        [](UIHeadAttrController& screen) {
          // The controller is tested for null before its currencies are read. Requiring exactly 10
          // makes a frame that lacks the figures end in the error text below and not pass as a
          // fast result.
          return screen.playerDataCtrl() && screen.playerDataCtrl()->currencies().size() == 10;
        },
        "the profile did not show its figures in the first frame");
  }
}
BENCHMARK(BM_ProfileFirstFrame)->Unit(benchmark::kMillisecond);
