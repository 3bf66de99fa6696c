// The awakening screen on the headless backend with 30 eligible heroes (half
// awakened): onEnter to the first frame (target: at most 16 ms), and the
// chooser's build with its first two rows of icons placed (target: at most
// 4 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "app/CoreServices.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/BagM.h"
#include "app/models/GameModels.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/awaken/AwakenHeroList.h"
#include "app/uitab/awaken/AwakenHeroPanel.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"

using namespace orv;
using namespace orv::app;

namespace {

// Sets up a headless client whose player owns 30 heroes, and times two things on it: opening the
// whole awakening screen, and building the hero chooser over a screen already open. Both
// benchmarks build the rig once, reach the screen through open() and step the director's frames by
// hand. A pass that succeeds takes down what it opened with the clock stopped, so teardown stays
// out of the figures.
struct AwakenRig {
  orv::bench::QuietLog quiet;
  orv::bench::ClientBenchRig rig{"orvane-bench-awaken"};
  engine::Director director{std::make_unique<engine::HeadlessBackend>()};
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;

  AwakenRig() {
    director.runWithScene(engine::Scene::create());
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 60}, {"BSoul", 500}});
    BagM->init({{"Num", 0}, {"GoodsLst", nlohmann::json::array()}});
    // Heroes 1 to 15 get 6 to 9 stars (id 1 gives 6 + 1 % 4 = 7, id 4 gives 6) and 16 to 30 get 5,
    // so both kinds are present. Levels run from 21 to 50, below the player's 60.
    for (int id = 1; id <= 30; ++id)
      HeroM->addHero(nlohmann::json{{"ID", id}, {"Color", 41}, {"Star", id <= 15 ? 6 + id % 4 : 5}, {"Lvl", 20 + id},
                                    {"Exp", 0}, {"SkillLvl", {1, 1, 0, 0}}});
  }
  // The UI goes first, while the models and services still exist; then the models before the
  // services, the reverse of their construction. The module and the director are members declared
  // earlier, so they outlive this body.
  ~AwakenRig() {
    if (ScenesM) ScenesM->destroyAllUI();
    models.reset();
    services.reset();
  }
  std::pair<std::shared_ptr<UIAwakenController>, UIControlPtr> open() {
    auto screen = std::make_shared<UIAwakenController>(1);
    auto ui = ScenesM->addCCSUI(screen, UIAwakenController::kLayout, UIAwakenController::kName);
    return {screen, ui};
  }
};

}  // namespace

static void BM_AwakenScreenFirstFrame(benchmark::State& state) {
  AwakenRig r;
  for (auto _ : state) {
    auto [screen, ui] = r.open();
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    if (!screen->heroPanel() || screen->heroPanel()->heroId() != 1) {
      state.SkipWithError("the awakening screen did not show hero 1 in its first frame");
      break;
    }
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AwakenScreenFirstFrame)->Unit(benchmark::kMillisecond);

// The screen is opened once, outside the timing, and stays up for the run; each pass builds a new
// chooser on the same hero panel.
static void BM_AwakenChooserFirstRows(benchmark::State& state) {
  AwakenRig r;
  auto [screen, ui] = r.open();
  r.director.stepFrame(1.0 / 60);
  for (auto _ : state) {
    auto list = AwakenHeroList::create(screen->heroPanel()->weak_from_this());
    list->loadItemLayout();
    screen->addPopup(list);
    list->onOpened();
    // The icons' steps, each frame a step of 0.05 s.
    for (int k = 0; k < 5; ++k) r.director.stepFrame(AwakenHeroList::kIconStep);
    state.PauseTiming();
    if (list->rows().size() < 2 || list->rows()[0]->placed != 5 || list->rows()[1]->placed != 5) {
      state.SkipWithError("the chooser did not place its first two rows");
      break;
    }
    // Detached while the clock is stopped, so the next pass does not step its frames with the old
    // chooser still attached.
    list->removeFromParent();
    state.ResumeTiming();
  }
  if (ui) ScenesM->destroyCCSUI(ui->getRealName());
}
BENCHMARK(BM_AwakenChooserFirstRows)->Unit(benchmark::kMillisecond);
