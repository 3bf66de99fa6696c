// Rebirth: the return rates, the experience books, the growth and equipment
// return lists and their order, and a rebirth itself (an awake partner, the
// count, the reborn record's events).
#include <gtest/gtest.h>

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/Artifact.h"
#include "app/models/HeroLinks.h"
#include "app/models/RelaM.h"
#include "app/props/artresonanceunlockprop.h"
#include "app/props/commonprop.h"
#include "app/props/herostarprop.h"
#include "app/roster/RosterFixture.h"
#include "support/LogCapture.h"

namespace orv::app::roster_test {
namespace {

// VIP 12 gives 250 per mille: with the base of 75 % everything comes back.
constexpr int kFullRateVip = 12;

class Rebirth : public RosterFixture {
 protected:
  void rates(int vip, int reputation) {
    enter(30, vip);
    talentM->init({{"ReptLvl", reputation}});
  }
  static RebornReturn goods(int id, int64_t n) { return {id, n, std::nullopt}; }
};

TEST_F(Rebirth, TheRateIsTheBasePlusTheVipAndReputationBonusesUpToTheMost) {
  EXPECT_EQ(HeroM->getReBornCost(), 100);
  EXPECT_EQ(HeroM->getBaseReturnRate(), Decimal::fromInt(75));
  struct Case {
    int vip;         // Num of function 30: 0 up to VIP 7, then 50, 100, 150, 200, 250
    int reputation;  // 50 per mille per ten levels
    double extra, final;
  };
  const Case cases[] = {
      {11, 60, 25, 100},  // 200 + 300 per mille: cut to the most
      {0, 0, 0, 75},     {7, 9, 0, 75},     {8, 0, 5, 80},    {8, 19, 10, 85},
      {9, 10, 15, 90},   {12, 0, 25, 100},  {0, 49, 20, 95},  {0, 50, 25, 100},
      {15, 100, 25, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "VIP " << c.vip << ", reputation " << c.reputation);
    rates(c.vip, c.reputation);
    EXPECT_EQ(HeroM->getExtraRate(), Decimal::fromDouble(c.extra));
    EXPECT_EQ(HeroM->getFinalRate(), Decimal::fromDouble(c.final));
  }
  // A VIP level the table does not have adds nothing.
  rates(99, 0);
  EXPECT_EQ(HeroM->getFinalRate(), Decimal::fromInt(75));
}

TEST_F(Rebirth, ExperienceComesBackAsWholeBooksRoundedUpToTheSmallest) {
  // Worth: 12001 100, 12002 500, 12003 1000, 12004 5000, 12005 10000.
  struct Case {
    int lvl;
    int64_t exp;
    int vip;
    std::vector<RebornReturn> books;
  };
  const Case cases[] = {
      {1, 0, kFullRateVip, {}},
      {1, 1, kFullRateVip, {goods(12001, 1)}},
      {1, 99, kFullRateVip, {goods(12001, 1)}},
      {1, 100, kFullRateVip, {goods(12001, 1)}},  // an exact book: no extra
      {1, 101, kFullRateVip, {goods(12001, 2)}},  // the rest rounds up to the book already there
      {1, 10050, kFullRateVip, {goods(12005, 1), goods(12001, 1)}},
      {1, 16600, kFullRateVip, {goods(12005, 1), goods(12004, 1), goods(12003, 1), goods(12002, 1), goods(12001, 1)}},
      {1, 20000, kFullRateVip, {goods(12005, 2)}},
      {1, 134, 0, {goods(12001, 2)}},  // 75 % of 134 is 100.5, rounded up to 101
      {1, 133, 0, {goods(12001, 1)}},  // 99.75 rounds up to 100: one book exactly
      {3, 0, kFullRateVip, {goods(12001, 1)}},  // levels 2 and 3 cost 18 + 30
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.lvl << ", exp " << c.exp << ", VIP " << c.vip);
    HeroM->clear();
    enter(30, c.vip);
    json block = heroBlock(3, 10, 1, c.lvl);
    block["Exp"] = c.exp;
    own(block);
    EXPECT_EQ(HeroM->getReturnSourceList(3), c.books);
  }
}

TEST_F(Rebirth, AHeroAtItsStartHasNothingToGiveBack) {
  enter(30, kFullRateVip);
  own(heroBlock(3, 10, 1, 1));  // starting star 1, colour 10, level 1, no equipment
  EXPECT_TRUE(HeroM->getReturnSourceList(3).empty());
  EXPECT_TRUE(HeroM->getReturnEquipList(3).empty());
  EXPECT_FALSE(HeroM->getHeroReBornFlag(3));
  EXPECT_FALSE(HeroM->getHeroReBornFlag(4));  // not owned
  EXPECT_TRUE(HeroM->getReturnSourceList(4).empty());

  // Two stars up: 20 + 50 shards and 30000 + 120000 coins, at 75 % rounded up.
  enter(30, 0);
  HeroM->clear();
  own(heroBlock(3, 10, 3, 1));
  EXPECT_EQ(HeroM->getReturnSourceList(3),
            (std::vector<RebornReturn>{{ERK_Coin, 112500, ERK_Coin}, goods(30003, 53)}));
  EXPECT_TRUE(HeroM->getHeroReBornFlag(3));
  // Worn items come back whole, whatever the rate.
  json worn = heroBlock(3, 10, 1, 1);
  worn["EquipIf"] = {{{"ID", 1}, {"Pos", 1}, {"Lvl", 0}, {"InlayGem", {10001, 0, 10001, 0}}},
                     {{"ID", 3}, {"Pos", 2}, {"Lvl", 0}}};
  HeroM->clear();
  own(worn);
  EXPECT_TRUE(HeroM->getReturnSourceList(3).empty());
  EXPECT_EQ(HeroM->getReturnEquipList(3), (std::vector<RebornReturn>{goods(3, 1), goods(1, 1), goods(10001, 2)}));
  EXPECT_TRUE(HeroM->getHeroReBornFlag(3));
}

TEST_F(Rebirth, TheEquipmentListPutsTheCoinsFirstThenItemsStonesAndGemsEachSorted) {
  // Strengthening to level L spent 2L stones 26001 and gives back 100L coins.
  HeroLinks links = heroLinks();
  links.strenSubItems = [](int, int level) { return std::map<int, int64_t>{{26001, 2 * level}}; };
  links.strenBackCoin = [](int, int level) { return int64_t{100} * level; };
  ScopedHeroLinks scoped(std::move(links));
  json block = heroBlock(3, 10, 1, 30);
  block["EquipIf"] = {{{"ID", 1}, {"Pos", 1}, {"Lvl", 3}, {"InlayGem", {10001, 10002, 0, 10001}}},
                      {{"ID", 3}, {"Pos", 2}, {"Lvl", 0}, {"InlayGem", {10002, 0, 0, 0}}},
                      {{"ID", 2}, {"Pos", 3}, {"Lvl", 2}}};
  own(block);
  // Use level, then colour, then id, highest first: item 3 (20), 2 (10), 1 (1); gem 10002 (10), 10001 (1).
  EXPECT_EQ(HeroM->getReturnEquipList(3),
            (std::vector<RebornReturn>{{ERK_Coin, 500, ERK_Coin}, goods(3, 1), goods(2, 1), goods(1, 1),
                                       goods(26001, 10), goods(10002, 2), goods(10001, 2)}));
}

TEST_F(Rebirth, TheGrowthListComesInItsOrder) {
  enter(30, kFullRateVip);
  json block = withArtifact(heroBlock(1, 41, 7, 30, {5, 3, 0, 0}), 10, resGrids(0, 0, 2));
  block["Exp"] = 250;
  block["BSoul"] = 120;
  own(block);
  const std::vector<RebornReturn> list = HeroM->getReturnSourceList(1);
  const int rune = props::commonprop().getProp().RuneGoodsID;
  const int resonanceItem = props::artresonanceunlockprop().getProp(1)->NeedItemID;
  // coins, stones, soul, books, shards, runes, colour items, resonance items
  auto kindOf = [&](const RebornReturn& e) {
    if (e.ERK_ID) return *e.ERK_ID == ERK_Coin ? 0 : *e.ERK_ID == ERK_MagicStone ? 1 : *e.ERK_ID == ERK_BSoul ? 2 : -1;
    if (e.ItemID >= 12001 && e.ItemID <= 12005) return 3;
    if (e.ItemID == 30001) return 4;
    if (e.ItemID == rune) return 5;
    if (e.ItemID == resonanceItem) return 7;
    return 6;
  };
  std::vector<int> kinds;
  for (const RebornReturn& e : list)
    if (kinds.empty() || kinds.back() != kindOf(e)) kinds.push_back(kindOf(e));
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(list[2], (RebornReturn{ERK_BSoul, 120, ERK_BSoul}));
  // The shards of stars 2 to 7 at the full rate.
  int64_t shards = 0;
  for (int s = 2; s <= 7; ++s) shards += props::herostarprop().getProp(1, s)->ClipNum;
  for (const RebornReturn& e : list)
    if (e.ItemID == 30001) {
      EXPECT_EQ(e.ItemNum, shards);
    }
  // Resonance: grids 1 and 2 unlocked cost 1 + 2 items.
  EXPECT_EQ(list.back(), goods(resonanceItem, 3));
}

TEST_F(Rebirth, ARebirthTakesAnAwakePartnersAwakeningBackAndKeepsTheCount) {
  // Hero 1's four grids name heroes 9, 24, 29 and 5: all at star 5 wake its artifact.
  for (int id : {9, 24, 29, 5}) own(withArtifact(heroBlock(id, 10, 5, 30), 0, resGrids(0, 0, 0)));
  Hero& one = own(withArtifact(heroBlock(1, 10, 1, 30), 35, resGrids(5, 0)));
  ASSERT_TRUE(one.getArtifactObj()->isAwakeningApplied());
  json reborn = withArtifact(heroBlock(24, 10, 4, 1), 0, resGrids(0, 0, 0));
  reborn["EquipIf"] = {{{"ID", 2}, {"Pos", 1}, {"Lvl", 0}}};
  HeroM->rebornHero(reborn);

  EXPECT_EQ(HeroM->getHeroNum(), 5);
  EXPECT_EQ(HeroM->getIDs(), (std::vector<int>{9, 24, 29, 5, 1}));
  EXPECT_EQ(HeroM->getHeroById(24)->getData().star, 4);
  // The partner is as a record built now would be: awakening gone, resonance
  // following the reborn hero's star.
  EXPECT_FALSE(one.getArtifactObj()->isAwakeningApplied());
  HeroOptions snapshot;
  snapshot.listens = false;
  // A first build reads the grid records: grid 2 is hero 24's, now at star 4.
  json asNow = withArtifact(heroBlock(1, 10, 1, 30), 35, resGrids(5, 0));
  asNow["ResHeroInfo"][1]["Star"] = 4;
  std::unique_ptr<Hero> fresh = Hero::create(asNow, snapshot);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(one.getAttr(), fresh->getAttr());
  EXPECT_EQ(one.getExactPower(), fresh->getExactPower());
  EXPECT_TRUE(one.getArtifact().empty());

  // The reborn record hears its own equipment events, once.
  EXPECT_EQ(RelaM->equipCount(24, 2, 1), 1);
  Hero& twentyFour = *HeroM->getHeroById(24);
  const double before = twentyFour.getAttr().value.number(Attr_PAttack);
  EventData gem = {{"attr", {{"id", Attr_PAttack}, {"val", 20}}}};
  ObjNotificationM->postEvent(EQUIP_INLAY, &gem, ListenerKey(24));
  EXPECT_DOUBLE_EQ(twentyFour.getAttr().value.number(Attr_PAttack), before + 20);
}

TEST_F(Rebirth, ARebirthOfAHeroNotHeldChangesNothing) {
  own(heroBlock(3, 10, 1, 5));
  orv::test::LogCapture logs;
  HeroM->rebornHero(heroBlock(4, 10, 1, 1));
  HeroM->rebornHero(json{{"ID", "3"}});
  EXPECT_TRUE(logs.contains("hero 4 is not in the roster"));
  EXPECT_EQ(HeroM->getHeroNum(), 1);
  EXPECT_EQ(HeroM->getHeroById(3)->getData().lvl, 5);
}

}  // namespace
}  // namespace orv::app::roster_test
