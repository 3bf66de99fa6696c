// The roster lists: owned heroes in line-up order (heroes 1 and 6 leading a
// young player's list, the tutorial's gem-fitting target before all), the
// heroes not owned in walk order, split by whether their shards recruit them
// (hero 1's star rows set every hero's need), the order of those that wait,
// and lists that later changes and callers' edits leave alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "app/guide/GuideM.h"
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

std::vector<int> idsOfEntries(const std::vector<OwnedHeroEntry>& entries) {
  std::vector<int> ids;
  for (const auto& e : entries) ids.push_back(e.ID);
  return ids;
}

class HeroSnapshot : public RosterFixture {
 protected:
  HeroSnapshot() { GuidCondIDM.install(&cond); }
  ~HeroSnapshot() override { GuidCondIDM.uninstall(&cond); }
  GuidCond cond;
};

TEST_F(HeroSnapshot, WithNoHeroOwnedEveryHeroWaitsInCareerThenStarOrder) {
  const heroData roster;
  EXPECT_TRUE(roster.getHave().empty());
  EXPECT_TRUE(roster.getCan().empty());
  const std::vector<int> notOwned = idsOfRows(roster.getNoHave());
  ASSERT_EQ(notOwned.size(), props::heroprop().rows().size());
  EXPECT_TRUE(std::is_sorted(notOwned.begin(), notOwned.end()));  // the walk: ascending id
  const std::vector<props::HeroRow> waiting = roster.getNot();
  ASSERT_EQ(waiting.size(), notOwned.size());
  // No shards anywhere: the smaller career, then the higher table star.
  for (size_t i = 1; i < waiting.size(); ++i) {
    const auto& a = waiting[i - 1];
    const auto& b = waiting[i];
    EXPECT_LE(std::make_tuple(a.CareerID, -a.Star), std::make_tuple(b.CareerID, -b.Star))
        << a.ID << " before " << b.ID;
  }
}

TEST_F(HeroSnapshot, ShardsDecideBetweenWaitingAndRecruitableAndUnopenedHeroesWaitLast) {
  const std::optional<props::HeroProp> table = heroTableWith({{20, 20, {{"OpenFlag", 0}}}, {21, 21, {{"OpenFlag", 0}}}});
  ASSERT_TRUE(table);
  props::ScopedTableStandIn<props::HeroProp> standIn(*table);
  ASSERT_EQ(props::heroprop().getProp(12)->Star, 3);
  ASSERT_EQ(props::heroprop().getProp(9)->Star, 1);
  BagM->setGoodsNumByID(30012, 79, false);  // one short of 80
  BagM->setGoodsNumByID(30009, 10, false);  // exactly the need
  BagM->setGoodsNumByID(30005, 3, false);
  BagM->setGoodsNumByID(30020, 5, false);   // not opened, too few
  BagM->setGoodsNumByID(30021, heroData::summonCost(*props::heroprop().getProp(21)), false);  // not opened, enough
  own(heroBlock(3, 10, 1, 30));
  own(heroBlock(1, 10, 1, 20));

  const heroData roster;
  EXPECT_EQ(idsOfEntries(roster.getHave()), std::vector<int>({3, 1}));  // by level
  EXPECT_EQ(roster.getHave()[1].prop.ClipItemID, 30001);
  // Reverse walk order: the roster reads it from the end.
  EXPECT_EQ(idsOfRows(roster.getCan()), std::vector<int>({21, 9}));
  const std::vector<int> waiting = idsOfRows(roster.getNot());
  ASSERT_GE(waiting.size(), 3u);
  EXPECT_EQ(waiting[0], 12);  // most shards first, whatever the career
  EXPECT_EQ(waiting[1], 5);
  EXPECT_EQ(waiting.back(), 20);  // not opened: after every opened hero

  // Together the two lists hold every hero not owned, once.
  std::set<int> split(waiting.begin(), waiting.end());
  split.insert({9, 21});
  EXPECT_EQ(split.size(), waiting.size() + 2);
  EXPECT_EQ(split.size(), roster.getNoHave().size());
  EXPECT_EQ(split.size(), props::heroprop().rows().size() - 2);
  EXPECT_EQ(split.count(1) + split.count(3), 0u);
}

TEST_F(HeroSnapshot, EveryHeroOfAStarNeedsHeroOnesShardsWhateverItsOwnRows) {
  // Hero 12's own rows ask for 99 shards a star; the need stays hero 1's.
  const std::string text = *orv::fs::readResource(props::tableFileName("herostarprop"));
  nlohmann::json doc = nlohmann::json::parse(text);
  std::vector<std::string> names;
  for (const auto& c : doc["columns"]) names.push_back(c["name"].get<std::string>());
  const size_t idCol = static_cast<size_t>(std::find(names.begin(), names.end(), "ID") - names.begin());
  const size_t clipCol = static_cast<size_t>(std::find(names.begin(), names.end(), "ClipNum") - names.begin());
  ASSERT_LT(clipCol, names.size());
  for (auto& r : doc["rows"])
    if (r[idCol] == 12) r[clipCol] = 99;
  auto stars = props::HeroStarProp::load(doc.dump(), "test herostarprop");
  ASSERT_TRUE(stars.table);
  props::ScopedTableStandIn<props::HeroStarProp> standIn(*stars.table);

  for (const auto& [star, need] : std::vector<std::pair<int, int64_t>>{{1, 10}, {2, 30}, {3, 80}, {4, 180}, {5, 330}})
    EXPECT_EQ(heroData::summonCost(star), need) << star;
  EXPECT_EQ(heroData::summonCost(*props::heroprop().getProp(12)), 80);
  BagM->setGoodsNumByID(30012, 80, false);
  EXPECT_EQ(idsOfRows(heroData().getCan()), std::vector<int>({12}));
}

// The roster reckons every hero's need from hero 1's rows and the catalogue
// from the hero's own; the shipped table keeps the two equal.
TEST_F(HeroSnapshot, EveryShippedHeroNeedsAsManyShardsPerStarAsHeroOne) {
  int checked = 0;
  for (const props::HeroRow& hero : props::heroprop().rows())
    for (int star = 1; star <= 7; ++star) {
      const props::HeroStarRow* first = props::herostarprop().getProp(1, star);
      const props::HeroStarRow* own = props::herostarprop().getProp(hero.ID, star);
      EXPECT_EQ(first == nullptr, own == nullptr) << hero.ID << " star " << star;
      if (!first || !own) continue;
      EXPECT_EQ(own->ClipNum, first->ClipNum) << hero.ID << " star " << star;
      ++checked;
    }
  EXPECT_GE(checked, static_cast<int>(props::heroprop().rows().size()) * 5);
}

TEST_F(HeroSnapshot, HeroesOneAndSixLeadAYoungPlayersListAndTheInlayTargetLeadsAll) {
  own(heroBlock(6, 10, 1, 1));
  own(heroBlock(4, 30, 3, 40));
  own(heroBlock(1, 10, 1, 2));
  own(heroBlock(8, 20, 2, 35));
  struct Case {
    int level;
    std::optional<int> inlayHero;
    std::vector<int> order;
  };
  for (const Case& c : std::vector<Case>{{9, std::nullopt, {1, 6, 4, 8}},
                                         {10, std::nullopt, {4, 8, 1, 6}},
                                         {9, 8, {8, 1, 6, 4}},
                                         {30, 6, {6, 4, 8, 1}},
                                         {30, 99, {4, 8, 1, 6}}}) {
    enter(c.level);
    cond.setCanInlayObj(c.inlayHero ? std::optional<InlayTarget>(InlayTarget{*c.inlayHero, 1, 1, 1})
                                            : std::nullopt);
    const heroData roster;
    EXPECT_EQ(idsOfEntries(roster.getHave()), c.order) << c.level;
    const std::vector<OwnedHeroEntry>& live = roster.getNoCopyHave();
    for (size_t i = 0; i < live.size(); ++i) {
      EXPECT_EQ(live[i].key, static_cast<int>(i) + 1);
      EXPECT_EQ(live[static_cast<size_t>(live[i].key - 1)].ID, live[i].ID);
      EXPECT_EQ(live[i].data.id, live[i].ID);
      EXPECT_FALSE(live[i].Icon.empty());
    }
  }
}

TEST_F(HeroSnapshot, AListsObjectKeepsWhatItSawAndItsListsAreCopies) {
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
  std::vector<OwnedHeroEntry> copy = after.getHave();
  ASSERT_EQ(copy.size(), 1u);
  copy[0].data.lvl = 99;
  copy[0].key = 7;
  EXPECT_EQ(after.getNoCopyHave()[0].data.lvl, 30);
  EXPECT_EQ(after.getNoCopyHave()[0].key, 1);
}

}  // namespace
}  // namespace orv::app::roster_test
