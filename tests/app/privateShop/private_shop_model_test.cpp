// The mystery shop's model: the merchant's presence and the stay countdown
// on the server clock, the challenge terms, the guard changes and what they
// post, the guard's dividend and term, the monster guard built from its
// instance, the countdown texts and the refresh prices of both shops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/privateShop/PrivateShopFixture.h"
#include "app/common/LangM.h"
#include "app/props/monsterprop.h"
#include "app/props/mysteryshopbaseprop.h"
#include "app/common/events/ShopEvents.h"
#include "app/models/union/UnionM.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

class ShopModel : public PrivateShopFixture {};

// Presence is decided from the arrival and the stay against the server clock, with five seconds of
// tolerance for an arrival still ahead.
TEST_F(ShopModel, AnArrivalUpToFiveSecondsAheadIsPresentAndCountsTheFullStay) {
  struct Case {
    int64_t arrival;
    bool present;
    int64_t shown;  // the countdown after init
  };
  // The edges on both sides: 5 seconds ahead is present and 6 is not; with 1799 of 1800 seconds
  // gone one is left, and at 1800 the merchant is away.
  const Case cases[] = {{3, true, 1800}, {5, true, 1800}, {6, false, 0}, {0, true, 1800}, {-1799, true, 1}, {-1800, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrival);
    // Clearing the model and the posts keeps one case's presence and show event from answering for
    // the next.
    priShopM->clear();
    posted.clear();
    priShopM->init(shop(c.arrival, 1800, guard(0, 1)));
    EXPECT_EQ(priShopM->isOpen(), c.present);
    EXPECT_EQ(priShopM->getLastStayTimes(), c.shown);
    ASSERT_TRUE(last(PRIVATE_SHOP_SHOW));
    EXPECT_EQ(last(PRIVATE_SHOP_SHOW)->payload, (Json{{"isOpen", c.present}}));
  }
  // Three seconds ahead: the full stay shows until the arrival has passed.
  priShopM->init(shop(3, 1800, guard(0, 1)));
  at(2);
  priShopM->onLoopByOneSecond();
  // At second 2 the arrival at 3 is still ahead. The countdown is held at the full stay and does
  // not read 1801.
  EXPECT_EQ(priShopM->getLastStayTimes(), 1800);
  at(4);
  priShopM->onLoopByOneSecond();
  EXPECT_EQ(priShopM->getLastStayTimes(), 1799);
  EXPECT_EQ(priShopM->getSubStayTime(), 1799);
}

TEST_F(ShopModel, TheCountdownClosesTheShopOnceAndStaysClosedUntilTheNextRecord) {
  priShopM->init(shop(0, 10, guard(0, 1)));
  // Drops what init() posted, so the list below holds the countdown's own events.
  posted.clear();
  for (int64_t t : {9, 10, 11, 12}) {
    at(t);
    priShopM->onLoopByOneSecond();
  }
  // The stay runs out at second 10. The ticks at 11 and 12 add nothing, and the show event with
  // isOpen false comes before the leaving one.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(PRIVATE_SHOP_SHOW), std::string(PRIVATE_SHOP_LEFT)}));
  EXPECT_EQ(posted[0].payload["isOpen"], false);
  EXPECT_FALSE(priShopM->isOpen());
  EXPECT_EQ(priShopM->getLastStayTimes(), 0);
  // The raw remainder goes on below zero, 10 - 12 = -2, while the countdown for display stops at
  // 0.
  EXPECT_EQ(priShopM->getSubStayTime(), -2);
  // A record of a new visit opens it again.
  priShopM->init(shop(12, 600, guard(0, 1)));
  EXPECT_TRUE(priShopM->isOpen());
  EXPECT_EQ(priShopM->getLastStayTimes(), 600);
}

// A challenge is paid when a player guards and the player's own term equals the guard's; the term
// thus marks a try already used.
TEST_F(ShopModel, EqualTermsMakeTheChallengePaidAndAnyGuardChangeMakesItFree) {
  priShopM->init(shop(0, 1800, guard(77, 4), 4));
  EXPECT_FALSE(priShopM->isFreeToChallenge());
  EXPECT_EQ(priShopM->getChlgCostGold(), 20);
  priShopM->watchChange(readGdPlayerIf(guard(78, 5)), true);
  EXPECT_TRUE(priShopM->isFreeToChallenge());
  // The guard's term moves to 5 while the player's own stays 4, and that difference is what makes
  // the challenge free.
  EXPECT_EQ(priShopM->curMShopIdx, 5);
  // Different terms are free at once; the monster team's always.
  priShopM->init(shop(0, 1800, guard(77, 4), 3));
  EXPECT_TRUE(priShopM->isFreeToChallenge());
  priShopM->init(shop(0, 1800, guard(0, 4), 4));
  EXPECT_TRUE(priShopM->isFreeToChallenge());
  // A lost fight on the current term makes the next one paid.
  priShopM->init(shop(0, 1800, guard(77, 4), 3));
  // The lost fight carries term 4, which becomes the player's own and now equals the guard's.
  shopPushes::guardFightOver(Json{{"ErrCode", 0}, {"BOIf", {{"BRet", 0}, {"MShopIdx", 4}}}, {"BLIdx", 9}});
  EXPECT_FALSE(priShopM->isFreeToChallenge());
}

TEST_F(ShopModel, AGuardChangeTellsWhoGuardsAndOnlyTheLossOfTheOwnPostRebuildsPrices) {
  const int64_t me = Player->getID();
  struct Case {
    const char* label;
    int64_t from, to;
    Json isSelf;
    bool avgRefre;
  };
  // The prices are rebuilt when the player was the guard and no longer is, which holds for the
  // first and fourth cases. isSelf is null for monsters, as distinct from false for another
  // player.
  const Case cases[] = {
      {"self to other", me, 78, false, true},
      {"other to other", 77, 78, false, false},
      {"other to self", 77, me, true, false},
      {"self to monsters", me, 0, nullptr, true},
      {"self to self", me, me, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    priShopM->init(shop(0, 1800, guard(c.from, 1)));
    posted.clear();
    priShopM->watchChange(readGdPlayerIf(guard(c.to, 2, 0, 3600, "Rook")), true);
    ASSERT_TRUE(last(PRIVATE_SHOP_CWATCH));
    const Json p = last(PRIVATE_SHOP_CWATCH)->payload;
    EXPECT_EQ(p["isFadeOut"], true);
    EXPECT_EQ(p["isSelf"], c.isSelf);
    // The monster team is named after its instance's boss, so the record's "Rook" is not expected
    // there.
    if (c.to != 0) {
      EXPECT_EQ(p["nickName"], "Rook");
    }
    EXPECT_EQ(count(PRIVATE_SHOP_AVG_REFRE), c.avgRefre ? 1 : 0);
    EXPECT_EQ(count(PRIVATE_SHOP_CLGGOLD_CHANGE), 1);
    EXPECT_EQ(priShopM->getLastID(), c.from);
  }
}

TEST_F(ShopModel, TheDividendIsProRataToTheSecondAndTheTermLeftNeverFallsBelowZero) {
  priShopM->init(shop(0, 7200, guard(77, 1, serverAt(0), 3600)));
  struct Case {
    int64_t held;
    int64_t coin, gold, termLeft;
  };
  // Amounts are cut down to whole units: one second gives 500000 / 3600 = 138.9, so 138 coins, and
  // 250 / 3600 gives no gold yet. At 5400 seconds the dividend has grown past the term, 750000 and
  // 375, while the term left stays at 0.
  const Case cases[] = {{0, 0, 0, 3600}, {1, 138, 0, 3599}, {5400, 750000, 375, 0}, {3600, 500000, 250, 0},
                        {3599, 499861, 249, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    // The clock also goes backwards between cases, so the answers must come from the clock each
    // time and not from a running sum.
    at(c.held);
    auto enc = priShopM->getCurEnc();
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc->first, c.coin);
    EXPECT_EQ(enc->second, c.gold);
    EXPECT_EQ(priShopM->getWatchStayTime(), c.termLeft);
  }
  // The term re-timed by the server counts from the same start.
  shopPushes::guardRetimed(Json{{"GdTime", 7200}});
  // The clock still stands at the last case's 3599 seconds, so a term of 7200 leaves 3601.
  EXPECT_EQ(priShopM->getWatchStayTime(), 3601);
  EXPECT_EQ(count(PRIVATE_SHOP_GDPLAER_GDTIME), 1);
}

TEST_F(ShopModel, WithoutAPlayerGuardTheAnswersAreTheMonsterTeams) {
  priShopM->init(shop(0, 1800, guard(0, 1)));
  EXPECT_FALSE(priShopM->isPlayer());
  // With monsters on guard the question has no answer, which callers must keep apart from false.
  EXPECT_EQ(priShopM->isSelf(), std::nullopt);
  EXPECT_FALSE(priShopM->isSameUnion());
  EXPECT_EQ(priShopM->getCurEnc(), std::nullopt);
  EXPECT_TRUE(priShopM->isFreeToChallenge());
  EXPECT_EQ(priShopM->getBtNum(), 0);
  EXPECT_EQ(priShopM->getCurPlayerID(), 0);
  // The monster guard is named and shown as the instance's boss.
  priShopM->watchChange(readGdPlayerIf(guard(0, 2)), false);
  const gdPlayer* g = priShopM->getPlayer();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->getLvl(), 35);
  EXPECT_EQ(g->getMID(), props::monsterprop().getProp(10002)->ModelID);
  EXPECT_EQ(g->getNickName(), getLangTxt("NPC:") + props::monsterprop().getProp(10002)->Name.pick());
  // The instance lists 10001 twice, then 10003 and the boss 10002: four entries, three heroes.
  ASSERT_EQ(g->getFmt().size(), 3u);  // each monster once
  int bosses = 0;
  for (const GuardHero& h : g->getFmt()) {
    EXPECT_EQ(h.Lvl, 35);
    EXPECT_EQ(h.Color, 30);
    EXPECT_EQ(h.Star, 3);
    EXPECT_EQ(h.monsterID, h.HeroID);
    ASSERT_TRUE(h.Data);
    EXPECT_EQ(h.Data->ID, h.HeroID);
    bosses += h.Boss;
  }
  EXPECT_EQ(bosses, 1);
  // The record's EncCoin is 100, but a monster guard earns nothing.
  EXPECT_EQ(g->getEncCoin(), 0);
}

TEST_F(ShopModel, TheUnionDiscountNeedsBothUnionsAndTheSameOne) {
  struct Case {
    int64_t guardUnion, myUnion;
    bool same;
  };
  // In the 0/0 case the ids are equal and the answer is still no, because 0 means no union.
  const Case cases[] = {{5, 5, true}, {5, 6, false}, {0, 0, false}, {5, 0, false}, {0, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.guardUnion) + "/" + std::to_string(c.myUnion));
    UnionM->setPerIf(Json{{"UnionID", c.myUnion}});
    priShopM->init(shop(0, 1800, guard(77, 1, 0, 3600, "Wren", c.guardUnion)));
    EXPECT_EQ(priShopM->isSameUnion(), c.same);
  }
  // The last case left the unions different, so both getters give their figures whatever the
  // membership; the caller has to ask isSameUnion().
  EXPECT_DOUBLE_EQ(priShopM->getDiscnt(), 0.6);
  EXPECT_DOUBLE_EQ(priShopM->getUnionDiscnt(), 0.8);
}

TEST_F(ShopModel, CountdownTextsRunInHoursPastADay) {
  // Hours are not wrapped at a day and may take three digits, and a negative remainder shows as
  // zero.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {61, "00:01:01"}, {3599, "00:59:59"}, {86400, "24:00:00"},
      {360000, "100:00:00"}, {-5, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(priShopSubTime::getStringTime(seconds), text) << seconds;
}

TEST_F(ShopModel, RefreshPricesStepWithTheDaysRefreshes) {
  priShopM->init(shop(0, 1800, guard(0, 1)));
  struct Case {
    int64_t refrNum, grid, branch;
  };
  // The two shops step at different counts: after one refresh the grid still costs 50 while the
  // branch has gone to 200. Past the last step the price stays level, so 40 refreshes cost the
  // same as 10.
  const Case cases[] = {{0, 50, 100}, {1, 50, 200}, {2, 100, 200}, {3, 100, 400}, {6, 200, 800},
                        {9, 400, 800}, {10, 400, 1000}, {40, 400, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refrNum);
    priShopM->setRefreshCount(c.refrNum);
    chipShopM->setRefreshCount(c.refrNum);
    EXPECT_EQ(priShopM->getRefreshCost(), c.grid);
    EXPECT_EQ(chipShopM->getRefreshCost(), c.branch);
  }
}

TEST_F(ShopModel, TheGridShopsCellsAndActivityGoods) {
  priShopM->init(shop(0, 1800, guard(0, 1)));
  ASSERT_EQ(priShopM->getItmeInfo().size(), 3u);
  EXPECT_EQ(chipShopM->getItmeInfo().size(), 2u);
  EXPECT_TRUE(priShopM->isNotCostActivity());  // cell 3 is activity goods on sale
  EXPECT_FALSE(chipShopM->isNotCostActivity());
  // Cell numbers start at 1. Cell 1 is on sale already, so state 1 is no change, while cell 2 is
  // sold out and would change.
  EXPECT_FALSE(priShopM->isItemStateChange(1, 1));
  EXPECT_TRUE(priShopM->isItemStateChange(2, 1));
  EXPECT_FALSE(priShopM->isItemStateChange(9, 0));  // no such cell
  ShopCell soldOut = priShopM->getItmeInfo()[2];
  soldOut.SelOutSt = 0;
  EXPECT_TRUE(priShopM->setItemInfoByIndex(3, soldOut));
  // Cell 3 was the one activity item on sale, so selling it out turns the answer round.
  EXPECT_FALSE(priShopM->isNotCostActivity());
  // An index past the end is refused and does not append a cell.
  EXPECT_FALSE(priShopM->setItemInfoByIndex(4, soldOut));
  // A cell without goods is skipped; a wrong-typed field reads as absent.
  Json record = shop(0, 1800, guard(0, 1));
  record["ShopIf"]["MShopData"]["ItemInfo"] = {cell(1001), {{"Discnt", 1}}, {{"GoodsIf", {{"ID", 7}}}, {"SelOutSt", "x"}}};
  priShopM->init(record);
  ASSERT_EQ(priShopM->getItmeInfo().size(), 2u);
  // The skipped cell leaves no gap: the third entry of the record becomes the second in the model,
  // so positions can differ from the record's.
  EXPECT_EQ(priShopM->getItmeInfo()[1].ID, 7);
  // A state that cannot be read falls back to 1, on sale.
  EXPECT_EQ(priShopM->getItmeInfo()[1].SelOutSt, 1);
}

TEST_F(ShopModel, InitKeepsTheCountsOfItsOwnAndClearForgetsEverything) {
  priShopM->init(shop(0, 1800, guard(77, 1)));
  priShopM->setBtNum(3);
  priShopM->setCurPlayerID(77);
  priShopM->setBattleOverData(2);
  priShopM->watchChange(readGdPlayerIf(guard(78, 2)), true);
  // Replacing 78 by 79 through init() is not treated as a guard change, so the last guard stays 77
  // from watchChange().
  priShopM->init(shop(0, 1800, guard(79, 3)));
  EXPECT_EQ(priShopM->getBtNum(), 3);
  EXPECT_EQ(priShopM->getCurPlayerID(), 77);
  EXPECT_EQ(priShopM->getBattleOverData(), 2);
  EXPECT_EQ(priShopM->getLastID(), 77);
  priShopM->clear();
  EXPECT_FALSE(priShopM->isOpen());
  EXPECT_FALSE(priShopM->getPlayer());
  EXPECT_EQ(priShopM->getBtNum(), 0);
  EXPECT_EQ(priShopM->getLastID(), 0);
  EXPECT_TRUE(priShopM->getItmeInfo().empty());
  // Clearing the shop model empties the soul branch's model along with it.
  EXPECT_TRUE(chipShopM->getItmeInfo().empty());
}

}  // namespace
}  // namespace orv::app::models_test
