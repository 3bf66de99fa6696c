// The friends screen: its friends tab over 50 friends to the first drawn
// frame on the headless backend (target: at most 16 ms).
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
#include "app/models/friend/FriendM.h"
#include "app/uitab/friend/uiFriendController.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"

using namespace orv;
using namespace orv::app;

namespace {

using Quiet = orv::bench::QuietLog;

// Builds a friend list reply whose fields vary with the index, so the rows differ. With 50
// friends, 17 have OnlineFlag 1 and 13 have GVFlag 1; levels run from 10 to 49 and start again at
// 10 for the friend with index 40.
nlohmann::json friendsAck(int count) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < count; ++i)
    list.push_back({{"OnlineFlag", i % 3 == 0 ? 1 : 2},
                    {"GVFlag", i % 4 == 0 ? 1 : 2},
                    {"FriIf", {{"LstGiveVitT", 0}}},
                    {"PlayerIf",
                     {{"PlayerID", 900000 + i},
                      {"Nickname", "Friend " + std::to_string(i)},
                      {"MID", 10036},
                      {"Lvl", 10 + i % 40},
                      {"VipLvl", i % 5}}}});
  // FriNum repeats the length of FriendLst, and the request list is empty to match its count of 0.
  return {{"GiveVitNum", 0}, {"LstGiveVitT", 0}, {"GetVitNum", 0}, {"LstGetVitT", 0}, {"FriNum", count},
          {"FriendLst", list}, {"ReqFNum", 0},   {"ReqLst", nlohmann::json::array()}};
}

}  // namespace

static void BM_FriendsScreenFirstFrameOf50Friends(benchmark::State& state) {
  // Declared first and so destroyed last: it outlives the rig, the director and the models.
  Quiet quiet;
  orv::bench::ClientBenchRig rig("orvane-bench-friends-screen");
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  director.runWithScene(engine::Scene::create());
  CQzNetModule module;
  {
    // The inner block ends the models first and then the services, while the module the services
    // were given and the director still exist.
    CoreServices services(module);
    GameModels models(addScreenModels);
    TimeEventM->syncSevTime(1767225600);
    // The list is in the model before the timed helper is called, so the first frame has all 50
    // friends to show.
    friendM->takeFriendLst(friendsAck(50));
    orv::bench::timeScreenFirstFrame<uiFriendController>(
        state, director, "res/uitab/uiFriend/uiFriend.json", "uiFriend",
        [](uiFriendController& screen) { return screen.friends() && screen.friends()->rows().size() == 50; },
        "the friends screen did not list its 50 friends in the first frame");
  }
}
BENCHMARK(BM_FriendsScreenFirstFrameOf50Friends)->Unit(benchmark::kMillisecond);
