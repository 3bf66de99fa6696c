// The hero-obtained display over the core services and the models: the
// opening's phases on the virtual clock (the effect files are not shipped,
// so the display's own clock moves it on), the shake, the reveal, which
// options make OK post CALL_IS_HERO, the OK touch area either side of its
// edge, the lines of a duplicate in both languages, a duplicate whose base
// star has no shards row, and the catalogue opened above the display.
#include <gtest/gtest.h>

#include "support/WorldBox.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/common/MyArm.h"
#include "app/common/events/AltarEvents.h"
#include "app/config/BuildConfig.h"
#include "app/props/heroprop.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "engine/audio/RecordingAudio.h"
#include "support/LogCapture.h"

namespace orv::app::roster_test {
namespace {

class SummonOwnerScreen : public UIController {
 public:
  const char* className() const override { return "SummonOwnerScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

constexpr const char* kSummonOwnerLayout = "res/uitab/test/summon_owner.json";
constexpr double kSummonOpening = 2 * summonHero::kStandInPhase;

class HeroObtained : public RosterFixture {
 protected:
  HeroObtained() {
    files.write(kSummonOwnerLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                        "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<SummonOwnerScreen>(), kSummonOwnerLayout, "summonOwner");
    EXPECT_TRUE(owner);
    ObjNotificationM->addEventListener(CALL_IS_HERO, [this] { ++callIsHero; }, "summon_test");
  }
  ~HeroObtained() override {
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }
  std::shared_ptr<summonHero> show(int heroId, std::optional<SummonOptions> options) {
    auto d = summonHero::create(heroId, options, owner.get());
    owner->getLayer()->addChild(d, 1000);
    frame(0);
    return d;
  }
  void revealed(summonHero& d) {
    runFor(kSummonOpening + 0.05);
    ASSERT_EQ(d.phase(), 3);
  }
  // The world point of a spot of the OK button, in its own units.
  static engine::Vec2 onSure(summonHero& d, float x, float y) { return d.sure().convertToWorldSpace({x, y}); }
  // A finger on the middle of the display's Catalogue button, then a frame.
  void tapCatalogue(summonHero& d) {
    tapNode(d.handbook());
    frame(0);
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& c : static_cast<engine::RecordingAudio&>(audio.engine()).takeCalls())
      if (c.rfind("playSound ", 0) == 0) out.push_back(c);
    return out;
  }
  static int heroOfStar(int star) {
    for (int id = 1; id < 100; ++id)
      if (const props::HeroRow* r = props::heroprop().getProp(id); r && r->Star == star) return id;
    return 0;
  }
  std::shared_ptr<UIControl> owner;
  int callIsHero = 0;
};

TEST_F(HeroObtained, TheOpeningShowsTheHeroWithAShakeAndThenRevealsTheButtons) {
  auto d = show(45, std::nullopt);
  EXPECT_EQ(d->phase(), 1);
  EXPECT_FALSE(d->heroArm().isVisible());
  for (engine::Node* n : {static_cast<engine::Node*>(&d->sure()), static_cast<engine::Node*>(&d->handbook()),
                          static_cast<engine::Node*>(&d->handbookLab()), &d->newHeroImg(),
                          static_cast<engine::Node*>(&d->heroNameText())})
    EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(d->starLay(), nullptr);
  EXPECT_EQ(d->frontEffect().getLocalZOrder(), 10000);

  // The opening's first phase ends with its effect's movement, within the
  // display's own 0.6 s.
  for (double t = 0; d->phase() == 1 && t < summonHero::kStandInPhase + 0.05; t += 0.01) frame(0.01);
  EXPECT_EQ(d->phase(), 2);
  EXPECT_TRUE(d->heroArm().isVisible());
  EXPECT_NEAR(d->heroArm().getScale(), 1.4f, 1e-6);
  EXPECT_EQ(d->heroArm().getPosition(), (engine::Vec2{568, 320 - 110}));
  // The shake: out to (+20, +20) first, and back in its place after its
  // five moves of 0.05 s.
  float furthestX = 0, furthestY = 0;
  for (int i = 0; i < 30; ++i) {
    frame(0.01);
    furthestX = std::max(furthestX, d->getPositionX());
    furthestY = std::max(furthestY, d->getPositionY());
  }
  EXPECT_NEAR(furthestX, 20, 1.0);
  EXPECT_NEAR(furthestY, 20, 1.0);
  EXPECT_EQ(d->getPosition(), (engine::Vec2{0, 0}));
  EXPECT_FALSE(d->sure().isVisible());

  runFor(summonHero::kStandInPhase);
  ASSERT_EQ(d->phase(), 3);
  EXPECT_TRUE(d->sure().isVisible());
  EXPECT_TRUE(d->handbook().isVisible());
  EXPECT_TRUE(d->newHeroImg().isVisible());
  ASSERT_NE(d->starLay(), nullptr);
  EXPECT_EQ(d->starLay()->getChildrenCount(), 4u);  // hero 45 starts at four stars
  EXPECT_LT(d->sure().getOpacity(), 255);
  runFor(1.0);
  EXPECT_EQ(d->sure().getOpacity(), 255);
  EXPECT_EQ(d->newHeroImg().getOpacity(), 255);
  EXPECT_EQ(d->starLay()->getOpacity(), 255);
  // Later effect events change nothing.
  runFor(3.0);
  EXPECT_EQ(d->phase(), 3);
}

TEST_F(HeroObtained, OkPostsCallIsHeroOnlyForAMultipleSummonsResult) {
  struct Case {
    const char* what;
    std::optional<SummonOptions> options;
    int posts;
  };
  const Case cases[] = {
      {"no options", std::nullopt, 0},
      {"duplicate of a multiple summon", SummonOptions{true, 10}, 1},
      {"new hero of a multiple summon", SummonOptions{false, 10}, 1},
      {"single summon", SummonOptions{true, 1}, 0},
      {"isChip not given", SummonOptions{std::nullopt, 10}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    callIsHero = 0;
    auto d = show(45, c.options);
    revealed(*d);
    sounds();
    tap(onSure(*d, 78, 23).x, onSure(*d, 78, 23).y);
    frame(0);
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_EQ(callIsHero, c.posts);
    const auto played = sounds();
    EXPECT_NE(std::find_if(played.begin(), played.end(),
                           [](const std::string& s) { return s.find("panel_back.mp3") != std::string::npos; }),
              played.end());
  }
}

TEST_F(HeroObtained, ADuplicateSaysHowManyShardsItsBaseStarGaveInTheBuildsLanguage) {
  struct Case {
    const char* language;
    int star;
    std::string line1;
    float line1Y, line2Y;
  };
  const Case cases[] = {
      {"cn", 3, "已拥有此英雄,3星英雄转换为英灵碎片25个", 75, 40},
      {"en", 2, "You have already owned this hero,2-Star Hero  was converted into 15 Hero Shards", 40, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    BuildConfig b = config();
    b.ORVANE_LANGUAGE = c.language;
    ScopedBuildConfig use(b);
    const int hero = heroOfStar(c.star);
    ASSERT_NE(hero, 0);
    auto d = show(hero, SummonOptions{true, 10});
    EXPECT_EQ(d->chipLine1(), c.line1);
    auto* first = d->newHeroImg().getChildByName("line1");
    auto* second = d->newHeroImg().getChildByName("line2");
    ASSERT_TRUE(first && second);
    // Where the lines stand on the screen, from the foot of the 80-point
    // plate around the mark's place.
    auto footOf = [](engine::Node& line) { return line.getParent()->convertToWorldSpace(line.getPosition()).y - 520; };
    EXPECT_NEAR(footOf(*first), c.line1Y, 1e-3);
    EXPECT_NEAR(footOf(*second), c.line2Y, 1e-3);
    EXPECT_EQ(d->newHeroImg().getPosition(), (engine::Vec2{568, 560}));
    // The panel holds its lines, the English ones set lower too.
    const engine::Rect panel = orv::test::worldBox(d->newHeroImg());
    for (auto* line : {first, second}) {
      const engine::Rect box = orv::test::worldBox(*line);
      EXPECT_GE(box.minY(), panel.minY()) << c.language;
      EXPECT_LE(box.maxY(), panel.maxY()) << c.language;
    }
    d->removeFromParent();
  }
}

TEST_F(HeroObtained, ADuplicateOfAStarWithoutShardsRowGoesWithoutACountAndLogsOnce) {
  const std::optional<props::HeroProp> table = heroTableWith({{48, 45, {{"Star", 5}}}});
  ASSERT_TRUE(table);
  props::ScopedTableStandIn<props::HeroProp> standIn(*table);
  test::LogCapture logs;
  auto d = show(48, SummonOptions{true, std::nullopt});
  EXPECT_EQ(d->star(), 5);
  EXPECT_EQ(d->chip(), std::nullopt);
  EXPECT_EQ(d->chipLine1(), "You have already owned this hero,5-Star Hero  was converted into Hero Shards");
  int lines = 0;
  for (const auto& l : logs.errors()) lines += l.find("no shards row") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  revealed(*d);
  EXPECT_TRUE(d->sure().isVisible());
}

TEST_F(HeroObtained, OkCountsOnlyAfterTheRevealAndReaches35BelowTheButton) {
  auto d = show(45, std::nullopt);
  const engine::Vec2 middle = onSure(*d, 78, 23);
  tap(middle.x, middle.y);  // hidden: nothing
  frame(0);
  EXPECT_NE(d->getParent(), nullptr);
  for (const auto& s : sounds()) EXPECT_EQ(s.find("panel_back.mp3"), std::string::npos) << s;
  revealed(*d);
  // 37 below the bottom edge is outside the area; the display takes the
  // touch and stays.
  const engine::Vec2 outside = onSure(*d, 10, -37);
  tap(outside.x, outside.y);
  frame(0);
  EXPECT_NE(d->getParent(), nullptr);
  // 34 below still counts.
  const engine::Vec2 inside = onSure(*d, 10, -34);
  touch(engine::TouchPhase::Began, inside.x, inside.y);
  EXPECT_TRUE(d->sure().isHighlighted());
  touch(engine::TouchPhase::Ended, inside.x, inside.y);
  frame(0);
  EXPECT_EQ(d->getParent(), nullptr);
}

TEST_F(HeroObtained, AHeroWithoutRowOrFigureStillRevealsTheButtons) {
  ASSERT_EQ(props::heroprop().getProp(39), nullptr);
  test::LogCapture logs;
  auto d = show(39, std::nullopt);
  EXPECT_EQ(d->star(), 1);
  EXPECT_TRUE(d->heroName().empty());
  EXPECT_TRUE(logs.contains("hero 39"));
  EXPECT_TRUE(d->heroArm().isPlaceholder());  // act_39 is asked for and missing
  revealed(*d);
  EXPECT_TRUE(d->sure().isVisible());
  EXPECT_EQ(d->starLay()->getChildrenCount(), 1u);
}

TEST_F(HeroObtained, TheCatalogueOpensAboveTheDisplayAndOkStillWorksAfterItCloses) {
  auto d = show(45, std::nullopt);
  revealed(*d);
  tapCatalogue(*d);
  ASSERT_NE(d->catalogue(), nullptr);
  ASSERT_TRUE(d->catalogue()->isOpen());
  engine::ui::Widget* popup = d->catalogue()->uiWidget();
  EXPECT_EQ(popup->getParent(), d->getParent());
  EXPECT_GT(popup->getLocalZOrder(), d->getLocalZOrder());
  EXPECT_EQ(popup->getLocalZOrder(), 1200);
  EXPECT_EQ(d->catalogue()->herolst().size(), 1u);
  d->catalogue()->doExit();
  runFor(1.0);
  EXPECT_NE(d->getParent(), nullptr);
  tap(onSure(*d, 78, 23).x, onSure(*d, 78, 23).y);
  frame(0);
  EXPECT_EQ(d->getParent(), nullptr);
}

TEST_F(HeroObtained, ADisplayPutOnAScreensLayerWithoutItsScreenOpensTheCatalogueOnThatScreen) {
  // The activity screen puts the display on its layer and names no owner.
  auto d = summonHero::create(45, false);
  owner->getLayer()->addChild(d, 1000);
  frame(0);
  revealed(*d);
  tapCatalogue(*d);
  ASSERT_NE(d->catalogue(), nullptr);
  EXPECT_TRUE(d->catalogue()->isOpen());
  EXPECT_EQ(d->catalogue()->uiWidget()->getParent(), d->getParent());
}

}  // namespace
}  // namespace orv::app::roster_test
