// The arena model: the best rank's change notice, the opponents sorted best
// first with bad entries dropped and bad lists refused whole, the countdowns'
// range, the cool-down clears kept in the purchase counters, the two sides of
// a challenge before and after a won fight, and the logout.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "app/TimeEventM.h"
#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ArenaEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/models/arena/ArenaM.h"
#include "support/LogCapture.h"

namespace orv::app::models_test::arena_model {
namespace {

using Json = nlohmann::json;

// Held in 64 bits so that kInt32Max + 1 is a real value just past the limit and not a signed
// overflow.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// rank is a Json value so that cases can pass text, fractions or null as well as numbers. The
// default id 20001 lies outside the built-in opponents' range, and HTRank and HTWS sit beside
// PlayerIf, not inside it.
Json entry(Json rank, int64_t id = 20001, int64_t curWs = 0) {
  return Json{{"PlayerIf",
               {{"BaseIf",
                 {{"PlayerID", id}, {"Nickname", "Wren"}, {"Lvl", 33}, {"Rank", rank}, {"Score", 7}, {"MStar", 4},
                  {"MID", 12}, {"VipLvl", 2}}},
                {"DefPower", 5400},
                {"HeroFmt",
                 {{"Num", 2},
                  {"HeroLst",
                   {{{"HeroID", 101}, {"Lvl", 30}, {"Color", 20}, {"Star", 3}},
                    {{"HeroID", 102}, {"Lvl", 31}, {"Color", 30}, {"Star", 2}}}}}}}},
              {"HTRank", 9},
              {"HTWS", 6},
              {"CurWS", curWs}};
}

// Reads the parsed and sorted list from getChlgerLst(), not the raw entries kept in the record's
// chlgerLst.
std::vector<int64_t> ranks() {
  std::vector<int64_t> out;
  for (const challenger& c : arenaM->getChlgerLst()) out.push_back(c.data.rank);
  return out;
}

class ArenaModelTest : public ModelsFixture {
 protected:
  // The player data supplies the name and MID that the challenge test expects on the player's own
  // side. CostM starts from an empty object, so no clear of the cool-down is counted yet.
  // Recording starts last, after the set-up calls.
  ArenaModelTest() {
    Player->init(orv::test::testDataJson("entergame_full.json")["PlayerIf"]);
    CostM->init(Json::object());
    record({ARENA_HTRANK_CHANGE});
  }
  // ARENA_HTRANK_CHANGE is the one event recorded, so the size of posted is the number of rank
  // notices so far.
  int changes() const { return static_cast<int>(posted.size()); }
  int64_t now() const { return TimeEventM->getTimes(); }
};

TEST_F(ArenaModelTest, TheBestRankPostsOnlyWhenADifferentOneWasStored) {
  // changesAfter is the running total since the test began, not the number of notices the step
  // itself posts.
  struct Step {
    const char* what;
    std::function<void()> act;
    int changesAfter;
    std::optional<int64_t> best;
  };
  // The steps share one model and build on each other. Going from 40 to 12 posts the first notice.
  // After clear() nothing is stored, so 50 is taken silently, and 49 then differs from it and
  // brings the total to 2.
  const Step steps[] = {
      {"the first after login", [] { arenaM->initByLogin(Json{{"HTRank", 40}, {"LeftChlgN", 5}}); }, 0, 40},
      {"the same from the open reply", [] { arenaM->init(Json{{"HTRank", 40}}); }, 0, 40},
      {"a better one after a fight", [] { arenaM->setChlgRest(Json{{"HTRank", 12}}); }, 1, 12},
      {"the same again", [] { arenaM->setHTRank(12); }, 1, 12},
      {"a reply without one", [] { arenaM->setChlgRest(Json{{"Rank", 30}}); }, 1, 12},
      {"an unusable one", [] { arenaM->setChlgRest(Json{{"HTRank", -4}}); }, 1, 12},
      {"gone at logout", [] { arenaM->clear(); }, 1, std::nullopt},
      {"the first after logout", [] { arenaM->setHTRank(50); }, 1, 50},
      {"then a different one", [] { arenaM->setHTRank(49); }, 2, 49},
  };
  EXPECT_EQ(arenaM->getHTRank(), std::nullopt);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(changes(), s.changesAfter);
    EXPECT_EQ(arenaM->getHTRank(), s.best);
  }
}

TEST_F(ArenaModelTest, TheEnterGameSectionGivesTheBestRankAndTheChallengesLeftOnly) {
  ModM->init(orv::test::testDataJson("entergame_full.json"));
  // The section arrives through ModM, which is given the whole enter-game document, and not
  // through a direct call to initByLogin().
  EXPECT_EQ(arenaM->getHTRank(), 88);
  EXPECT_EQ(arenaM->getData().chlgNum, 5);
  EXPECT_EQ(arenaM->getData().rank, std::nullopt);
  EXPECT_EQ(arenaM->getData().failCD, std::nullopt);
  // The getter turns a countdown that was never received into 0, while the field itself stays
  // empty. Code that must tell "not received" from "run out" has to read the field.
  EXPECT_EQ(arenaM->getFailCD(), 0);
  EXPECT_EQ(changes(), 0);
}

TEST_F(ArenaModelTest, TheOpenReplyFillsTheRecordAndTheOpponentsBestFirst) {
  // Without PlayerIf the entry has no rank at all, so it is dropped from the sorted list but still
  // counted in the raw one.
  Json noPlayer = entry(5);
  noPlayer.erase("PlayerIf");
  const Json ack{{"ErrCode", 0},   {"Rank", 40},     {"HTRank", 38},   {"HTWS", 7},  {"CurWS", 2},
                 {"LeftChlgN", 5}, {"CanBuyNum", 3}, {"NxBuyGold", 10}, {"FailCD", 0}, {"RefrCD", 1},
                 {"LogIdx", 9},    {"Num", 4},       {"ResetCDNum", 0}, {"LstResetCDT", 0},
                 {"ChlgerLst", Json::array({entry(33), entry(12, 13), noPlayer, entry(25)})}};
  arenaM->init(ack);
  const ArenaRecord& d = arenaM->getData();
  EXPECT_EQ(d.rank, 40);
  EXPECT_EQ(d.htRank, 38);
  EXPECT_EQ(d.HTWS, 7);
  EXPECT_EQ(d.curWS, 2);
  EXPECT_EQ(d.chlgNum, 5);
  EXPECT_EQ(d.canBuyNum, 3);
  EXPECT_EQ(d.needGold, 10);
  EXPECT_EQ(d.failCD, 0);
  EXPECT_EQ(d.refrCD, 1);
  EXPECT_EQ(d.logIdx, 9);
  EXPECT_EQ(d.power, std::nullopt);  // the screen sets it
  EXPECT_EQ(d.chlgerLst.size(), 4u);  // as received
  // The ranks arrive as 33, 12, none, 25. The entry without one is dropped and the rest are sorted
  // upwards, since a lower number is a better place.
  EXPECT_EQ(ranks(), (std::vector<int64_t>{12, 25, 33}));
  EXPECT_EQ(d.chlgerNum, 4);  // the server's count, although one entry was dropped

  const challenger& best = arenaM->getChlgerLst().front();
  // Id 13 was given only to the entry of rank 12, so it shows that the whole opponent moved with
  // its rank. It also falls in the built-in range, hence isNpc() below.
  EXPECT_EQ(best.data.id, 13);
  EXPECT_TRUE(best.isNpc());
  EXPECT_EQ(best.data.nickName, "Wren");
  EXPECT_EQ(best.data.lvl, 33);
  EXPECT_EQ(best.data.score, 7);
  EXPECT_EQ(best.data.star, 4);
  EXPECT_EQ(best.data.mid, 12);
  EXPECT_EQ(best.data.power, 5400);
  EXPECT_EQ(best.data.htRank, 9);
  EXPECT_EQ(best.data.htws, 6);
  EXPECT_EQ(best.data.curWs, 0);
  // The line-up is kept twice: as the untouched JSON in heroFmt, and parsed, which getFmt()
  // returns.
  EXPECT_EQ(best.data.heroFmt, entry(12)["PlayerIf"]["HeroFmt"]);
  EXPECT_EQ(best.getFmt().num, 2);
  ASSERT_EQ(best.getFmt().herolst.size(), 2u);
  EXPECT_EQ(best.getFmt().herolst[1].HeroID, 102);
  EXPECT_EQ(best.getFmt().herolst[1].Lvl, 31);
  EXPECT_EQ(best.getFmt().herolst[1].Color, 30);
  EXPECT_EQ(best.getFmt().herolst[1].Star, 2);
  EXPECT_FALSE(best.powerScaled);
}

TEST_F(ArenaModelTest, OpponentsWithoutAWholeRankOfAtLeastOneAreDropped) {
  struct Case {
    const char* what;
    Json rank;
    bool kept;
  };
  // What counts is the value and not the JSON type, so 3.0 passes as 3 while 2.5 fails. 2^31 is
  // one past the largest 32-bit value and is dropped too.
  const Case cases[] = {
      {"rank 1", 1, true},         {"rank 3.0", 3.0, true},    {"rank 0", 0, false},
      {"rank -2", -2, false},      {"rank 2.5", 2.5, false},   {"rank as text", "4", false},
      {"no rank", nullptr, false}, {"rank 2^31", int64_t{1} << 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orv::test::LogCapture logs;
    Json e = entry(c.rank);
    // null in the table stands for a missing key, so Rank is erased here and not sent as null.
    if (c.rank.is_null()) e["PlayerIf"]["BaseIf"].erase("Rank");
    // The entry of rank 60 is valid in every case, so the list ends with two opponents or one. A
    // dropped entry does not make the call fail; it still returns true.
    ASSERT_TRUE(arenaM->setChlgerLst(Json{{"ChlgerLst", Json::array({e, entry(60)})}}));
    EXPECT_EQ(arenaM->getChlgerLst().size(), c.kept ? 2u : 1u);
    // The log mentions Rank exactly when the entry was dropped. The capture is made anew for each
    // case, so an earlier message cannot count.
    EXPECT_EQ(logs.contains("Rank"), !c.kept);
  }
}

TEST_F(ArenaModelTest, ABadListIsRefusedWholeAndTheOpponentsStay) {
  // Gives the model two opponents to lose. They go in as 20, 10 and are kept as 10, 20, which
  // every refused message below must leave alone.
  ASSERT_TRUE(arenaM->setChlgerLst(Json{{"ChlgerLst", Json::array({entry(20), entry(10)})}}));
  Json fifty = Json::array(), fiftyOne = Json::array();
  for (int i = 1; i <= 50; ++i) fifty.push_back(entry(100 + i));
  fiftyOne = fifty;
  // The extra entry has rank 1, better than all the others, so it would come first if the list
  // were sorted and cut to fifty instead of refused.
  fiftyOne.push_back(entry(1));
  struct Case {
    const char* what;
    Json msg;
  };
  // The text "[]" is not parsed into a list, and the error reply carries a valid empty list, so
  // only its ErrCode keeps the opponents from being cleared.
  const Case refusedCases[] = {
      {"51 entries", Json{{"ChlgerLst", fiftyOne}}},
      {"not a list", Json{{"ChlgerLst", Json{{"a", 1}}}}},
      {"a text", Json{{"ChlgerLst", "[]"}}},
      {"not a reply", Json::array()},
      {"an error reply", Json{{"ErrCode", 3}, {"ChlgerLst", Json::array()}}},
  };
  for (const Case& c : refusedCases) {
    SCOPED_TRACE(c.what);
    orv::test::LogCapture logs;
    EXPECT_FALSE(arenaM->setChlgerLst(c.msg));
    EXPECT_EQ(ranks(), (std::vector<int64_t>{10, 20}));
    // The raw entries are checked as well, because a refusal must leave both lists unchanged and
    // not just the sorted one.
    EXPECT_EQ(arenaM->getData().chlgerLst.size(), 2u);
    EXPECT_TRUE(logs.contains("arena opponents"));
  }
  // Fifty entries is the largest list accepted. Their ranks run from 101 to 150, so 101 comes
  // first.
  EXPECT_TRUE(arenaM->setChlgerLst(Json{{"ChlgerLst", fifty}}));
  EXPECT_EQ(arenaM->getChlgerLst().size(), 50u);
  EXPECT_EQ(arenaM->getChlgerLst().front().data.rank, 101);
  // No list at all counts as an empty one.
  EXPECT_TRUE(arenaM->setChlgerLst(Json{{"RefrCD", 1}}));
  EXPECT_TRUE(arenaM->getChlgerLst().empty());
}

TEST_F(ArenaModelTest, TheDefenceLineUpShowsTheListsHeroesAtMostFive) {
  struct Case {
    const char* what;
    Json num;
    int heroes;
    int64_t num_, listed;
  };
  // The list is cut to five first, then the count is held to what remains: 9 with two heroes gives
  // 2, and 7 with seven gives 5. A missing count becomes 0, yet the three heroes stay listed.
  const Case cases[] = {
      {"a count below the list", 3, 5, 3, 5},
      {"a count above the list", 9, 2, 2, 2},
      {"a longer list is cut at five", 7, 7, 5, 5},
      {"no count", nullptr, 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json e = entry(5);
    Json& fmt = e["PlayerIf"]["HeroFmt"];
    fmt["HeroLst"] = Json::array();
    for (int i = 0; i < c.heroes; ++i) fmt["HeroLst"].push_back({{"HeroID", 101 + i}, {"Lvl", 1}});
    // As in the rank cases, null means the key is absent.
    if (c.num.is_null()) fmt.erase("Num");
    else fmt["Num"] = c.num;
    auto ch = challenger::fromEntry(e);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->getFmt().num, c.num_);
    EXPECT_EQ(static_cast<int64_t>(ch->getFmt().herolst.size()), c.listed);
  }
}

TEST_F(ArenaModelTest, TheBuiltInOpponentsAreTheIdsOfTheirRange) {
  // Both ends of the range and their outer neighbours: 1 and 10000 are built-in, 0 and 10001 are
  // not, though all four still parse.
  for (const auto& [id, npc] : std::vector<std::pair<int64_t, bool>>{{0, false}, {1, true}, {10000, true}, {10001, false}}) {
    auto c = challenger::fromEntry(entry(5, id));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->isNpc(), npc) << id;
  }
}

TEST_F(ArenaModelTest, CountdownsOutsideTheirRangeLeaveTheFieldAsItWas) {
  // With no reply received yet the getter already answers 0.
  EXPECT_EQ(arenaM->getFailCD(), 0);  // before any opening
  arenaM->init(Json{{"FailCD", 300}, {"RefrCD", 5}});
  struct Case {
    const char* what;
    Json value;
    int64_t failCD, refrCD;
  };
  // failCD and refrCD are the values expected afterwards. A rejected value leaves the 300 and 5
  // set before it, while the two ends of the range, 0 and 2^31 - 1, are stored.
  const Case cases[] = {
      {"negative", -1, 300, 5},
      {"past 2^31 - 1", int64_t{1} << 31, 300, 5},
      {"a fraction", 1.5, 300, 5},
      {"a text", "60", 300, 5},
      {"the largest", kInt32Max, kInt32Max, kInt32Max},
      {"zero", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets the starting values again for each case, because an accepted value from the case before
    // would otherwise remain.
    arenaM->init(Json{{"FailCD", 300}, {"RefrCD", 5}});
    arenaM->init(Json{{"FailCD", c.value}, {"RefrCD", c.value}});
    EXPECT_EQ(arenaM->getFailCD(), c.failCD);
    // The init() above has already changed RefrCD for valid values. Going back to 5 makes the
    // check below depend on setRefreshCD() alone.
    arenaM->setRefreshCD(Json{{"RefrCD", 5}});
    arenaM->setRefreshCD(Json{{"RefrCD", c.value}});
    EXPECT_EQ(arenaM->getData().refrCD, c.refrCD);
  }
  // setFailCD() takes a plain number but keeps the same range: 120 is stored, then -3 and 2^31 are
  // both ignored.
  arenaM->setFailCD(120);
  arenaM->setFailCD(-3);
  arenaM->setFailCD(kInt32Max + 1);
  EXPECT_EQ(arenaM->getFailCD(), 120);
}

TEST_F(ArenaModelTest, TheSettersCopyTheirOneFieldAndKeepItWhenAbsent) {
  arenaM->init(Json{{"Rank", 40}, {"LeftChlgN", 5}, {"CanBuyNum", 3}, {"NxBuyGold", 10}, {"Num", 3}});
  // A battle over without a rank keeps the rank.
  arenaM->setChlgRest(Json{{"LeftChlgN", 4}, {"HTWS", 8}, {"CurWS", 0}});
  // setChlgRest() writes only the fields its message carries, so the missing Rank leaves 40 in
  // place while the zero in CurWS is stored as a real value.
  EXPECT_EQ(arenaM->getData().rank, 40);
  EXPECT_EQ(arenaM->getData().chlgNum, 4);
  EXPECT_EQ(arenaM->getData().HTWS, 8);
  EXPECT_EQ(arenaM->getData().curWS, 0);
  arenaM->setChlgNum(Json{{"LeftChlgN", 6}});
  arenaM->setCanBuyNum(Json{{"CanBuyNum", 2}});
  arenaM->setNxNeedGold(Json{{"NxBuyGold", 20}});
  arenaM->setChlgerNum(Json{{"Num", 2}});
  EXPECT_EQ(arenaM->getData().chlgNum, 6);
  EXPECT_EQ(arenaM->getCanBuyNum(), 2);
  EXPECT_EQ(arenaM->getNeedGold(), 20);
  EXPECT_EQ(arenaM->getData().chlgerNum, 2);
  // Absent, unusable or refused: nothing changes.
  for (const Json& msg : {Json::object(), Json{{"LeftChlgN", -1}, {"CanBuyNum", "x"}, {"NxBuyGold", 1.5}, {"Num", nullptr}},
                          Json{{"ErrCode", 7}, {"LeftChlgN", 0}, {"CanBuyNum", 0}, {"NxBuyGold", 0}, {"Num", 0}}}) {
    // The three messages cover separate reasons to ignore a field: it is absent, it has an
    // unusable value (negative, text, fraction or null), or the reply carries an ErrCode. The last
    // one sends plain zeros, so a setter that skipped the error check would show 0.
    SCOPED_TRACE(msg.dump());
    arenaM->setChlgNum(msg);
    arenaM->setCanBuyNum(msg);
    arenaM->setNxNeedGold(msg);
    arenaM->setChlgerNum(msg);
    EXPECT_EQ(arenaM->getData().chlgNum, 6);
    EXPECT_EQ(arenaM->getCanBuyNum(), 2);
    EXPECT_EQ(arenaM->getNeedGold(), 20);
    EXPECT_EQ(arenaM->getData().chlgerNum, 2);
  }
  arenaM->setArenaPower(8123);
  EXPECT_EQ(arenaM->getArenaPower(), 8123);
}

TEST_F(ArenaModelTest, TheClearsOfTheCoolDownEndEqualToTheLatestReply) {
  // Read once, so that the offsets 5 and 9 below are measured from one fixed time even if the
  // clock moves on during the test.
  const int64_t t = now();
  arenaM->init(Json{{"ResetCDNum", 2}, {"LstResetCDT", t}});
  EXPECT_EQ(CostM->getNum(EVF_ArenaCDReset), 2);
  arenaM->init(Json{{"ResetCDNum", 3}, {"LstResetCDT", t + 5}});
  // ResetCDNum is a total and not an increase: 3 after 2 must give 3, where adding them up would
  // give 5.
  EXPECT_EQ(CostM->getNum(EVF_ArenaCDReset), 3);
  EXPECT_EQ(CostM->getTime(EVF_ArenaCDReset), t + 5);
  // The clear reply.
  arenaM->recordCDClears(Json{{"CurGold", 100}, {"FailCD", 0}, {"ResetCDNum", 4}, {"LstResetCDT", t + 9}});
  EXPECT_EQ(CostM->getNum(EVF_ArenaCDReset), 4);
  // An open reply without the fields leaves the count.
  arenaM->init(Json{{"Rank", 40}});
  EXPECT_EQ(CostM->getNum(EVF_ArenaCDReset), 4);
}

TEST_F(ArenaModelTest, AWonFightSwapsThePlacesOnlyAgainstABetterRank) {
  struct Case {
    const char* what;
    int64_t opponentRank, rankAfter;
    int64_t opponentShown;
  };
  // Rank 12 is better than 40, so the player moves to 12 and the opponent is shown at 40. Rank 60
  // is worse, so both keep their places.
  const Case cases[] = {
      {"40 beats 12", 12, 12, 40},
      {"40 beats 60", 60, 40, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arenaM->clear();
    arenaM->init(Json{{"Rank", 40}, {"CurWS", 2}, {"ChlgerLst", Json::array({entry(c.opponentRank, 20001, 5)})}});
    // The power has to be set before setCurChlg(), which copies it into the player's side; the
    // 7000 expected there comes from this call.
    arenaM->setArenaPower(7000);
    // This one call fills both sides: the opponent from the argument, the player from the record
    // and the player data.
    arenaM->setCurChlg(arenaM->getChlgerLst().front());
    EXPECT_EQ(arenaM->getCurSelf().Nickname, "Aster");
    EXPECT_EQ(arenaM->getCurSelf().MID, 3);
    EXPECT_EQ(arenaM->getCurSelf().Power, 7000);
    EXPECT_EQ(arenaM->getCurSelf().Rank, 40);
    EXPECT_EQ(arenaM->getCurSelf().CurWS, 2);
    EXPECT_EQ(arenaM->getCurChlg().Rank, c.opponentRank);
    EXPECT_EQ(arenaM->getCurChlg().CurWS, 5);
    EXPECT_EQ(arenaM->getCurChlg().Nickname, "Wren");
    EXPECT_EQ(arenaM->getCurChlg().Power, 5400);
    EXPECT_EQ(arenaM->getCurChlg().MID, 12);

    // Follows the order of a finished fight: the outcome, then the server's new rank, then
    // setAfterChlg(), which brings both sides up to date from them.
    arenaM->setIsWin(Json{{"BTRlt", battle::BWIN}});
    arenaM->setChlgRest(Json{{"Rank", c.rankAfter}, {"CurWS", 3}});
    arenaM->setAfterChlg();
    EXPECT_TRUE(arenaM->getIsWin());
    // In the first case the record already says 12 by now, so the 40 shown for the opponent has to
    // come from the player's side as it was saved before the fight.
    EXPECT_EQ(arenaM->getCurChlg().Rank, c.opponentShown);
    // A beaten opponent's streak falls from 5 to 0 in both cases, whether or not the places were
    // swapped.
    EXPECT_EQ(arenaM->getCurChlg().CurWS, 0);
    EXPECT_EQ(arenaM->getCurSelf().Rank, c.rankAfter);
    EXPECT_EQ(arenaM->getCurSelf().CurWS, 3);
  }
}

TEST_F(ArenaModelTest, TheOutcomeIsWonOnlyForTheWinningCodes) {
  // Both winning codes count, the escape one included. A missing code and the text "1" count as
  // not won.
  const std::pair<Json, bool> cases[] = {{battle::BWIN, true},          {battle::BWIN_ESCAPE, true},
                                         {battle::BLOSE, false},        {battle::BLOSE_ESCAPE, false},
                                         {battle::BLOSE_TIMEOUT, false}, {nullptr, false},
                                         {"1", false}};
  for (const auto& [code, won] : cases) {
    // Starts each case from a win, so a false result proves that the second call overwrote the
    // outcome, even when its message has no code at all.
    arenaM->setIsWin(Json{{"BTRlt", battle::BWIN}});
    arenaM->setIsWin(code.is_null() ? Json::object() : Json{{"BTRlt", code}});
    EXPECT_EQ(arenaM->getIsWin(), won) << code.dump();
  }
}

TEST_F(ArenaModelTest, LogoutForgetsTheRecordTheOpponentsTheSnapshotsAndTheOutcome) {
  // Gives the record, the opponents, both sides and the outcome values other than their defaults,
  // so that each check after clear() can fail.
  arenaM->init(Json{{"Rank", 40}, {"HTRank", 30}, {"FailCD", 90}, {"ChlgerLst", Json::array({entry(12)})}});
  arenaM->setArenaPower(7000);
  arenaM->setCurChlg(arenaM->getChlgerLst().front());
  arenaM->setIsWin(Json{{"BTRlt", battle::BWIN}});
  arenaM->clear();
  EXPECT_EQ(arenaM->getData().rank, std::nullopt);
  EXPECT_EQ(arenaM->getHTRank(), std::nullopt);
  EXPECT_EQ(arenaM->getArenaPower(), std::nullopt);
  EXPECT_EQ(arenaM->getFailCD(), 0);
  EXPECT_TRUE(arenaM->getData().chlgerLst.empty());
  EXPECT_TRUE(arenaM->getChlgerLst().empty());
  // The two sides go back to plain defaults, rank 0 and an empty name, whereas the record's fields
  // become empty optionals.
  EXPECT_EQ(arenaM->getCurChlg().Rank, 0);
  EXPECT_EQ(arenaM->getCurChlg().Nickname, "");
  EXPECT_EQ(arenaM->getCurSelf().Rank, 0);
  EXPECT_FALSE(arenaM->getIsWin());
}

}  // namespace
}  // namespace orv::app::models_test::arena_model
