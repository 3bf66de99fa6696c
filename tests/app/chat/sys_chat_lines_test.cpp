// The chat service's system lines against a loopback game server: the
// broadcast notification, the numbers and the buffer, the notice popup and
// its limit, the banner of a line concerning the player, the lines the
// client makes itself, and the city's marquee.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/SkyArenaEvents.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/sky/skyM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/chatPanel/sysChat/NoticeSysChat.h"
#include "app/uitab/common/chat/ChatBanner.h"
#include "app/uitab/common/chat/ScrollFontPanel.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using nlohmann::json;
namespace ld = luaDefine;

struct SysCityTicker : ChatConsumer {
  std::string_view consumerName() const override { return kTickerName; }
  int chatMenuIndex() const override { return 1; }
};

json sysNotice(std::vector<json> records) {
  return {{"ChatIf", {{"Num", records.size()}, {"SysChatLst", records}}}};
}
json sysRankLine(int64_t win, int64_t lose) {
  return {{"ChatType", ld::SC_ArenaRank},
          {"SysChat", {{"WinNi", "W"}, {"WinID", win}, {"LoseNi", "L"}, {"LoseID", lose}, {"WinRank", 2}}}};
}
json sysPopup(const std::string& text) {
  return {{"ChatType", ld::SC_ServerNotify}, {"SysChat", {{"Content", text}, {"Type", 3}}}};
}

class SysChatLinesTest : public session_test::SessionFixture {
 protected:
  SysChatLinesTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
    chat().doInit();
    chat().hooks().showTopScrollFontPanel = [this](const ChatChannelMsg& l) { banners.push_back(l.MsgStr); };
    chat().sysHooks().showNotice = [this](const std::string& text, std::function<void()> closed) {
      auto n = NoticeSysChat::create(text);
      n->setOnClosed(std::move(closed));
      notices.push_back(n);
      return n->showOnRunningScene();
    };
  }
  ~SysChatLinesTest() override { models.reset(); }
  ChatSchedulerModel& chat() { return *ChatScheduler; }
  // Pushes the notification and waits until the service took it.
  void push(const json& body) {
    const int64_t before = chat().sysMsgIdx();
    const size_t open = notices.size();
    peer.push("msgid_P_SYS_CHAT_NTF", body.dump());
    until([&] { return chat().sysMsgIdx() != before || notices.size() != open; }, 1.0);
    pumpFor(0.05);
  }
  std::unique_ptr<GameModels> models;
  std::vector<std::string> banners;
  std::vector<std::shared_ptr<NoticeSysChat>> notices;
};

TEST_F(SysChatLinesTest, BroadcastsBecomeNumberedBufferedLinesAndThePlayersOwnOnesShowAtOnce) {
  ASSERT_TRUE(connect());
  push(sysNotice({sysRankLine(9001, 9002), sysRankLine(9001, 1001)}));
  ASSERT_EQ(chat().sysMsgList().size(), 2u);
  EXPECT_EQ(chat().sysMsgIdx(), 3);
  const auto& line = *chat().sysMsgList().back();
  EXPECT_EQ(line.MsgIdx, 2);
  EXPECT_EQ(line.ChnlID, kChatChannelSystem);
  EXPECT_FALSE(line.PlayerID);
  EXPECT_EQ(line.SysChatType, ld::SC_ArenaRank);
  EXPECT_GT(line.SendT, 0);  // the clock when it came
  EXPECT_LE(line.SendT, TimeEventM->getTimes());
  // Only the one about the player went to the banner, there being no city ticker.
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0], line.MsgStr);
  // With the city's ticker registered the lists take it when they merge.
  auto ticker = std::make_shared<SysCityTicker>();
  chat().regDealMsg(ticker);
  push(sysNotice({sysRankLine(1001, 9002)}));
  EXPECT_EQ(banners.size(), 1u);
  EXPECT_EQ(chat().sysMsgList().size(), 3u);
  // A restart numbers from 1 again and empties the buffer.
  chat().doInit();
  EXPECT_EQ(chat().sysMsgIdx(), 1);
  EXPECT_TRUE(chat().sysMsgList().empty());
}

TEST_F(SysChatLinesTest, ANoticeForAPopupOpensItUsesNoNumberAndAtMostFiveAreOpen) {
  ASSERT_TRUE(connect());
  push(sysNotice({sysPopup("Maintenance at 04:00")}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->textLabel().getString(), "Maintenance at 04:00");
  EXPECT_EQ(notices[0]->getParent(), scene.get());
  EXPECT_EQ(chat().sysMsgIdx(), 1);
  EXPECT_TRUE(chat().sysMsgList().empty());
  // Any other Type is a line.
  push(sysNotice({{{"ChatType", ld::SC_ServerNotify}, {"SysChat", {{"Content", "hi"}, {"Type", 1}}}}}));
  EXPECT_EQ(chat().sysMsgList().size(), 1u);
  EXPECT_EQ(chat().sysMsgIdx(), 2);
  orv::test::LogCapture logs;
  push(sysNotice({sysPopup("2"), sysPopup("3"), sysPopup("4"), sysPopup("5"), sysPopup("6")}));
  EXPECT_EQ(chat().openNotices(), 5);
  EXPECT_EQ(notices.size(), 5u);
  EXPECT_TRUE(logs.contains("notices are open already"));
  // OK takes the popup away at once, and a place opens.
  notices[0]->ok();
  EXPECT_EQ(notices[0]->getParent(), nullptr);
  EXPECT_EQ(chat().openNotices(), 4);
  push(sysNotice({sysPopup("7")}));
  EXPECT_EQ(notices.size(), 6u);
}

TEST_F(SysChatLinesTest, KindsWithHandlingOfTheirOwn) {
  ASSERT_TRUE(connect());
  std::vector<std::string> events;
  for (auto name : {WORLD_BOSS_UPDATE, WORLD_BOSS_TIME_OUT, Battle_Terminal_Exern_Event, SKY_LOG_PUSH})
    ObjNotificationM->addEventListener(
        name, [&events, name](EventData* p) { events.push_back(std::string(name) + (p ? p->dump() : "")); }, "t");
  push(sysNotice({{{"ChatType", ld::SC_WorldBossKill}, {"SysChat", {{"Nickname", "Vale"}, {"PID", 9}}}}}));
  EXPECT_EQ(WorldBossM->getKillerNickname(), "Vale");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], std::string(Battle_Terminal_Exern_Event));
  // The kill line itself is filed, naming the killer.
  ASSERT_FALSE(chat().sysMsgList().empty());
  EXPECT_EQ(chat().sysMsgList().back()->SysChatType, ld::SC_WorldBossKill);
  EXPECT_NE(chat().sysMsgList().back()->MsgStr.find("Vale"), std::string::npos);
  // A sky line of two other zones goes to the sky screens, uses a number and is not kept.
  skyM->setZoneID(1);
  const json sky{{"ChatType", ld::SC_SkyArenaRank},
                 {"SysChat", {{"WinNi", "W"}, {"WinID", 5}, {"LoseNi", "L"}, {"LoseID", 6}, {"WinZID", 3}, {"LoseZID", 4}}}};
  const int64_t before = chat().sysMsgIdx();
  const size_t kept = chat().sysMsgList().size();
  push(sysNotice({sky}));
  EXPECT_EQ(chat().sysMsgIdx(), before + 1);
  EXPECT_EQ(chat().sysMsgList().size(), kept);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_NE(events[3].find("\"LoseZID\":4"), std::string::npos);
  // Once the player joined the season the sky screens get nothing more.
  skyM->setJoinFlag(true);
  push(sysNotice({sky}));
  EXPECT_EQ(events.size(), 4u);
  // A killer's name that is no clean text names no one new: the last killer stays.
  for (const json& nick : {json(5), json(std::string(65, 'n'))}) {
    events.clear();
    push(sysNotice({{{"ChatType", ld::SC_WorldBossKill}, {"SysChat", {{"Nickname", nick}, {"PID", 9}}}}}));
    EXPECT_EQ(WorldBossM->getKillerNickname(), "Vale") << nick.dump();
    EXPECT_EQ(events.size(), 3u) << nick.dump();  // the world-boss screens still hear of the kill
  }
  for (auto name : {WORLD_BOSS_UPDATE, WORLD_BOSS_TIME_OUT, Battle_Terminal_Exern_Event, SKY_LOG_PUSH})
    ObjNotificationM->removeEventListener(name, ListenerKey("t"));
}

TEST_F(SysChatLinesTest, HostileNotificationsAreDroppedWithALogLine) {
  ASSERT_TRUE(connect());
  orv::test::LogCapture logs;
  for (const json& body : {json{{"ChatIf", {{"SysChatLst", json::array({sysRankLine(1, 2)})}}}},
                           json{{"ChatIf", {{"Num", 1}, {"SysChatLst", "x"}}}}}) {
    peer.push("msgid_P_SYS_CHAT_NTF", body.dump());
    pumpFor(0.1);
  }
  EXPECT_EQ(chat().sysMsgIdx(), 1);
  EXPECT_TRUE(logs.contains("without its Num or SysChatLst"));
  std::vector<json> many(70, sysRankLine(5, 6));
  many[3] = json{{"ChatType", "1"}, {"SysChat", sysRankLine(5, 6)["SysChat"]}};
  many[4] = json{{"ChatType", 1}, {"SysChat", json::array()}};
  push(sysNotice(many));
  EXPECT_EQ(chat().sysMsgIdx(), 1 + 58);  // 60 read, two of them no line
  EXPECT_EQ(chat().sysMsgList().size(), ChatSchedulerModel::kRetainMsgNum - 2);
  EXPECT_TRUE(logs.contains("those beyond 60 are dropped"));
}

TEST_F(SysChatLinesTest, LinesTheClientMakesItself) {
  BuildConfig cn;
  cn.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig scoped(cn);
  chat().onFriendOnLine(7, std::nullopt);
  EXPECT_EQ(chat().sysMsgIdx(), 1);
  chat().onFriendOnLine(7, "Rook");
  ASSERT_EQ(chat().sysMsgList().size(), 1u);
  EXPECT_EQ(chat().sysMsgList()[0]->SysChatType, ld::SC_ReminderFriendOL);
  EXPECT_EQ(chat().sysMsgList()[0]->runs[1].playerID, 7);
  EXPECT_TRUE(banners.empty());  // a friend online concerns nobody
  skyM->setBeChlgerID(42);
  chat().onSkyEnd("Vale");
  ASSERT_EQ(chat().sysMsgList().size(), 2u);
  const auto& sky = *chat().sysMsgList()[1];
  EXPECT_TRUE(sky.skyFlag);
  EXPECT_EQ(sky.MsgIdx, 2);
  EXPECT_EQ(sky.runs[1].str, "Vale");
  EXPECT_EQ(sky.runs[1].playerID, 42);
  EXPECT_NE(sky.MsgStr.find("天空战场"), std::string::npos);
  chat().onWushuangEnd("Vale");
  EXPECT_FALSE(chat().sysMsgList()[2]->skyFlag);
  EXPECT_NE(chat().sysMsgList()[2]->MsgStr.find("无双战场"), std::string::npos);
  EXPECT_EQ(banners.size(), 2u);
}

TEST_F(SysChatLinesTest, TheNoticePopupGrowsForALongText) {
  auto one = NoticeSysChat::create("short");
  EXPECT_FALSE(one->wrapped());
  const float h = one->img().getContentSize().height;
  EXPECT_FLOAT_EQ(one->textLabel().getPositionY(), h - NoticeSysChat::kOneLineTop);
  EXPECT_FLOAT_EQ(one->textLabel().getLabelAnchor().y, 1.0f);
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "The maintenance starts at four. ";
  auto big = NoticeSysChat::create(longText);
  EXPECT_TRUE(big->wrapped());
  const float w = big->img().getContentSize().width;
  EXPECT_LE(big->textLabel().getWidth(), w - NoticeSysChat::kSideMargin + 0.5f);
  const float bh = big->img().getContentSize().height;
  EXPECT_GT(bh, h);
  EXPECT_FLOAT_EQ(bh, big->textLabel().getHeight() + 130);
  EXPECT_FLOAT_EQ(big->textLabel().getPositionY(), bh - NoticeSysChat::kAboveText);
  EXPECT_FLOAT_EQ(big->divider().getContentSize().width, w - 20);
  EXPECT_FLOAT_EQ(big->sureBtn().getPositionX(), w / 2);
}

TEST_F(SysChatLinesTest, TheShellsBannerScrollsOverTheRunningSceneUntilTheServiceRemovesIt) {
  auto banners = [this] {
    std::vector<ScrollFontPanel*> found;
    for (const auto& c : scene->getChildren())
      if (auto* b = dynamic_cast<ScrollFontPanel*>(c.get())) found.push_back(b);
    return found;
  };
  chat().hooks().showTopScrollFontPanel = nullptr;  // the shell's source, not the fixture's record
  installChatBanner();
  ChatChannelMsg line;
  line.ChnlID = kChatChannelSystem;
  line.SendT = 100;
  line.runs = {ChatTextRun{{255, 255, 0}, "Your rank rose", false, std::nullopt}};
  chat().checkIsOnMainCity(line);
  ASSERT_EQ(banners().size(), 1u);
  ScrollFontPanel* banner = banners()[0];
  const engine::Size screen = director->getVisibleSize();
  // Its own band along the bottom edge, wholly on the screen: the screens'
  // titles stand at the top, where it ran over them.
  EXPECT_EQ(banner->getPosition(), chatBannerPosition(screen));
  EXPECT_GE(banner->getPositionX(), 0);
  EXPECT_LE(banner->getPositionX() + ScrollFontPanel::kWidth, screen.width);
  EXPECT_GE(banner->getPositionY(), 0);
  EXPECT_LE(banner->getPositionY() + ScrollFontPanel::kHeight, 30);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->shownSendT(), 100);
  // A newer line runs in the same banner.
  line.SendT = 101;
  chat().checkIsOnMainCity(line);
  ASSERT_EQ(banners().size(), 1u);
  EXPECT_EQ(banners()[0]->shownSendT(), 101);
  // Once the line has run it leaves no empty bar behind.
  runFor(ScrollFontPanel::passFor(banners()[0]->rowWidth()).seconds + 0.5);
  EXPECT_FALSE(banners()[0]->isVisible());
  chat().clearTopScrollFontPanel();
  EXPECT_TRUE(banners().empty());
  ChatSchedulerModel::setBannerSource(nullptr, nullptr);
}

TEST_F(SysChatLinesTest, TheMarqueeRunsANewerLineOnceAndAnAchievementThreeTimes) {
  auto strip = ScrollFontPanel::create();
  scene->addChild(strip);
  ChatChannelMsg line;
  line.ChnlID = kChatChannelSystem;
  line.SendT = 100;
  line.runs = {ChatTextRun{{255, 255, 0}, "A fierce battle ", false, std::nullopt},
               ChatTextRun{{0, 255, 0}, "Aster", true, 1001}};
  strip->setSysMsg(line);
  ASSERT_TRUE(strip->row());
  EXPECT_EQ(strip->row()->getChildren().size(), 2u);
  EXPECT_GT(strip->rowWidth(), 0);
  EXPECT_DOUBLE_EQ(strip->passSeconds(), std::ceil(strip->rowWidth() / 50));
  EXPECT_EQ(strip->passes(), 1);
  EXPECT_TRUE(strip->running());
  // An older line, or one of the same time, is ignored.
  auto* shown = strip->row();
  line.SendT = 100;
  strip->setSysMsg(line);
  EXPECT_EQ(strip->row(), shown);
  // The row leaves on the left within its pass.
  for (double t = 0; t < strip->passSeconds() + 0.2; t += 0.1) frame(0.1);
  EXPECT_FALSE(strip->running());
  line.SendT = 101;
  line.SysChatType = ld::SC_GetAchieve;
  strip->setSysMsg(line);
  EXPECT_EQ(strip->passes(), 3);
  for (double t = 0; t < 2 * strip->passSeconds() + 0.2; t += 0.1) frame(0.1);
  EXPECT_TRUE(strip->running());
  for (double t = 0; t < strip->passSeconds(); t += 0.1) frame(0.1);
  EXPECT_FALSE(strip->running());
}

}  // namespace
}  // namespace orv::app
