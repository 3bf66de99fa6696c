// The roster and the battle sides with the real models: building the 45
// heroes of the full enter-game record from their server blocks (target: at
// most 2 ms), and the own side of a full nine-slot line-up with one hired
// hero (target: at most 50 us).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/CoreServices.h"
#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/models/FmtM.h"
#include "app/models/GameModels.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/StandInModels.h"
#include "app/models/talentM.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"

using namespace orv;
using namespace orv::app;

namespace {

// The core services and the game models on a headless director, in a
// writable folder of their own, with the logs silenced.
class World {
 public:
  World()
      : folder_(std::filesystem::temp_directory_path() / ("orvane-bench-roster-" + std::to_string(::getpid()))),
        previousWritable_(fs::writableDir()) {
    previousSink_ = setLogSink([](LogLevel, std::string_view) {});
    std::filesystem::create_directories(folder_);
    fs::setWritableDir(folder_.string());
    director_ = std::make_unique<engine::Director>(std::make_unique<engine::HeadlessBackend>());
    director_->runWithScene(engine::Scene::create());
    services_ = std::make_unique<CoreServices>(module_);
    models_ = std::make_unique<GameModels>();
    auto text = fs::readResource("tests/data/entergame_full.json");
    if (auto decoded = text ? CJson::decode(*text) : std::nullopt) record_ = std::move(*decoded);
  }
  ~World() {
    models_.reset();
    services_.reset();
    director_.reset();
    fs::setWritableDir(previousWritable_);
    std::filesystem::remove_all(folder_);
    setLogSink(std::move(previousSink_));
  }
  const nlohmann::json* record() const { return record_.is_object() ? &record_ : nullptr; }

 private:
  std::filesystem::path folder_;
  std::string previousWritable_;
  LogSink previousSink_;
  std::unique_ptr<engine::Director> director_;
  CQzNetModule module_;
  std::unique_ptr<CoreServices> services_;
  std::unique_ptr<GameModels> models_;
  nlohmann::json record_;
};

}  // namespace

static void BM_BuildTheFullRoster(benchmark::State& state) {
  World world;
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  Player->init((*record)["PlayerIf"]);
  const nlohmann::json& heroIf = (*record)["HeroLst"]["HeroIf"];
  HeroM->init(heroIf);  // the tables load once, outside the timing
  HeroM->clear();
  for (auto _ : state) {
    HeroM->init(heroIf);
    benchmark::DoNotOptimize(HeroM->getHeroNum());
    state.PauseTiming();
    HeroM->clear();
    state.ResumeTiming();
  }
  state.counters["heroes"] = static_cast<double>(heroIf.size());
}
BENCHMARK(BM_BuildTheFullRoster)->Unit(benchmark::kMillisecond);

static void BM_OwnSideOfANineSlotLineUp(benchmark::State& state) {
  World world;
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  Player->init((*record)["PlayerIf"]);
  talentM->init((*record)["TalentIf"]);
  HeroM->init((*record)["HeroLst"]["HeroIf"]);
  // Eight own heroes and one hired from player 5001, whose block the union cached.
  LineUp lineUp;
  for (int k = 1; k <= 8; ++k) lineUp.set(k, SlotRecord{Player->getID(), HeroM->getIDs().at(static_cast<size_t>(k - 1))});
  lineUp.set(9, SlotRecord{5001, 7});
  UnionM->setOneMcryMoreInfo(5001, 7, (*record)["HeroLst"]["HeroIf"].at(6));
  FmtM->setFight(lineUp);
  for (auto _ : state) {
    auto side = FmtM->getBattleData(LINEUP_TYPE_INS);
    benchmark::DoNotOptimize(side);
  }
  state.counters["units"] = static_cast<double>(FmtM->getBattleData(LINEUP_TYPE_INS)->HeroIf.size());
}
BENCHMARK(BM_OwnSideOfANineSlotLineUp)->Unit(benchmark::kMicrosecond);
