// The hero-obtained display: the new-hero mark or the shard message of the
// hero's base star in the build's language, the name and stars, a hero the
// table lacks, and OK taking the display away.
#include <gtest/gtest.h>

#include <string>

#include "app/config/BuildConfig.h"
#include "app/props/heroprop.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "support/EngineFixture.h"

namespace orv::app {
namespace {

class SummonHeroDisplay : public orv::test::EngineFixture {};

TEST_F(SummonHeroDisplay, AnOwnedHeroShowsTheShardsOfItsBaseStarInTheBuildsLanguage) {
  struct Case {
    const char* language;
    int heroId;
    std::string line1, line2;
  };
  // Hero 45 starts at four stars (56 shards); hero 1 at one (7 shards).
  const Case cases[] = {
      {"cn", 45, "已拥有此英雄,4星英雄转换为英灵碎片56个", "英灵碎片可用于英雄升星"},
      {"en", 1, "You have already owned this hero,1-Star Hero  was converted into 7 Hero Shards",
       "Use Hero Shards to star the hero up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    BuildConfig b = config();
    b.ORVANE_LANGUAGE = c.language;
    ScopedBuildConfig use(b);
    ASSERT_NE(props::heroprop().getProp(c.heroId), nullptr);
    auto shown = summonHero::create(c.heroId, true);
    EXPECT_EQ(shown->chipLine1(), c.line1);
    EXPECT_EQ(shown->chipLine2(), c.line2);
    EXPECT_EQ(shown->heroName(), props::heroprop().getProp(c.heroId)->Name.pick());
  }
}

TEST_F(SummonHeroDisplay, ANewHeroShowsTheMarkAndOkTakesTheDisplayAway) {
  auto shown = summonHero::create(45, false);
  EXPECT_TRUE(shown->chipLine1().empty());
  EXPECT_EQ(shown->star(), 4);
  scene->addChild(shown, 1000);
  runFor(2.0);  // the opening plays before OK can be touched
  ASSERT_EQ(shown->phase(), 3);
  tapNode(shown->sure());
  frame(0);
  EXPECT_EQ(shown->getParent(), nullptr);
}

TEST_F(SummonHeroDisplay, AHeroTheTableLacksShowsOneStarAndNoName) {
  ASSERT_EQ(props::heroprop().getProp(39), nullptr);
  auto shown = summonHero::create(39, true);
  EXPECT_EQ(shown->star(), 1);
  EXPECT_EQ(shown->chip(), 7);
  EXPECT_TRUE(shown->heroName().empty());
}

}  // namespace
}  // namespace orv::app
