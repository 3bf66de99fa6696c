// The climb tower's run model: the enemy team of a floor with ten monsters,
// four of them carrying health from an earlier fight (target: at most
// 20 us), and a fight's report of ten heroes merged into a run of 45
// (target: at most 10 us).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ClientModelsRig.h"
#include "app/common/BattleOverConstants.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/instanceprop.h"
#include "platform/FileSystem.h"

namespace {

using nlohmann::json;
using namespace orv::app;

constexpr int kFloor = 3;
constexpr int kCode = 11;

// The shipped instance table with one more row: floor 3's guards of code 11,
// ten monsters of the floor's own row, the last a boss.
std::optional<props::InstanceProp> tenMonsterTable() {
  auto text = orv::fs::readResource("res/props/instanceprop.json");
  if (!text) return std::nullopt;
  json doc = json::parse(*text);
  std::vector<std::string> cols;
  for (const auto& c : doc["columns"]) cols.push_back(c["name"].get<std::string>());
  for (const auto& row : doc["rows"]) {
    if (row[0] != TOWER_INS_ID + kFloor) continue;
    json added = row;
    json fmt = json::array();
    for (int i = 0; i < 10; ++i) {
      json m = {{"ID", 10033 + i % 8}, {"FmtIdx", i % 9 + 1}};
      if (i == 9) m["Boss"] = 1;
      fmt.push_back(m);
    }
    for (size_t k = 0; k < cols.size(); ++k) {
      if (cols[k] == "SID") added[k] = kCode;
      if (cols[k] == "MonsterCfg") added[k] = {{"fmt", fmt}, {"timing", json::array()}};
    }
    doc["rows"].push_back(added);
    break;
  }
  auto loaded = props::InstanceProp::load(doc.dump(), "instanceprop.json");
  if (!loaded.ok()) return std::nullopt;
  return std::move(*loaded.table);
}

void BM_GetMonsterTeamInfoOfTenMonsters(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-climbtower-team");
  auto table = tenMonsterTable();
  if (!table) {
    state.SkipWithError("the instance table cannot be read");
    return;
  }
  props::ScopedTableStandIn<props::InstanceProp> in(*table);
  json hurt = json::array();
  for (int i = 1; i <= 4; ++i) hurt.push_back({{"Idx", i}, {"CurHP", 100 * i}, {"MaxHP", 800}, {"MP", 10}});
  ClimbTowerM->init(json{{"LstChlgLyr", kFloor}, {"LstLyrStat", 3}, {"SelSA", {kCode}}, {"MonsterIf", hurt}});
  for (auto _ : state) {
    TowerTeamInfo team = ClimbTowerM->getMonsterTeamInfo(kCode);
    benchmark::DoNotOptimize(team.Fmt.data());
  }
  if (ClimbTowerM->getMonsterTeamInfo(kCode).Fmt.size() != 10) state.SkipWithError("the team is not ten monsters");
}
BENCHMARK(BM_GetMonsterTeamInfoOfTenMonsters)->Unit(benchmark::kMicrosecond);

void BM_SetHeroInfoByChangeTenIntoFortyFive(benchmark::State& state) {
  orv::bench::ClientModelsRig r("orvane-bench-climbtower-merge");
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}});
  std::vector<UnitHpMp> run;
  for (int id = 1; id <= 45; ++id) run.push_back(UnitHpMp{id, 500, 10, 500.0, 0});
  // Nine own heroes of the run and the hired one.
  std::vector<UnitHpMp> report;
  for (int id = 5; id <= 13; ++id) report.push_back(UnitHpMp{id, 250, 40, 500.0, 0});
  report.push_back(UnitHpMp{77, 120, 30, 600.0, 7001});
  ClimbTowerM->setHeroIf(run);
  // The same report merged again replaces the same records: every round
  // merges ten into 45.
  for (auto _ : state) {
    ClimbTowerM->setHeroInfoByChange(report);
    benchmark::DoNotOptimize(ClimbTowerM->getHeroIfByID(13));
  }
  if (ClimbTowerM->getHeroIf().size() != 45) state.SkipWithError("the run does not hold 45 heroes");
}
BENCHMARK(BM_SetHeroInfoByChangeTenIntoFortyFive)->Unit(benchmark::kMicrosecond);

}  // namespace
