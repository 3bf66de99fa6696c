// The enemy icons of the pre-battle screen: the record an enemy entry gives,
// the boss mark, the HP bar only with both HP values, the grey dead icon,
// and the bubble that follows the finger.
#include <gtest/gtest.h>

#include "app/uikit3/Kit3Support.h"
#include "app/uitab/battleReadyNew/ActorIconForBReady.h"

namespace orv::app {
namespace {

class BReadyIcon : public test::Kit3Fixture {};

ShowMonster wolf() {
  ShowMonster m;
  m.ModelID = 5;
  m.ID = 10001;
  m.Star = 2;
  m.Color = 20;
  m.Lvl = 7;
  return m;
}

TEST_F(BReadyIcon, AnEntryGivesTheUnitItsLevelColourStarAndThePlainPlate) {
  ShowMonster m = wolf();
  HeroIconParams p = ActorIconForBReady::paramsOf(m);
  EXPECT_EQ(p.id, 5);
  EXPECT_EQ(p.star, 2);
  EXPECT_EQ(p.color, 20);
  EXPECT_EQ(p.lvl, "7");
  EXPECT_EQ(p.bgType, 1);
  EXPECT_EQ(p.boss, false);
  EXPECT_FALSE(p.hp);
  // Only both HP values make a bar.
  m.CurHP = 40;
  EXPECT_FALSE(ActorIconForBReady::paramsOf(m).hp);
  m.MaxHP = 80;
  EXPECT_EQ(ActorIconForBReady::paramsOf(m).hp, 40.0);
  EXPECT_EQ(ActorIconForBReady::paramsOf(m).maxHp, 80.0);

  m.Boss = true;
  auto boss = ActorIconForBReady::create(m);
  EXPECT_EQ(boss->mid(), 10001);
  ASSERT_TRUE(boss->uiMap().boss);
  EXPECT_TRUE(boss->uiMap().boss->isVisible());
  EXPECT_FALSE(boss->isDead());
  ASSERT_TRUE(boss->uiMap().hp);  // 40 of 80
  m.CurHP = 0;
  auto dead = ActorIconForBReady::create(m);
  EXPECT_TRUE(dead->isDead());
  ASSERT_NE(dead->deadLabel(), nullptr);
}

TEST_F(BReadyIcon, TheBubbleShowsWhileTouchedAndFollowsTheFinger) {
  auto icon = ActorIconForBReady::create(wolf());
  icon->setPosition(200, 200);
  scene->addChild(icon);
  const auto c = middleOf(*icon);
  touchAt(engine::TouchPhase::Began, c.x, c.y);
  ASSERT_NE(icon->showHeroInfo(), nullptr);
  EXPECT_TRUE(icon->showHeroInfo()->isShown());
  EXPECT_EQ(icon->showHeroInfo()->shownId(), 5);
  const engine::Vec2 before = icon->showHeroInfo()->getPosition();
  touchAt(engine::TouchPhase::Moved, c.x + 5, c.y + 30);
  EXPECT_NE(icon->showHeroInfo()->getPosition(), before);
  touchAt(engine::TouchPhase::Ended, c.x + 5, c.y + 30);
  EXPECT_FALSE(icon->showHeroInfo()->isShown());

  // Without a record: hero 1's measure, no bubble.
  auto blank = ActorIconForBReady::create(std::nullopt);
  blank->setPosition(500, 200);
  scene->addChild(blank);
  EXPECT_FALSE(blank->mid());
  tapNode(*blank);
  EXPECT_TRUE(blank->showHeroInfo() == nullptr || !blank->showHeroInfo()->isShown());
}

}  // namespace
}  // namespace orv::app
