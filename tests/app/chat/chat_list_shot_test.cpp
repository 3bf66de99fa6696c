// The chat screen's world tab as a player sees it, drawn by the software
// renderer: a channel of 40 lines ends with its newest 30, the bottom in
// view with a shared replay's link and each line's age. The picture goes to
// ORVANE_SHOT_DIR, or to "chat-shots" in the test's working folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/CoreServices.h"
#include "app/NetworkM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/Base64.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/chatPanel/ChatListView.h"
#include "app/uitab/common/recordPanel/ReplayInfo.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/ListView.h"
#include "native/QzNetModule.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

using nlohmann::json;

constexpr int64_t kShotT0 = 1767225600;

class ChatListShot : public test::KitFixture {
 protected:
  ChatListShot() : KitFixture(engine::HeadlessOptions{true, 1136, 640}, "cn") {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(kShotT0);
    ChatScheduler->doInit();
    // The chat screen's poll kind files world lines into the lists.
    ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatPanel);
    ChatScheduler->stopLoop();
  }
  ~ChatListShot() override {
    scene->removeAllChildren();
    models.reset();
    services.reset();
  }

  // The number of pixels in `box` (world units) within 40 of `colour` in
  // each channel: text of that colour drawn there.
  static size_t pixelsNear(const engine::Image& shot, engine::Rect box, engine::Color3B colour) {
    size_t n = 0;
    auto near = [](int a, int b) { return std::abs(a - b) <= 40; };
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
      for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x)
        if (auto p = shot.pixel(x, shot.height - 1 - y))
          if (near(p->r, colour.r) && near(p->g, colour.g) && near(p->b, colour.b)) ++n;
    return n;
  }
  // The world box of the item's label showing exactly `text`.
  static std::optional<engine::Rect> labelBox(const ChatListViewItem& item, const std::string& text) {
    for (const auto& child : item.richText()->childs())
      if (auto* label = dynamic_cast<BaseLabel*>(child.node.get()); label && label->getString() == text)
        return worldBox(*label);
    return std::nullopt;
  }

  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
};

TEST_F(ChatListShot, AChannelOfFortyLinesWithAReplayLinkAndAges) {
  // 40 lines a minute and a half apart, newest first as the server sends
  // them; line 38 shares a replay.
  const ReplayInfo info{"Ann", "Bob", 5, EPVP_Arean, kShotT0 - 3600, std::nullopt};
  json lines = json::array();
  for (int i = 40; i >= 1; --i) {
    const bool share = i == 38;
    const int64_t player = 9000 + i % 3;
    lines.push_back({{"ChnlID", kChatChannelWorld},
                     {"MsgIdx", i},
                     {"PlayerID", player},
                     {"Name", WmBase64::encode("Player" + std::to_string(player))},
                     {"MsgStr", WmBase64::encode(share ? channelShareText(info, "what a fight")
                                                       : "line " + std::to_string(i) + " of the world channel")},
                     {"MType", share ? 1 : 0},
                     {"SendT", kShotT0 - 90 * (40 - i)},
                     {"UnionID", 0}});
  }
  json reply{{"ErrCode", 0}, {"CurTime", kShotT0}, {"ChnlID", kChatChannelWorld}, {"MsgIdx", 40}, {"MsgLst", lines}};
  NetworkM->dispatch(0, 0, MsgID::msgid_P_GET_CHATMSG_ACK, &reply, nullptr);
  ASSERT_EQ(ChatScheduler->channelList(kChatChannelWorld).size(), 40u);

  auto lv = engine::ui::ListView::create();
  lv->setContentSize({900, 560});
  lv->setPosition({118, 40});
  scene->addChild(lv);
  auto list = std::make_shared<ChatListView>();
  list->doInit(lv, kChatChannelWorld);
  list->resetItems();
  runFor(7.0);  // the first scroll and the backfill, 5 lines a second
  ASSERT_EQ(list->lineCount(), 30u);
  ASSERT_EQ(list->queued(), 0u);
  EXPECT_EQ(list->getItemByMsgIdx(10), nullptr);
  lv->jumpToBottom();
  frame();

  ShotKeeper shots{*director, "chat-shots"};
  EXPECT_GT(shots.keep("chat_world_channel.png", engine::Rect(118, 40, 900, 560)), 20u);
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);

  // The share's link is drawn in the link colour where its touch area lies.
  const auto* share = list->getItemByMsgIdx(38);
  ASSERT_NE(share, nullptr);
  ASSERT_TRUE(share->linkText());
  ASSERT_NE(share->linkArea(), nullptr);
  EXPECT_GT(pixelsNear(*shot, worldBox(*share->linkArea()), {0, 116, 204}), 20u);
  // The newest line's age and its sender's green name are drawn, and the
  // ages count back from the server's time.
  const auto* newest = list->getItemByMsgIdx(40);
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->timeStr(), "（" + getLangTxt("刚刚") + "）");
  EXPECT_EQ(list->getItemByMsgIdx(20)->timeStr(), "（30" + getLangTxt("分钟前") + "）");
  const auto age = labelBox(*newest, newest->timeStr());
  ASSERT_TRUE(age);
  EXPECT_GT(pixelsNear(*shot, *age, {162, 165, 194}), 10u);
  ASSERT_FALSE(newest->nameAreas().empty());
  auto name = newest->nameAreas()[0].lock();
  ASSERT_TRUE(name);
  EXPECT_GT(pixelsNear(*shot, worldBox(*name), {0, 255, 0}), 10u);
  // Above the list nothing is drawn.
  EXPECT_EQ(shots.keep("chat_world_channel.png", engine::Rect(118, 604, 900, 30)), 1u);
}

}  // namespace
}  // namespace orv::app
