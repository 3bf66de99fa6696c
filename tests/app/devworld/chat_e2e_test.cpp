// The chat end to end: the client plays against the built server, whose
// scripted world channel brings a new line every 15 s; the main city's chat
// bar shows the newest line, a masked line of another player is not shown,
// and the player's own line comes back to it. A union the test gives both
// sides has its channel and its unread mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "app/ClientApp.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/login/DevServerClient.h"
#include "app/models/ChatScheduler.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"
#include "app/uitab/chat/UIChatMenuController.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

class ChatRoad : public DevServerClient {
 protected:
  UIChatMenuController* ticker() const {
    auto city = screenGlobals().MaincityUIC.lock();
    if (!city) return nullptr;
    auto* ctrl = city->getControler();
    auto bar = ctrl ? ctrl->uiChatMenu.lock() : nullptr;
    return bar ? dynamic_cast<UIChatMenuController*>(bar->getControler()) : nullptr;
  }
  std::string shownText() const {
    auto* t = ticker();
    return t && t->msgData() ? t->msgData()->MsgStr : std::string();
  }
  // The shipped chat fixture with the given changes, for the server to start on.
  void writeChatFixture(const std::function<void(nlohmann::json&)>& change) {
    auto shipped = CJson::decode(fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/chat.json").value_or(""));
    ASSERT_TRUE(shipped);
    change(*shipped);
    serverDir.write("fixtures/chat.json", shipped->dump());
  }
  static bool holds(const std::deque<ChatLine>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&](const ChatLine& l) { return l && l->MsgStr == text; });
  }
};

TEST_F(ChatRoad, TheCityChatBarShowsTheNewestWorldLineAndSkipsAMaskedOne) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return ticker() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(ticker()->chatMenuIndex(), 1);

  // The first poll comes with the ticker's period and brings the first scripted line.
  ASSERT_TRUE(until([&] { return !shownText().empty(); }, 30.0, 0.25));
  EXPECT_EQ(shownText(), "今晚有人一起爬塔吗？");
  EXPECT_EQ(ticker()->msgData()->Name, "白鸦");
  EXPECT_EQ(ticker()->lineWidgets().size(), 1u);

  std::string out;
  ASSERT_EQ(server->ctl({"clock", "15s"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return shownText() != "今晚有人一起爬塔吗？"; }, 30.0, 0.25));
  EXPECT_EQ(shownText(), "新区开了，大家冲呀！");

  // The third line is masked by the server: another player's, so never shown.
  ASSERT_EQ(server->ctl({"clock", "15s"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return logs.contains("masked lines of other players not shown"); }, 30.0, 0.25));
  runFor(0.6);
  EXPECT_EQ(shownText(), "新区开了，大家冲呀！");
  EXPECT_EQ(ticker()->lineWidgets().size(), 1u);

  ASSERT_EQ(server->ctl({"clock", "15s"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return shownText() != "新区开了，大家冲呀！"; }, 30.0, 0.25));
  EXPECT_EQ(shownText(), "竞技场冲到第三名了，多谢指点。");
}

TEST_F(ChatRoad, APrivateMessageOfTheScriptedPeerLightsTheMarkAndStaysOnDisk) {
  constexpr int64_t kPeer = 900100;
  // The peer greets on the control path's word only, not by its timer.
  ASSERT_NO_FATAL_FAILURE(writeChatFixture([](nlohmann::json& f) { f["peer"]["greetSecs"] = 86400; }));
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return ticker() != nullptr; }, 30.0, 1.0 / 32));
  auto marked = [&] {
    auto* t = ticker();
    return t && t->mark() && t->mark()->isVisible();
  };
  EXPECT_FALSE(marked());

  std::string out;
  ASSERT_EQ(server->ctl({"prichat", "12345"}, &out), 0) << out;
  ASSERT_TRUE(until(marked, 30.0, 1.0 / 32));
  auto& pri = ChatScheduler->privateChats();
  EXPECT_EQ(pri.getPriNickNameByID(kPeer), "鹪鹩");
  ASSERT_NE(pri.getPriFriendDataByID(kPeer), nullptr);
  EXPECT_FALSE(pri.getPriFriendDataByID(kPeer)->newMsgArr.empty());

  // The peer answers what the player writes; both are kept in the player's file.
  ChatScheduler->sendPrivateChatMsg(kPeer, "Count me in");
  auto holds = [&](const std::string& text) {
    const auto* w = pri.getPriFriendDataByID(kPeer);
    if (!w) return false;
    for (const auto& m : w->newMsgArr)
      if (m.Msg == text) return true;
    return false;
  };
  ASSERT_TRUE(until([&] { return holds("Count me in") && holds("好啊，我今晚在线。"); }, 30.0,
                    1.0 / 32));
  const auto text = fs::readFile(files.file(std::to_string(Player->getID()) + "PrivateChatMsg.txt"));
  ASSERT_TRUE(text);
  const auto stored = CJson::decode(*text).value_or(nlohmann::json());
  ASSERT_TRUE(stored.contains(std::to_string(kPeer))) << *text;
  EXPECT_GE(stored[std::to_string(kPeer)]["MsgLst"].size(), 3u);

  // The mark goes once the conversation is read.
  pri.setPriFriendNoNewMsg(kPeer);
  ChatScheduler->checkHasNewPrivateChat();
  EXPECT_FALSE(marked());
}

TEST_F(ChatRoad, TheOwnLineComesBackToTheChatBarUnderThePlayersName) {
  // No scripted line comes due meanwhile: the server's clock is the wall's.
  ASSERT_NO_FATAL_FAILURE(writeChatFixture([](nlohmann::json& f) { f["world"]["intervalSecs"] = 86400; }));
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return !shownText().empty(); }, 30.0, 0.25));
  const int64_t seen = ChatScheduler->lastMsgIDForOne;
  ASSERT_EQ(seen, 1);

  ChatScheduler->sendChatMsg(ChatMsg{0, "Tower at nine, who is in?", luaDefine::CHNLID_WORD_CHAT, seen});
  ASSERT_TRUE(until([&] { return shownText() == "Tower at nine, who is in?"; }, 30.0, 1.0 / 32));
  EXPECT_EQ(ticker()->msgData()->PlayerID, Player->getID());
  EXPECT_EQ(ticker()->msgData()->Name, Player->getNickname());
  EXPECT_EQ(ChatScheduler->lastMsgIDForOne, seen + 1);
  EXPECT_EQ(ChatScheduler->lastSendFilterTime(), 0);  // not masked: the next line is sent as usual
}

TEST_F(ChatRoad, AUnionGivenToBothSidesHasItsChannelAndItsUnreadMark) {
  static constexpr int64_t kUnion = 77;
  ASSERT_NO_FATAL_FAILURE(writeChatFixture([](nlohmann::json& f) {
    f["union"] = {{"UnionID", kUnion},
                  {"Members", {9001}},
                  {"intervalSecs", 86400},
                  {"lines", {{{"PlayerID", 900007}, {"Name", "青苔"}, {"Text", "Union boss at eight."}}}}};
  }));
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_EQ(Player->getID(), 9001);
  ASSERT_TRUE(until([&] { return ticker() != nullptr; }, 30.0, 1.0 / 32));
  // Without a union the poll leaves the union channel alone.
  runFor(11);
  EXPECT_TRUE(ChatScheduler->unionMsgList().empty());
  EXPECT_FALSE(ChatScheduler->getUnionChatMarker());

  // The union's network part has no requests yet: the membership is fed as its screens will.
  UnionM->setPerIf({{"UnionID", kUnion}});
  ASSERT_TRUE(until([&] { return holds(ChatScheduler->unionMsgList(), "Union boss at eight."); }, 30.0, 0.25));
  EXPECT_TRUE(ChatScheduler->getUnionChatMarker());
  EXPECT_EQ(ChatScheduler->unionMsgList().back()->UnionID, kUnion);
  EXPECT_EQ(ChatScheduler->unionLastMsgID, 1);

  // The player's own union line comes back into the union list, and only there.
  ChatScheduler->sendChatMsg(ChatMsg{0, "On my way.", luaDefine::CHNLID_UNION_CHAT, ChatScheduler->unionLastMsgID});
  ASSERT_TRUE(until([&] { return holds(ChatScheduler->unionMsgList(), "On my way."); }, 30.0, 1.0 / 32));
  EXPECT_EQ(ChatScheduler->unionMsgList().back()->PlayerID, Player->getID());
  EXPECT_EQ(ChatScheduler->unionLastMsgID, 2);
  EXPECT_NE(shownText(), "On my way.");
}

}  // namespace
}  // namespace orv::app
