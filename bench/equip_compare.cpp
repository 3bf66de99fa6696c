// The equipment screens' per-touch work: the comparison popup's fill for one
// press (a worn item with its strengthening and two gems against a candidate
// of three attributes, both sides with their requirement lines, the cost list
// and four returned gems), a strengthening panel's redraw and one level of
// the compose tree (target: at most 1 ms each).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/CoreServices.h"
#include "app/models/GameModels.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/goods/Equip.h"
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompare.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipStrenPanel.h"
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
      : folder_(std::filesystem::temp_directory_path() / ("orvane-bench-equip-compare-" + std::to_string(::getpid()))),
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

static void BM_EquipCompareSetData(benchmark::State& state) {
  World world;
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  Player->init((*record)["PlayerIf"]);
  nlohmann::json hero = (*record)["HeroLst"]["HeroIf"].at(0);
  hero["Lvl"] = 30;
  hero["EquipIf"] = {{{"ID", 4}, {"Pos", 3}, {"Lvl", 12}, {"InlayGem", {10002, 0, 10001, 0}}}};
  HeroM->addHero(hero);
  const Hero* h = HeroM->getHeroById(hero["ID"].get<int>());
  const HeroEquip* worn = h ? h->getEquipByDressPos(3) : nullptr;
  if (!worn) {
    state.SkipWithError("the hero wears nothing in slot 3");
    return;
  }
  auto popup = EquipCompare::create(std::nullopt);
  engine::Director::current()->getRunningScene()->addChild(popup);
  Equip candidate(3);
  const EquipCompareCost cost{"cost", 1500, {{26001, 4}, {28001, 1}}};
  const std::map<int64_t, int64_t> gems = {{10001, 1}, {10002, 2}, {10003, 1}, {10011, 1}};
  for (auto _ : state) {
    popup->setData(worn, &candidate, 30, h, nullptr, true);
    popup->setEquipCompareCost(cost, gems);
    popup->setEquipCompareState("replace_up");
    benchmark::DoNotOptimize(popup->gemIcons().size());
  }
}
BENCHMARK(BM_EquipCompareSetData)->Unit(benchmark::kMicrosecond);

namespace {

// A host for the work panels that answers nothing.
class QuietHost : public EquipStrenController {
 public:
  std::weak_ptr<UIControl> ownerUiC() const override { return {}; }
  void playSound(const std::string&) override {}
  void showGoodSource(int64_t) override {}
  void showLackCoin(const std::string&) override {}
  std::string do_stren(int, EquipStrenPanel&, bool) override { return "canStren"; }
};

}  // namespace

// One redraw of the strengthening panel for an item at 45 (three stone kinds).
static void BM_EquipStrenRedraw(benchmark::State& state) {
  World world;
  const nlohmann::json* record = world.record();
  if (!record) {
    state.SkipWithError("tests/data/entergame_full.json cannot be read");
    return;
  }
  Player->init((*record)["PlayerIf"]);
  nlohmann::json hero = (*record)["HeroLst"]["HeroIf"].at(0);
  hero["EquipIf"] = {{{"ID", 4}, {"Pos", 3}, {"Lvl", 45}, {"InlayGem", {0, 0, 0, 0}}}};
  HeroM->addHero(hero);
  const Hero* h = HeroM->getHeroById(hero["ID"].get<int>());
  const HeroEquip* worn = h ? h->getEquipByDressPos(3) : nullptr;
  if (!worn) {
    state.SkipWithError("the hero wears nothing in slot 3");
    return;
  }
  auto host = std::make_shared<QuietHost>();
  auto panel = EquipStrenPanel::create(nullptr, *worn, host);
  engine::Director::current()->getRunningScene()->addChild(panel);
  for (auto _ : state) {
    panel->setData("byRefresh");
    benchmark::DoNotOptimize(panel->chart()->childs().size());
  }
}
BENCHMARK(BM_EquipStrenRedraw)->Unit(benchmark::kMicrosecond);

// One level of the compose tree: a recipe of four materials read and drawn.
static void BM_EquipCompTreeLevel(benchmark::State& state) {
  World world;
  auto host = std::make_shared<QuietHost>();
  auto tree = EquipCompPanel::create(std::nullopt, 5, 0, host);
  engine::Director::current()->getRunningScene()->addChild(tree);
  for (auto _ : state) {
    tree->refresh();
    benchmark::DoNotOptimize(tree->materials().size());
  }
}
BENCHMARK(BM_EquipCompTreeLevel)->Unit(benchmark::kMicrosecond);
