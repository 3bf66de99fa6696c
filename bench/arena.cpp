// The arena family's screens on the headless backend. The PvP hub, from its
// onEnter to its first drawn frame, with the three tiles built and counted
// (target: at most 16 ms), and the arena screen below.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "ScreenFirstFrame.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/arena/ArenaEntries.h"
#include "app/battle/net/BRequests.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "app/uitab/arena/UIArena.h"
#include "app/uitab/arena/myArena/challengeEnemyInfo.h"
#include "app/uitab/arena/myArena/challengeEnemyItem.h"
#include "app/uitab/arenaEntrance/uiArenaEntranceController.h"

using namespace orv;
using namespace orv::app;

namespace {

struct HubRig : orv::bench::ClientModelsRig {
  HubRig() : ClientModelsRig("orvane-bench-arena-hub") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}});
    arenaM->initByLogin({{"HTRank", 40}, {"LeftChlgN", 5}});
    wushuangM->setLeftChlgN(3);
  }
};

}  // namespace

static void BM_ArenaHubFirstFrame(benchmark::State& state) {
  HubRig r;
  orv::bench::timeScreenFirstFrame<uiArenaEntranceController>(
      state, r.director, uiArenaEntranceController::kLayout, uiArenaEntranceController::Name,
      [](uiArenaEntranceController& hub) {
        for (int i = 1; i <= arenaItem::kCount; ++i)
          if (!hub.item(i)) return false;
        return hub.item(arenaItem::kArena)->countLabel().getString() == getLangTxt(arenaItem::kCountText) + "5";
      },
      "the hub did not show its three tiles with the arena's count");
}
BENCHMARK(BM_ArenaHubFirstFrame)->Unit(benchmark::kMillisecond);

// ---- the arena screen ----
// Its answers are handed to it the way the session delivers them.

namespace {

using orv::app::arena_entries::entry;
nlohmann::json openAnswer(int64_t failCD) {
  return {{"ErrCode", 0},
          {"Rank", 40},
          {"HTRank", 40},
          {"HTWS", 3},
          {"CurWS", 1},
          {"LeftChlgN", 5},
          {"CanBuyNum", 5},
          {"NxBuyGold", 10},
          {"FailCD", failCD},
          {"RefrCD", 1},
          {"LogIdx", 0},
          {"Num", 3},
          {"ResetCDNum", 0},
          {"LstResetCDT", 0},
          {"ChlgerLst", nlohmann::json::array({entry(20012, 12, 1200), entry(20025, 25, 1000), entry(34, 33, 900)})}};
}

void deliver(int msgID, const nlohmann::json& body) {
  MsgData m(body);
  NetworkM->dispatch(0, 0, msgID, &m, nullptr);
}

struct ArenaScreenRig : HubRig {
  // Opens the screen and steps one frame; the answer comes later.
  std::shared_ptr<UIArena> open() {
    auto screen = std::make_shared<UIArena>();
    ui = ScenesM->addCCSUI(screen, UIArena::kLayout, UIArena::kName);
    director.stepFrame(1.0 / 60);
    return screen;
  }
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    director.stepFrame(1.0 / 60);
  }
  static bool threeCards(const UIArena& a) {
    for (int i = 0; i < 3; ++i)
      if (!a.cards() || !a.cards()->card(i) || !a.cards()->card(i)->isActive()) return false;
    return true;
  }
  UIControlPtr ui;
};

}  // namespace

// From the open answer to the first drawn frame with three opponent cards
// (target: at most 16 ms).
static void BM_ArenaOpenAnswerToFirstFrame(benchmark::State& state) {
  ArenaScreenRig r;
  for (auto _ : state) {
    state.PauseTiming();
    auto screen = r.open();
    state.ResumeTiming();
    deliver(MsgID::msgid_P_OPENARENA_ACK, openAnswer(0));
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    const bool shown = ArenaScreenRig::threeCards(*screen);
    r.close();
    state.ResumeTiming();
    if (!shown) {
      state.SkipWithError("the arena did not show three opponent cards");
      break;
    }
  }
}
BENCHMARK(BM_ArenaOpenAnswerToFirstFrame)->Unit(benchmark::kMillisecond);

// A full refresh: the exchange's answer redraws the list and the cards
// (target: at most 2 ms).
static void BM_ArenaFullRefresh(benchmark::State& state) {
  ArenaScreenRig r;
  auto screen = r.open();
  deliver(MsgID::msgid_P_OPENARENA_ACK, openAnswer(0));
  const nlohmann::json answer = {
      {"ErrCode", 0},
      {"RefrCD", 1},
      {"Num", 3},
      {"ChlgerLst", nlohmann::json::array({entry(20011, 11, 1300), entry(20024, 24, 1100), entry(20032, 32, 950)})}};
  const int before = screen->fullRefreshes();
  for (auto _ : state) deliver(MsgID::msgid_P_REFRESHCHLGERS_ACK, answer);
  if (screen->fullRefreshes() == before || !ArenaScreenRig::threeCards(*screen))
    state.SkipWithError("the exchange's answer did not redraw the cards");
  r.close();
}
BENCHMARK(BM_ArenaFullRefresh)->Unit(benchmark::kMicrosecond);

// One tick of the cool-down display (target: at most 50 us).
static void BM_ArenaCoolDownTick(benchmark::State& state) {
  ArenaScreenRig r;
  auto screen = r.open();
  deliver(MsgID::msgid_P_OPENARENA_ACK, openAnswer(600));
  for (auto _ : state) {
    if (arenaM->getFailCD() < 2) {
      state.PauseTiming();
      arenaM->setFailCD(600);
      state.ResumeTiming();
    }
    screen->coolDownTick();
  }
  if (!screen->cdShown()) state.SkipWithError("the cool-down strip was not shown");
  r.close();
}
BENCHMARK(BM_ArenaCoolDownTick)->Unit(benchmark::kMicrosecond);

// The line-up icon row's setFmt of five heroes with setBgHide is timed in
// arena_icons.cpp.
