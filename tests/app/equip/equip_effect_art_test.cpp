// The effect art of the equipment screens and the artifact tab: every
// animation the screens load ships with the movements they play and atlas
// frames for every bone, the one-shot effects stay short and end together,
// every artifact of the table has a figure of its own that idles for ever,
// and a chart's effect now plays its real animation to the end on the
// virtual clock before it completes.
#include "EquipPageFixture.h"

#include <algorithm>
#include <set>

#include "app/devworld/ShotKeeper.h"
#include "app/props/artifactprop.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "app/uitab/bag/goodsCompose/compose.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroAttr/UIHeroDetail/UpButtonGlows.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAllSelItem.h"
#include "app/uitab/heroEquip/EquipCompChart.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app::equip_page_test {
namespace {

using engine::Armature;
using engine::ArmatureDataManager;

struct EffectSet {
  std::string dir, set;
  std::vector<std::string> movements;
  bool loops;  // a glow or pointer that plays for ever; else one shot
};

// Every animation the equipment screens (tab, pages, strip, bag compose),
// the chapter map's finger and the artifact tab's level bands load, with the
// movements they play.
std::vector<EffectSet> effectSets() {
  const std::string fx = "res/common/animations/effect/";
  return {
      {objGoods::kSmallDir, "tab_13", {"tab_13"}, false},
      {objGoods::kBigDir, "tab_14", {"tab_14_1", "tab_14_2"}, false},
      {fx + "stren_small/", "tab_11", {"tab_11_1", "tab_11_2"}, false},
      {fx + "stren_big/", "tab_12", {"tab_12_1", "tab_12_2_1", "tab_12_2_2"}, false},
      {"res/common/animations/item/dress/", "tab_9", {"tab_9_1", "tab_9_2"}, false},
      {fx + "gemInlay/", "tab_15", {"tab_15_1", "tab_15_2"}, false},
      {EquipUI::kGlowDir, "tab_23", {"tab_23"}, false},
      {EquipLinkButton::kGlowDir, "tab_23", {"tab_23"}, false},
      {heroEquipLstAllSelItem::kGlowDir, heroEquipLstAllSelItem::kGlowFile, {"tab_6_1", "tab_6_2"}, true},
      {UpButtonGlows::kDir, UpButtonGlows::kName, {"tab_6_1", "tab_6_2"}, true},
      {EffBtn::kGlowDir, EffBtn::kGlowFile, {"tab_6_1", "tab_6_2"}, true},
      {EquipInfoPanel::kGlowDir, EquipInfoPanel::kGlowFile, {"tab_10_1", "tab_10_2"}, true},
      {UIChptSelectController::kFingerDir, UIChptSelectController::kFingerName, {"tab_4"}, true},
      {artifactPanel::kBandDir, "tab_51", {"tab_51"}, true},
      {artifactPanel::kBandDir, "tab_52", {"tab_52"}, true},
      {artifactPanel::kBandDir, "tab_53", {"tab_53"}, true},
      {artifactPanel::kBandDir, "tab_54", {"tab_54"}, true},
      {artifactPanel::kBandDir, "tab_55", {"tab_55"}, true},
  };
}

// Every artifact's figure: the tab plays the movement named after the set.
std::vector<EffectSet> artifactFigures() {
  std::vector<EffectSet> out;
  for (const props::ArtifactRow& r : props::artifactprop().rows()) {
    const std::string name = "shenqi_" + std::to_string(r.ArtifactID);
    out.push_back({artifactPanel::kArmDir, name, {name}, true});
  }
  return out;
}

class EffectArt : public EquipPageFixture {
 protected:
  // Every animation node under `n` with the armature name given.
  static std::vector<Armature*> armaturesNamed(engine::Node& n, const std::string& name) {
    std::vector<Armature*> out;
    std::function<void(engine::Node&)> walk = [&](engine::Node& at) {
      if (auto* a = dynamic_cast<Armature*>(&at); a && a->getArmatureName() == name) out.push_back(a);
      for (auto& c : at.getChildren()) walk(*c);
    };
    walk(n);
    return out;
  }
};

TEST_F(EffectArt, EveryEffectTheScreensLoadShipsWithItsMovementsAndFrames) {
  auto& frames = director->spriteFrameCache();
  std::vector<EffectSet> sets = effectSets();
  for (const EffectSet& e : artifactFigures()) sets.push_back(e);
  ASSERT_EQ(sets.size(), effectSets().size() + 45);
  for (const EffectSet& e : sets) {
    SCOPED_TRACE(e.dir + e.set);
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(e.dir + e.set + ".xml"));
    auto arm = Armature::create(e.set);
    ASSERT_FALSE(arm->isPlaceholder());
    const auto& data = *arm->getArmatureData();
    for (const auto& bone : data.bones)
      for (const auto& display : bone.displays) EXPECT_TRUE(frames.getSpriteFrame(display)) << display;
    std::optional<int> length;
    for (const std::string& m : e.movements) {
      SCOPED_TRACE(m);
      const auto* move = data.findMovement(m);
      ASSERT_NE(move, nullptr);
      EXPECT_EQ(move->loop, e.loops);
      EXPECT_FALSE(move->tracks.empty());
      if (e.loops) continue;
      // Copies of one set play side by side and the first to end closes the
      // step: they share a length, and no step drags on.
      if (length) {
        EXPECT_EQ(move->frames, *length);
      }
      length = move->frames;
      EXPECT_LE(move->frames * data.secondsPerFrame, 0.8);
    }
  }
  // A strengthening step (stones, then the item) stays well under a second.
  const auto stonesPart = Armature::create("tab_11"), itemPart = Armature::create("tab_12");
  const double step = (stonesPart->getArmatureData()->findMovement("tab_11_1")->frames +
                       itemPart->getArmatureData()->findMovement("tab_12_1")->frames) /
                      24.0;
  EXPECT_LT(step, 0.8);
}

TEST_F(EffectArt, EachArtifactFigureLooksItsOwn) {
  std::set<std::string> pictures;
  for (const EffectSet& e : artifactFigures()) {
    auto png = fs::readResource(e.dir + e.set + ".png");
    ASSERT_TRUE(png) << e.set;
    pictures.insert(*png);
  }
  EXPECT_EQ(pictures.size(), artifactFigures().size());
}

TEST_F(EffectArt, AChartPlaysItsRealEffectToItsEndBeforeItCompletes) {
  struct Case {
    const char* what;
    int type;
    std::vector<int64_t> materials;
    const char *smallSet, *bigSet;
    size_t smallMoves;  // copies the small set plays on each material
  };
  bag({{26001, 10}, {26002, 10}});
  for (const Case& c : std::vector<Case>{
           {"a strengthening, one stone", 2, {26001}, "tab_11", "tab_12", 2},
           {"a compose of two materials", 1, {26001, 26002}, "tab_13", "tab_14", 1},
           {"a compose without materials", 1, {}, "tab_13", "tab_14", 1},
       }) {
    SCOPED_TRACE(c.what);
    std::vector<CompMaterial> materials;
    for (int64_t id : c.materials) {
      CompMaterial m;
      m.ID = id;
      m.Num = 1;
      m.TotalNum = 10;
      materials.push_back(m);
    }
    int completed = 0, succeeded = 0;
    auto chart = EquipCompChart::create(1, materials, c.type, [&](int64_t) { ++completed; });
    chart->setSuccessCallback([&] { ++succeeded; });
    root->addChild(chart);
    orv::test::LogCapture log;
    const double started = runtime.clock.monotonicSeconds();
    chart->playEffect();
    frame();
    EXPECT_FALSE(log.contains("ends at once"));
    EXPECT_EQ(armaturesNamed(*chart, c.smallSet).size(), c.materials.size() * c.smallMoves);
    EXPECT_EQ(completed, 0);
    // The materials' part ends before the item's begins; the item's part ends the step.
    double bigSeen = -1;
    for (int i = 0; i < 96 && completed == 0; ++i) {
      if (bigSeen < 0 && !armaturesNamed(*chart, c.bigSet).empty()) bigSeen = runtime.clock.monotonicSeconds() - started;
      frame();
    }
    const double took = runtime.clock.monotonicSeconds() - started;
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(succeeded, 1);
    if (!c.materials.empty()) {
      EXPECT_GT(bigSeen, 0.2);
    }
    EXPECT_GT(took, bigSeen + 0.2);
    EXPECT_LT(took, c.type == 2 ? 0.8 : 1.5);
    // Nothing of the effect stays behind, and it completes only once.
    runFor(1);
    EXPECT_TRUE(armaturesNamed(*chart, c.smallSet).empty());
    EXPECT_TRUE(armaturesNamed(*chart, c.bigSet).empty());
    EXPECT_EQ(completed, 1);
    chart->removeFromParent();
  }
}


// Every effect drawn headless through the software renderer, each in a cell
// of its own: midway through, every one shows; seconds later the one-shots
// have faded and the glows and the finger still play.
class EffectShots : public ::orv::app::test::KitFixture {
 protected:
  EffectShots() : KitFixture(engine::HeadlessOptions{true, 1136, 640}) {}
  static constexpr float kCell = 160;
  engine::Rect cell(size_t i) const {
    return engine::Rect(8 + kCell * static_cast<float>(i % 7), 480 - kCell * static_cast<float>(i / 7), kCell, kCell);
  }
  ShotKeeper shots{*director, "equip-effect-shots"};
};

TEST_F(EffectShots, EachEffectShowsMidwayAndOnlyTheLoopsPlayOn) {
  scene->addChild(engine::LayerColor::create({28, 30, 42, 255}, {1136, 640}));
  std::vector<EffectSet> sets;
  // The artifact bands fill the tab's figure area, taller than a cell: the
  // figures' picture shows them.
  for (const EffectSet& e : effectSets())
    if (e.dir != artifactPanel::kBandDir &&
        std::none_of(sets.begin(), sets.end(), [&](const EffectSet& s) { return s.dir == e.dir && s.set == e.set; }))
      sets.push_back(e);
  for (size_t i = 0; i < sets.size(); ++i) {
    const EffectSet& e = sets[i];
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(e.dir + e.set + ".xml"));
    const engine::Rect box = cell(i);
    for (const std::string& m : e.movements) {
      auto arm = Armature::create(e.set);
      arm->setAnchorPoint({0.5f, 0.5f});
      arm->setPosition((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2);
      scene->addChild(arm);
      arm->getAnimation().play(m, e.loops ? engine::ArmatureAnimation::kLoopForever : 0);
      arm->getAnimation().setSpeedScale(arm->getAnimation().naturalSpeedScale());
    }
  }
  runFor(0.15);
  frame();
  for (size_t i = 0; i < sets.size(); ++i)
    EXPECT_GT(shots.keep("equip_effects_midway.png", cell(i)), 12u) << sets[i].dir << sets[i].set;
  runFor(3);
  for (size_t i = 0; i < sets.size(); ++i) {
    const size_t colours = shots.keep("equip_effects_later.png", cell(i));
    SCOPED_TRACE(sets[i].dir + sets[i].set);
    // The selected frame rests on its last pose; the other one-shots end unseen.
    if (sets[i].loops || sets[i].set == "tab_23") {
      EXPECT_GT(colours, 12u);
    } else {
      EXPECT_LE(colours, 2u);
    }
  }
}

// The artifact figures side by side, each in a cell of its own, midway
// through their idle movement, and under them the five level bands in cells
// of the tab's figure area.
TEST_F(EffectShots, EveryArtifactFigureAndLevelBandShows) {
  scene->addChild(engine::LayerColor::create({28, 30, 42, 255}, {1136, 640}));
  std::vector<std::pair<EffectSet, engine::Rect>> placed;
  const std::vector<EffectSet> figures = artifactFigures();
  for (size_t i = 0; i < figures.size(); ++i)
    placed.push_back({figures[i], engine::Rect(8 + 75 * static_cast<float>(i % 15),
                                               520 - 120 * static_cast<float>(i / 15), 75, 120)});
  size_t band = 0;
  for (const EffectSet& e : effectSets())
    if (e.dir == artifactPanel::kBandDir)
      placed.push_back({e, engine::Rect(20 + 220 * static_cast<float>(band++), 20, 160, 220)});
  ASSERT_EQ(band, 5u);
  for (const auto& [e, box] : placed) {
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(e.dir + e.set + ".xml"));
    auto arm = Armature::create(e.set);
    if (e.dir == artifactPanel::kArmDir) arm->setScale(0.7f);
    arm->setPosition((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2);
    scene->addChild(arm);
    arm->getAnimation().play(e.movements.front(), engine::ArmatureAnimation::kLoopForever);
  }
  runFor(0.5);
  frame();
  for (const auto& [e, box] : placed) EXPECT_GT(shots.keep("artifact_figures.png", box), 40u) << e.set;
}

}  // namespace
}  // namespace orv::app::equip_page_test
