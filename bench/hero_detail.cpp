// The hero detail screen on the headless backend with its real panels: two
// level-30 heroes each wearing six items, stones and coins in the bag.
// - opening the screen from its pre-warmed layout up to the first drawn
//   frame (target: at most 16 ms);
// - stepping to the other hero, which redraws every panel (target: at most
//   4 ms);
// - redrawing the attribute tab for the shown hero (target: at most 1 ms);
// - the one-key strengthening plan over the six worn items (target: at most
//   500 us);
// - populating a pooled hero card, owned then not owned, as a grid shows it
//   again for other heroes (target: at most 100 us a populate).
// The hero roster over the hero table's 45 heroes (30 owned, 5 recruitable,
// 10 collecting shards), with 300 bag entries:
// - opening it from its pre-warmed layout up to the first drawn frame
//   (target: at most 16 ms);
// - every frame while its grids make their cards, until all 45 exist
//   (target: each at most 16 ms; the slowest is the "max_ms" counter);
// - the roster lists over those heroes and bag entries (target: at most
//   200 us).
// The artifact's resonance panel on hero 8, all grids unlocked, its partners
// owned, and the six other heroes that share its fourth partner (hero 27):
// - the panel's redraw of its four grids, labels and ceiling box (target: at
//   most 3 ms);
// - a partner refine of hero 27 from the panel, sent and answered: the reply
//   sets the level, recomputes hero 27's artifact and the resonance of the
//   seven heroes that take it as a partner, and redraws the tab and the panel
//   (target: at most 300 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "ClientModelsRig.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/heroData.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/HeroImg.h"
#include "app/NetworkM.h"
#include "app/network/MsgID.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/uitab/heroAttr/HeroAttrParts.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroOneKeyFlows.h"
#include "app/uitab/heroAttr/heroArtifact/ArtifactUpgradeQueue.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonateItem.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonatePanel.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/RosterGrid.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int kHeroDetailStone = 26001;

struct HeroDetailRig : orv::bench::ClientModelsRig {
  HeroDetailRig() : ClientModelsRig("orvane-bench-hero-detail") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 5000000}});
    nlohmann::json heroes = nlohmann::json::array();
    for (int id = 1; id <= 2; ++id) {
      nlohmann::json worn = nlohmann::json::array();
      for (int pos = 1; pos <= 6; ++pos)
        worn.push_back({{"ID", pos}, {"Pos", pos}, {"Lvl", 20}, {"InlayGem", {0, 0, 0, 0}}});
      heroes.push_back({{"ID", id},
                        {"Color", 21},
                        {"Star", 3},
                        {"Lvl", 30},
                        {"Exp", 0},
                        {"SkillLvl", {1, 1, 0, 0}},
                        {"EquipIf", worn}});
    }
    HeroM->init(heroes);
    BagM->setGoodsNumByID(kHeroDetailStone, 500, false);
    // The main city has loaded: layouts are held once made, and the screen's
    // own is made here, as the start-up pre-warm does.
    screenGlobals().LoadComplete = true;
    CacheM->getUIWidget(UIHeroAttrController::kScreenName, UIHeroAttrController::kLayout);
  }
  ~HeroDetailRig() { ScenesM->destroyAllUI(); }

  UIHeroAttrController* open() {
    ui = UIHeroAttrController::open({HeroListEntry::own(1), HeroListEntry::own(2)}, 1);
    director.stepFrame(1.0 / 60);
    return ui ? dynamic_cast<UIHeroAttrController*>(ui->getControler()) : nullptr;
  }
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    director.stepFrame(1.0 / 60);
  }
  int wornSlots(int heroId) const {
    const Hero* h = HeroM->getHeroById(heroId);
    int n = 0;
    for (int pos = 1; pos <= 6; ++pos) n += h && h->getEquipByDressPos(pos) ? 1 : 0;
    return n;
  }

  UIControlPtr ui;
};

}  // namespace

static void BM_HeroDetailOpenToFirstFrame(benchmark::State& state) {
  HeroDetailRig r;
  // The first opening also makes the panels' own layouts, held from then on.
  if (!r.open() || r.wornSlots(1) != 6) {
    state.SkipWithError("the hero screen did not open on a hero wearing six items");
    return;
  }
  r.close();
  for (auto _ : state) {
    UIHeroAttrController* s = r.open();
    state.PauseTiming();
    if (!s || !s->heroDesc() || !s->attrPanel()) {
      state.SkipWithError("the hero screen did not show its header and attribute tab");
      break;
    }
    r.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeroDetailOpenToFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_HeroDetailChangeHeroObj(benchmark::State& state) {
  HeroDetailRig r;
  UIHeroAttrController* s = r.open();
  if (!s) {
    state.SkipWithError("the hero screen did not open");
    return;
  }
  for (auto _ : state) {
    s->nextHero();  // steps the shown hero and redraws every panel for it
    benchmark::DoNotOptimize(s->heroObj());
  }
  r.close();
}
BENCHMARK(BM_HeroDetailChangeHeroObj)->Unit(benchmark::kMillisecond);

static void BM_HeroDetailAttrTabRefresh(benchmark::State& state) {
  HeroDetailRig r;
  UIHeroAttrController* s = r.open();
  HeroAttrPart* tab = s ? s->attrPanel() : nullptr;
  Hero* hero = s ? s->heroObj() : nullptr;
  if (!tab || !hero) {
    state.SkipWithError("the hero screen did not show its attribute tab");
    return;
  }
  for (auto _ : state) {
    tab->setHero(*hero);
    benchmark::ClobberMemory();
  }
  r.close();
}
BENCHMARK(BM_HeroDetailAttrTabRefresh)->Unit(benchmark::kMicrosecond);

static void BM_HeroDetailOneKeyStrenPlan(benchmark::State& state) {
  HeroDetailRig r;
  const Hero* hero = HeroM->getHeroById(1);
  if (!hero || r.wornSlots(1) != 6) {
    state.SkipWithError("hero 1 does not wear six items");
    return;
  }
  const int64_t balance = Player->getCoin();
  size_t planned = 0;
  for (auto _ : state) {
    HeroOneKeyFlows::StrenOutline plan = HeroOneKeyFlows::planStren(*hero, BagM.tryGet(), balance);
    planned = plan.list.size();
    benchmark::DoNotOptimize(plan);
  }
  if (planned != 6) state.SkipWithError("the plan did not raise all six items");
  state.counters["slots"] = static_cast<double>(planned);
}
BENCHMARK(BM_HeroDetailOneKeyStrenPlan)->Unit(benchmark::kMicrosecond);

static void BM_HeroCardPopulate(benchmark::State& state) {
  HeroDetailRig r;
  BagM->setGoodsNumByID(30020, 12, false);  // hero 20 not owned, at 12 of 30 shards
  auto card = HeroImg::create();
  card->setHeroID(1);
  card->setHeroID(20);
  if (card->showsOwned() || card->chipNum()->getString() != "12/30") {
    state.SkipWithError("the card did not show hero 20 at 12 of 30 shards");
    return;
  }
  bool owned = false;
  for (auto _ : state) {
    owned = !owned;
    card->setHeroID(owned ? 1 : 20);
    benchmark::DoNotOptimize(card->haveHeroTodo());
  }
}
BENCHMARK(BM_HeroCardPopulate)->Unit(benchmark::kMicrosecond);

namespace {

constexpr int kRosterOwned = 30, kRosterRecruitable = 5;

struct HeroRosterRig : orv::bench::ClientModelsRig {
  HeroRosterRig() : ClientModelsRig("orvane-bench-hero-roster") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 5000000}});
    std::vector<props::HeroRow> rows(props::heroprop().rows().begin(), props::heroprop().rows().end());
    std::sort(rows.begin(), rows.end(), [](const props::HeroRow& a, const props::HeroRow& b) { return a.ID < b.ID; });
    nlohmann::json heroes = nlohmann::json::array();
    for (size_t i = 0; i < rows.size() && i < kRosterOwned; ++i)
      heroes.push_back({{"ID", rows[i].ID},
                        {"Color", 21},
                        {"Star", 2},
                        {"Lvl", 10 + static_cast<int>(i)},
                        {"Exp", 0},
                        {"SkillLvl", {1, 1, 0, 0}}});
    HeroM->init(heroes);
    int entries = 0;
    for (size_t i = kRosterOwned; i < rows.size(); ++i, ++entries) {
      const bool recruitable = i < static_cast<size_t>(kRosterOwned + kRosterRecruitable);
      BagM->setGoodsNumByID(rows[i].ClipItemID, recruitable ? heroData::summonCost(rows[i]) : 3, false);
    }
    // The rest of the 300 entries: potions, materials and gems.
    for (int id = 12001; entries < 300; ++id, ++entries) BagM->setGoodsNumByID(id, 5, false);
    screenGlobals().LoadComplete = true;
    CacheM->getUIWidget(UIHeroPanelController::kScreenName, UIHeroPanelController::kLayout);
  }
  ~HeroRosterRig() { ScenesM->destroyAllUI(); }

  UIHeroPanelController* open() {
    ui = MenuM->heroPanel();
    director.stepFrame(1.0 / 60);
    return ui ? dynamic_cast<UIHeroPanelController*>(ui->getControler()) : nullptr;
  }
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    director.stepFrame(1.0 / 60);
  }
  static size_t cardsMade(const UIHeroPanelController& r) {
    size_t n = 0;
    for (RosterGrid* g : {r.ownedGrid(1), r.notOwnedGrid(1)}) n += g ? g->cards().size() : 0;
    return n;
  }

  UIControlPtr ui;
};

}  // namespace

static void BM_HeroRosterOpenToFirstFrame(benchmark::State& state) {
  HeroRosterRig r;
  if (!r.open()) {
    state.SkipWithError("the roster did not open");
    return;
  }
  r.close();
  for (auto _ : state) {
    UIHeroPanelController* s = r.open();
    state.PauseTiming();
    if (!s || !s->ownedGrid(1) || !s->notOwnedGrid(1)) {
      state.SkipWithError("the roster did not show its all tab");
      break;
    }
    r.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeroRosterOpenToFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_HeroRosterFrameWhileFilling(benchmark::State& state) {
  HeroRosterRig r;
  const size_t all = props::heroprop().rows().size();
  UIHeroPanelController* s = nullptr;
  double slowest = 0;
  for (auto _ : state) {
    if (!s || HeroRosterRig::cardsMade(*s) >= all) {
      state.PauseTiming();
      r.close();
      s = r.open();
      state.ResumeTiming();
      if (!s) {
        state.SkipWithError("the roster did not open");
        break;
      }
    }
    const auto t0 = std::chrono::steady_clock::now();
    r.director.stepFrame(1.0 / 60);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  if (s && HeroRosterRig::cardsMade(*s) == 0) state.SkipWithError("the grids made no card");
  state.counters["max_ms"] = slowest;
  r.close();
}
BENCHMARK(BM_HeroRosterFrameWhileFilling)->Unit(benchmark::kMillisecond);

static void BM_HeroRosterLists(benchmark::State& state) {
  HeroRosterRig r;
  size_t shown = 0;
  for (auto _ : state) {
    heroData lists;
    shown = lists.getNoCopyHave().size() + lists.getNoHave().size();
    benchmark::DoNotOptimize(lists);
  }
  if (shown != props::heroprop().rows().size()) state.SkipWithError("the lists do not hold every hero");
  state.counters["bag_entries"] = 300;
}
BENCHMARK(BM_HeroRosterLists)->Unit(benchmark::kMicrosecond);

namespace {

// Hero 27 is a partner of these seven heroes; hero 8 shows the panel.
constexpr int kSharedPartner = 27, kPanelHero = 8, kSharedGrid = 4;
constexpr int kSharingHeroes[] = {8, 20, 25, 33, 35, 42, 44};

struct ResonanceRig : orv::bench::ClientModelsRig {
  ResonanceRig() : ClientModelsRig("orvane-bench-resonance") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 60}, {"Coin", 5000000}});
    Player->setMagicStone(1000000000);
    std::vector<int> ids(std::begin(kSharingHeroes), std::end(kSharingHeroes));
    ids.push_back(kSharedPartner);
    for (int g = 1; g <= 4; ++g)
      if (const auto* row = props::artresonanceheroattrprop().getProp(kPanelHero, g)) ids.push_back(row->ResHeroID);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    nlohmann::json heroes = nlohmann::json::array();
    nlohmann::json grids = nlohmann::json::array();
    for (int g = 0; g < 4; ++g) grids.push_back({{"UnlockFlag", 1}, {"Star", 7}, {"ArtLvl", 30}});
    for (int id : ids)
      heroes.push_back({{"ID", id},      {"Color", 41},          {"Star", 7},        {"Lvl", 60},
                        {"Exp", 0},      {"SkillLvl", {1, 1, 0, 0}}, {"ArtifactLvl", 30}, {"ArtifactStar", 2},
                        {"ResHeroInfo", grids}});
    HeroM->init(heroes);
    screenGlobals().LoadComplete = true;
    CacheM->getUIWidget(UIHeroAttrController::kScreenName, UIHeroAttrController::kLayout);
  }
  ~ResonanceRig() { ScenesM->destroyAllUI(); }

  // The screen on hero 8, its artifact tab and the resonance panel.
  resonatePanel* open() {
    ui = UIHeroAttrController::open({HeroListEntry::own(kPanelHero)}, 1);
    director.stepFrame(1.0 / 60);
    auto* s = ui ? dynamic_cast<UIHeroAttrController*>(ui->getControler()) : nullptr;
    if (!s) return nullptr;
    s->onAfClick();
    tab = dynamic_cast<artifactPanel*>(s->artifactPanel());
    if (!tab) return nullptr;
    tab->onResonateBtn();
    director.stepFrame(1.0 / 60);
    return tab->resonatePanelObj();
  }

  UIControlPtr ui;
  artifactPanel* tab = nullptr;
};

}  // namespace

static void BM_ResonancePanelSetData(benchmark::State& state) {
  ResonanceRig r;
  resonatePanel* panel = r.open();
  Artifact* af = r.tab ? r.tab->artifactObj() : nullptr;
  if (!panel || !af || panel->item(1).state() != resonateItem::UNLOCKED) {
    state.SkipWithError("the resonance panel did not open on unlocked grids");
    return;
  }
  for (auto _ : state) {
    panel->setData(*af);
    benchmark::DoNotOptimize(panel->item(4).state());
  }
}
BENCHMARK(BM_ResonancePanelSetData)->Unit(benchmark::kMillisecond);

static void BM_ResonancePartnerRefineReply(benchmark::State& state) {
  ResonanceRig r;
  resonatePanel* panel = r.open();
  Hero* partner = HeroM->getHeroById(kSharedPartner);
  if (!panel || !partner || !NetworkM || panel->item(kSharedGrid).state() != resonateItem::UNLOCKED) {
    state.SkipWithError("the resonance panel did not show hero 27 on its fourth grid");
    return;
  }
  resonateItem& grid = panel->item(kSharedGrid);
  int lvl = 30;
  int64_t rounds = 0;
  for (auto _ : state) {
    if (++rounds % 64 == 0) {
      // Lets the power pop-ups of the raises end, out of the timing.
      state.PauseTiming();
      r.director.stepFrame(2.0);
      state.ResumeTiming();
    }
    grid.refinePartner();
    // The server's answer, as the session delivers it: one level up, or back.
    lvl = lvl == 30 ? 31 : 30;
    MsgData reply{{"ArtifactLvl", lvl}, {"MagicStone", 1000000000}};
    NetworkM->dispatch(0, 0, MsgID::msgid_P_ARTIFACT_UPGRADE_ACK, &reply, nullptr);
    if (grid.waiting()) {
      state.SkipWithError("the refine reply did not reach the grid");
      break;
    }
  }
  if (partner->getArtifactObj()->getData().lvl != lvl) state.SkipWithError("the reply did not set hero 27's level");
}
BENCHMARK(BM_ResonancePartnerRefineReply)->Unit(benchmark::kMicrosecond);

// The records' part of that reply: the partner's artifact takes its level and
// every owner of the partner recomputes its resonance (seven heroes here).
static void BM_ResonancePartnerReplyRecomputations(benchmark::State& state) {
  ResonanceRig r;
  Hero* partner = HeroM->getHeroById(kSharedPartner);
  Hero* owner = HeroM->getHeroById(kPanelHero);
  if (!partner || !partner->getArtifactObj() || !owner) {
    state.SkipWithError("hero 27 or hero 8 is missing");
    return;
  }
  int lvl = 30;
  for (auto _ : state) {
    lvl = lvl == 30 ? 31 : 30;
    applyArtifactReply(*partner, ArtifactReplyFields{lvl, 1000000000});
    benchmark::DoNotOptimize(owner->getPower());
  }
  if (partner->getArtifactObj()->getData().lvl != lvl) state.SkipWithError("the reply did not set hero 27's level");
}
BENCHMARK(BM_ResonancePartnerReplyRecomputations)->Unit(benchmark::kMicrosecond);

// The artifact tab showing a hero: rows, cost, trait, dots and the open
// resonance panel's refresh.
static void BM_ArtifactTabSetAfData(benchmark::State& state) {
  ResonanceRig r;
  if (!r.open() || !r.tab) {
    state.SkipWithError("the artifact tab did not open");
    return;
  }
  Hero* hero = HeroM->getHeroById(kPanelHero);
  for (auto _ : state) {
    r.tab->setAfData(*hero);
    benchmark::DoNotOptimize(r.tab->levelLabel().getString());
  }
}
BENCHMARK(BM_ArtifactTabSetAfData)->Unit(benchmark::kMillisecond);
