// The gem hole ratings of a worn item: candidates and their order, hole
// states, the one-key plan (which must keep the item's books), and the
// compose list, against the shipped gem tables and on plain records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/models/BagM.h"
#include "app/models/GemSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/goods/Goods.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/gemprop.h"
#include "app/roster/RosterFixture.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace gems_test {
namespace {

using roster_test::heroBlock;
using roster_test::json;

// Hero 3 recommends 11, 14, 15, 67, 70, 61 on armour (sub-kind 3). Armour
// gems: 1002x Max HP (11), 1003x (14), 1004x (15), any career. Item 504 is
// armour with three holes, 502 with one; 2 is a physical weapon, 1002 a ring.
constexpr int kHero = 3;
constexpr int kArmour3 = 504, kArmour1 = 502, kWeapon = 2, kRing = 1002;
constexpr int kArmourSlot = 5, kWeaponSlot = 3, kRingSlot = 1;

// wear() builds the state and rated() rates it, so a test states only item, slot, fitted gems and
// bag. wear() replaces the heroes but does not empty the bag; a test that calls either of them
// more than once clears BagM in between, or gems of the earlier case would still be held.
class GemSelector : public roster_test::RosterFixture {
 protected:
  // Hero 3 wearing `item` in `slot` with `gems`; the bag holds `bag`.
  const HeroEquip& wear(int item, int slot, std::vector<int> gems, const std::map<int, int>& bag) {
    HeroM->clear();
    json block = heroBlock(kHero, 10, 1, 40);
    json entry{{"ID", item}, {"Pos", slot}, {"Lvl", 0}};
    // The record carries four gem ids whatever the item's hole count: {10022} becomes {10022, 0,
    // 0, 0}, and 0 stands for an empty hole.
    gems.resize(4, 0);
    entry["InlayGem"] = gems;
    block["EquipIf"] = json::array({entry});
    Hero& hero = own(block);
    // Passing false keeps these writes from announcing a gain; only the counts matter here.
    for (const auto& [id, n] : bag) BagM->setGoodsNumByID(id, n, false);
    const HeroEquip* worn = hero.getEquipByDressPos(slot);
    EXPECT_NE(worn, nullptr);
    return *worn;
  }
  GemSelectorVO rated(int item, int slot, std::vector<int> gems, const std::map<int, int>& bag) {
    const HeroEquip& worn = wear(item, slot, std::move(gems), bag);
    GemSelectorVO vo;
    // reset() names the slot, item and sub-kind to rate, and refreshData() then fills the lists,
    // so the order of the two matters. The sub-kind comes from the item's own table row; tests
    // that call reset() directly pass 3 for armour.
    vo.reset(slot, worn, worn.getProp()->SubKind);
    vo.refreshData();
    return vo;
  }
  // The ids keep the list's order, so comparing them checks the sorting as well as the contents.
  static std::vector<int> ids(const GemSelectorVO::EntryList& list) {
    std::vector<int> out;
    for (const GemEntry& e : list) out.push_back(static_cast<int>(e.obj->getId()));
    return out;
  }
  orv::test::LogCapture logs;
};

// A map drops the display order, leaving only the levels to compare. 10013 does not fit armour but
// is still expected, because getAllGemLst() covers the whole bag and not just the gems for this
// item.
TEST_F(GemSelector, TheLevelIsTheLastDigitOfTheId) {
  const GemSelectorVO vo = rated(kArmour3, kArmourSlot, {}, {{10013, 1}, {10029, 1}, {10021, 1}});
  std::map<int, int> levels;
  for (const GemEntry& e : vo.getAllGemLst()) levels[static_cast<int>(e.obj->getId())] = e.level;
  EXPECT_EQ(levels, (std::map<int, int>{{10013, 3}, {10021, 1}, {10029, 9}}));
}

// A state is a hole number counted from 1, what can be done there, and the fitted gem's id or 0.
// nullopt marks an empty hole for which no held gem fits. The list is as long as the item's hole
// count, so the weapon and the ring give one entry although their records carry four gem ids.
TEST_F(GemSelector, HoleStatesTellFilledFittableAndNothingToFit) {
  struct Case {
    const char* name;
    int item, slot;
    std::vector<int> gems;
    std::map<int, int> bag;
    std::vector<GemHoleState> expected;
  };
  const Case cases[] = {
      {"a fitting gem held",
       kArmour3,
       kArmourSlot,
       {10022},
       {{10031, 1}},
       {{1, kGemHoleFilled, 10022}, {2, kGemHoleFittable, 0}, {3, kGemHoleFittable, 0}}},
      {"only gems of another sub-kind",
       kArmour3,
       kArmourSlot,
       {0, 10022},
       {{10001, 5}},
       {{1, std::nullopt, 0}, {2, kGemHoleFilled, 10022}, {3, std::nullopt, 0}}},
      {"a gem of another career on a physical weapon", kWeapon, kWeaponSlot, {}, {{10011, 2}}, {{1, std::nullopt, 0}}},
      {"a gem of the weapon's career", kWeapon, kWeaponSlot, {}, {{10001, 1}}, {{1, kGemHoleFittable, 0}}},
      {"any career on a ring of any career", kRing, kRingSlot, {}, {{10061, 1}}, {{1, kGemHoleFittable, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BagM->clear();
    EXPECT_EQ(rated(c.item, c.slot, c.gems, c.bag).getStateLst(), c.expected);
  }
}

// Higher levels lead among the weapon's own gems: 10003 comes before 10001. The sub-kind list
// leaves out 10021 and 10011, while the full list appends them.
TEST_F(GemSelector, CareerDecidesWhatFitsAndTheDisplayOrder) {
  // Physical weapon: 10001 (physical) fits, 10011 (spell) does not; the
  // weapon's own gems lead the display list, the rest follow.
  GemSelectorVO vo = rated(kWeapon, kWeaponSlot, {}, {{10001, 1}, {10003, 1}, {10011, 1}, {10021, 1}});
  EXPECT_EQ(ids(vo.getSubKindAllGemLst()), (std::vector<int>{10003, 10001}));
  EXPECT_EQ(ids(vo.getAllGemLst()), (std::vector<int>{10003, 10001, 10021, 10011}));
  BagM->clear();
  // A ring of any career takes gems of every career of its sub-kind.
  vo = rated(kRing, kRingSlot, {}, {{10051, 1}, {10061, 1}, {10071, 1}});
  EXPECT_EQ(vo.getSubKindAllGemLst().size(), 3u);
}

// Pairs are {hole, gem}, and the second list names the fitted gems those pairs push out. An
// attribute is picked once, at its best level: with 10022 and 10023 held, only 10023 is planned
// and hole 2 stays empty. Fitted gems compete with held ones, so a fitted 10024 beats a held 10022
// and nothing changes.
TEST_F(GemSelector, TheOneKeyPlanThroughTheModel) {
  struct Case {
    const char* name;
    std::vector<int> gems;
    std::map<int, int> bag;
    std::vector<InlayPair> plan;
    std::vector<int> takenOut;
  };
  const Case cases[] = {
      {"a level-4 gem replaces the level-2 one of its attribute; empty holes stay",
       {10022, 0, 0},
       {{10024, 1}},
       {{1, 10024}},
       {10022}},
      {"the hole's own gem is the pick: left alone", {10024, 0, 0}, {{10022, 1}}, {}, {}},
      {"one attribute for two empty holes: one entry, hole 1", {0, 0, 0}, {{10022, 1}, {10023, 1}}, {{1, 10023}}, {}},
      {"three attributes fill three holes best first",
       {},
       {{10023, 1}, {10032, 1}, {10041, 1}},
       {{1, 10023}, {2, 10032}, {3, 10041}},
       {}},
      {"no fitting gem held: no plan", {10022}, {{10001, 4}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BagM->clear();
    const GemSelectorVO vo = rated(kArmour3, kArmourSlot, c.gems, c.bag);
    EXPECT_EQ(vo.getCanUpGemLst(), c.plan);
    EXPECT_EQ(vo.getReplaceGemLst(), c.takenOut);
  }
}

// The item is created on its own with no hero in HeroM, which is why wear() is not used. 10024
// still fits the armour, so hole 1 reads fittable; only the plan needs recommendations and stays
// empty.
TEST_F(GemSelector, AHeroWithoutRecommendationsHasNoPlan) {
  HeroM->clear();
  const std::unique_ptr<HeroEquip> item = HeroEquip::create({kArmour3, kArmourSlot, 0, {}});
  ASSERT_NE(item, nullptr);
  BagM->setGoodsNumByID(10024, 1, false);
  GemSelectorVO vo;
  vo.reset(kArmourSlot, *item, 3);
  vo.refreshData();
  EXPECT_TRUE(vo.getCanUpGemLst().empty());
  EXPECT_EQ(vo.getStateLst().front().state, kGemHoleFittable);
}

// Composing takes three of a gem, and fitted copies add one at most, however many holes hold it.
// Two held and one fitted make 3, which is enough; one held and two fitted count as 2, which is
// not. A level-9 gem such as 10029 is left out at any count.
TEST_F(GemSelector, ComposeCountsTheHoldingHolesOnce) {
  struct Case {
    const char* name;
    std::vector<int> gems;
    std::map<int, int> bag;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"two held and one fitted", {10022}, {{10022, 2}}, {10022}},
      {"one held and the same gem in two holes", {10022, 10022}, {{10022, 1}}, {}},
      {"three held", {}, {{10022, 3}}, {10022}},
      {"two held, none fitted", {}, {{10022, 2}}, {}},
      {"the last level composes into nothing", {}, {{10029, 5}}, {}},
      {"any gem of the bag, in display order", {}, {{10001, 3}, {10031, 4}, {10021, 3}}, {10031, 10021, 10001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BagM->clear();
    EXPECT_EQ(ids(rated(kArmour3, kArmourSlot, c.gems, c.bag).getCanCompLst()), c.expected);
  }
}

// Listening starts after wear() and reset(), so the two events counted come from the two
// refreshData() calls alone. The second call changes no data and must still post.
TEST_F(GemSelector, EveryRatingPostsGemUpdateOnce) {
  const HeroEquip& worn = wear(kArmour1, kArmourSlot, {}, {{10022, 1}});
  GemSelectorVO vo;
  vo.reset(kArmourSlot, worn, 3);
  posted.clear();
  record({GEM_UPDATE});
  vo.refreshData();
  vo.refreshData();
  EXPECT_EQ(postedNames(), (std::vector<std::string>{GEM_UPDATE, GEM_UPDATE}));
  ObjNotificationM->removeEventListener(GEM_UPDATE, "models_test");
}

// The gem table without the rows of `dropped`.
std::optional<props::GemProp> gemsWithout(const std::set<int>& dropped) {
  // Starting from the shipped JSON keeps columns and the other rows real. The first cell of a row
  // is its id.
  nlohmann::json doc = nlohmann::json::parse(*orv::fs::readResource(props::tableFileName("gemprop")));
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : doc["rows"])
    if (!dropped.count(row[0].get<int>())) rows.push_back(row);
  doc["rows"] = rows;
  // The cut table goes through the regular loader, and any load error fails the test. The result
  // may be empty, so the caller checks it before use.
  auto loaded = props::GemProp::load(doc.dump(), "test gemprop");
  for (const auto& e : loaded.errors) ADD_FAILURE() << e.describe();
  // A member of a local object is not moved implicitly on return; without std::move the table
  // would be copied.
  return std::move(loaded.table);
}

TEST_F(GemSelector, GemsWithoutATableRowAreSkippedAndLogged) {
  auto table = gemsWithout({10021});
  ASSERT_TRUE(table.has_value());
  props::ScopedTableStandIn<props::GemProp> use(*table);
  // 10021 held without a row: no candidate, not planned, not composed.
  const GemSelectorVO vo = rated(kArmour3, kArmourSlot, {}, {{10021, 3}, {10022, 1}});
  EXPECT_EQ(ids(vo.getAllGemLst()), (std::vector<int>{10022}));
  // Three copies of 10021 would be enough to compose, so the empty list is due to the missing row;
  // 10022 is held only once.
  EXPECT_TRUE(vo.getCanCompLst().empty());
  EXPECT_EQ(vo.getCanUpGemLst(), (std::vector<InlayPair>{{1, 10022}}));
  EXPECT_TRUE(logs.contains("gem entry 10021 skipped: no gemprop row"));
}

// ---- the planning on plain records ------------------------------------------

constexpr int A = 1, B = 2, C = 3;  // attributes, ranked in this order

// Gem ids read attribute then level: 105 is attribute A at level 5.
GemPlanGem gem(int attr, int level) { return {attr * 100 + level, attr, level, attr}; }

// planOneKey() gets everything as arguments, so no hero, bag or table is involved. Holes are an
// array from index 0 with 0 for empty, while the planned pairs count holes from 1. Candidates are
// handed over best first, a lower rank being better. Taken-out gems are expected worst first:
// {201, 101} when both leave.
TEST(GemOneKeyPlanning, ThePlanKeepsTheItemsBooks) {
  struct Case {
    const char* name;
    std::array<int, 4> holes;
    int holeCount;
    std::vector<GemPlanGem> candidates;
    std::vector<InlayPair> plan;
    std::vector<int> takenOut;
  };
  const Case cases[] = {
      // The worst gem (B, rank 2) leaves; the A pick must not take the hole of
      // the A gem that stays.
      {"fewer picks than gems to replace", {101, 201, 0, 0}, 2, {gem(A, 5)}, {{2, 105}}, {201}},
      {"a same-attribute pick takes the leaving gem's hole",
       {101, 201, 0, 0},
       2,
       {gem(A, 5), gem(B, 4)},
       {{1, 105}, {2, 204}},
       {201, 101}},
      {"a same-attribute gem replaces the hole's own", {103, 0, 0, 0}, 1, {gem(A, 6)}, {{1, 106}}, {103}},
      {"the kept pick is no replacement", {105, 201, 0, 0}, 2, {gem(A, 5), gem(C, 3)}, {{2, 303}}, {201}},
      {"empty holes after the replaced ones",
       {0, 201, 0, 0},
       3,
       {gem(A, 5), gem(B, 4), gem(C, 3)},
       {{1, 105}, {2, 204}, {3, 303}},
       {201}},
      {"no holes", {0, 0, 0, 0}, 0, {gem(A, 5)}, {}, {}},
      {"holes beyond the count are left alone", {0, 0, 0, 0}, 1, {gem(A, 5), gem(B, 4)}, {{1, 105}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<GemPlanGem, 4> info{};
    // The records are rebuilt from the ids: 105 gives attribute 105 / 100 = 1 and level 105 % 100
    // = 5. Empty holes keep a zeroed record with id 0.
    for (size_t i = 0; i < 4; ++i)
      if (c.holes[i]) info[i] = gem(c.holes[i] / 100, c.holes[i] % 100);
    const GemOneKeyPlan plan = planOneKey(c.holes, c.holeCount, info, c.candidates);
    EXPECT_EQ(plan.pairs, c.plan);
    EXPECT_EQ(plan.takenOut, c.takenOut);
  }
}

// Random items, bags and recommendations: whatever the plan, the worn item's
// books stay right.
TEST(GemOneKeyPlanning, RandomPlansKeepTheBooks) {
  // The fixed seed repeats the same rounds on every run with the same standard library, so the
  // round number in a failure's trace is enough to find the case again.
  std::mt19937 rng(20261231);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE(round);
    const int holeCount = pick(0, 4);
    const int attrs = pick(1, 6);
    std::vector<int> rank(static_cast<size_t>(attrs) + 1, 0);
    // Rank 0 means not recommended, which befalls about half the attributes. Two attributes may
    // draw the same rank, so ties are covered too. Index 0 is unused because attributes start at
    // 1.
    for (int a = 1; a <= attrs; ++a) rank[static_cast<size_t>(a)] = pick(0, 1) ? pick(1, 10) : 0;
    auto randomGem = [&] {
      const int attr = pick(1, attrs);
      const int level = pick(1, 9);
      return GemPlanGem{attr * 10 + level, attr, level, rank[static_cast<size_t>(attr)]};
    };
    std::array<int, 4> holes{};
    std::array<GemPlanGem, 4> info{};
    // About two holes in three get a gem. It may be unranked or repeat the gem of another hole.
    for (int h = 0; h < holeCount; ++h)
      if (pick(0, 2)) {
        info[static_cast<size_t>(h)] = randomGem();
        holes[static_cast<size_t>(h)] = info[static_cast<size_t>(h)].id;
      }
    std::vector<GemPlanGem> candidates;
    // Up to 12 draws, of which only ranked gems with a new id are kept, so the list is often
    // shorter or empty.
    for (int n = pick(0, 12); n > 0; --n) {
      const GemPlanGem g = randomGem();
      if (g.rank > 0 && std::none_of(candidates.begin(), candidates.end(), [&](auto& c) { return c.id == g.id; }))
        candidates.push_back(g);
    }
    // Ranked gems already fitted join the candidates, since the best pick may be the one in place.
    // Unranked fitted gems stay out and can only be kept or replaced.
    for (const GemPlanGem& g : info)
      if (g.id && g.rank > 0 &&
          std::none_of(candidates.begin(), candidates.end(), [&](auto& c) { return c.id == g.id; }))
        candidates.push_back(g);
    // Sorting has to follow the step above, or the fitted gems would trail the list regardless of
    // their worth.
    std::sort(candidates.begin(), candidates.end(), gemBetter);

    const GemOneKeyPlan plan = planOneKey(holes, holeCount, info, candidates);
    // Multisets, because two holes can hold the same id: if both 15s of {15, 15} are replaced, 15
    // must be listed twice.
    std::multiset<int> plannedHoleGems, takenOut(plan.takenOut.begin(), plan.takenOut.end());
    std::set<int> planned, attrsPicked;
    for (const InlayPair& p : plan.pairs) {
      // These stop the test on a bad hole number before it is used as an index below. With no
      // holes, any pair at all fails here.
      ASSERT_GE(p.HoleIdx, 1);
      ASSERT_LE(p.HoleIdx, holeCount);
      EXPECT_TRUE(planned.insert(p.HoleIdx).second) << "hole planned twice";
      const int there = holes[static_cast<size_t>(p.HoleIdx - 1)];
      // A pair for an empty hole pushes nothing out and must not show up among the taken-out gems.
      if (there) plannedHoleGems.insert(there);
      const auto c = std::find_if(candidates.begin(), candidates.end(), [&](auto& g) { return g.id == p.GemID; });
      ASSERT_NE(c, candidates.end());
      EXPECT_TRUE(attrsPicked.insert(c->attr).second) << "two picks of one attribute";
    }
    EXPECT_EQ(plannedHoleGems, takenOut) << "taken-out list differs from the planned holes' gems";
    // A gem kept in its hole must not be planned for another one as well. If 15 stays in hole 1, a
    // pair {2, 15} would spend a single gem twice.
    for (int h = 1; h <= holeCount; ++h) {
      if (planned.count(h) || !holes[static_cast<size_t>(h - 1)]) continue;
      for (const InlayPair& p : plan.pairs)
        EXPECT_NE(p.GemID, holes[static_cast<size_t>(h - 1)]) << "pick equal to a gem kept in place";
    }
  }
}

}  // namespace
}  // namespace gems_test
}  // namespace orv::app
