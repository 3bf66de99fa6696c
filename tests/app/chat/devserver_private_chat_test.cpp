// The development server's private messages: the peer's fixture check, the
// greeting after entry, the list with its unread mark, the fetch and its
// receipt, the send answered by the scripted peer, and refused sends.
#include <gtest/gtest.h>

#include "app/common/Base64.h"
#include "app/common/LuaDefine.h"
#include "app/devworld/InProcessWorld.h"
#include "support/GameSessionPeers.h"
#include "support/TempDir.h"
#include "world/World.h"
#include "world/handlers/ChatFixture.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// Tests the scripted private chat at two levels: the fixture's check is called directly, and a
// running world is led through greeting, list, fetch, receipt and send. Both use the peer built by
// peerFixture, whose default wait of 0 brings the greeting soon after entry. PrivateChatWorld
// starts its world in the constructor, so a test only has to enter. The conversation is a single
// test because its steps build on each other: a receipt clears what an earlier push left waiting,
// and pushes are counted from entry on.
json peerFixture(int greetSecs = 0) {
  return {{"PlayerID", 900100},
          {"Name", "Wren"},
          {"Lvl", 24},
          {"MID", 10036},
          {"greetSecs", greetSecs},
          {"greeting", "hello there"},
          {"replies", {"first answer", "second answer"}}};
}

TEST(DevPrivateChatFixture, RefusesAPeerThatCannotTalk) {
  // The unchanged peer has to pass first, or the faults found below could not be put down to the
  // changed key.
  EXPECT_EQ(checkChatFixture({{"peer", peerFixture()}}), "");
  struct Case {
    const char* key;
    json value;
    const char* fault;
  } cases[] = {
      {"PlayerID", 0, "PlayerID"},
      {"Name", "", "Name"},
      {"greetSecs", -1, "greetSecs"},
      {"greeting", 5, "greeting"},
      {"replies", json::array(), "replies"},
      {"replies", {""}, "reply"},
      {"Lvl", 0, "Lvl"},
      {"Mood", 1, "unknown key Mood"},
  };
  // Each case starts from a good peer and sets one key. The answer only has to contain the given
  // word: an empty list is reported with "replies", a blank text in it with "reply".
  for (const auto& c : cases) {
    json peer = peerFixture();
    peer[c.key] = c.value;
    const std::string why = checkChatFixture({{"peer", peer}});
    EXPECT_NE(why.find(c.fault), std::string::npos) << c.key << " -> " << why;
  }
  // A peer that is not an object has to give a message too, not an exception.
  EXPECT_NE(checkChatFixture({{"peer", 1}}), "");
}

class PrivateChatWorld : public test::InProcessWorldBase {
 protected:
  PrivateChatWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    services.seedRecord = [](const std::string&) { return json{{"PlayerIf", {{"Nickname", "Me"}, {"Lvl", 12}}}}; };
    services.fixtures["chat"] = {{"peer", peerFixture()}};
    startWorld(std::move(services), addAllHandlers);
  }
  // Parses all the pushes received so far and consumes none, so the sizes compared below are
  // totals: 1 after the greeting, 2 after the first answer.
  json pushesOf(size_t s) {
    json out = json::array();
    for (const auto& f : peers.framesNamed(s, "msgid_P_NEW_PRI_MSG_NTF")) out.push_back(json::parse(f.body));
    return out;
  }
};

TEST_F(PrivateChatWorld, ThePeerGreetsIsListedUntilReadAndAnswersEverySend) {
  const size_t s = enter(7);
  ASSERT_TRUE(until([&] { return pushesOf(s).size() == 1; }));
  json push = pushesOf(s)[0];
  EXPECT_EQ(push["NewMsg"]["SendPID"], 900100);
  EXPECT_EQ(push["NewMsg"]["RecePID"], 7);
  // The fixture holds plain text; message and name travel in Base64.
  EXPECT_EQ(push["NewMsg"]["Msg"], app::WmBase64::encode("hello there"));
  EXPECT_EQ(push["PlayerIf"][0]["Nickname"], app::WmBase64::encode("Wren"));
  const int64_t greetIdx = push["NewMsg"]["MsgIdx"];

  json list = ask(s, "msgid_P_OPEN_PRICHAT_REQ", {{"FirstFlag", 0}});
  ASSERT_EQ(list["PLst"].size(), 1u);
  EXPECT_EQ(list["PLst"][0]["NewMsgFlag"], app::luaDefine::MSG_FLAG);
  EXPECT_EQ(list["PLst"][0]["PlayerIf"]["PlayerID"], 900100);

  // The fetch gives the waiting message until its receipt.
  json got = ask(s, "msgid_P_GETPRICHAT_PMSG_REQ", {{"PlayerID", 900100}});
  ASSERT_EQ(got["Lst"].size(), 1u);
  EXPECT_EQ(got["Lst"][0]["Msg"], app::WmBase64::encode("hello there"));
  // The receipt is sent without waiting for an answer; the fetch after it shows whether it was
  // taken.
  peers.send(s, "msgid_P_SUCC_GET_PMSG_ACK", json{{"PlayerID", 900100}}.dump());
  EXPECT_TRUE(ask(s, "msgid_P_GETPRICHAT_PMSG_REQ", {{"PlayerID", 900100}})["Lst"].empty());
  list = ask(s, "msgid_P_OPEN_PRICHAT_REQ", {{"FirstFlag", 0}});
  EXPECT_EQ(list["PLst"][0]["NewMsgFlag"], app::luaDefine::NOT_MSG_FLAG);

  // Each send is answered by the next reply; a pushed one goes with its receipt.
  EXPECT_EQ(ask(s, "msgid_P_SEND_PRI_MSG_REQ", {{"RecePID", 900100}, {"MType", 0}, {"Msg", "hi"}})["ErrCode"], 0);
  ASSERT_TRUE(until([&] { return pushesOf(s).size() == 2; }));
  push = pushesOf(s)[1];
  EXPECT_EQ(push["NewMsg"]["Msg"], app::WmBase64::encode("first answer"));
  EXPECT_GT(push["NewMsg"]["MsgIdx"].get<int64_t>(), greetIdx);
  // This receipt names one message by its MsgIdx, while the one after a fetch names only the
  // player.
  peers.send(s, "msgid_P_SUCC_GET_NEWMSG_ACK", json{{"ChatPID", 900100}, {"MsgIdx", push["NewMsg"]["MsgIdx"]}}.dump());
  EXPECT_TRUE(ask(s, "msgid_P_GETPRICHAT_PMSG_REQ", {{"PlayerID", 900100}})["Lst"].empty());

  // Refused: to oneself, an empty text.
  EXPECT_NE(ask(s, "msgid_P_SEND_PRI_MSG_REQ", {{"RecePID", 7}, {"MType", 0}, {"Msg", "me"}})["ErrCode"], 0);
  EXPECT_NE(ask(s, "msgid_P_SEND_PRI_MSG_REQ", {{"RecePID", 900100}, {"MType", 0}, {"Msg", ""}})["ErrCode"], 0);
  // Still the greeting and one answer: a refused send must not bring a reply from the peer.
  EXPECT_EQ(pushesOf(s).size(), 2u);
}

}  // namespace
}  // namespace orv::devserver::world
