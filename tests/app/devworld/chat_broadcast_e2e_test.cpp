// The system broadcasts end to end: the built server announces an arena rank
// the player took, which runs through the main city's marquee, and a notice
// of the operators, which opens as a popup over the city.
#include <gtest/gtest.h>

#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/LuaDefine.h"
#include "app/login/DevServerClient.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/uitab/chatPanel/sysChat/NoticeSysChat.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/chat/ScrollFontPanel.h"
#include "app/uitab/common/text/BaseLabel.h"

namespace orv::app {
namespace {

class BroadcastRoad : public DevServerClient {
 protected:
  ScrollFontPanel* marquee() const {
    auto city = screenGlobals().MaincityUIC.lock();
    auto* w = city ? city->getWidget() : nullptr;
    return w ? w->seekByNameAs<ScrollFontPanel>("ScrollFontPanel") : nullptr;
  }
  NoticeSysChat* popup() const {
    auto* s = runningScene();
    return s ? s->seekByNameAs<NoticeSysChat>("NoticeSysChat") : nullptr;
  }
  static std::string rowText(const ScrollFontPanel& m) {
    std::string s;
    if (m.row())
      for (const auto& child : m.row()->getChildren())
        if (auto* label = dynamic_cast<BaseLabel*>(child.get())) s += label->getString();
    return s;
  }
};

TEST_F(BroadcastRoad, AnArenaRankRunsThroughTheCityMarqueeAndANoticeOpensAsAPopup) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return marquee() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_FALSE(marquee()->shownSendT());

  std::string out;
  ASSERT_EQ(server->ctl({"syschat", "12345", "arena-rank"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return !ChatScheduler->sysMsgList().empty(); }, 30.0, 1.0 / 32));
  const ChatLine line = ChatScheduler->sysMsgList().back();
  EXPECT_EQ(line->SysChatType, luaDefine::SC_ArenaRank);
  ASSERT_TRUE(line->MvInfo);
  EXPECT_EQ((*line->MvInfo)["chlPlayerID"], Player->getID());
  // The next ticker poll merges the buffer: the line runs through the marquee.
  ASSERT_TRUE(until([&] { return marquee()->shownSendT().has_value(); }, 30.0, 0.25));
  EXPECT_TRUE(marquee()->running());
  EXPECT_NE(rowText(*marquee()).find(Player->getNickname()), std::string::npos) << rowText(*marquee());
  EXPECT_NE(rowText(*marquee()).find("白鸦"), std::string::npos);

  ASSERT_EQ(server->ctl({"syschat", "12345", "popup"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return popup() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(popup()->textLabel().getString(), "今晚04:00至05:00停服维护。");
  EXPECT_EQ(ChatScheduler->openNotices(), 1);
  popup()->ok();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(ChatScheduler->openNotices(), 0);

  EXPECT_NE(server->ctl({"syschat", "12345", "fanfare"}, &out), 0);
}

}  // namespace
}  // namespace orv::app
