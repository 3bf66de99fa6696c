// The heroes a line-up offers: the sex limit of the special trials, the
// damage-type tabs, the union's hired heroes with their exclusions (own,
// too high, owner hired today, records that are no hero), the tower run's
// fixed mercenary, and heroes 1 and 6 leading a young player's list.
#include <gtest/gtest.h>

#include "app/common/GameplayConstants.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/union/UnionM.h"
#include "app/props/heroprop.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"
#include "support/LogCapture.h"

namespace orv::app::lineup_test {
namespace {

using namespace roster_test;
using sortHeroLst::getAllCanLineupHeroLst;
using sortHeroLst::getCanLineupMercenaryLst;
using sortHeroLst::getLineupHeroByFmt;

constexpr int64_t kToday = 1767225600 + 3600;

std::vector<int> idsOf(const std::vector<Hero*>& heroes) {
  std::vector<int> out;
  for (const Hero* h : heroes) out.push_back(h->getId());
  return out;
}

std::vector<std::pair<int64_t, int>> idsOf(const std::vector<HiredHero>& hired) {
  std::vector<std::pair<int64_t, int>> out;
  for (const HiredHero& h : hired) out.emplace_back(h.PlayerID, h.HeroID);
  return out;
}

json mercenary(int64_t owner, int hero, int lvl) {
  return {{"PlayerID", owner}, {"Nickname", "Merc" + std::to_string(owner)},
          {"HeroID", hero},    {"Lvl", lvl},
          {"Color", 20},       {"Star", 3},
          {"Power", 1234.5}};
}

class LineupOffer : public RosterFixture {
 protected:
  // Owns the heroes at descending levels, so the offering order is the list's.
  void roster(const std::vector<int>& ids) {
    int lvl = 60;
    for (int id : ids) own(heroBlock(id, 10, 1, lvl--));
  }
};

TEST_F(LineupOffer, TheSexLimitKeepsOnlyHeroesOfThatSexOnEveryOwnTab) {
  roster({1, 2, 3, 5, 7, 9});
  std::vector<int> men, women;
  for (Hero* h : getAllCanLineupHeroLst()) (h->getSex() == 1 ? men : women).push_back(h->getId());
  ASSERT_FALSE(men.empty());
  ASSERT_FALSE(women.empty());
  const std::vector<int> all = idsOf(getAllCanLineupHeroLst());
  struct Case {
    std::optional<int> sex;
    std::vector<int> ids;
  };
  for (const Case& c : {Case{std::nullopt, all}, Case{1, all}, Case{2, men}, Case{3, women}}) {
    SCOPED_TRACE(c.sex.value_or(0));
    const LineupLimit limit{c.sex};
    EXPECT_EQ(idsOf(getAllCanLineupHeroLst(limit)), c.ids);
    EXPECT_EQ(idsOf(getLineupHeroByFmt(sortHeroLst::kTabAll, LINEUP_TYPE_INS, limit).heroes), c.ids);
    // The damage tabs split the same list, in its order, and together hold all of it.
    std::vector<int> split;
    for (int tab = 2; tab <= 4; ++tab)
      for (Hero* h : getLineupHeroByFmt(tab, LINEUP_TYPE_INS, limit).heroes) {
        EXPECT_EQ(HeroM->getHeroPMTypeByHeroID(h->getId()), tab - 1) << h->getId();
        split.push_back(h->getId());
      }
    std::vector<int> sortedSplit = split, sortedIds = c.ids;
    std::sort(sortedSplit.begin(), sortedSplit.end());
    std::sort(sortedIds.begin(), sortedIds.end());
    EXPECT_EQ(sortedSplit, sortedIds);
  }
  // The hired tab is not narrowed by the limit.
  UnionM->setAllMcryIf(json::array({mercenary(7001, 2, 30), mercenary(7002, 3, 30)}));
  EXPECT_EQ(getLineupHeroByFmt(sortHeroLst::kTabHired, LINEUP_TYPE_INS, LineupLimit{2}).hired.size(), 2u);
  EXPECT_TRUE(getLineupHeroByFmt(sortHeroLst::kTabHired, LINEUP_TYPE_INS, LineupLimit{2}).heroes.empty());
}

TEST_F(LineupOffer, HiredHeroesLeaveOutOwnTooHighAndOwnersHiredTodayAndComeHighestFirst) {
  orv::test::LogCapture logs;
  UnionM->setAllMcryIf(json::array({
      mercenary(7001, 4, 35),    // 5 above: offered
      mercenary(7002, 5, 40),    // exactly 10 above: offered
      mercenary(7003, 6, 41),    // 11 above: not
      mercenary(kOwnId, 7, 30),  // the player's own posted hero: not
      mercenary(7004, 8, 20),    // owner hired today: not
      mercenary(7005, 9, 20),    // owner hired yesterday: offered
      mercenary(7006, 10, 38),
  }));
  // A record without a level is no hero record.
  UnionM->addAllMcryIf(json{{"PlayerID", 7007}, {"HeroID", 11}});
  UnionM->setPerHierPlst(
      json::array({{{"HirePID", 7004}, {"HireTime", kToday}}, {{"HirePID", 7005}, {"HireTime", kToday - 86400}}}));
  const auto hired = getCanLineupMercenaryLst(LINEUP_TYPE_INS);
  EXPECT_EQ(idsOf(hired), (std::vector<std::pair<int64_t, int>>{{7002, 5}, {7006, 10}, {7001, 4}, {7005, 9}}));
  ASSERT_FALSE(hired.empty());
  EXPECT_EQ(hired.front(), (HiredHero{7002, "Merc7002", 5, 40, 20, 3, 1234.5}));
  EXPECT_TRUE(logs.contains("passed over"));

  // Outside the climb tower a fixed tower mercenary changes nothing.
  ClimbTowerM->init(
      json{{"McryFlag", 1},
           {"McryIf", json::array({{{"PlayerIf", {{"PlayerID", 7003}}}, {"HeroIf", heroBlock(6, 20, 2, 99)}}})}});
  EXPECT_EQ(getCanLineupMercenaryLst(LINEUP_TYPE_INS).size(), 4u);
}

TEST_F(LineupOffer, TheTowerWithAFixedMercenaryOffersOnlyThatOne) {
  UnionM->setAllMcryIf(json::array({mercenary(7001, 4, 35)}));
  UnionM->setPerHierPlst(json::array({{{"HirePID", 7003}, {"HireTime", kToday}}}));
  json block = heroBlock(6, 20, 2, 99);
  block["Power"] = 5000;
  const json entry = {{"PlayerIf", {{"PlayerID", 7003}, {"Nickname", "Wren"}}},
                      {"HeroIf", block},
                      {"HeroHM", {{"CurHP", 10}, {"MaxHP", 10}}}};
  ClimbTowerM->init(json{{"McryIf", json::array({entry})}});
  // Not fixed yet: the union's list.
  EXPECT_EQ(idsOf(getCanLineupMercenaryLst(LINEUP_TYPE_CLIMBTOWER)), (std::vector<std::pair<int64_t, int>>{{7001, 4}}));
  ClimbTowerM->setMcryFlag(1);
  // Fixed: that hero, whatever its level and though its owner was hired today.
  EXPECT_EQ(getCanLineupMercenaryLst(LINEUP_TYPE_CLIMBTOWER),
            (std::vector<HiredHero>{HiredHero{7003, "Wren", 6, 99, 20, 2, 5000}}));
  orv::test::LogCapture logs;
  for (const json& bad : {json::array(), json::array({json{{"PlayerIf", {{"PlayerID", 7003}}}, {"HeroIf", 6}}}),
                          json::array({json("entry")})}) {
    SCOPED_TRACE(bad.dump());
    ClimbTowerM->init(json{{"McryFlag", 1}, {"McryIf", bad}});
    EXPECT_TRUE(getCanLineupMercenaryLst(LINEUP_TYPE_CLIMBTOWER).empty());
  }
  ClimbTowerM->init(json{{"McryFlag", 1}, {"LstChlgLyr", 3}});
  EXPECT_TRUE(getCanLineupMercenaryLst(LINEUP_TYPE_CLIMBTOWER).empty());
}

TEST_F(LineupOffer, HeroesOneAndSixLeadTheListOnlyBelowLevelTen) {
  own(heroBlock(6, 10, 1, 2));
  own(heroBlock(3, 10, 1, 9));
  own(heroBlock(1, 10, 1, 1));
  own(heroBlock(4, 10, 1, 5));
  enter(9);
  EXPECT_EQ(idsOf(getAllCanLineupHeroLst()), (std::vector<int>{1, 6, 3, 4}));
  enter(10);
  EXPECT_EQ(idsOf(getAllCanLineupHeroLst()), (std::vector<int>{3, 4, 6, 1}));
}

}  // namespace
}  // namespace orv::app::lineup_test
