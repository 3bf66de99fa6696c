// The main city on the software renderer of the headless screenshots:
// - a frame of the whole city (eleven layers, fifteen buildings, markers, the
//   mists and 30 walking figures) (target: at most 16 ms, median);
// - the city's entry behind the finished loading overlay up to its first
//   frame, headless (target: at most 30 ms).
// A frame whose first draws repeat the last frame's starts from the picture
// they left (the layers behind the figures stand still); every frame must
// still draw the whole city: no fewer pictures than nine tenths of the first
// frame measured (figures and markers come and go).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "CityPlayers.h"
#include "ClientModelsRig.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/models/Player.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "app/uitab/maincity/partner/WallController.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"

using namespace orv;
using namespace orv::app;

namespace {

struct CityRig : bench::ClientModelsRig {
  CityRig() : ClientModelsRig("orvane-bench-main-city", engine::HeadlessOptions{true}) {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Exp", 10}, {"MID", 5}});
  }
  UIControlPtr open() {
    controller = std::make_shared<UIMainCityController>();
    return ScenesM->addCCSUI(controller, Menu::kMainCityLayout, Menu::kMainCityName);
  }
  std::shared_ptr<UIMainCityController> controller;
};

}  // namespace

static void BM_MainCityFrame(benchmark::State& state) {
  CityRig rig;
  auto city = rig.open();
  auto* wall = rig.controller->wall();
  if (!city || !wall) {
    state.SkipWithError("the city or its wall was not built");
    return;
  }
  wall->onReply(orv::bench::cityPlayersReply(29));  // 29 besides the own figure
  // Every marker that the events can light.
  ObjNotificationM->postEvent(ALTAR_CAN_CALL, EventData{{"marker", true}});
  ObjNotificationM->postEvent(TALENT_BAG_DONATE_LIGHT, EventData{{"isLight", true}});
  ObjNotificationM->postEvent(INSTANCE_RED_SHOW, EventData{{"isShow", true}});
  // Past the entry walks and the bars' fade.
  for (int i = 0; i < 300; ++i) rig.director.stepFrame(1.0 / 32);
  auto* software = dynamic_cast<engine::SdlRenderer*>(&rig.director.renderer());
  const int pictures = rig.director.renderer().stats().quads;
  if (!software || pictures < 100) {
    state.SkipWithError("the city is not drawn through the software renderer");
    return;
  }
  int64_t frames = 0, repeated = 0;
  bool whole = true;
  for (auto _ : state) {
    rig.director.stepFrame(1.0 / 32);
    ++frames;
    whole = whole && rig.director.renderer().stats().quads * 10 >= pictures * 9;
    repeated += static_cast<int64_t>(software->repeatedDraws());
  }
  if (!whole) state.SkipWithError("a frame did not draw the whole city");
  state.counters["pictures"] = pictures;
  state.counters["repeated_draws"] = frames > 0 ? static_cast<double>(repeated) / static_cast<double>(frames) : 0;
  state.counters["figures"] = static_cast<double>(wall->figures().size());
  state.counters["buildings"] = static_cast<double>(rig.controller->buildArm().size());
  if (wall->figures().size() != 30) state.SkipWithError("the wall does not hold 30 figures");
}
BENCHMARK(BM_MainCityFrame)->Unit(benchmark::kMillisecond);

// The preloaded city: the entry itself and its first frame. The city's
// pictures and its buildings' atlases are held as the loading overlay
// holds them, so that the city's destruction between runs keeps them.
static void BM_MainCityEntryToFirstFrame(benchmark::State& state) {
  CityRig rig;
  std::vector<engine::TexturePtr> preloaded;
  {
    UIMainCityController lists;
    for (const std::string& png : lists.getSyncTextures()) preloaded.push_back(engine::textureCache().addImage(png));
    for (const std::string& xml : lists.getSyncAnimations())
      preloaded.push_back(engine::textureCache().addImage(xml.substr(0, xml.size() - 4) + ".png"));
  }
  for (auto _ : state) {
    auto city = rig.open();
    rig.director.stepFrame(1.0 / 32);
    state.PauseTiming();
    if (!city || rig.controller->buildArm().empty()) {
      state.SkipWithError("the city was not built");
      break;
    }
    ScenesM->destroyCCSUI(city->getRealName());
    rig.controller.reset();
    rig.director.stepFrame(1.0 / 32);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainCityEntryToFirstFrame)->Unit(benchmark::kMillisecond);
