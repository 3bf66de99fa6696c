// The roster snapshot of the hero screens: owned heroes in the roster's
// order, the heroes not owned split by whether their chips summon them, the
// order of those that wait, and a snapshot that later changes leave alone.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "app/models/BagM.h"
#include "app/props/herostarprop.h"
#include "app/roster/RosterFixture.h"

namespace orv::app::roster_test {
namespace {

std::vector<int> idsOfRows(const std::vector<props::HeroRow>& rows) {
  std::vector<int> ids;
  for (const auto& r : rows) ids.push_back(r.ID);
  return ids;
}

using HeroSnapshot = RosterFixture;

TEST_F(HeroSnapshot, WithNoHeroOwnedEveryHeroWaitsInCareerThenStarOrder) {
  const heroData roster;
  EXPECT_TRUE(roster.getHave().empty());
  EXPECT_TRUE(roster.getCan().empty());
  const std::vector<props::HeroRow> waiting = roster.getNot();
  ASSERT_EQ(waiting.size(), props::heroprop().rows().size());
  // No chips anywhere: career ascending, then the higher starting star, then id.
  for (size_t i = 1; i < waiting.size(); ++i) {
    const auto& a = waiting[i - 1];
    const auto& b = waiting[i];
    EXPECT_LE(std::make_tuple(a.CareerID, -a.Star, a.ID), std::make_tuple(b.CareerID, -b.Star, b.ID))
        << a.ID << " before " << b.ID;
  }
  EXPECT_EQ(waiting.front().ID, 32);  // the first four-star strength hero
  EXPECT_EQ(waiting.back().ID, 7);    // the last one-star agility hero
}

TEST_F(HeroSnapshot, ChipsDecideBetweenWaitingAndSummonableAndUnopenedHeroesWaitLast) {
  const std::optional<props::HeroProp> table = heroTableWith({{20, 20, {{"OpenFlag", 0}}}});
  ASSERT_TRUE(table);
  props::ScopedTableStandIn<props::HeroProp> standIn(*table);
  ASSERT_EQ(heroData::summonCost(*props::heroprop().getProp(12)), 80);
  ASSERT_EQ(heroData::summonCost(*props::heroprop().getProp(9)), 10);
  BagM->setGoodsNumByID(30012, 79, false);  // one short
  BagM->setGoodsNumByID(30009, 10, false);  // exactly the cost
  BagM->setGoodsNumByID(30005, 3, false);
  BagM->setGoodsNumByID(30020, 5, false);   // not opened
  own(heroBlock(3, 10, 1, 30));
  own(heroBlock(1, 10, 1, 20));

  const heroData roster;
  const std::vector<OwnedHeroEntry> have = roster.getHave();
  ASSERT_EQ(have.size(), 2u);
  EXPECT_EQ(have[0].data.id, 3);  // the order the roster received them
  EXPECT_EQ(have[0].data.lvl, 30);
  EXPECT_EQ(have[0].prop.ID, 3);
  EXPECT_EQ(have[1].data.id, 1);
  EXPECT_EQ(have[1].prop.ClipItemID, 30001);

  EXPECT_EQ(idsOfRows(roster.getCan()), std::vector<int>({9}));
  const std::vector<int> waiting = idsOfRows(roster.getNot());
  ASSERT_GE(waiting.size(), 3u);
  EXPECT_EQ(waiting[0], 12);  // most chips first, whatever the career
  EXPECT_EQ(waiting[1], 5);
  EXPECT_EQ(waiting.back(), 20);  // not opened: after every opened hero

  // Together the two lists hold every hero not owned, once.
  std::set<int> notOwned(waiting.begin(), waiting.end());
  notOwned.insert(9);
  EXPECT_EQ(notOwned.size(), waiting.size() + 1);
  EXPECT_EQ(notOwned.size(), props::heroprop().rows().size() - 2);
  EXPECT_EQ(notOwned.count(1) + notOwned.count(3), 0u);
}

TEST_F(HeroSnapshot, ASnapshotKeepsWhatItSawAndItsListsAreCopies) {
  const heroData before;
  BagM->setGoodsNumByID(30009, 10, false);
  own(heroBlock(4, 10, 1, 30));
  EXPECT_TRUE(before.getCan().empty());
  EXPECT_TRUE(before.getHave().empty());
  EXPECT_EQ(before.getNot().size(), props::heroprop().rows().size());

  std::vector<props::HeroRow> taken = before.getNot();
  taken.clear();
  EXPECT_EQ(before.getNot().size(), props::heroprop().rows().size());

  const heroData after;
  EXPECT_EQ(idsOfRows(after.getCan()), std::vector<int>({9}));
  ASSERT_EQ(after.getHave().size(), 1u);
  EXPECT_EQ(after.getHave()[0].data.id, 4);
}

}  // namespace
}  // namespace orv::app::roster_test
