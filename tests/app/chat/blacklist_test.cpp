// The blacklist against a loopback game server: the full load, adds and
// removals, failed replies, hostile entries and the logout.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/MsgOwner.h"
#include "app/models/GameModels.h"
#include "app/models/ModM.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/session/SessionFixture.h"
#include "app/ScreenModels.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Drives the blacklist model through real requests to a scripted peer and reads the result back
// from the model. Each test sets the peer's answer to a request name, sends the request through
// the model and pumps until the completion callback has run. This owner only gives those callbacks
// something to belong to, so its own registration does nothing. The last test needs no connection,
// as it fills the model by hand.
struct BlacklistOwner : MsgOwner {
  void registerMsg(int) override {}
};

class BlacklistTest : public session_test::SessionFixture {
 protected:
  BlacklistTest() : models(std::make_unique<GameModels>(addScreenModels)) {}
  // Members are destroyed in reverse order, so without this reset the owner would go before the
  // models, which were handed its address with each request.
  ~BlacklistTest() override { models.reset(); }
  BlackListModel& bl() { return *BlackLstM; }
  // The count is passed as json, not as a number, so that a test can send one of the wrong kind.
  static std::string fullReply(json entries, json num) {
    return json{{"ErrCode", 0}, {"BlackLst", {{"Num", num}, {"PlayerID", 1001}, {"BIDLst", entries}}}}.dump();
  }
  static json entry(int64_t id, const std::string& name = "N") {
    return {{"PlayerID", id}, {"Lvl", 12}, {"MID", 3}, {"Nickname", name}, {"Rank", 4}, {"Score", 900}};
  }
  // Sends the full load and waits for its reply to be handled.
  void loadAll() {
    // The callback writes to this local, so the helper has to wait for it before returning.
    int done = 0;
    bl().callToServerForAll([&done] { ++done; }, &owner);
    ASSERT_TRUE(until([&] { return done == 1; }));
  }

  std::unique_ptr<GameModels> models;
  BlacklistOwner owner;
};

TEST_F(BlacklistTest, AFullLoadReplacesTheListWithTheRepliesPlayers) {
  ASSERT_TRUE(connect());
  peer.answer("msgid_P_GET_BLACKLST_REQ", "msgid_P_GET_BLACKLST_ACK", fullReply(json::array(), 0));
  loadAll();
  EXPECT_TRUE(bl().getPlayerLst().empty());
  EXPECT_EQ(bl().getPlayerNum(), 0);
  // The whole body is compared, so an extra field in the request would fail here too.
  EXPECT_EQ(json::parse(peer.framesNamed("msgid_P_GET_BLACKLST_REQ").at(0).body), (json{{"Ext", 0}}));

  peer.answer("msgid_P_GET_BLACKLST_REQ", "msgid_P_GET_BLACKLST_ACK",
              fullReply(json::array({entry(7, "Wren"), entry(8)}), 2));
  loadAll();
  ASSERT_EQ(bl().getPlayerNum(), 2);
  EXPECT_EQ(bl().getPlayerLst().at(7).getNickname(), "Wren");
  EXPECT_EQ(bl().getPlayerLst().at(7).getScore(), 900);
  // Another device removed 7: the next load shows only the reply's players.
  peer.answer("msgid_P_GET_BLACKLST_REQ", "msgid_P_GET_BLACKLST_ACK", fullReply(json::array({entry(8)}), 1));
  loadAll();
  EXPECT_FALSE(bl().isBlocked(7));
  EXPECT_TRUE(bl().isBlocked(8));
}

TEST_F(BlacklistTest, AddsAndRemovalsFollowTheServer) {
  ASSERT_TRUE(connect());
  peer.answer("msgid_P_ADD_BLACKLST_REQ", "msgid_P_ADD_BLACKLST_ACK", R"({"ErrCode":0})");
  peer.answer("msgid_P_DEL_BLACKLST_REQ", "msgid_P_DEL_BLACKLST_ACK", R"({"ErrCode":0})");
  int done = 0;
  for (int i = 0; i < 2; ++i) {  // the same player twice: held once, counted once
    bl().callToServerForAdd(entry(7, "Wren"), [&done] { ++done; }, &owner);
    // Waiting for each answer in turn makes the second add meet a list that already holds player
    // 7.
    ASSERT_TRUE(until([&] { return done == i + 1; }));
  }
  EXPECT_EQ(bl().getPlayerNum(), 1);
  EXPECT_EQ(json::parse(peer.framesNamed("msgid_P_ADD_BLACKLST_REQ").at(0).body), (json{{"PlayerID", 7}}));
  bl().callToServerForDEL(7, [&done] { ++done; }, &owner);
  // Three callbacks in all: two for the adds and one for this removal.
  ASSERT_TRUE(until([&] { return done == 3; }));
  EXPECT_EQ(bl().getPlayerNum(), 0);

  // A refused add changes nothing and runs no callback.
  peer.answer("msgid_P_ADD_BLACKLST_REQ", "msgid_P_ADD_BLACKLST_ACK", R"({"ErrCode":3})");
  bool ran = false;
  bl().callToServerForAdd(entry(9), [&ran] { ran = true; }, &owner);
  // The peer has kept the two earlier add requests, so the refused one is the third frame.
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_ADD_BLACKLST_REQ").empty() &&
                                 peer.framesNamed("msgid_P_ADD_BLACKLST_REQ").size() == 3; }));
  // A refusal gives no callback to wait for, so the loop is pumped for a while to let the reply
  // arrive before checking that nothing changed.
  pumpFor();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(bl().isBlocked(9));
}

TEST_F(BlacklistTest, HostileEntriesAreLeftOutWithALine) {
  ASSERT_TRUE(connect());
  // Of the six entries only 7 and 9 stay. An id sent as text, a negative id, a missing id and an
  // entry that is no object each cost that entry, while the overlong name costs player 9 only the
  // name.
  json entries = json::array({entry(7), {{"PlayerID", "12"}}, {{"PlayerID", -1}}, {{"Nickname", "x"}},
                              {{"PlayerID", 9}, {"Nickname", std::string(200, 'a')}}, "junk"});
  // The count here is the text "many", and getPlayerNum still gives 2, so it does not depend on a
  // usable Num.
  peer.answer("msgid_P_GET_BLACKLST_REQ", "msgid_P_GET_BLACKLST_ACK", fullReply(entries, "many"));
  test::LogCapture log;
  loadAll();
  EXPECT_EQ(bl().getPlayerNum(), 2);
  EXPECT_TRUE(bl().isBlocked(9));
  EXPECT_EQ(bl().getPlayerLst().at(9).getNickname(), "");  // an oversized name is not kept
  EXPECT_FALSE(log.errors().empty());
  // A reply far beyond the list's bound is refused whole; the list empties.
  json flood = json::array();
  for (int i = 1; i <= 1000; ++i) flood.push_back(entry(i));
  peer.answer("msgid_P_GET_BLACKLST_REQ", "msgid_P_GET_BLACKLST_ACK", fullReply(flood, 1000));
  loadAll();
  // Players 7 and 9 from the load before are gone as well, and the callback still ran, or loadAll
  // would have failed.
  EXPECT_EQ(bl().getPlayerNum(), 0);
}

TEST_F(BlacklistTest, TheLogoutLeavesNoPlayerOfTheLastAccount) {
  bl().addBlackPlayer(*BlackPlayer::fromEntry(entry(7)));
  bl().setWallPartners(json{{"7", {{"id", 7}}}});
  // The clear goes through ModM, not the blacklist itself, so this also checks that the blacklist
  // is among the models a logout reaches. The wall partners return to an empty object, not to
  // null.
  ModM->clear();
  EXPECT_EQ(bl().getPlayerNum(), 0);
  EXPECT_EQ(bl().getWallPartners(), json::object());
}

}  // namespace
}  // namespace orv::app
