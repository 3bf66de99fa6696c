// The skill model: opening by colour, level prices, values at a level and
// per level, and the raise flag's listeners.
#include "HeroTestSupport.h"
#include "app/common/events/HeroEvents.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/skillprop.h"
#include "platform/FileSystem.h"

namespace orv::app::test {
namespace {

class SkillModel : public HeroFixture {
 protected:
  std::unique_ptr<Hero> heroWith(int colour, std::vector<int> levels, int lvl = 1) {
    json b = heroBlock(1, colour, 1, lvl);
    b["SkillLvl"] = levels;
    return make(b, {.listens = false});
  }
};

TEST_F(SkillModel, LevelPricesAtTheBandEdges) {
  auto h = heroWith(40, {1, 1, 1, 1});
  struct Case {
    int slot, level;
    int64_t coins;
  };
  for (const Case& c : {Case{1, 1, 200}, Case{1, 89, 360000}, Case{1, 90, 380000}, Case{2, 10, 2000}, Case{3, 11, 7500},
                        Case{4, 1, 20500}, Case{4, 90, 1540000}, Case{1, 0, 0}, Case{1, 91, 0}, Case{4, 0, 0},
                        Case{4, 91, 0}}) {
    Skill* s = h->getSkillObjByIdx(c.slot);
    s->getData().lvl = c.level;
    EXPECT_EQ(s->getUpCost(), c.coins) << "slot " << c.slot << " level " << c.level;
  }
  EXPECT_EQ(h->getSkillObjByIdx(3)->getUpProp()->OpenNeedHeroColor, 30);
}

TEST_F(SkillModel, BindingOpensByColourAndAddsTheOpenSkillsPower) {
  auto ten = heroWith(10, {1, 0, 0, 0});
  EXPECT_TRUE(ten->getSkillObjByIdx(1)->isOpen());
  for (int slot : {2, 3, 4}) {
    EXPECT_FALSE(ten->getSkillObjByIdx(slot)->isOpen()) << slot;
    EXPECT_EQ(ten->getSkillObjByIdx(slot)->getData().lvl, 0);
  }
  auto bare = make(json{{"ID", 1}, {"Color", 10}, {"Star", 1}, {"Lvl", 1}}, {.listens = false});
  EXPECT_EQ(ten->getExactPower() - bare->getExactPower(), Decimal::fromInt(50));

  // At colour 30 a slot-3 skill sent at level 0 is learned at level 1 on binding.
  auto thirty = heroWith(30, {1, 1, 0, 0});
  EXPECT_EQ(thirty->getSkillObjByIdx(3)->getData().lvl, 1);
  EXPECT_EQ(thirty->getData().skillLvlInfo, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_FALSE(thirty->getSkillObjByIdx(4)->isOpen());
}

TEST_F(SkillModel, ValuesAtTheLevelAndPerLevel) {
  auto h = heroWith(10, {3, 0, 0, 0});
  Skill* one = h->getSkillObjByIdx(1);
  EXPECT_EQ(one->getInfo().val, 20 + 12 * 3);
  EXPECT_EQ(one->getInfo().power, 50);
  ASSERT_EQ(one->getInfo().lvldsc.size(), 2u);
  EXPECT_EQ(one->getData().info.val, 56);
  // A skill at level 0 reports level 1.
  Skill* two = h->getSkillObjByIdx(2);
  EXPECT_EQ(two->getInfo().val, 80 + 30);
  EXPECT_EQ(two->getUpInfo().val, 30);
  EXPECT_EQ(two->getUpInfo().power, 50);
  EXPECT_EQ(two->getData().lowInfo.rate, "0%");
}

TEST_F(SkillModel, RateIncreasesAreRoundedUpToTwoPlaces) {
  // Hero 1's rows with rates rising 0.125, 0.5, 2 and 0.2 a level.
  auto text = orv::fs::readResource(props::tableFileName("skillprop"));
  ASSERT_TRUE(text);
  json doc = json::parse(*text);
  std::size_t rateCol = 0, heroCol = 0, idxCol = 0;
  for (std::size_t i = 0; i < doc["columns"].size(); ++i) {
    const auto& name = doc["columns"][i]["name"];
    if (name == "R_Rate") rateCol = i;
    if (name == "HeroID") heroCol = i;
    if (name == "SkillIdx") idxCol = i;
  }
  const char* rates[] = {"return 10 + 0.125 * level", "return 10 + 0.5 * level", "return 2 * level",
                         "return 25 + 0.2 * level"};
  for (auto& row : doc["rows"])
    if (row[heroCol] == 1 && row[idxCol].get<int>() >= 1) row[rateCol] = rates[row[idxCol].get<int>() - 1];
  auto fixture = props::SkillProp::load(doc.dump(), "fixture");
  ASSERT_TRUE(fixture.ok());
  props::ScopedTableStandIn<props::SkillProp> standIn(*fixture.table);
  auto h = heroWith(40, {1, 1, 1, 1});
  const char* expected[] = {"0.13%", "0.5%", "2%", "0.2%"};
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_EQ(h->getSkillObjByIdx(slot)->getUpInfo().rate, expected[slot - 1]) << slot;
}

TEST_F(SkillModel, TheRaiseFlagFollowsTheLevelEvents) {
  // Slots 2 to 4 are closed at colour 10, all four at level 1 like their hero.
  json b = heroBlock(1, 10, 1, 1);
  b["SkillLvl"] = {1, 1, 1, 1};
  auto h = make(b);
  Skill* one = h->getSkillObjByIdx(1);
  Skill* two = h->getSkillObjByIdx(2);
  EXPECT_FALSE(one->isAdd());
  EXPECT_FALSE(two->isAdd());
  h->setLvl(5);
  EXPECT_FALSE(one->isAdd());  // re-evaluated only when the event comes
  bus.postEvent(HERO_UP_LVL, nullptr, ListenerKey("heroID1skillID1"));
  EXPECT_TRUE(one->isAdd());
  EXPECT_FALSE(two->isAdd());  // its own tag only
  bus.postEvent(HERO_UP_COLOR, nullptr, ListenerKey("heroID1skillID2"));
  EXPECT_TRUE(two->isAdd());
  // An open slot no longer listens to colour changes.
  EXPECT_EQ(bus.listenerCount(HERO_UP_COLOR), 3u);
  EXPECT_EQ(bus.listenerCount(HERO_UP_LVL), 4u);
  h->clear();
  EXPECT_EQ(bus.listenerCount(HERO_UP_COLOR), 0u);
  EXPECT_EQ(bus.listenerCount(HERO_UP_LVL), 0u);
}

TEST_F(SkillModel, RaisingAPassiveSkillAddsItsShareAtTheNewLevel) {
  json b = heroBlock(1, 40, 1, 10);
  b["SkillLvl"] = {1, 1, 1, 1};
  b["ArtifactLvl"] = 0;
  auto h = make(b, {.listens = false});
  b["SkillLvl"] = {1, 1, 1, 4};
  auto four = make(b, {.listens = false});
  Skill* s = h->getSkillObjByIdx(4);
  for (int level = 2; level <= 4; ++level) {
    s->getData().lvl = level;
    s->setUpLv();
    h->addPower(Decimal::fromDouble(s->getUpInfo().power));
  }
  EXPECT_EQ(h->getData().skillLvlInfo[3], 4);
  EXPECT_EQ(h->getExactPower(), four->getExactPower());
  EXPECT_EQ(h->getAttr(), four->getAttr());
}

TEST_F(SkillModel, StepsOfTheShippedRows) {
  // Hero 8's skill 3: R = 35 + 0.3 x level, S = 6 + 0.05 x level.
  auto eight = make(heroBlock(8, 30, 1, 10), {.listens = false});
  const SkillUpInfo& up = eight->getSkillObjByIdx(3)->getUpInfo();
  EXPECT_EQ(up.rate, "0.3%");
  EXPECT_DOUBLE_EQ(up.sec, 0.05);
  EXPECT_EQ(up.power, 50);
  // Hero 34's skill 1: the one rate that falls, R = 40 - 0.15 x level.
  auto thirtyFour = make(heroBlock(34, 10, 1, 10), {.listens = false});
  EXPECT_EQ(thirtyFour->getSkillObjByIdx(1)->getUpInfo().rate, "-0.15%");
  EXPECT_DOUBLE_EQ(thirtyFour->getSkillObjByIdx(1)->getInfo().rate, 40 - 0.15);
}

TEST_F(SkillModel, PowerFromSkillsIsFiftyPerLevelOnTheShippedRows) {
  // Skill 4 is locked at colour 30; skill 2 is a triggered passive, so a
  // level of it adds power alone.
  auto bare = make(json{{"ID", 1}, {"Color", 30}, {"Star", 1}, {"Lvl", 20}}, {.listens = false});
  auto h = heroWith(30, {20, 15, 10, 0}, 20);
  EXPECT_EQ(h->getExactPower() - bare->getExactPower(), Decimal::fromInt(2250));
  auto more = heroWith(30, {20, 16, 10, 0}, 20);
  EXPECT_EQ(more->getExactPower() - h->getExactPower(), Decimal::fromInt(50));
}

}  // namespace
}  // namespace orv::app::test
