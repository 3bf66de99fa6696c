// The leaderboard standing record: setters that overwrite, the fallbacks a
// getter fills in for a player who is not listed (heroes, arena defence,
// union, recharge, kills, damage), hero names and tints, and init.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/models/FmtM.h"
#include "app/models/GameModels.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/evil/EvilM.h"
#include "app/models/rank/RankM.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/props/heroprop.h"
#include "app/uitab/arena/ArenaChallengeSteps.h"
#include "app/session/SessionFixture.h"

namespace orv::app {
namespace rank_model_test {

using nlohmann::json;

constexpr int64_t kRankModelMe = 23456;
constexpr int64_t kRankModelNow = 1767000000;

// GoogleTest builds a new fixture for every test, so entries, heroes and a cached hero order from
// one test never reach the next.
class RankModelTest : public session_test::SessionFixture {
 protected:
  // The models are constructed in the initialiser list, before the body uses Player, TimeEventM
  // and RankM.
  RankModelTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", kRankModelMe}, {"Nickname", "Marigold"}, {"Lvl", 40}});
    TimeEventM->syncSevTime(kRankModelNow);
    RankM->init();
  }
  // The models are destroyed in this body, while the SessionFixture base is still whole; the base
  // destructor runs only afterwards.
  ~RankModelTest() override { models.reset(); }

  // Puts one hero on the player's roster. The ASSERT needs a void function, and a failure there
  // leaves only this helper, not the calling test.
  static void addHero(int id, int colour, int lvl) {
    HeroM->addHero(
        json{{"ID", id}, {"Color", colour}, {"Star", 1}, {"Lvl", lvl}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
    ASSERT_NE(HeroM->getHeroById(id), nullptr) << id;
  }
  // Reads the power live from HeroM, so expected sums follow the real power formula instead of
  // fixed numbers. The hero must have been added first, because the pointer is dereferenced
  // unchecked.
  static int64_t power(int id) { return HeroM->getHeroById(id)->getPower(); }
  static std::string name(int id) { return props::heroprop().getProp(id)->Name.pick(); }

  std::unique_ptr<GameModels> models;
};

// A plain TEST is enough: getHeroInfo is called on the class with an id and a colour, without any
// player or roster.
TEST(RankModelHeroInfo, NamesAndTintsByColour) {
  const std::string base = props::heroprop().getProp(1)->Name.pick();
  // With an empty base name the known hero would look just like the unknown one at the end, and
  // the name checks would prove nothing.
  ASSERT_FALSE(base.empty());
  const RankRgb white{255, 255, 255}, green{99, 239, 61}, cyan{0, 255, 255}, purple{233, 80, 227}, orange{244, 161, 71},
      red{255, 10, 10};
  struct Case {
    int colour;
    std::string suffix;
    RankRgb rgb;
  };
  // The tens digit picks the tint and the units digit the plus-level: 35 gives cyan and "+5",
  // while 20 gives green and no suffix. Tens 0 and 1 share white, and everything from 60 up is
  // red, so 95 is still red with "+5". A negative colour falls back to white without a suffix.
  const Case cases[] = {
      {35, "+5", cyan},  {10, "", white}, {5, "+5", white},   {60, "", red},      {0, "", white},
      {19, "+9", white}, {20, "", green}, {44, "+4", purple}, {52, "+2", orange}, {69, "+9", red},
      {70, "", red},     {95, "+5", red}, {-3, "", white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    EXPECT_EQ(RankModel::getHeroInfo(1, c.colour), (RankHeroInfo{base + c.suffix, c.rgb}));
  }
  // A hero the table does not know has no name, only the plus-level.
  EXPECT_EQ(RankModel::getHeroInfo(999999, 31), (RankHeroInfo{"+1", cyan}));
}

// Most pairs write real values first and absent ones second, so a setter that skipped absent
// arguments would leave the old value behind and fail. Zeros are written too, since 0 and absent
// must stay distinct.
TEST_F(RankModelTest, SettersOverwriteEveryFieldAbsentOnesIncluded) {
  RankM->setWorldboss(3, 900);
  RankM->setWorldboss(std::nullopt, 0);
  EXPECT_EQ(RankM->getWorldboss(), (RankWorldbossInfo{std::nullopt, 0}));
  RankM->setShopWeekRankInfo(120, 0, 7);
  EXPECT_EQ(RankM->getShopWeekRankInfo(), (RankShopWeekInfo{120, 0, 7}));
  RankM->setShopWeekRankInfo(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(RankM->getShopWeekRankInfo(), RankShopWeekInfo{});
  RankM->setWushuangRank(4, "76");
  RankM->setWushuangRank(std::nullopt, std::nullopt);
  EXPECT_EQ(RankM->getWushuangRank(), RankWushuangInfo{});
  RankM->setWushuangIntegralRank(2, 0);
  EXPECT_EQ(RankM->getWushuangIntegralRank(), (RankPowerInfo{2, 0}));
  RankM->setSkyRank(5, "12.50%");
  EXPECT_EQ(RankM->getSkyRank(), (RankSkyInfo{5, "12.50%"}));
  RankM->setBestHeroInfo(1, 500, 3);
  // The 9 must survive although the rank is absent. With no heroes on the roster a fallback would
  // give 0, so this shows that a missing rank alone does not replace a written power.
  RankM->setBestHeroInfo(std::nullopt, 9, std::nullopt);
  EXPECT_EQ(RankM->getBestHeroInfo().id, std::nullopt);
  EXPECT_EQ(RankM->getBestHeroInfo().power, 9);
}

// With three heroes, fewer than the ten that count, the top-ten sum and the total must be the same
// number.
TEST_F(RankModelTest, ThreeHeroesGiveEqualTopTenAndTotalAndTheStrongestIsBest) {
  addHero(1, 10, 5);
  addHero(2, 35, 30);
  addHero(3, 20, 15);
  const int64_t total = power(1) + power(2) + power(3);
  EXPECT_EQ(RankM->getAllHpInfo(), (RankPowerInfo{std::nullopt, total}));
  EXPECT_EQ(RankM->getHpTopInfo(), (RankPowerInfo{std::nullopt, total}));
  // Only the order of powers is checked, not fixed ids, because the strongest hero depends on the
  // hero table as well as on level and colour.
  const std::vector<int>& order = RankM->sortHeroLst();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_GE(power(order[0]), power(order[1]));
  EXPECT_GE(power(order[1]), power(order[2]));
  const int best = order[0];
  const RankBestHeroInfo& info = RankM->getBestHeroInfo();
  EXPECT_EQ(info.rank, std::nullopt);
  EXPECT_EQ(info.power, power(best));
  EXPECT_EQ(info.id, best);
  ASSERT_TRUE(info.heroInfo);
  EXPECT_EQ(*info.heroInfo, RankModel::getHeroInfo(best, HeroM->getHeroById(best)->getData().color));

  // A filled-in figure stays until the next setter or init, even when the
  // roster grows; a listed figure is kept as the board wrote it.
  addHero(4, 60, 60);
  EXPECT_EQ(RankM->getAllHpInfo().power, total);
  // A listed figure replaces the filled-in one and is not recomputed from the roster, which by now
  // holds four heroes.
  RankM->setAllHpInfo(8, 12345);
  EXPECT_EQ(RankM->getAllHpInfo(), (RankPowerInfo{8, 12345}));
  // init drops the stored figure, so the next get sums the roster again and now includes hero 4.
  RankM->init();
  EXPECT_EQ(RankM->getAllHpInfo().power, total + power(4));
}

TEST_F(RankModelTest, TheTopTenTakesTheTenStrongestOfTwelve) {
  for (int id = 1; id <= 12; ++id) addHero(id, 10, id * 5);
  std::vector<int64_t> powers;
  for (int id = 1; id <= 12; ++id) powers.push_back(power(id));
  // Sorting through reverse iterators puts the largest power first.
  std::sort(powers.rbegin(), powers.rend());
  int64_t top = 0, all = 0;
  // The ten largest go to top and the remaining two to all; adding top afterwards makes all the
  // sum of the twelve.
  for (size_t i = 0; i < powers.size(); ++i) (i < 10 ? top : all) += powers[i];
  all += top;
  EXPECT_EQ(RankM->getHpTopInfo().power, top);
  EXPECT_EQ(RankM->getAllHpInfo().power, all);
  // The two weakest must add something, otherwise a top ten that summed all twelve heroes would
  // pass unnoticed.
  EXPECT_LT(top, all);
}

TEST_F(RankModelTest, AListedBestHeroIsTintedByTheOwnStrongest) {
  addHero(1, 10, 5);
  addHero(2, 52, 40);
  // The stronger hero is found at run time, with a tie going to hero 2, so the test does not
  // depend on the table's figures.
  const int strongest = power(2) >= power(1) ? 2 : 1;
  // The board lists hero 1, yet heroInfo describes the player's own strongest. If that is hero 2,
  // colour 52 gives orange and "+2", while the id stays 1.
  RankM->setBestHeroInfo(3, 777777, 1);
  const RankBestHeroInfo& info = RankM->getBestHeroInfo();
  EXPECT_EQ(info.rank, 3);
  EXPECT_EQ(info.power, 777777);
  EXPECT_EQ(info.id, 1);
  ASSERT_TRUE(info.heroInfo);
  EXPECT_EQ(info.heroInfo->rgb, RankModel::getHeroInfo(strongest, strongest == 2 ? 52 : 10).rgb);
  EXPECT_EQ(info.heroInfo->name, RankModel::getHeroInfo(strongest, strongest == 2 ? 52 : 10).name);
}

// An empty roster yields a power of 0, not an absent one, whereas the hero id and heroInfo stay
// absent.
TEST_F(RankModelTest, WithoutAnyHeroTheHeroFiguresAreZeroAndNoHeroIsNamed) {
  EXPECT_EQ(RankM->getAllHpInfo().power, 0);
  EXPECT_EQ(RankM->getHpTopInfo().power, 0);
  const RankBestHeroInfo& best = RankM->getBestHeroInfo();
  EXPECT_EQ(best.power, 0);
  EXPECT_EQ(best.id, std::nullopt);
  EXPECT_EQ(best.heroInfo, std::nullopt);
  EXPECT_TRUE(RankM->sortHeroLst().empty());
}

TEST_F(RankModelTest, TheArenaFigureIsTheArenasOwnDefencePower) {
  addHero(1, 10, 5);
  addHero(2, 35, 30);
  struct Case {
    const char* what;
    std::vector<std::pair<int, FmtSlot>> slots;
    int64_t expected;
  };
  // A slot holds either a record of player id and hero id or a bare hero id. Ids that match no
  // owned hero, such as 4242 or 0, add nothing and do not spoil the rest of the sum.
  const Case cases[] = {
      {"an empty defence", {}, 0},
      {"two own heroes",
       {{1, SlotRecord{kRankModelMe, 1}}, {5, SlotRecord{kRankModelMe, 2}}},
       power(1) + power(2)},
      {"a bare id counts as the hero", {{9, FmtSlot::bare(2)}}, power(2)},
      {"a hero not owned is skipped",
       {{1, SlotRecord{kRankModelMe, 1}}, {2, SlotRecord{kRankModelMe, 4242}}},
       power(1)},
      {"hero id 0", {{3, SlotRecord{kRankModelMe, 0}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new line-up for each case keeps slots of the previous case out of the sum.
    LineUp des;
    for (const auto& [k, slot] : c.slots) des.set(k, slot);
    FmtM->setArenaDes(des);
    // The getter stores the figure it fills in, so the entry must be cleared for each case;
    // otherwise the 0 of the empty defence would still be read for the two heroes.
    RankM->setArenaInfo(std::nullopt, std::nullopt);
    EXPECT_EQ(RankM->getArenaInfo(), (RankArenaInfo{std::nullopt, c.expected}));
    EXPECT_EQ(RankM->arenaInfoAsWritten().power, c.expected);  // the figure stays in the entry
    EXPECT_EQ(arenaDefence().power, c.expected);                // the arena shows the same
  }
  RankM->setArenaInfo(12, 0);  // a listed 0 is a value, not a missing one
  EXPECT_EQ(RankM->getArenaInfo(), (RankArenaInfo{12, 0}));
}

TEST_F(RankModelTest, InitEmptiesEveryEntryButTheArenaEntry) {
  addHero(1, 10, 5);
  // This entry alone must outlive init, so it gets values that cannot be confused with the 1 and 2
  // written to the others.
  RankM->setArenaInfo(9, 4321);
  RankM->setAllHpInfo(1, 2);
  RankM->setHpTopInfo(1, 2);
  RankM->setBestHeroInfo(1, 2, 1);
  RankM->setUnionInfo(1, 2);
  RankM->setUnionLJRecGoldInfo(1, 2);
  RankM->setPlayerLJRecGoldInfo(1, 2);
  RankM->setUnionPlayerLJRecGoldInfo(1, 2);
  RankM->setEvilInfo(1, 2);
  RankM->setDmgInfo(1, 2);
  RankM->setShopWeekRankInfo(1, 2, 3);
  RankM->setWorldboss(1, 2);
  RankM->setWushuangRank(1, "2");
  RankM->setWushuangIntegralRank(1, 2);
  RankM->setSkyRank(1, "2.00%");
  // This call builds the cached order with one hero, which is what makes the unchanged size after
  // the second addHero meaningful.
  EXPECT_EQ(RankM->sortHeroLst().size(), 1u);
  addHero(2, 20, 10);
  EXPECT_EQ(RankM->sortHeroLst().size(), 1u);  // kept until init

  // init returns the model itself, so calls can be chained on it.
  EXPECT_EQ(&RankM->init(), &*RankM);
  EXPECT_EQ(RankM->arenaInfoAsWritten(), (RankArenaInfo{9, 4321}));
  EXPECT_EQ(RankM->getShopWeekRankInfo(), RankShopWeekInfo{});
  EXPECT_EQ(RankM->getWorldboss(), RankWorldbossInfo{});
  EXPECT_EQ(RankM->getWushuangRank(), RankWushuangInfo{});
  EXPECT_EQ(RankM->getWushuangIntegralRank(), RankPowerInfo{});
  EXPECT_EQ(RankM->getSkyRank(), RankSkyInfo{});
  EXPECT_EQ(RankM->getUnionInfo(), RankUnionInfo{});  // no union: nothing filled in
  EXPECT_EQ(RankM->getUnionLJRecGoldInfo(), RankRecGoldInfo{});
  // Damage without a rank reads 0, unlike the union figures, which stay absent when there is no
  // union.
  EXPECT_EQ(RankM->getDmgInfo(), (RankDmgInfo{std::nullopt, 0}));
  EXPECT_EQ(RankM->getBestHeroInfo().rank, std::nullopt);
  EXPECT_EQ(RankM->sortHeroLst().size(), 2u);  // rebuilt
}

TEST_F(RankModelTest, UnionEntriesFallBackToTheOwnUnionsRecord) {
  // No union: the entries stay as written.
  EXPECT_EQ(RankM->getUnionInfo(), RankUnionInfo{});
  EXPECT_EQ(RankM->getUnionLJRecGoldInfo().lJRecGold, std::nullopt);

  // Membership and the union's record arrive separately; the id alone gives the getters no figure
  // to fall back on.
  UnionM->setPerIf(json{{"UnionID", 77}});
  EXPECT_EQ(RankM->getUnionLJRecGoldInfo().lJRecGold, std::nullopt);  // no union record yet
  UnionM->setUnionIf(json{{"UnionID", 77}, {"UnionName", "Oak"}, {"WeLiveness", 340}});
  // The earlier read found nothing, and no setter or init ran since, so an absent figure is looked
  // up again rather than remembered.
  EXPECT_EQ(RankM->getUnionInfo(), (RankUnionInfo{std::nullopt, 340}));
  EXPECT_EQ(RankM->getUnionLJRecGoldInfo().lJRecGold, std::nullopt);  // the record carries no total

  UnionM->setUnionIf(json{{"UnionID", 77}, {"UnionName", "Oak"}, {"WeLiveness", 0}, {"LJRecGold", 6480}});
  struct Case {
    const char* what;
    std::optional<int64_t> rank, written;
    std::optional<int64_t> liveness, recharge;
  };
  // Rank 0 counts as unlisted: the written 55 gives way to the record's 0 and 6480, though the
  // rank itself is still returned as 0. With rank 4 the 55 stands. The record's liveness of 0 is a
  // real value and is not treated as missing.
  const Case cases[] = {
      {"unlisted", std::nullopt, std::nullopt, 0, 6480},
      {"rank 0", 0, 55, 0, 6480},
      {"listed", 4, 55, 55, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RankM->setUnionInfo(c.rank, c.written);
    RankM->setUnionLJRecGoldInfo(c.rank, c.written);
    EXPECT_EQ(RankM->getUnionInfo(), (RankUnionInfo{c.rank, c.liveness}));
    EXPECT_EQ(RankM->getUnionLJRecGoldInfo(), (RankRecGoldInfo{c.rank, c.recharge}));
  }
  // A figure the record holds in a wrong form is left out, not misread.
  UnionM->setUnionIf(json{{"UnionID", 77}, {"WeLiveness", "lots"}, {"LJRecGold", -5}});
  // The last case left rank 4 with 55 in both entries; clearing them sends the getters back to the
  // record.
  RankM->setUnionInfo(std::nullopt, std::nullopt);
  RankM->setUnionLJRecGoldInfo(std::nullopt, std::nullopt);
  EXPECT_EQ(RankM->getUnionInfo().weLiveness, std::nullopt);
  EXPECT_EQ(RankM->getUnionLJRecGoldInfo().lJRecGold, std::nullopt);
}

TEST_F(RankModelTest, RechargeKillsAndDamageFallBackWhenUnlisted) {
  vipM->applyRecharge(json{{"VipLvl", 3}, {"VipExp", 10}, {"RcGoldSum", 1500}});
  const int64_t today = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  EvilM->initKillNum(json{{"KillNum", 17}, {"LstKNCT", today}});
  // The fallback cases below rely on this count, so the test stops here if EvilM did not take it.
  ASSERT_EQ(EvilM->getKillNum(), 17);
  struct Case {
    const char* what;
    std::optional<int64_t> rank, written;
    std::optional<int64_t> recharge, kills, dmg;
  };
  // The rank alone decides. Absent or 0 brings in the player's own recharge and kills, and 0 for
  // damage, even over a written 42. Any listed rank keeps the entry as it is, so rank 3 without a
  // value stays without one.
  const Case cases[] = {
      {"unlisted", std::nullopt, std::nullopt, 1500, 17, 0},
      {"rank 0", 0, 42, 1500, 17, 0},
      {"listed first", 1, 42, 42, 42, 42},
      {"listed with no value", 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RankM->setPlayerLJRecGoldInfo(c.rank, c.written);
    RankM->setUnionPlayerLJRecGoldInfo(c.rank, c.written);
    RankM->setEvilInfo(c.rank, c.written);
    RankM->setDmgInfo(c.rank, c.written);
    EXPECT_EQ(RankM->getPlayerLJRecGoldInfo(), (RankRecGoldInfo{c.rank, c.recharge}));
    EXPECT_EQ(RankM->getUnionPlayerLJRecGoldInfo(), (RankRecGoldInfo{c.rank, c.recharge}));
    EXPECT_EQ(RankM->getEvilInfo(), (RankEvilInfo{c.rank, c.kills}));
    EXPECT_EQ(RankM->getDmgInfo(), (RankDmgInfo{c.rank, c.dmg}));
  }
  // The rank-tested figures are read again on every get.
  RankM->setEvilInfo(std::nullopt, std::nullopt);
  EXPECT_EQ(RankM->getEvilInfo().killNum, 17);
  EvilM->initKillNum(json{{"KillNum", 18}, {"LstKNCT", today}});
  // No setter or init runs between the two reads, so 18 can only come from a new lookup; the hero
  // totals, by contrast, keep their first filled-in figure.
  EXPECT_EQ(RankM->getEvilInfo().killNum, 18);
}

}  // namespace rank_model_test
}  // namespace orv::app
