// The two local chat histories: the own-text record and the private history,
// their caps, the 48-day age limit, per-player files and damaged files.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameDataM.h"
#include "app/models/Player.h"
#include "app/models/chat/ChatRecord.h"
#include "app/models/chat/ChatText.h"
#include "app/models/chat/PrivateChatRecord.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VirtualRuntime.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Runs both chat histories against real files in a temporary folder, on a virtual clock. The two
// models take the player's id from the installed player record and reach their files through the
// installed game data, so all four have to be in place before a test appends or reads. Tests
// change the player with logout and login, then check both what the models hold and what the files
// contain. The last test needs none of this and checks the text filter alone.
class ChatHistoryTest : public ::testing::Test {
 protected:
  ChatHistoryTest() {
    GameDataM.install(&gameData);
    Player.install(&player);
    chatRecordM.install(&own);
    PrivateChatRecordM.install(&pri);
    login(1001);
  }
  // Uninstalls in the reverse order of the constructor, so the histories are withdrawn while the
  // player and game data they use are still installed.
  ~ChatHistoryTest() override {
    PrivateChatRecordM.uninstall(&pri);
    chatRecordM.uninstall(&own);
    Player.uninstall(&player);
    GameDataM.uninstall(&gameData);
  }
  void login(int64_t id) { player.init(json{{"ID", id}, {"Nickname", "Aster"}, {"Lvl", 20}}); }
  // Clears only what is held in memory. The files stay in the folder, which is what lets a later
  // login find them again.
  void logout() {
    own.clear();
    pri.clear();
    player.clear();
  }
  // A missing or undecodable file comes back as null, on which contains is false. Tests assert
  // contains before they index, because reading an absent key of a const json is undefined.
  json fileOf(const std::string& name) const {
    auto text = fs::readFile(dir.file(name));
    return text ? CJson::decode(*text).value_or(json()) : json();
  }
  int64_t now() const { return static_cast<int64_t>(rt.clock.deviceSeconds()); }

  test::VirtualRuntime rt;
  test::ScopedWritableDir dir;
  GameData gameData;
  PlayerRecord player;
  ChatRecordModel own;
  PrivateChatRecordModel pri;
};

TEST_F(ChatHistoryTest, OwnTextsKeepTheLastFiftyAndTheFirstOfARepeatedIndex) {
  EXPECT_FALSE(own.getMsgByMsgIdx(7));  // nothing recorded yet
  // A line without an index could never be looked up, and it is not recorded.
  own.appendRecord(std::nullopt, "lost");
  EXPECT_TRUE(own.records().empty());
  // With 51 lines and a cap of 50, indexes 2 to 51 remain.
  for (int i = 1; i <= 51; ++i) own.appendRecord(i, "line " + std::to_string(i));
  EXPECT_EQ(own.records().size(), 50u);
  EXPECT_FALSE(own.getMsgByMsgIdx(1));  // the 51st pushed out the first
  EXPECT_EQ(own.getMsgByMsgIdx(2), "line 2");
  // Two lines sent before a reply came share their index: the first answers.
  own.appendRecord(60, "first");
  own.appendRecord(60, "second");
  // Both lines are kept, as the file's last entry below shows; only the lookup prefers the earlier
  // one.
  EXPECT_EQ(own.getMsgByMsgIdx(60), "first");
  EXPECT_FALSE(own.getMsgByMsgIdx(std::nullopt));
  const json file = fileOf("1001chatRecord.txt");
  ASSERT_TRUE(file.contains("1001_CHAT_RECORD"));
  EXPECT_EQ(file["1001_CHAT_RECORD"].size(), 50u);
  EXPECT_EQ(file["1001_CHAT_RECORD"].back(), (json{{"MsgIdx", 60}, {"Msg", "second"}}));
}

TEST_F(ChatHistoryTest, PrivateHistoryKeepsFifteenPerPeerAndTheLatestBlock) {
  // These three calls lack the peer, the sender and the text in turn, and each alone is enough for
  // the message to be dropped.
  pri.appendRecord(std::nullopt, 1001, 7, "x", now(), json::object(), 0);
  pri.appendRecord(7, std::nullopt, 7, "x", now(), json::object(), 0);
  pri.appendRecord(7, 1001, 7, "", now(), json::object(), 0);
  EXPECT_TRUE(pri.getRecords().empty());
  // Odd messages go from 1001 to 7 and even ones back, yet all count towards the same fifteen of
  // peer 7. Sixteen appends therefore leave m2 to m16.
  for (int i = 1; i <= 16; ++i)
    pri.appendRecord(7, i % 2 ? 1001 : 7, i % 2 ? 7 : 1001, "m" + std::to_string(i), now() + i,
                     json{{"PlayerID", 7}, {"Nickname", "N" + std::to_string(i)}}, 0);
  const PrivatePeerRecord peer = pri.getRecordByFriendID(7);
  ASSERT_EQ(peer.MsgLst.size(), 15u);
  EXPECT_EQ(peer.MsgLst.front().Msg, "m2");  // the 16th pushed out the first
  EXPECT_EQ(peer.PlayerIf["Nickname"], "N16");
  // An unknown peer gives an empty record, so a caller need not check for the peer first.
  EXPECT_TRUE(pri.getRecordByFriendID(8).MsgLst.empty());
  const json file = fileOf("1001PrivateChatMsg.txt");
  ASSERT_TRUE(file.contains("7"));
  EXPECT_EQ(file["7"]["MsgLst"].size(), 15u);
}

TEST_F(ChatHistoryTest, LoadingDropsMessagesOlderThanFortyEightDays) {
  // The oldest send time still kept: a message sent at exactly this second stays, one sent a
  // second earlier goes.
  const int64_t limit = now() - PrivateChatRecordModel::kMemoryTimes;
  const auto msg = [](int64_t t, const char* text) {
    return json{{"SendPID", 7}, {"RecePID", 1001}, {"Msg", text}, {"SendT", t}, {"MType", 0}};
  };
  // Selects the file that writeData below will fill, so the table lands in player 1001's private
  // history.
  ASSERT_TRUE(gameData.setState(GAMEDATA_SLOT_PRIVATE_CHAT, 1001));
  json table = json::object();
  // Peer 7 keeps one of its two messages. Peer 8 loses its only message and peer 9 has no message
  // list, so both disappear as peers.
  table["7"] = {{"PlayerIf", {{"PlayerID", 7}}}, {"MsgLst", json::array({msg(limit, "exactly"), msg(limit - 1, "older")})}};
  table["8"] = {{"PlayerIf", {{"PlayerID", 8}}}, {"MsgLst", json::array({msg(limit - 1, "gone")})}};
  table["9"] = {{"PlayerIf", {{"PlayerID", 9}}}};
  gameData.writeData(table);
  // With another slot current, getRecords has to select its own file again; reading whatever is
  // current would find no history.
  gameData.setState(GAMEDATA_SLOT_PLAYER, 1001);  // another file current
  // The history is read on first use, not at login, so the file written after the fixture's login
  // is still picked up.
  auto& records = pri.getRecords();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[7].MsgLst.size(), 1u);
  EXPECT_EQ(records[7].MsgLst[0].Msg, "exactly");
  const json file = fileOf("1001PrivateChatMsg.txt");  // the pruned table is written
  EXPECT_FALSE(file.contains("8"));
  EXPECT_FALSE(file.contains("9"));
  EXPECT_EQ(file["7"]["MsgLst"].size(), 1u);
}

TEST_F(ChatHistoryTest, EachPlayerLoadsTheirOwnFilesAfterARelogin) {
  own.appendRecord(5, "mine");
  pri.appendRecord(7, 1001, 7, "hello", now(), json{{"PlayerID", 7}}, 0);
  logout();
  login(2002);
  // Index 5 was used by player 1001, so a hit here would mean the first player's record had leaked
  // into the second's.
  EXPECT_FALSE(own.getMsgByMsgIdx(5));
  EXPECT_TRUE(pri.getRecords().empty());
  own.appendRecord(5, "theirs");
  logout();
  login(1001);
  // Player 2002 wrote a different text under the same index; finding "mine" shows the two files
  // never mixed.
  EXPECT_EQ(own.getMsgByMsgIdx(5), "mine");
  EXPECT_EQ(pri.getRecordByFriendID(7).MsgLst.size(), 1u);
}

TEST_F(ChatHistoryTest, DeletingAPeerRewritesTheFileAndTellsTheChat) {
  pri.appendRecord(7, 1001, 7, "a", now(), json{{"PlayerID", 7}}, 0);
  pri.appendRecord(8, 8, 1001, "b", now(), json{{"PlayerID", 8}}, 1);
  std::vector<int64_t> told;
  // The hook is set after the appends, and the list of ids shows it ran exactly once, with the
  // deleted peer's id.
  pri.onPeerDeleted = [&told](int64_t id) { told.push_back(id); };
  pri.delRecordByFriendID(7);
  EXPECT_EQ(told, std::vector<int64_t>{7});
  const json file = fileOf("1001PrivateChatMsg.txt");
  EXPECT_FALSE(file.contains("7"));
  EXPECT_EQ(file["8"]["MsgLst"][0]["MType"], 1);
}

TEST_F(ChatHistoryTest, BrokenFilesLoadEmptyWithALineAndAreWrittenAgain) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The same text goes into both files, so each case holds a damaged part for either history: the
  // CHAT_RECORD key for the own texts, the peer keys for the private one.
  for (const Case& c : {Case{"not JSON", "{\"1001_CHAT_RECORD\": [1, 2"},
                        Case{"a list that is not one", R"({"1001_CHAT_RECORD": "oops", "7": 3})"},
                        Case{"entries of the wrong kinds",
                             R"({"1001_CHAT_RECORD": [{"MsgIdx": "x", "Msg": "a"}, {"MsgIdx": 2, "Msg": "\u00ff\ud800"}],
                                 "7": {"MsgLst": [{"SendPID": "7", "Msg": 1}]}, "abc": {}})"}}) {
    dir.write("1001chatRecord.txt", c.text);
    dir.write("1001PrivateChatMsg.txt", c.text);
    test::LogCapture log;
    // The models still hold the previous round's line "fresh"; only a logout makes them read the
    // files just written. The capture is opened before it so that no line of the load is missed.
    logout();
    login(1001);
    EXPECT_TRUE(own.records().empty()) << c.name;
    EXPECT_TRUE(pri.getRecords().empty()) << c.name;
    EXPECT_FALSE(log.errors().empty()) << c.name;
    own.appendRecord(1, "fresh");
    // One entry means the new line replaced the damaged content and was not added to it.
    EXPECT_EQ(fileOf("1001chatRecord.txt")["1001_CHAT_RECORD"].size(), 1u) << c.name;
  }
}

TEST(ChatTextCheck, CapsEncodingAndControlCharacters) {
  struct Case {
    std::string in;
    std::optional<std::string> out;
  };
  // Newlines stay, while tab, carriage return and escape are removed alone, so "[31m" survives as
  // plain text. The two bytes c2 85 form one control character and go together, leaving both
  // spaces. Broken or cut-off UTF-8 refuses the whole text. The limit counts bytes and is
  // inclusive: one byte more is refused, not shortened.
  for (const Case& c : {Case{"plain", "plain"}, Case{"two\nlines", "two\nlines"}, Case{"t\tab\r\x1b[31m", "tab[31m"},
                        Case{"c1 \xc2\x85 gone", "c1  gone"}, Case{"\xff\xfe", std::nullopt},
                        Case{"\xe4\xbd", std::nullopt}, Case{"中文", "中文"},
                        Case{std::string(kMaxChatTextBytes, 'a'), std::string(kMaxChatTextBytes, 'a')},
                        Case{std::string(kMaxChatTextBytes + 1, 'a'), std::nullopt}})
    EXPECT_EQ(cleanChatText(c.in, kMaxChatTextBytes), c.out) << c.in.substr(0, 20);
}

}  // namespace
}  // namespace orv::app
