// The rob page's reward preview of a mine with its owner and two helpers,
// one of them fielding the recommended hero and mined past the rob's share
// of time (target: at most 5 us).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/props/minebaseprop.h"
#include "app/uitab/mine/plunder/plunderMineInfo.h"

namespace {

using nlohmann::json;

constexpr int64_t kRobStart = 1767225600;

json robPreviewEntry(int pos, int64_t playerId, int64_t power, int64_t mined) {
  return {{"Pos", pos},
          {"Idx", 40 + pos},
          {"PlayerIf", {{"PlayerID", playerId}, {"Nickname", "Defender"}, {"MID", 2}, {"Lvl", 30}}},
          {"HeroFmt", {{"HeroLst", {{{"HeroID", 3}}, {{"HeroID", 4}}, {{"HeroID", 5}}, {{"HeroID", 6}}}}}},
          {"Power", power},
          {"ReHeroID", 4},
          {"AddValue", 15},
          {"StartMineT", kRobStart - mined},
          {"LstCountT", kRobStart - mined / 2},
          {"LJEncRes", 800},
          {"BeRobRes", 120}};
}

void BM_MineRobPreview(benchmark::State& state) {
  const json mine = {{"MineType", 1},
                     {"MinePNum", 3},
                     {"MinePLst",
                      {robPreviewEntry(0, 20501, 52000, 3000), robPreviewEntry(1, 20502, 31000, 1800),
                       robPreviewEntry(2, 777, 18000, 600)}}};
  (void)orv::app::props::minebaseprop();  // the table is read before the timing
  for (auto _ : state) benchmark::DoNotOptimize(orv::app::mineUi::plunderMineInfo::robPreview(mine, kRobStart));
}
BENCHMARK(BM_MineRobPreview);

}  // namespace
