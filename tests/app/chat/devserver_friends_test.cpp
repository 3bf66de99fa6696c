// The development server's friends, in process, on a small friends.json: the
// open-friend reply from the fixture, a gift collected and given (once a day
// per friend), the requests answered one by one and all at once, a scripted
// player who accepts at once, a request between two players of the world
// with its pushes, search and recommendations, the practice fight with a
// friend, and the fixture's checks.
#include <gtest/gtest.h>

#include "app/common/LuaDefine.h"
#include "app/devworld/InProcessWorld.h"
#include "support/GameSessionPeers.h"
#include "support/TempDir.h"
#include "world/World.h"
#include "world/handlers/FriendsFixture.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace ld = app::luaDefine;

// Makes a full player record for the fixture. The optional answer says how the player meets a
// friend request: the tests use "accept" and "refuse", and the fixture check turns down a word
// such as "maybe".
json scripted(int64_t id, const std::string& name, int lvl, const char* answer = nullptr) {
  json p{{"PlayerID", id}, {"Nickname", name}, {"MID", 10036}, {"Lvl", lvl}, {"VipLvl", 0}, {"Score", 100},
         {"Rank", 0},      {"DefPower", 500}, {"HeroNum", 3},  {"OnlineFlag", 2}, {"HeroLst", json::array()}};
  // Without an answer the key is left out altogether, not written as null.
  if (answer) p["answer"] = answer;
  return p;
}

// Bramble fields two heroes; Tansy has one but has not reached the arena.
json friendsFixture() {
  // The players list holds every record, and the other lists refer to it by PlayerID: 501 and 502
  // are friends, 510 and 511 have asked to be, 520 and 521 are recommended. An id used elsewhere
  // must have its record here, or the fixture check refuses it.
  json bramble = scripted(501, "Bramble", 30), tansy = scripted(502, "Tansy", 5);
  bramble["HeroLst"] = {{{"HeroID", 5}, {"Lvl", 30}, {"Star", 3}, {"Color", 30}}, {{"HeroID", 8}, {"Lvl", 28}, {"Star", 2}, {"Color", 20}}};
  // The outermost braces make a list of one hero. With one pair fewer, nlohmann::json would read
  // the pairs as a single object and HeroLst would no longer be a list.
  tansy["HeroLst"] = {{{"HeroID", 12}, {"Lvl", 5}, {"Star", 1}, {"Color", 10}}};
  return {{"players", json::array({bramble, tansy, scripted(510, "Ember", 25),
                                   scripted(511, "Fern", 35), scripted(520, "Juniper", 22, "accept"),
                                   scripted(521, "Sorrel", 21, "refuse")})},
          {"friends", json::array({{{"PlayerID", 501}, {"GiveVit", true}}, {{"PlayerID", 502}, {"GiveVit", false}}})},
          {"requests", json::array({510, 511})},
          {"recommendations", json::array({520, 521})}};
}

// The seeded figures carry the tests: CurVit 40 is where the stamina sums start, and Lvl 12 is
// high enough for the practice fight that Tansy's level 5 rules out.
class FriendsWorld : public test::InProcessWorldBase {
 protected:
  FriendsWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    services.seedRecord = [](const std::string& account) {
      return json{{"PlayerIf", {{"Nickname", "N-" + account}, {"Lvl", 12}, {"MID", 3}, {"VitIf", {{"CurVit", 40}}}}},
                  {"TalentIf", {{"ReptLvl", 1}}}};
    };
    services.fixtures["friends"] = friendsFixture();
    startWorld(std::move(services), addAllHandlers);
  }
};

TEST_F(FriendsWorld, TheFixtureGivesTheListAndGiftsFollowTheDay) {
  const size_t s = enter(7);
  json open = ask(s, "msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}});
  ASSERT_EQ(open["ErrCode"], 0);
  EXPECT_EQ(open["FriNum"], 2);
  // Bramble is first in the fixture's friends and has GiveVit true, which shows here as a gift
  // waiting to be collected.
  EXPECT_EQ(open["FriendLst"][0]["GVFlag"], ld::GIVE_VIT_FLAG);
  EXPECT_EQ(open["FriendLst"][0]["PlayerIf"]["Nickname"], "Bramble");
  EXPECT_EQ(open["ReqFNum"], 2);
  // Collect Bramble's gift: two stamina; a second time is refused.
  json got = ask(s, "msgid_P_GET_VIT_REQ", {{"PlayerID", 501}});
  ASSERT_EQ(got["ErrCode"], 0);
  // GetVitNum counts gifts, not stamina: one gift raises the seeded 40 to 42.
  EXPECT_EQ(got["GetVitNum"], 1);
  EXPECT_EQ(got["EncIf"]["CurValue"], 42);
  EXPECT_NE(ask(s, "msgid_P_GET_VIT_REQ", {{"PlayerID", 501}})["ErrCode"], 0);
  // Give both friends a gift; the same friend again today is refused.
  json give = ask(s, "msgid_P_GVIE_VIT_REQ", {{"Num", 2}, {"PIDLst", {501, 502}}});
  ASSERT_EQ(give["ErrCode"], 0);
  EXPECT_EQ(give["GiveVitNum"], 2);
  EXPECT_EQ(give["FriendIf"].size(), 2u);
  // Giving pays the giver as well, two stamina for each friend: 42 + 2 * 2 = 46.
  EXPECT_EQ(give["EncIf"]["CurValue"], 46);
  // The request is well formed and 501 is a friend, so the gift already given today is the one
  // ground left for refusing it.
  EXPECT_NE(ask(s, "msgid_P_GVIE_VIT_REQ", {{"Num", 1}, {"PIDLst", {501}}})["ErrCode"], 0);
  EXPECT_NE(ask(s, "msgid_P_GVIE_VIT_REQ", {{"Num", 2}, {"PIDLst", {501}}})["ErrCode"], 0);  // Num must match
  EXPECT_NE(ask(s, "msgid_P_GVIE_VIT_REQ", {{"Num", 1}, {"PIDLst", {999}}})["ErrCode"], 0);  // no friend
}

// The friend count runs through the whole test, so the order of steps matters: 2 from the fixture,
// 3 with Fern, 4 with Juniper, still 4 after Sorrel's refusal, and 3 once Tansy is deleted.
TEST_F(FriendsWorld, RequestsAreAnsweredAndScriptedPlayersAnswerAtOnce) {
  const size_t s = enter(7);
  ask(s, "msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}});
  // The flags of adding and deleting a friend serve here as accept and decline for a request
  // received.
  json acc = ask(s, "msgid_P_ACCORREF_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 511}});
  ASSERT_EQ(acc["ErrCode"], 0);
  EXPECT_EQ(acc["ExType"], 1);
  EXPECT_EQ(acc["FriNum"], 3);
  EXPECT_EQ(acc["FriendIf"][0]["PlayerIf"]["Nickname"], "Fern");
  json none = ask(s, "msgid_P_ACCORREF_FRIEND_REQ", {{"Flag", ld::DEL_FRIEND_FLAG}, {"PlayerID", 511}});
  EXPECT_EQ(none["Exist"], 1);  // answered already
  // PlayerID 0 answers all requests still open. Only 510 is left by now, and the list opened next
  // shows none.
  json all = ask(s, "msgid_P_ACCORREF_FRIEND_REQ", {{"Flag", ld::DEL_FRIEND_FLAG}, {"PlayerID", 0}});
  EXPECT_EQ(all["PlayerID"], 0);
  EXPECT_EQ(ask(s, "msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}})["ReqFNum"], 0);
  // Juniper accepts at once (a push follows the reply); Sorrel refuses.
  const int32_t acceptNtf = orv::test::ScriptedTcpPeer::idOf("msgid_P_ACCEPT_FRIEND_NTF");
  json add = ask(s, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 520}});
  ASSERT_EQ(add["ErrCode"], 0);
  EXPECT_EQ(add["ExType"], 0);
  // The push is a frame of its own, apart from the reply that ask() returned, so it has to be
  // waited for before its body is read.
  ASSERT_TRUE(until([&] { return !peers.framesWithId(s, acceptNtf).empty(); }));
  EXPECT_EQ(json::parse(peers.framesWithId(s, acceptNtf).back().body)["FriNum"], 4);
  // Asking somebody who is a friend already is told through ExType, the field that was 0 for the
  // first request.
  EXPECT_EQ(ask(s, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 520}})["ExType"],
            ld::ADD_SAME_FRIEND_TWICE);
  const int32_t refuseNtf = orv::test::ScriptedTcpPeer::idOf("msgid_P_REFUSE_FRIEND_NTF");
  ask(s, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 521}});
  ASSERT_TRUE(until([&] { return !peers.framesWithId(s, refuseNtf).empty(); }));
  // Refused: askable again.
  EXPECT_EQ(ask(s, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 521}})["ExType"], 0);
  // Delete a friend; oneself and unknown players are refused.
  json del = ask(s, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ld::DEL_FRIEND_FLAG}, {"PlayerID", 502}});
  EXPECT_EQ(del["FriNum"], 3);
  // Player 7 is the one asking, and 4242 is neither in the fixture nor entered in the world.
  EXPECT_NE(ask(s, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 7}})["ErrCode"], 0);
  EXPECT_NE(ask(s, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 4242}})["ErrCode"], 0);
}

// Both players enter before the request is made, because the test waits for each push on the
// other's own session.
TEST_F(FriendsWorld, TwoPlayersOfTheWorldBecomeFriendsWithPushes) {
  const size_t a = enter(7);
  const size_t b = enter(8);
  ask(a, "msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}});
  ask(b, "msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}});
  const int32_t addNtf = orv::test::ScriptedTcpPeer::idOf("msgid_P_ADD_FRIEND_NTF");
  ASSERT_EQ(ask(a, "msgid_P_ADDORDEL_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 8}})["ErrCode"], 0);
  ASSERT_TRUE(until([&] { return !peers.framesWithId(b, addNtf).empty(); }));
  // The push introduces the asker: the nickname is the one seeded for account acct7, not a name
  // from the fixture.
  EXPECT_EQ(json::parse(peers.framesWithId(b, addNtf).back().body)["BaseIf"]["Nickname"], "N-acct7");
  const int32_t acceptNtf = orv::test::ScriptedTcpPeer::idOf("msgid_P_ACCEPT_FRIEND_NTF");
  // b answers by naming the asker, 7, and it is a's session that then hears of the acceptance.
  ASSERT_EQ(ask(b, "msgid_P_ACCORREF_FRIEND_REQ", {{"Flag", ld::ADD_FRIEND_FLAG}, {"PlayerID", 7}})["ExType"], 1);
  ASSERT_TRUE(until([&] { return !peers.framesWithId(a, acceptNtf).empty(); }));
  // A gift from b reaches a as a notice.
  const int32_t giftNtf = orv::test::ScriptedTcpPeer::idOf("msgid_P_BE_GIVE_VIT_NTF");
  // The gift depends on the friendship just made, since a gift to somebody who is no friend is
  // refused. a then collects it by naming the giver, 8.
  ASSERT_EQ(ask(b, "msgid_P_GVIE_VIT_REQ", {{"Num", 1}, {"PIDLst", {7}}})["ErrCode"], 0);
  ASSERT_TRUE(until([&] { return !peers.framesWithId(a, giftNtf).empty(); }));
  EXPECT_EQ(ask(a, "msgid_P_GET_VIT_REQ", {{"PlayerID", 8}})["ErrCode"], 0);
}

TEST_F(FriendsWorld, APracticeFightFieldsTheFriendsHeroesOnceBothReachedTheArena) {
  const size_t s = enter(7);
  ask(s, "msgid_P_OPEN_FRIEND_REQ", {{"Ext", 0}});
  const json ack = ask(s, "msgid_P_FRIEND_CHLG_REQ", {{"PlayerID", 501}});
  // This must stop the test on a refusal: PvpData is then absent, and a const json may not be
  // indexed with a key it lacks.
  ASSERT_EQ(ack["ExtType"], 0) << ack.dump();
  const json& side = ack["PvpData"];
  EXPECT_EQ(side["PlayerID"], 501);
  EXPECT_EQ(side["Nickname"], "Bramble");
  ASSERT_EQ(side["HeroIf"].size(), 2u);
  // The whole object is compared, so an added field fails too. HeroID from the fixture becomes ID,
  // and FmtIdx is the hero's place in HeroLst counted from 1.
  EXPECT_EQ(side["HeroIf"][0], (json{{"ID", 5}, {"Lvl", 30}, {"Star", 3}, {"Color", 30}, {"FmtIdx", 1}}));
  EXPECT_EQ(side["HeroIf"][1]["FmtIdx"], 2);
  // A friend below the arena's level, and somebody who is no friend.
  const json low = ask(s, "msgid_P_FRIEND_CHLG_REQ", {{"PlayerID", 502}});
  EXPECT_EQ(low["ExtType"], 1);
  EXPECT_FALSE(low.contains("PvpData"));
  // Being no friend is reported in ErrCode, whereas a friend of too low a level is reported in
  // ExtType. 510 has sent a request, but that does not make a friend.
  EXPECT_EQ(ask(s, "msgid_P_FRIEND_CHLG_REQ", {{"PlayerID", 510}})["ErrCode"], 53);
}

TEST_F(FriendsWorld, SearchAndRecommendationsComeFromTheFixture) {
  const size_t s = enter(7);
  json found = ask(s, "msgid_P_SEARCH_FRIEND_REQ", {{"Name", "Juniper"}});
  ASSERT_EQ(found["Num"], 1);
  EXPECT_EQ(found["PlayerLst"][0]["BaseIf"]["PlayerID"], 520);
  // DefPower stands beside BaseIf in a found player, not inside it.
  EXPECT_EQ(found["PlayerLst"][0]["DefPower"], 500);
  // A name nobody bears gives a count of 0.
  EXPECT_EQ(ask(s, "msgid_P_SEARCH_FRIEND_REQ", {{"Name", "Nobody"}})["Num"], 0);
  json rec = ask(s, "msgid_P_REC_FREIND_REQ", {{"Ext", 0}});
  EXPECT_EQ(rec["RecFNum"], 2);
}

TEST(FriendsFixtureCheck, RefusesWhatTheServersCannotRead) {
  // The unchanged fixture must pass first; otherwise a case below could find a fault that its own
  // change did not cause.
  EXPECT_EQ(checkFriendsFixture(friendsFixture()), "");
  struct Case {
    const char* what;
    // Makes one change to a good fixture; what is the fragment that the refusal must then contain.
    std::function<void(json&)> change;
  };
  const Case cases[] = {
      {"unknown key", [](json& f) { f["extra"] = 1; }},
      {"lacks", [](json& f) { f["requests"].push_back(9999); }},
      {"twice", [](json& f) { f["players"].push_back(f["players"][0]); }},
      {"answer", [](json& f) { f["players"][0]["answer"] = "maybe"; }},
      {"Nickname", [](json& f) { f["players"][0]["Nickname"] = ""; }},
      {"arenaOpponent", [](json& f) { f["arenaOpponent"] = 20000; }},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh fixture, so changes do not add up and one fault cannot hide
    // the next.
    json f = friendsFixture();
    c.change(f);
    EXPECT_NE(checkFriendsFixture(f).find(c.what), std::string::npos) << c.what << ": " << checkFriendsFixture(f);
  }
}

}  // namespace
}  // namespace orv::devserver::world
