// The peerless arena's model and protocol against a loopback game server:
// the record and its opponents, the series life from the start reply to the
// battle-over notice, being challenged, watching, the one-shot requests, the
// refused lists and the hourly rank rewards.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/PeerlessEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "app/wushuang/SeriesLoopback.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// One opponent entry as the server sends it. The rank stands both in the entry and in BaseIf, and
// the ID is repeated as the line-up's Fmt, so a test can tell whose line-up it was handed. The
// default powers add up to 600.
Json wsOpponent(int64_t id, int64_t rank, const std::string& name, Json powers = Json::array({100, 200, 300})) {
  return {
      {"Rank", rank},
      {"BaseIf", {{"PlayerID", id}, {"MID", 4}, {"Nickname", name}, {"Rank", rank}, {"SelTltSkls", Json::array({7})}}},
      {"HeroFmt", Json::array({{{"Fmt", id}}})},
      {"DefPower", std::move(powers)},
      {"CurWS", 2}};
}

// The posts without the name the bus adds to each payload.
std::vector<Posted> wsPosts(std::vector<Posted> posts) {
  // The list came by value, so the fixture's own posts keep their names. The object check is
  // needed because erasing a key from a null payload throws.
  for (auto& p : posts)
    if (p.payload.is_object()) p.payload.erase("name");
  return posts;
}

// As in the sky arena's fixture, the session exists before listen() is called. The recorded events
// include the battle-log save, so tests can check its order against the series events.
class PeerlessArenaModelTest : public ModelsFixture {
 protected:
  PeerlessArenaModelTest() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"MID", 3}});
    wushuangM->network().listen();
    record({WS_BATTLE_END, WS_BECHL_START, WS_BECHL_END, WS_SCORE_COUNT_NTF, Battle_Save_BLog_Event});
  }
  // The fatal box is static and outlives the test, while a test's box holds references to its
  // locals. Clearing it here keeps later tests from calling into a dead stack frame.
  ~PeerlessArenaModelTest() override { SeriesArenaModel::setFatalBox(nullptr); }

  // Opens the arena with this record (ErrCode 0 added).
  void open(Json record) {
    // The whole exchange finishes inside this helper: the request is sent, awaited and answered,
    // and the callback has run before it returns. A test can therefore read the record on the next
    // line.
    bool done = false;
    wushuangM->network().openWushuang([&done] { done = true; });
    session.request(MsgID::msgid_P_OPENARENA_AL_REQ);
    record["ErrCode"] = 0;
    session.reply(MsgID::msgid_P_OPENARENA_AL_ACK, record);
    EXPECT_TRUE(done);
  }
  // A notice pushed by the server, taken by the client.
  void push(int id, const Json& body) { session.reply(id, body); }

  series_test::SeriesLoopback session;
};

TEST_F(PeerlessArenaModelTest, TheOpeningTakesTheRecordAndResetsItsLocalFields) {
  // Set before the opening, so that the false read below shows a reset and not just the default.
  wushuangM->setSkipBattle(true);
  open({{"Rank", 40},
        {"HTRank", 12},
        {"LeftChlgN", 5},
        {"AlCoin", 80},
        {"BSID", 0},
        {"ChalID", 0},
        {"ChlgerLst", Json::array({wsOpponent(42, 39, "Wren"), wsOpponent(43, 38, "Moss")})}});
  const SeriesRecord& d = wushuangM->getData();
  EXPECT_EQ(d.Rank, 40);
  // A fresh opening has no earlier rank to compare with, so the former rank starts equal to the
  // current one.
  EXPECT_EQ(d.preRank, 40);
  EXPECT_EQ(d.RefrCD, 0);
  EXPECT_EQ(d.LastRefrT, 0);
  EXPECT_FALSE(d.skipBattle);
  EXPECT_EQ(wushuangM->getAlCoin(), 80);
  EXPECT_EQ(wushuangM->getLeftChlgN(), 5);
  EXPECT_FALSE(wushuangM->getIsBattling());
  EXPECT_EQ(wushuangM->getNxBuyGold(), 0);  // absent: the default
  EXPECT_EQ(d.NxBuyGold, std::nullopt);     // and absent it stays
  // A series of the player's still running on the server.
  open({{"Rank", 40}, {"BSID", 17}, {"ChalID", 9001}});
  // A nonzero BSID in the opening is enough to resume the battling state; no start reply is
  // needed.
  EXPECT_TRUE(wushuangM->getIsBattling());
  EXPECT_TRUE(wushuangM->getCanRefrChlgerLst());
}

TEST_F(PeerlessArenaModelTest, TheChosenOpponentAndTheCopiesOfTheList) {
  open({{"Rank", 40},
        {"CurWS", 1},
        {"ChlgerLst", Json::array({wsOpponent(42, 39, "Wren"), wsOpponent(43, 38, "Moss"), {{"Rank", 1}}})}});
  // The entry without BaseIf is skipped; the copy is ordered by rank.
  auto list = wushuangM->getChlgerLst();
  ASSERT_EQ(list.size(), 2u);
  // Moss has rank 38 and Wren 39, so Moss comes first although Wren was sent first.
  EXPECT_EQ(list[0].BaseIf.Nickname, "Moss");
  // Changing and emptying the returned list must leave the model alone, as the next two checks
  // show.
  list[0].BaseIf.Nickname = "changed";
  list.clear();
  EXPECT_EQ(wushuangM->getChlgerLst()[0].BaseIf.Nickname, "Moss");
  EXPECT_EQ((*wushuangM->getData().ChlgerLst)[0].BaseIf.Nickname, "Wren");  // the record's own order

  struct Case {
    int64_t id, stored;
  } ids[] = {{9001, 0}, {42, 42}, {0, 0}, {77, 77}};
  // The player's own ID is stored as 0, so nobody can be chosen to fight himself. Any other ID is
  // kept without a look at the list, which is why 77 stays.
  for (const Case& c : ids) {
    wushuangM->setBeChlgerID(c.id);
    EXPECT_EQ(wushuangM->getBeChlgerID(), c.stored) << c.id;
  }
  // 77 is not listed: empty line-ups and {0, 0, 0}.
  SeriesHeroFmt gone = wushuangM->getBeChlgerHeroFmt();
  // An unlisted choice still gives a usable answer, with three zero powers, one for each line-up.
  EXPECT_TRUE(gone.FmtLst.empty());
  EXPECT_EQ(gone.DefPower, (std::vector<int64_t>{0, 0, 0}));
  EXPECT_TRUE(gone.SelTltSkls.empty());
  wushuangM->setBeChlgerID(42);
  SeriesHeroFmt fmt = wushuangM->getBeChlgerHeroFmt();
  EXPECT_EQ(fmt.FmtLst, Json::array({{{"Fmt", 42}}}));
  EXPECT_EQ(fmt.DefPower, (std::vector<int64_t>{100, 200, 300}));
  EXPECT_EQ(fmt.SelTltSkls, Json::array({7}));

  // Index 1 is Wren in the copy ordered by rank, not in the order of the reply.
  wushuangM->setBeChlgerInfo(wushuangM->getChlgerLst()[1]);
  EXPECT_EQ(wushuangM->getEnemyName(), "Wren");
  // The opponent's power is the sum of the three defence powers: 100 + 200 + 300.
  EXPECT_EQ(wushuangM->getCurChlg().Power, 600);
  EXPECT_EQ(wushuangM->getCurChlg().Rank, 39);
  EXPECT_EQ(wushuangM->getCurSelf().Nickname, "Aster");
  EXPECT_EQ(wushuangM->getCurSelf().Rank, 40);
  // A refreshed entry replaces the first of that player; nothing for another.
  wushuangM->refreshChlgersByID(42, wsOpponent(42, 39, "Wren II"));
  wushuangM->refreshChlgersByID(99, wsOpponent(99, 1, "Nobody"));
  EXPECT_EQ(wushuangM->getChlgerLst()[1].BaseIf.Nickname, "Wren II");
  EXPECT_EQ(wushuangM->getChlgerLst().size(), 2u);
  // After a won series the opponent takes the player's former rank.
  wushuangM->init(Json{{"Rank", 39}, {"CurWS", 2}});
  // The player has risen from 40 to 39, so setAfterChlg gives Wren the 40 and ends the opponent's
  // winning streak of 2. The player's side takes its new rank and streak from the record.
  wushuangM->setAfterChlg();
  EXPECT_EQ(wushuangM->getCurChlg().Rank, 40);
  EXPECT_EQ(wushuangM->getCurChlg().CurWS, 0);
  EXPECT_EQ(wushuangM->getCurSelf().Rank, 39);
  EXPECT_EQ(wushuangM->getCurSelf().CurWS, 2);
}

// Ranks 1 to 99999 are the paid range at its two ends, 126 and 4 an hour; 0, negative ranks and
// 100000 earn nothing.
TEST_F(PeerlessArenaModelTest, TheHourlyRewardAndItsBandOfARank) {
  struct Case {
    int64_t rank;
    double perHour;
  } cases[] = {{0, 0}, {1, 126}, {99999, 4}, {100000, 0}, {-5, 0}};
  for (const Case& c : cases) EXPECT_EQ(wushuangM->getRankEnc(c.rank), c.perHour) << c.rank;
  struct Band {
    int64_t rank;
    const char* cn;
    const char* en;
  } bands[] = {{7, "（第 6 至第 7 名）", "No.6 to No.7"}, {1, "（第 1 名）", "No.1"}, {0, "", ""}, {100000, "", ""}};
  // A band of several ranks names both ends, so rank 7 reads 6 to 7, while a band of one rank
  // names it once. A rank without a reward gives an empty text in both languages.
  for (const Band& b : bands) {
    EXPECT_EQ(wushuangM->getRankEncRange(b.rank, false), b.cn) << b.rank;
    EXPECT_EQ(wushuangM->getRankEncRange(b.rank, true), b.en) << b.rank;
  }
}

TEST_F(PeerlessArenaModelTest, FightStatisticsAndWatchedResults) {
  // Statistics are dropped until startDpsList opens a list, so a stray record cannot land in the
  // next series.
  wushuangM->addDpsData(std::any(1));
  EXPECT_TRUE(wushuangM->getDpsData().empty());  // nothing started yet
  wushuangM->startDpsList();
  wushuangM->addDpsData(std::any());  // no record
  // Four records are offered and three kept, as a series has at most three fights. The empty
  // record before them took no place.
  for (int i = 0; i < 4; ++i) wushuangM->addDpsData(std::any(i));
  EXPECT_EQ(wushuangM->getDpsData().size(), 3u);  // at most one per fight of three

  struct Case {
    std::vector<int> results;
    bool won;
  } cases[] = {{{1, 0, 1}, true}, {{1, 0}, false}, {{}, false}, {{1, 1}, true}, {{0, 0, 1}, false}};
  // A watched series is won with two wins: {1, 0, 1} and {1, 1} pass, while {1, 0} and {0, 0, 1}
  // have one each. The list is emptied per case, or wins would add up across them.
  for (const Case& c : cases) {
    wushuangM->watchBattle(5, 42);  // empties the list
    for (int r : c.results) wushuangM->addWacthResult(r);
    EXPECT_EQ(wushuangM->getWacthResult(), c.won) << c.results.size();
  }
  EXPECT_TRUE(wushuangM->getIsWatchBattle());
  // The three records kept above are gone, so watching also starts with no statistics of an
  // earlier series.
  EXPECT_TRUE(wushuangM->getDpsData().empty());
}

// A start notice is taken when BSID is a whole, non-negative number and ChalID is a non-negative
// ID other than the player's. The text "58" is refused rather than converted. A missing BTRlt does
// not refuse the notice; it only makes the posted result false.
TEST_F(PeerlessArenaModelTest, BeingChallengedStartsAndEndsOnlyForReadableOtherChallengers) {
  struct Case {
    Json notice;
    bool taken;
    bool result;
  } cases[] = {
      {{{"BSID", 55}, {"ChalID", 42}, {"ChalCName", "Wren"}}, true, false},  // no BTRlt: false
      {{{"BSID", 56}, {"ChalID", 42}, {"ChalCName", "Wren"}, {"BTRlt", battle::BWIN}}, true, true},
      {{{"BSID", 57}, {"ChalID", 9001}, {"BTRlt", battle::BWIN}}, false, false},  // the player himself
      {{{"BSID", -1}, {"ChalID", 42}}, false, false},
      {{{"BSID", 1.5}, {"ChalID", 42}}, false, false},
      {{{"BSID", "58"}, {"ChalID", 42}}, false, false},
      {{{"BSID", 58}, {"ChalID", -3}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice.dump());
    // Every case starts without a series; otherwise one taken earlier would make a refused notice
    // look taken.
    wushuangM->init(Json{{"BSID", 0}, {"ChalID", 0}});
    posted.clear();
    push(MsgID::msgid_P_ARENABTSTART_AL_4BC_NTF, c.notice);
    EXPECT_EQ(wushuangM->getIsBattling(), c.taken);
    EXPECT_EQ(wushuangM->getIsBeChChlg(), c.taken);
    if (!c.taken) {
      // A refused notice must leave the record untouched and post nothing, so no screen reacts to
      // it.
      EXPECT_EQ(wushuangM->getData().BSID, 0);
      EXPECT_TRUE(posted.empty());
      continue;
    }
    EXPECT_EQ(wushuangM->getBattleData().ChalID, 42);
    EXPECT_EQ(wushuangM->getEnemyName(), "Wren");
    EXPECT_EQ(wsPosts(posted), (std::vector<Posted>{{std::string(WS_BECHL_START), Json{{"result", c.result}}}}));
  }
  // The last case was refused, so no series is running when the end notice arrives. It still
  // clears the skip flag and posts its result.
  wushuangM->setSkipBattle(true);
  posted.clear();
  push(MsgID::msgid_P_ARENABTOVER_AL_4BC_NTF, {{"BTRlt", battle::BWIN}});
  EXPECT_FALSE(wushuangM->getIsBattling());
  EXPECT_FALSE(wushuangM->getSkipBattle());
  EXPECT_EQ(wushuangM->getBattleData().BSID, 0);
  EXPECT_EQ(wsPosts(posted), (std::vector<Posted>{{std::string(WS_BECHL_END), Json{{"result", true}}}}));
}

TEST_F(PeerlessArenaModelTest, TheSeriesStartsOnTheGoodReplyAndThePlayBackStartsInsideItsCallback) {
  open({{"Rank", 40}, {"ChlgerLst", Json::array({wsOpponent(42, 39, "Wren")})}});
  wushuangM->setBeChlgerID(42);
  wushuangM->setBeChlgerInfo(wushuangM->getChlgerLst()[0]);
  wushuangM->addDpsData(std::any(1));
  // A refused start changes nothing and calls nothing back.
  int calls = 0;
  // A new series is asked for with BSID 0 and BattleIdx 0, because the server assigns the number
  // in its reply. A refused start must not run the callback, which would otherwise begin a
  // play-back without a series.
  wushuangM->network().doBattle(wushuangM->network().newSeriesBody(42), [&calls](const Json&) { ++calls; });
  EXPECT_EQ(session.request(MsgID::msgid_P_PVPB_LOG_START_REQ),
            (Json{{"BSID", 0}, {"BattleIdx", 0}, {"PvpType", EPVP_AreanOnly}, {"EnemyID", 42}}));
  session.reply(MsgID::msgid_P_PVPB_LOG_START_ACK, {{"ErrCode", 3}});
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(wushuangM->getIsBattling());

  // The callback starts the play-back while the start reply is still being handled, and that sends
  // a second request with the same message ID. The model has to cope with this nesting.
  wushuangM->network().doBattle(wushuangM->network().newSeriesBody(42), [&calls](const Json& reply) {
    ++calls;
    battle::BattleParams p;
    p.PvpType = EPVP_AreanOnly;
    p.insID = battle::InsKey{WUSHUANG_SERIES_INS_ID, 0};
    BattleM->VieBLog(reply["BSID"].get<int64_t>(), 1, 42, p);
  });
  // This takes the start request off the session first, so the next request() with the same ID
  // sees the one sent from the callback.
  session.request(MsgID::msgid_P_PVPB_LOG_START_REQ);
  session.reply(MsgID::msgid_P_PVPB_LOG_START_ACK, {{"ErrCode", 0}, {"BSID", 301}, {"EnemyID", 42}});
  EXPECT_EQ(calls, 1);
  // The play-back asks for fight 1 under the number 301 that the reply has just given.
  EXPECT_EQ(session.request(MsgID::msgid_P_PVPB_LOG_START_REQ),
            (Json{{"BSID", 301}, {"BattleIdx", 1}, {"PvpType", EPVP_AreanOnly}, {"EnemyID", 42}}));
  EXPECT_TRUE(wushuangM->getIsBattling());
  EXPECT_FALSE(wushuangM->getIsWatchBattle());
  EXPECT_TRUE(wushuangM->getDpsData().empty());  // a fresh list
  EXPECT_EQ(wushuangM->getBattleData().BSID, 301);
  // The reply names no challenger; the model enters the player's own ID, and so the series does
  // not count as being challenged.
  EXPECT_EQ(wushuangM->getBattleData().ChalID, 9001);
  EXPECT_FALSE(wushuangM->getIsBeChChlg());
}

TEST_F(PeerlessArenaModelTest, ALateBattleOverNoticeStillUpdatesTheRecordAndPosts) {
  open({{"Rank", 40}, {"HTRank", 30}, {"LeftChlgN", 5}, {"BSID", 301}, {"ChalID", 9001}});
  wushuangM->setSkipBattle(true);
  // The notice names series 9 while 301 is in the record. It is not dropped for that: rank, counts
  // and streaks are taken, and the series is ended.
  push(MsgID::msgid_P_ARENABTOVER_AL_NTF, {{"BLIdx", 88},
                                           {"BeCName", "Wren"},
                                           {"BTRlt", battle::BWIN},
                                           {"FailCD", 0},
                                           {"Rank", 22},
                                           {"LeftChlgN", 4},
                                           {"NxBuyGold", 20},
                                           {"HTRank", 22},
                                           {"HTWS", 3},
                                           {"CurWS", 3},
                                           {"BSID", 9}});
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 88);
  EXPECT_EQ(wushuangM->getRank(), 22);
  // The rank held before the notice is kept as the former one, so the climb from 40 to 22 can
  // still be shown.
  EXPECT_EQ(wushuangM->getPreRank(), 40);
  EXPECT_EQ(wushuangM->getHTRank(), 22);
  EXPECT_EQ(wushuangM->getLeftChlgN(), 4);
  EXPECT_EQ(wushuangM->getNxBuyGold(), 20);
  EXPECT_TRUE(wushuangM->getIsWin());
  EXPECT_FALSE(wushuangM->getIsBattling());
  EXPECT_FALSE(wushuangM->getSkipBattle());
  EXPECT_EQ(wushuangM->getBattleData().BSID, 0);
  ASSERT_TRUE(wushuangM->getResultData());
  // The stored result carries 301 from the record in place of the notice's 9, so it has to be read
  // before the record's BSID goes back to 0.
  EXPECT_EQ((*wushuangM->getResultData())["BSID"], 301);  // named by its series
  // The log is saved before the end is posted, so a listener to WS_BATTLE_END comes after the
  // save.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(Battle_Save_BLog_Event), std::string(WS_BATTLE_END)}));
  EXPECT_EQ(wsPosts(posted).back().payload, (Json{{"result", true}}));

  // A refused notice is prompted by the session and changes nothing.
  posted.clear();
  // A nonzero ErrCode stops the notice before the model: the Rank 1 beside it is not taken.
  push(MsgID::msgid_P_ARENABTOVER_AL_NTF, {{"ErrCode", 4}, {"Rank", 1}});
  EXPECT_EQ(wushuangM->getRank(), 22);
  EXPECT_TRUE(posted.empty());
}

TEST_F(PeerlessArenaModelTest, ARejectedSeriesOpensTheFatalBoxAndChangesNothingElse) {
  open({{"Rank", 40}, {"BSID", 301}, {"ChalID", 9001}});
  std::vector<std::string> shown;
  bool ended = false;
  // The test's box stands in for the real one and keeps the text, the button and whether a confirm
  // action came. It does not run that action.
  SeriesArenaModel::setFatalBox([&](const std::string& text, const std::string& button, std::function<void()> ok) {
    shown = {text, button};
    ended = ok != nullptr;
  });
  push(MsgID::msgid_P_ARENABTOVER_AL_NTF, {{"BLIdx", 89}, {"BTRlt", BLOSE_PLUG}, {"Rank", 99}});
  EXPECT_EQ(shown, (std::vector<std::string>{getLangTxt("您的战斗数据异常，与服务器断开连接"), getLangTxt("确定")}));
  EXPECT_TRUE(ended);
  // Neither the notice's rank 99 nor the series' end is applied, and no result is stored. Only the
  // log event goes out, so WS_BATTLE_END listeners are not told of this series.
  EXPECT_EQ(wushuangM->getRank(), 40);
  EXPECT_TRUE(wushuangM->getIsBattling());
  EXPECT_FALSE(wushuangM->getResultData());
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(Battle_Save_BLog_Event)}));
}

// The done counter runs through the whole test, so each check also proves that no earlier request
// called back twice or late.
TEST_F(PeerlessArenaModelTest, EachRequestActsOnAGoodReplyOnlyAndRefusesOverlongLists) {
  open({{"Rank", 40}});
  int done = 0;
  Json passed;
  // The rank list, ordered by rank.
  wushuangM->network().getRankList([&](const Json& r) { ++done, passed = r; });
  session.request(MsgID::msgid_P_GETRANKLST_AL_REQ);
  session.reply(MsgID::msgid_P_GETRANKLST_AL_ACK,
                {{"ErrCode", 0}, {"RankLst", Json::array({{{"Rank", 3}}, {{"Rank", 1}}, {{"Rank", 2}}})}});
  ASSERT_EQ(done, 1);
  // The callback gets the list already ordered: 3, 1, 2 arrives and 1, 2, 3 is passed.
  EXPECT_EQ(passed["RankLst"], Json::array({{{"Rank", 1}}, {{"Rank", 2}}, {{"Rank", 3}}}));
  // 10,000 entries are taken, 10,001 refused whole.
  for (size_t n : {size_t{10000}, size_t{10001}}) {
    Json big = Json::array();
    // The ranks are written from n down to 1, so the accepted list is also a full reversal for the
    // ordering.
    for (size_t i = 0; i < n; ++i) big.push_back({{"Rank", static_cast<int64_t>(n - i)}});
    wushuangM->network().getRankList([&](const Json&) { ++done; });
    session.request(MsgID::msgid_P_GETRANKLST_AL_REQ);
    session.reply(MsgID::msgid_P_GETRANKLST_AL_ACK, {{"ErrCode", 0}, {"RankLst", big}});
  }
  // One more than before: 10,000 entries called back and 10,001 did not.
  EXPECT_EQ(done, 2);
  // The points list gets positions in the reply's order.
  wushuangM->network().getWushuangIntegral([&](const Json& r) { ++done, passed = r; });
  session.request(MsgID::msgid_P_GET_INTEGRALRANK_AL_REQ);
  session.reply(MsgID::msgid_P_GET_INTEGRALRANK_AL_ACK,
                {{"ErrCode", 0}, {"RankLst", Json::array({{{"P", 9}}, {{"P", 5}}})}});
  // These entries are numbered as they come and not sorted by the client, so the server's order
  // decides the rank.
  EXPECT_EQ(passed["RankLst"], Json::array({{{"P", 9}, {"IntegralRank", 1}}, {{"P", 5}, {"IntegralRank", 2}}}));
  // The log, newest first, passed as the list.
  wushuangM->network().getChlgLog([&](const Json& r) { ++done, passed = r; });
  session.request(MsgID::msgid_P_GETCHLGLOG_AL_REQ);
  session.reply(
      MsgID::msgid_P_GETCHLGLOG_AL_ACK,
      {{"ErrCode", 0}, {"LogLst", Json::array({{{"LogIf", {{"ChlgTime", 10}}}}, {{"LogIf", {{"ChlgTime", 30}}}}})}});
  // Here the callback receives the bare list and not the reply around it, unlike the two rank
  // lists.
  EXPECT_EQ(passed, Json::array({{{"LogIf", {{"ChlgTime", 30}}}}, {{"LogIf", {{"ChlgTime", 10}}}}}));
  // A purchase and a clearing; the player's diamonds follow.
  wushuangM->network().buyChlgNum([&] { ++done; });
  session.request(MsgID::msgid_P_BUY_CHLG_AL_REQ);
  session.reply(MsgID::msgid_P_BUY_CHLG_AL_ACK,
                {{"ErrCode", 0}, {"LeftChlgN", 6}, {"NxBuyGold", 40}, {"CanBuyNum", 2}, {"CurGold", 500}});
  EXPECT_EQ(wushuangM->getLeftChlgN(), 6);
  EXPECT_EQ(wushuangM->getNxBuyGold(), 40);
  EXPECT_EQ(wushuangM->getCanBuyNum(), 2);
  // The reply's CurGold goes to the player, not to the arena's record.
  EXPECT_EQ(Player->getGold(), 500);
  wushuangM->network().resetCD([&] { ++done; });
  session.request(MsgID::msgid_P_RESET_ARENA_CD_AL_REQ);
  session.reply(MsgID::msgid_P_RESET_ARENA_CD_AL_ACK, {{"ErrCode", 7}, {"FailCD", 0}});
  // Two rank lists, the points list, the log and the purchase make five.
  EXPECT_EQ(done, 5);  // the refused clearing calls nothing back
  wushuangM->network().resetCD([&] { ++done; });
  session.request(MsgID::msgid_P_RESET_ARENA_CD_AL_REQ);
  session.reply(MsgID::msgid_P_RESET_ARENA_CD_AL_ACK,
                {{"ErrCode", 0}, {"FailCD", 0}, {"ResetCDNum", 2}, {"LstResetCDT", 1767225600}, {"CurGold", 450}});
  EXPECT_EQ(done, 6);
  // The accepted clearing also brings the number of clearings used and the diamonds left.
  EXPECT_EQ(wushuangM->getResetCDNum(), 2);
  EXPECT_EQ(Player->getGold(), 450);
  // A refresh: a new list and its wait.
  wushuangM->network().refreshChlgers([&] { ++done; });
  session.request(MsgID::msgid_P_REFRESHCHLGERS_AL_REQ);
  session.reply(MsgID::msgid_P_REFRESHCHLGERS_AL_ACK,
                {{"ErrCode", 0}, {"RefrCD", 30}, {"ChlgerLst", Json::array({wsOpponent(50, 10, "Fern")})}});
  EXPECT_EQ(done, 7);
  // The new list replaces the old one instead of being added to it.
  EXPECT_EQ(wushuangM->getChlgerLst().size(), 1u);
  // RefrCD 30 starts a wait, and until it has passed the list cannot be refreshed again.
  EXPECT_FALSE(wushuangM->getCanRefrChlgerLst());
}

TEST_F(PeerlessArenaModelTest, TheScoreNoticeAndTheLogout) {
  // No opening came before; the notice is handled through listen() alone.
  push(MsgID::msgid_P_SCORE_COUNT_NTF, {{"AlCoin", 70}, {"AlScore", 15}});
  EXPECT_EQ(Player->getAlCoin(), 70);
  // The coin count is written both to the player and to the arena, and the two must agree.
  EXPECT_EQ(wushuangM->getAlCoin(), 70);
  EXPECT_EQ(wushuangM->getAlScore(), 15);
  // The post carries the coins alone; a listener that needs the score reads it from the model.
  EXPECT_EQ(wsPosts(posted), (std::vector<Posted>{{std::string(WS_SCORE_COUNT_NTF), Json{{"AlCoin", 70}}}}));
  wushuangM->setIsLiving(true);
  wushuangM->clear();
  EXPECT_FALSE(wushuangM->getIsLiving());
  // After the logout the coins are absent and not 0, so an unknown count can be told from an empty
  // purse.
  EXPECT_EQ(wushuangM->getAlCoin(), std::nullopt);
  // The notices outlive the logout.
  push(MsgID::msgid_P_SCORE_COUNT_NTF, {{"AlCoin", 71}});
  // listen() ran once, in the fixture, so clear() must not remove the handlers: nothing would
  // register them again here.
  EXPECT_EQ(wushuangM->getAlCoin(), 71);
}

}  // namespace
}  // namespace orv::app::models_test
