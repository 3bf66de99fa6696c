// The chat screen end to end against the built server: the city's chat
// button opens it on the all tab with the scripted world line, the player's
// own line comes back on the world channel, the empty-text toast, a
// sender's card from the server's profile, and a private chat started from
// the scripted peer's card that the peer answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/login/DevServerClient.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/uitab/chat/UIChatMenuController.h"
#include "app/uitab/chatPanel/ChatListView.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "app/uitab/chatPanel/UIChatController.h"
#include "app/uitab/chatPanel/privateChat/PrivateChatMain.h"

namespace orv::app {
namespace {

constexpr int64_t kRoadPeer = 900100;

class ChatScreenRoad : public DevServerClient {
 protected:
  UIChatController* chatScreen() const {
    auto ui = screen(UIChatController::kName);
    return ui ? dynamic_cast<UIChatController*>(ui->getControler()) : nullptr;
  }
  UIChatMenuController* ticker() const {
    auto city = screenGlobals().MaincityUIC.lock();
    auto* ctrl = city ? city->getControler() : nullptr;
    auto bar = ctrl ? ctrl->uiChatMenu.lock() : nullptr;
    return bar ? dynamic_cast<UIChatMenuController*>(bar->getControler()) : nullptr;
  }
  static bool holds(const std::deque<ChatLine>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&](const ChatLine& l) { return l && l->MsgStr == text; });
  }
  // The card on the chat screen's layer, once it drew its reply.
  PlayerInfoCard* shownCard() const {
    auto ui = screen(UIChatController::kName);
    auto layer = ui ? ui->getLayer() : nullptr;
    if (!layer) return nullptr;
    for (const auto& child : layer->getChildren())
      if (auto* card = dynamic_cast<PlayerInfoCard*>(child.get()); card && card->reply() && !card->closing())
        return card;
    return nullptr;
  }
};

TEST_F(ChatScreenRoad, TheChatButtonOpensTheScreenWhereThePlayerChatsAndOpensCards) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return ticker() != nullptr; }, 30.0, 1.0 / 32));
  auto* button = ticker()->uiC()->getWidget()->seekByName(UIChatMenuController::kButtonName);
  ASSERT_NE(button, nullptr);
  tapNode(*button);
  ASSERT_TRUE(until([&] { return chatScreen() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(chatScreen()->shownIndex(), kChatChannelAll);
  // The screen's registration polls at once: the first scripted line is on the all tab.
  ASSERT_TRUE(until([&] { return holds(ChatScheduler->channelList(kChatChannelAll), "今晚有人一起爬塔吗？"); },
                    30.0, 0.1));
  ASSERT_TRUE(until([&] { return chatScreen()->list(kChatChannelAll)->lineCount() > 0; }, 10.0, 0.1));

  // An empty send toasts; a line goes to the world and comes back.
  logs.clear();
  chatScreen()->onSendBtnClick();
  EXPECT_TRUE(logs.contains("toast: 请输入想说的话"));
  chatScreen()->editBox()->setText("Tower at nine?");
  chatScreen()->onSendBtnClick();
  ASSERT_TRUE(until([&] { return holds(ChatScheduler->channelList(kChatChannelWorld), "Tower at nine?"); }, 30.0, 0.1));

  // A sender's name opens the card with the server's profile of that player.
  chatScreen()->showPlayerInfo(900001, "今晚有人一起爬塔吗？", false);
  ASSERT_TRUE(until([&] { return shownCard() != nullptr; }, 30.0, 0.1));
  EXPECT_EQ(shownCard()->nameText(), "白鸦");
  EXPECT_TRUE(shownCard()->buttonShown(PlayerInfoCard::kFriend));
  shownCard()->doClose();
  runFor(0.3);

  // The scripted peer's card starts a private chat; the peer answers the line.
  chatScreen()->showPlayerInfo(kRoadPeer, "", false);
  ASSERT_TRUE(until([&] { return shownCard() != nullptr; }, 30.0, 0.1));
  EXPECT_EQ(shownCard()->nameText(), "鹪鹩");
  shownCard()->onChatBtn();
  ASSERT_TRUE(until([&] { return chatScreen()->shownIndex() == kChatChannelPrivate; }, 10.0, 0.1));
  ASSERT_TRUE(until([&] { return chatScreen()->privatePanel()->getSelectedFriendID() == kRoadPeer; }, 10.0, 0.1));
  chatScreen()->editBox()->setText("Count me in");
  chatScreen()->onSendBtnClick();
  auto answered = [&] {
    const auto* w = ChatScheduler->privateChats().getPriFriendDataByID(kRoadPeer);
    if (!w) return false;
    auto has = [&](const std::deque<ChatPrivateMsg>& l) {
      return std::any_of(l.begin(), l.end(), [](const ChatPrivateMsg& m) { return m.Msg == "好啊，我今晚在线。"; });
    };
    return has(w->msgArr) || has(w->newMsgArr);
  };
  ASSERT_TRUE(until(answered, 30.0, 0.1));

  // Back to the city; the lists wait for the next visit.
  chatScreen()->onBackBtnClick();
  ASSERT_TRUE(until([&] { return chatScreen() == nullptr; }, 10.0, 1.0 / 32));
  EXPECT_EQ(ChatScheduler->loopType(), ChatSchedulerModel::kLoopChatMenu);
  EXPECT_EQ(ChatScheduler->ChatListViewArr.size(), 6u);
}

}  // namespace
}  // namespace orv::app
