// The gem page's gem view after a hole tap (the gem card of the hole's gem,
// the three gem pages' first rows and the compose entrance) against a bag of
// every shipped gem; target: at most 1 ms, with the headless backend.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ClientModelsRig.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/gemprop.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/heroEquip/EquipInlayMain.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int kInlayHero = 3, kInlayArmour = 504, kInlaySlot = 5;

class BenchInlayOwner : public EquipInlayOwner {
 public:
  std::weak_ptr<UIControl> ownerUiC() const override { return {}; }
  void playSound(const std::string&) override {}
  void showGoodSource(int64_t) override {}
  void showLackCoin(const std::string&) override {}
  EquipLinkButton* getSelector() const override { return nullptr; }
  int getPosID() const override { return kInlaySlot; }
  int getSubKind() const override { return 3; }
  void reset() override {}
};

const HeroEquip* wornArmour() {
  Player->init({{"ID", 1}, {"Nickname", "Bench"}, {"Lvl", 60}, {"Coin", 1000000}});
  nlohmann::json hero{{"ID", kInlayHero}, {"Lvl", 60}, {"Star", 1},
                      {"Color", 10},      {"Exp", 0},  {"SkillLvl", {1, 0, 0, 0}}};
  hero["EquipIf"] = {{{"ID", kInlayArmour}, {"Pos", kInlaySlot}, {"Lvl", 0}, {"InlayGem", {10022, 0, 0, 0}}}};
  HeroM->addHero(hero);
  for (const props::GemRow& row : props::gemprop().rows()) BagM->setGoodsNumByID(row.ID, 1 + row.ID % 4, false);
  const Hero* h = HeroM->getHeroById(kInlayHero);
  return h ? h->getEquipByDressPos(kInlaySlot) : nullptr;
}

}  // namespace

static void BM_GemInlayViewAfterHoleTap(benchmark::State& state) {
  bench::ClientModelsRig rig("orvane-bench-gem-inlay-page");
  const HeroEquip* item = wornArmour();
  if (!item) {
    state.SkipWithError("the worn item could not be made");
    return;
  }
  auto owner = std::make_shared<BenchInlayOwner>();
  auto page = EquipInlayMain::create(nullptr, owner, nullptr);
  rig.director.getRunningScene()->addChild(page);
  page->setData(*item);
  GemLinkButton* hole = page->holePanel() ? page->holePanel()->hole(1) : nullptr;
  if (!hole) {
    state.SkipWithError("the item shows no hole");
    return;
  }
  // Each tap replaces the previous gem list, as a second tap on the screen does.
  for (auto _ : state) page->onHolePicked(*hole);
  state.counters["gems"] = static_cast<double>(page->gemVO()->getAllGemLst().size());
}
BENCHMARK(BM_GemInlayViewAfterHoleTap)->Unit(benchmark::kMicrosecond);
