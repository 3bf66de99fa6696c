// The city wall's frame step for 30 figures walking on the shipped walk mask
// (the own figure and 29 city players): every walking step, the random stops,
// the rest countdowns and the contact marks (target: at most 0.2 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "CityPlayers.h"
#include "ClientModelsRig.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/uitab/maincity/partner/WallController.h"
#include "engine/core/Director.h"

using namespace orv;
using namespace orv::app;

static void BM_PartnerWallStep30(benchmark::State& state) {
  orv::bench::ClientModelsRig rig("orvane-bench-city-wall");
  TimeEventM->syncSevTime(1767225600);
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"MID", 5}});
  auto near = engine::Node::create();
  rig.director.getRunningScene()->addChild(near);
  // The wall itself stays off the scene, so that only the loop below steps
  // it; its figures stand on the scene and play their movements.
  auto wall = WallController::create(near, {}, WallHooks{}, 2024, IrregularArea::load());
  wall->onReply(orv::bench::cityPlayersReply(29));
  // Past every entry walk: the figures walk about, rest, play show acts and
  // emote, their movements running frame by frame as in the city.
  const double dt = 1.0 / 32;
  for (int i = 0; i < 4000; ++i) {
    rig.director.stepFrame(dt);
    wall->step();
  }
  for (auto _ : state) {
    state.PauseTiming();
    rig.director.stepFrame(dt);
    state.ResumeTiming();
    wall->step();
  }
  int walking = 0;
  for (const auto& f : wall->figures()) walking += f.actor->state == ActorState::Run;
  if (wall->figures().size() != 30 || walking == 0) state.SkipWithError("the wall does not hold 30 figures walking");
  state.counters["walking"] = walking;
}
BENCHMARK(BM_PartnerWallStep30)->Unit(benchmark::kMicrosecond);
