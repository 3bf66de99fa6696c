// Building one own hero from a full server block (six items with gems, an
// artifact with four unlocked grids, four skills), and its battle snapshot.
// Targets: at most 40 us per hero, at most 5 us per snapshot.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "app/models/Hero.h"

namespace {

using nlohmann::json;
using namespace orv::app;

json fullBlock() {
  json items = json::array();
  const int ids[] = {9003, 9005, 3, 5, 9006, 9007};
  for (int pos = 1; pos <= 6; ++pos)
    items.push_back({{"ID", ids[pos - 1]}, {"Pos", pos}, {"Lvl", 10 * pos}, {"InlayGem", {10003, 10004, 10012, 0}}});
  json grids = json::array();
  for (int g = 0; g < 4; ++g) grids.push_back({{"UnlockFlag", 1}, {"Star", 5 + g}, {"ArtLvl", 20 + g}});
  return {{"ID", 1},          {"Color", 41},        {"Star", 6},        {"Lvl", 70},         {"Exp", 1200},
          {"WForza", 120.5},  {"WAgility", 80},     {"WWit", 60.25},    {"LWForza", 120.5},  {"LWAgility", 80},
          {"LWWit", 60.25},   {"BSoul", 4000},      {"SelSkill", 3},    {"SkillLvl", {60, 55, 50, 45}},
          {"EquipIf", items}, {"ArtifactLvl", 72}, {"ResHeroInfo", grids}, {"ArtifactStar", 3}};
}

// The services an own record reaches, quiet.
using Services = orv::bench::BagServices;

void BM_BuildHeroFromFullBlock(benchmark::State& state) {
  Services services;
  const json block = fullBlock();
  Hero::create(block);  // the tables load once, outside the timing
  for (auto _ : state) {
    auto hero = Hero::create(block);
    benchmark::DoNotOptimize(hero->getPower());
  }
}
BENCHMARK(BM_BuildHeroFromFullBlock)->Unit(benchmark::kMicrosecond);

void BM_GetBattleData(benchmark::State& state) {
  Services services;
  auto hero = Hero::create(fullBlock());
  for (auto _ : state) {
    auto data = hero->getBattleData();
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_GetBattleData)->Unit(benchmark::kMicrosecond);

}  // namespace
