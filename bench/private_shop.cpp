// The mystery shop: installing a shop record (a grid of 12 cells, a soul
// branch of 8, a player guard of 9 heroes), as the enter-game fan-out and
// the shop record push do (target: at most 50 us), and the one-second stay
// countdown.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/TimeEventM.h"
#include "app/models/privateShop/priShopM.h"

using namespace orv;
using namespace orv::app;

namespace {

// Times are relative to now: FirstRefrT lies 60 s back against a StayTime of 1800, GdStartT 600 s
// back against a GdTime of 3600. The Num fields 12, 8 and 9 repeat the list lengths and must
// change with the loops.
nlohmann::json shopRecord(int64_t now) {
  nlohmann::json grid = nlohmann::json::array(), branch = nlohmann::json::array(), heroes = nlohmann::json::array();
  // SelOutSt is 0 for cells 0, 3, 6 and 9 and 1 for the other eight; cell 5 alone carries
  // ActvtyFlag.
  for (int i = 0; i < 12; ++i)
    grid.push_back({{"GoodsIf", {{"ID", 30001 + i}, {"Num", 1 + i}}}, {"Discnt", 0.8}, {"SelOutSt", i % 3 ? 1 : 0},
                    {"ActvtyFlag", i == 5 ? 1 : 0}});
  // The branch spells its keys GoodIf and Discount where the grid has GoodsIf and Discnt; keep the
  // two apart when editing.
  for (int i = 0; i < 8; ++i)
    branch.push_back({{"GoodIf", {{"ID", 31001 + i}, {"Num", 2}}}, {"Discount", 1}, {"SelOutSt", 1}});
  for (int i = 0; i < 9; ++i)
    heroes.push_back({{"HeroID", 1 + i}, {"FmtIdx", 1 + i}, {"Lvl", 50}, {"Color", 40}, {"Star", 3}});
  return {{"ShopIf",
           {{"MShopData", {{"ItemInfo", grid}, {"Num", 12}, {"RefrNum", 2}}},
            {"HCShopData", {{"ItemInfo", branch}, {"Num", 8}, {"RefrNum", 1}}},
            {"FirstRefrT", now - 60},
            {"StayTime", 1800},
            {"TrgrType", 1},
            {"MShopIdx", 3},
            {"GdFlag", 0},
            {"RVGNum", 0},
            {"RVGState", 0}}},
          {"GdPlayerIf",
           {{"PublicIf",
             {{"GdPID", 77}, {"LastGdPID", 0}, {"MShopIdx", 4}, {"GdStartT", now - 600}, {"GdTime", 3600},
              {"EncCoin", 10}, {"EncGold", 1}, {"HeroFmt", {{"HeroLst", heroes}, {"Num", 9}}}}},
            {"BaseIf", {{"MID", 3}, {"Nickname", "Wren"}, {"Lvl", 50}, {"UnionNi", "Oaks"}, {"UnionID", 8}}}}}};
}

void BM_PriShopInit(benchmark::State& state) {
  bench::ClientModelsRig rig("bench_private_shop");
  // Built once before the loop, so that making the JSON isn't timed. From the second pass on, init
  // replaces a shop that is already installed.
  const nlohmann::json record = shopRecord(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime());
  for (auto _ : state) {
    priShopM->init(record);
    benchmark::DoNotOptimize(priShopM->isOpen());
  }
  // Looks at the model after the timing: a record that left the shop closed would have measured a
  // different path.
  if (!priShopM->isOpen()) state.SkipWithError("the merchant is not present");
}
BENCHMARK(BM_PriShopInit)->Unit(benchmark::kMicrosecond);

// Installs the record once, then calls the one-second handler directly, without a scheduler or a
// frame. Reading the remaining stay through DoNotOptimize keeps that read in the measurement.
void BM_PriShopOneSecond(benchmark::State& state) {
  bench::ClientModelsRig rig("bench_private_shop");
  priShopM->init(shopRecord(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime()));
  for (auto _ : state) {
    priShopM->onLoopByOneSecond();
    benchmark::DoNotOptimize(priShopM->getLastStayTimes());
  }
}
BENCHMARK(BM_PriShopOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
