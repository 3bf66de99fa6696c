// Growth steps (experience and level, star, colour, refining) and the checks
// the hero screens ask before a request.
#include "HeroTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/props/herostarprop.h"
#include "app/props/heroupgradeprop.h"
#include "support/LogCapture.h"

namespace orv::app::test {
namespace {

// Builds heroes from small JSON blocks, applies one growth step to each, and compares the result
// with table rows or with a second hero built directly in the end state. That second hero is the
// main check: a step applied to a live hero must leave the same attributes and power as loading
// the grown hero would. The player's level and the bag come from the fixture and are set before
// the question that depends on them. Most heroes are built with listens off, so the tests call the
// steps themselves.
class HeroGrowth : public HeroFixture {};

TEST_F(HeroGrowth, ExperienceAtTheEdgesOfALevel) {
  auto h = make(heroBlock(1, 10, 1, 1), {.listens = false});
  ASSERT_EQ(h->getData().maxExp, 18);
  std::vector<int> tags;
  bus.addEventListener(NOTICE_VISIBLE, [&](EventData* p) { tags.push_back((*p)["tag"].get<int>()); }, "test");
  // A full bar does not raise the level: 18 of 18 stays at level 1. The next point makes 19, which
  // passes 18, so the hero reaches level 2 with 19 - 18 = 1 left over.
  h->addExp(18);
  EXPECT_EQ(h->getData().lvl, 1);
  EXPECT_EQ(h->getData().exp, 18);
  h->addExp(1);
  EXPECT_EQ(h->getData().lvl, 2);
  EXPECT_EQ(h->getData().exp, 1);
  EXPECT_EQ(tags, (std::vector<int>{0}));

  auto top = make(heroBlock(1, 10, 1, 90), {.listens = false});
  EXPECT_EQ(top->getData().maxExp, 999999999);
  // Level 90 is the last one. A raise there leaves the level alone and sets the experience one
  // below the maximum, 999999999 - 1.
  top->upLvl();
  EXPECT_EQ(top->getData().lvl, 90);
  EXPECT_EQ(top->getData().exp, 999999998);

  orv::test::LogCapture logs;
  auto beyond = make(heroBlock(1, 10, 1, 95), {.readOnly = true, .listens = false});
  EXPECT_EQ(beyond->getData().maxExp, 999999999);
  EXPECT_TRUE(logs.contains("hero exp is full"));
}

TEST_F(HeroGrowth, ThePlayersLevelHoldsHeroesOnlyAboveTen) {
  struct Case {
    int level;
    int expectedLevel;
  };
  // With the player at 30 the hero may not pass level 30, so the surplus is dropped and the
  // experience stops at maxExp - 1. With the player at 8 the cap does not apply: the hero goes to
  // 9 and keeps the surplus of 5.
  for (const Case& c : {Case{30, 30}, Case{8, 9}}) {
    playerLevel = c.level;
    auto h = make(heroBlock(1, 10, 1, c.level), {.listens = false});
    const int64_t maxExp = h->getData().maxExp;
    h->addExp(maxExp + 5);
    EXPECT_EQ(h->getData().lvl, c.expectedLevel) << "player " << c.level;
    EXPECT_EQ(h->getData().exp, c.level == 30 ? maxExp - 1 : 5);
  }
}

TEST_F(HeroGrowth, SetLevelDownAndBackRestoresEverything) {
  auto h = make(heroBlock(1, 21, 3, 40), {.listens = false});
  const HeroAttr attr = h->getAttr();
  const Decimal power = h->getExactPower();
  // Going from level 40 to 12 takes off 28 levels of growth. Attributes and power must then return
  // exactly, not just nearly, so the way down and the way up have to use the same steps.
  h->setLvl(12);
  EXPECT_NEAR(num(h->getAttr().value, Attr_Forza), num(attr.value, Attr_Forza) - 28 * num(attr.up, Attr_Forza), 1e-9);
  EXPECT_EQ(h->getData().maxExp, props::heroupgradeprop().getToNextLvlNeedHeroExp(12));
  h->setLvl(40);
  EXPECT_EQ(h->getAttr(), attr);
  EXPECT_EQ(h->getExactPower(), power);
  // A level above the player's is cut to it once the player is above ten.
  playerLevel = 35;
  h->setLvl(60);
  EXPECT_EQ(h->getData().lvl, 35);
}

TEST_F(HeroGrowth, AStarStepAddsItsGrowthForEveryLevelGained) {
  auto h = make(heroBlock(1, 10, 1, 20), {.listens = false});
  auto two = make(heroBlock(1, 10, 2, 20), {.listens = false});
  const HeroAttr before = h->getAttr();
  // The star is set before its growth is added, and the step covers the whole level: a level 20
  // hero gains 20 times the star 2 row's values.
  h->getData().star = 2;
  h->_addAttrByStar(2);
  const props::HeroStarRow& row = *props::herostarprop().getProp(1, 2);
  EXPECT_NEAR(num(h->getAttr().value, Attr_Forza) - num(before.value, Attr_Forza), 20 * row.UpForza, 1e-9);
  EXPECT_NEAR(num(h->getAttr().value, Attr_Wit) - num(before.value, Attr_Wit), 20 * row.UpWit, 1e-9);
  EXPECT_NEAR(num(h->getAttr().value, Attr_Agility) - num(before.value, Attr_Agility), 20 * row.UpAgility, 1e-9);
  EXPECT_EQ(h->getAttr(), two->getAttr());
  EXPECT_EQ(h->getExactPower(), two->getExactPower());
}

TEST_F(HeroGrowth, CostsAtTheTopAndItemFit) {
  auto ten = make(heroBlock(1, 50, 10, 1), {.listens = false});
  const props::HeroStarRow& row10 = *props::herostarprop().getProp(1, 10);
  ASSERT_TRUE(ten->getNextStarNeedItem());
  // Star 10 has no row above it, so the need is still answered from its own row, while the top
  // colour answers with an empty list.
  EXPECT_EQ(ten->getNextStarNeedItem()->num, row10.ClipNum);
  EXPECT_EQ(ten->getNextStarNeedItem()->id, 30001);
  EXPECT_TRUE(ten->getNextColorNeedItem().empty());
  EXPECT_FALSE(ten->isCanUpgrade());
  EXPECT_FALSE(ten->getNextAwakenEnable());

  auto one = make(heroBlock(1, 10, 1, 1), {.listens = false});
  std::vector<ColourNeed> next = one->getNextColorNeedItem();
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(next[0].id, 24002);
  EXPECT_EQ(next[0].num, 4);
  EXPECT_EQ(next[0].color, 20);
  EXPECT_EQ(next[0].NeedLvl, 1);
  EXPECT_FALSE(one->isCanUpgrade());
  for (const ColourNeed& n : next) bag.setGoodsNumByID(n.id, n.num);
  EXPECT_TRUE(one->isCanUpgrade());
  // One item short is enough to refuse the step, even with the other needs still met.
  bag.setGoodsNumByID(24307, 3);
  EXPECT_FALSE(one->isCanUpgrade());

  EXPECT_FALSE(one->isCanUpstar());
  bag.setGoodsNumByID(30001, 20);  // star 2 takes 20 shards
  EXPECT_TRUE(one->isCanUpstar());
  EXPECT_FALSE(one->isAwaken());

  auto spell = make(heroBlock(5, 10, 1, 1), {.listens = false});
  struct Case {
    int item;
    bool physical, magic;
  };
  // The pairs are hero 1 and then hero 5. Items 9003 and 9005 fit both, 9002 fits neither, 1 fits
  // only hero 1 and 9004 only hero 5.
  for (const Case& c : {Case{9002, false, false}, Case{9003, true, true}, Case{9005, true, true}, Case{1, true, false},
                        Case{9004, false, true}})
    EXPECT_EQ(std::make_pair(one->checkEquipIsFitCareerID(c.item), spell->checkEquipIsFitCareerID(c.item)),
              std::make_pair(c.physical, c.magic))
        << c.item;
}

TEST_F(HeroGrowth, AwakeningNeedsShardsRunesAndColour) {
  auto h = make(heroBlock(1, 40, 5, 60), {.listens = false});
  EXPECT_TRUE(h->isAwaken());
  EXPECT_FALSE(h->getNextAwakenEnable());
  bag.setGoodsNumByID(30001, 100);
  // The shards are already at 100, so the count of 38011 alone decides here: 19 refuses and 20
  // allows.
  bag.setGoodsNumByID(38011, 19);
  EXPECT_FALSE(h->getNextAwakenEnable());
  bag.setGoodsNumByID(38011, 20);
  EXPECT_TRUE(h->getNextAwakenEnable());
  auto low = make(heroBlock(1, 32, 5, 60), {.listens = false});
  EXPECT_FALSE(low->isAwaken());
}

TEST_F(HeroGrowth, RefiningIsSavedBeforeItsValuesTakeForce) {
  json b = heroBlock(1, 10, 1, 10);
  b["WForza"] = 5;
  b["LWForza"] = 8.5;
  b["LWWit"] = -2;
  auto h = make(b, {.listens = false});
  EXPECT_TRUE(h->isWashNotSaved());
  AttrTable wash = h->getWashValue();
  EXPECT_EQ(wash.get(Attr_Forza), Decimal::fromDouble(3.5));
  EXPECT_EQ(wash.get(Attr_Wit), Decimal::fromInt(-2));
  const HeroAttr before = h->getAttr();
  // The step adds the difference between the new and the saved values, 8.5 - 5 = 3.5, so it has to
  // run before the new values are copied over the saved ones. After the copy the difference is
  // zero.
  h->_addAttrByWash();
  h->getData().WForza = h->getData().LWForza;
  h->getData().WWit = h->getData().LWWit;
  EXPECT_FALSE(h->isWashNotSaved());
  EXPECT_NEAR(num(h->getAttr().value, Attr_Forza) - num(before.value, Attr_Forza), 3.5, 1e-12);
  EXPECT_NEAR(num(h->getAttr().value, Attr_Wit) - num(before.value, Attr_Wit), -2, 1e-12);
  json saved = b;
  saved["WForza"] = 8.5;
  saved["WWit"] = -2;
  EXPECT_EQ(h->getAttr(), make(saved, {.listens = false})->getAttr());
}

}  // namespace
}  // namespace orv::app::test
