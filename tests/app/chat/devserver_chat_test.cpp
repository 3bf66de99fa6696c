// The development server's world channel: its fixture check, the scripted
// lines coming due, a clock jump, sent lines under the same index, and the
// answers to the polls and the send in process.
#include <gtest/gtest.h>

#include "app/common/Base64.h"
#include "support/GameSessionPeers.h"
#include "support/TempDir.h"
#include "app/devworld/InProcessWorld.h"
#include "world/World.h"
#include "world/handlers/ChatFixture.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

json script(int n, int interval = 15) {
  json lines = json::array();
  for (int i = 1; i <= n; ++i)
    lines.push_back({{"PlayerID", 900 + i}, {"Name", "P" + std::to_string(i)}, {"Text", "line " + std::to_string(i)}});
  return {{"world", {{"intervalSecs", interval}, {"lines", lines}}}};
}

// The check answers with an empty string when it accepts a fixture, otherwise with a message
// naming the fault. Each case looks for a fragment of that message, so the wording around the
// fragment may change freely.
TEST(DevChatFixture, RefusesWhatTheChannelCannotServe) {
  EXPECT_EQ(checkChatFixture(script(3)), "");
  // Neither channel is required: a fixture without "world" and "union" passes, while an array in
  // its place is refused below.
  EXPECT_EQ(checkChatFixture(json::object()), "");
  struct Case {
    json fixture;
    const char* fault;
  } cases[] = {
      {json::array(), "no record"},
      {{{"world", script(1)["world"]}, {"guild", 1}}, "unknown key guild"},
      {{{"union", 1}}, "union is no record"},
      {{{"union", {{"UnionID", 0}, {"Members", {1}}, {"lines", script(1)["world"]["lines"]}}}}, "UnionID"},
      {{{"union", {{"UnionID", 7}, {"Members", json::array()}, {"lines", script(1)["world"]["lines"]}}}}, "Members"},
      {{{"union", {{"UnionID", 7}, {"Members", {"10001"}}, {"lines", script(1)["world"]["lines"]}}}}, "a member"},
      {{{"union", {{"UnionID", 7}, {"Members", {1}}, {"lines", json::array()}}}}, "union: lines"},
      {{{"union", {{"UnionID", 7}, {"Members", {1}}, {"lines", script(1)["world"]["lines"]}, {"Chief", 1}}}},
       "union: unknown key Chief"},
      {{{"world", {{"lines", json::array()}}}}, "lines is no list"},
      {{{"world", {{"intervalSecs", 0}, {"lines", script(1)["world"]["lines"]}}}}, "intervalSecs"},
      {{{"world", {{"lines", {{{"PlayerID", 0}, {"Name", "a"}, {"Text", "b"}}}}}}}, "PlayerID"},
      {{{"world", {{"lines", {{{"PlayerID", 1}, {"Name", std::string(65, 'n')}, {"Text", "b"}}}}}}}, "Name"},
      {{{"world", {{"lines", {{{"PlayerID", 1}, {"Name", "a"}, {"Text", ""}}}}}}}, "Text"},
      {{{"world", {{"lines", {{{"PlayerID", 1}, {"Name", "a"}, {"Text", "b"}, {"Link", 1}}}}}}}, "unknown key Link"},
  };
  for (const auto& c : cases) {
    const std::string why = checkChatFixture(c.fixture);
    EXPECT_NE(why.find(c.fault), std::string::npos) << c.fixture.dump() << " -> " << why;
  }
}

TEST(DevChatChannel, ScriptedLinesComeDueGoRoundAndShareTheIndexWithSentOnes) {
  const json f = script(3);
  // The channel takes its script by address. f is declared before ch and so outlives it, whatever
  // the channel keeps of the pointer.
  ChatChannel ch(&f["world"], 1000);
  ch.advance(1000);
  EXPECT_EQ(ch.newestIdx(), 1);  // the first is there at the start
  ch.advance(1014);
  EXPECT_EQ(ch.newestIdx(), 1);
  ch.advance(1015);
  EXPECT_EQ(ch.newestIdx(), 2);
  ch.advance(1045);  // two more: the third, then the first again
  // Lines come newest first, so lines[0] is index 4 and lines[1] is index 3.
  auto lines = ch.after(0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "line 1");
  EXPECT_EQ(lines[0].msgIdx, 4);
  EXPECT_EQ(lines[0].sendT, 1045);
  EXPECT_EQ(lines[1].text, "line 3");
  // A sent line takes the next number in the same sequence, 5 after the scripted 4. Since after()
  // gives only lines above the index passed, after(3) holds 4 and 5, and after(5) holds nothing.
  EXPECT_EQ(ch.append(7, "Me", "mine", 0, 1050), 5);
  EXPECT_EQ(ch.after(3).size(), 2u);
  EXPECT_EQ(ch.after(4, 1).front().text, "mine");
  EXPECT_TRUE(ch.after(5).empty());

  // A jump of a day keeps the newest lines, numbered as if every one came.
  ch.advance(1045 + 86400);
  // The sent line at 1050 does not shift the schedule: scripted lines still count from 1045, and
  // 86400 / 15 adds 5760 of them to index 5, making 5765.
  EXPECT_EQ(ch.newestIdx(), 5 + 86400 / 15);
  // The 1000 asked for must stay at or above kKeptLines, or this would measure the request's limit
  // and not what the channel keeps. Without a limit, the reply's own cap applies.
  EXPECT_EQ(ch.after(0, 1000).size(), ChatChannel::kKeptLines);
  EXPECT_EQ(ch.after(0).size(), ChatChannel::kLinesPerReply);

  // A null script is a channel with no scripted lines: time passes and the index stays 0.
  ChatChannel none(nullptr, 1000);
  none.advance(5000);
  EXPECT_EQ(none.newestIdx(), 0);
}

TEST(DevChatChannel, Base64IsTheStandardForm) {
  // The lengths cover each padding case: "a" ends in two signs, "ab" in one, "abc" in none. The
  // last strings hold bytes above 0x7F, which go wrong if they are widened as signed characters.
  for (const std::string s : {"", "a", "ab", "abc", "abcd", "新区开了", "x\xFF\x01"})
    EXPECT_EQ(base64(s), app::WmBase64::encode(s)) << s;
}

// Players 7 and 9 are in union 77, so the tests enter 7 as a member and 8 as an outsider. The
// fixtures must be set before startWorld, which takes the services by move.
class ChatWorld : public test::InProcessWorldBase {
 protected:
  ChatWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    services.seedRecord = [](const std::string& account) {
      return json{{"PlayerIf", {{"Nickname", "N-" + account}, {"Lvl", 12}, {"MID", 3}}}};
    };
    services.fixtures["chat"] = script(2);
    services.fixtures["chat"]["union"] = {
        {"UnionID", 77}, {"Members", {7, 9}}, {"lines", {{{"PlayerID", 9}, {"Name", "Moss"}, {"Text", "union line"}}}}};
    startWorld(std::move(services), addAllHandlers);
  }
};

// The indices here count from the first scripted line, there at the start. They hold as long as
// the second, 15 seconds on, has not come due.
TEST_F(ChatWorld, PollsAndTheSendAnswerFromTheWorldChannel) {
  const size_t s = enter(7);
  json r = ask(s, "msgid_P_GET_CHATMSG_REQ", {{"ChnlID", 2}, {"MsgIdx", 0}});
  EXPECT_EQ(r["ErrCode"], 0);
  EXPECT_EQ(r["ChnlID"], 2);
  EXPECT_EQ(r["MsgIdx"], 1);
  ASSERT_EQ(r["MsgLst"].size(), 1u);
  EXPECT_EQ(r["MsgLst"][0]["MsgStr"], app::WmBase64::encode("line 1"));
  EXPECT_EQ(r["MsgLst"][0]["Name"], app::WmBase64::encode("P1"));
  EXPECT_EQ(r["MsgLst"][0]["PlayerID"], 901);
  EXPECT_TRUE(r.contains("CurTime"));

  // The text is sent plain and comes back in base64. Passing MsgIdx 1, the last index seen, makes
  // the reply hold just the sender's own new line.
  r = ask(s, "msgid_P_SENDMSG_REQ", {{"MType", 0}, {"Msg", "hello all"}, {"ChnlID", 2}, {"MsgIdx", 1}});
  ASSERT_EQ(r["MsgLst"].size(), 1u);
  EXPECT_EQ(r["MsgIdx"], 2);
  EXPECT_EQ(r["MsgLst"][0]["MsgStr"], app::WmBase64::encode("hello all"));
  EXPECT_EQ(r["MsgLst"][0]["Name"], app::WmBase64::encode("N-acct7"));
  EXPECT_EQ(r["MsgLst"][0]["PlayerID"], 7);

  // The ticker's poll: the newest line only, and nothing once seen.
  const size_t other = enter(8);
  r = ask(other, "msgid_P_GETONEMSG_REQ", {{"MsgIdx", 0}});
  ASSERT_EQ(r["MsgLst"].size(), 1u);
  EXPECT_EQ(r["MsgLst"][0]["MsgIdx"], 2);
  EXPECT_TRUE(ask(other, "msgid_P_GETONEMSG_REQ", {{"MsgIdx", 2}})["MsgLst"].empty());

  EXPECT_NE(ask(s, "msgid_P_GET_CHATMSG_REQ", {{"ChnlID", 9}, {"MsgIdx", 0}})["ErrCode"], 0);
}

TEST_F(ChatWorld, TheUnionChannelIsItsMembersAlone) {
  const size_t member = enter(7), outsider = enter(8);
  json r = ask(member, "msgid_P_GET_CHATMSG_REQ", {{"ChnlID", 3}, {"MsgIdx", 0}});
  EXPECT_EQ(r["ChnlID"], 3);
  EXPECT_EQ(r["MsgIdx"], 1);
  ASSERT_EQ(r["MsgLst"].size(), 1u);
  EXPECT_EQ(r["MsgLst"][0]["MsgStr"], app::WmBase64::encode("union line"));
  EXPECT_EQ(r["MsgLst"][0]["UnionID"], 77);
  EXPECT_EQ(r["MsgLst"][0]["ChnlID"], 3);

  // A member's line joins the union channel under its own index, apart from the world's.
  r = ask(member, "msgid_P_SENDMSG_REQ", {{"MType", 0}, {"Msg", "for the union"}, {"ChnlID", 3}, {"MsgIdx", 1}});
  EXPECT_EQ(r["ErrCode"], 0);
  EXPECT_EQ(r["MsgIdx"], 2);
  ASSERT_EQ(r["MsgLst"].size(), 1u);
  EXPECT_EQ(r["MsgLst"][0]["MsgStr"], app::WmBase64::encode("for the union"));
  // The world channel still stands at 1 after the union reached 2, so a client must remember an
  // index for each channel.
  EXPECT_EQ(ask(member, "msgid_P_GET_CHATMSG_REQ", {{"ChnlID", 2}, {"MsgIdx", 0}})["MsgIdx"], 1);

  // Others see an empty channel and may not write to it.
  r = ask(outsider, "msgid_P_GET_CHATMSG_REQ", {{"ChnlID", 3}, {"MsgIdx", 0}});
  // Reading as an outsider succeeds with no lines, so a poll raises no error; only the send is
  // refused.
  EXPECT_EQ(r["ErrCode"], 0);
  EXPECT_TRUE(r["MsgLst"].empty());
  EXPECT_NE(ask(outsider, "msgid_P_SENDMSG_REQ", {{"MType", 0}, {"Msg", "x"}, {"ChnlID", 3}, {"MsgIdx", 0}})["ErrCode"],
            0);
}

}  // namespace
}  // namespace orv::devserver::world
