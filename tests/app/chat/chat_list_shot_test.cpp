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
#include "app/models/chat/SysChatContent.h"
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
#include "support/WorldBox.h"

namespace orv::app {
namespace {

using nlohmann::json;

constexpr int64_t kShotT0 = 1767225600;

class ChatListShot : public test::KitFixture {
 protected:
  explicit ChatListShot(const char* lang = "cn") : KitFixture(engine::HeadlessOptions{true, 1136, 640}, lang) {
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


// Lines of every length, in both languages, as the chat list lays them out
// with the real font: a line's age stands whole on one line of its own
// paragraph, over none of the words of any line, and every line lies inside
// the item that holds it, so the next item's words are never drawn over;
// also once the age has grown longer than it was when the line came.
class ChatLineLayout : public ChatListShot, public ::testing::WithParamInterface<const char*> {
 protected:
  ChatLineLayout() : ChatListShot(GetParam()) {}

  static ChatLine rankLine(int64_t idx, const std::string& name, const std::string& tail) {
    auto line = std::make_shared<ChatChannelMsg>();
    line->ChnlID = kChatChannelSystem;
    line->MsgIdx = idx;
    line->SendT = kShotT0 - 5 * 3600;
    line->runs.push_back({{0, 255, 0}, name, true, 9001});
    line->runs.push_back({{255, 255, 255}, getLangTxt(" 成为 "), false, std::nullopt});
    line->runs.push_back({{255, 255, 255}, getLangTxt("大陆第一个竞技场排名达到第") + tail, false, std::nullopt});
    return line;
  }
  // The announcement of achievement `achieveId` as the system channel
  // files it.
  static ChatLine achievementLine(int64_t idx, const std::string& name, int achieveId) {
    auto built = SysChatContent().getSysChatContent(
        {10, nlohmann::json{{"Nickname", name}, {"PID", 9001}, {"AchieveID", achieveId}}});
    if (!built) return nullptr;
    auto line = std::make_shared<ChatChannelMsg>();
    line->ChnlID = kChatChannelSystem;
    line->MsgIdx = idx;
    line->SendT = kShotT0 - 3 * 3600;
    line->runs = built->runs;
    return line;
  }
  static ChatLine worldLine(int64_t idx, const std::string& name, const std::string& text) {
    auto line = std::make_shared<ChatChannelMsg>();
    line->ChnlID = kChatChannelWorld;
    line->MsgIdx = idx;
    line->PlayerID = 9002;
    line->Name = name;
    line->MsgStr = text;
    line->SendT = kShotT0 - 12 * 3600;
    return line;
  }
};

TEST_P(ChatLineLayout, TheAgeNeverStandsOverTheWordsOfAnyLine) {
  ChatListViewItem::Context ctx;
  for (auto& label : ctx.labels) label = getLangTxt("【世界】");
  ctx.serverCurTime = kShotT0;
  std::vector<std::shared_ptr<ChatListViewItem>> items;
  int64_t idx = 0;
  std::string tail, words;
  for (int n = 0; n < 48; ++n) {
    tail += n % 2 ? "名" : "1";
    words += n % 3 ? "字" : "a ";
    for (const std::string name : {"羽笔", "Quillfeather", "笔"}) {
      for (const ChatLine& line : {rankLine(++idx, name, tail), worldLine(++idx, name, words)}) {
        items.push_back(ChatListViewItem::create(line, ctx));
        // The same line shown while it was new, its age grown since.
        ChatListViewItem::Context young = ctx;
        young.serverCurTime = line->SendT + 5;
        items.push_back(ChatListViewItem::create(line, young));
        items.back()->resetTime(kShotT0);
      }
    }
  }
  for (int achieveId = 1; achieveId <= 60; ++achieveId)
    for (const std::string name : {"羽笔", "Quillfeather"})
      if (auto line = achievementLine(++idx, name, achieveId)) items.push_back(ChatListViewItem::create(line, ctx));
  auto lv = engine::ui::ListView::create();
  lv->setContentSize({900, 560});
  lv->setPosition({118, 40});
  scene->addChild(lv);
  for (auto& item : items) lv->pushBackCustomItem(item);
  lv->refreshView();
  frame();

  struct Piece {
    const ChatListViewItem* item;
    engine::Rect box;
    bool age;
    int line;
  };
  std::vector<Piece> pieces;
  std::vector<std::string> faults;
  for (const auto& item : items) {
    const engine::Rect itemBox = orv::test::worldBox(*item);
    int ages = 0;
    for (const auto& child : item->richText()->childs()) {
      const bool age = child.id == std::optional<std::string>("age");
      ages += age;
      const engine::Rect box = orv::test::worldBox(*child.node);
      if (!orv::test::boxWithin(box, itemBox))
        faults.push_back("line " + std::to_string(item->data()->MsgIdx) + " runs out of its item");
      pieces.push_back({item.get(), box, age, child.lineID});
    }
    if (ages != 1) faults.push_back("the age of line " + std::to_string(item->data()->MsgIdx) + " is cut");
  }
  for (const auto& age : pieces) {
    if (!age.age) continue;
    for (const auto& other : pieces) {
      if (other.age || (other.item == age.item && other.line == age.line)) continue;
      // Pieces of one paragraph on neighbouring lines may share their labels'
      // leading; a person sees words drawn over words only when the boxes
      // share more than that.
      engine::Rect shrunk = other.box;
      shrunk.origin.y += 4;
      shrunk.size.height = std::max(0.0f, shrunk.size.height - 8);
      if (orv::test::boxesOverlap(age.box, shrunk))
        faults.push_back("the age of line " + std::to_string(age.item->data()->MsgIdx) + " is drawn over line " +
                         std::to_string(other.item->data()->MsgIdx));
    }
  }
  EXPECT_EQ(faults.size(), 0u) << faults.size() << " faults, the first: " << (faults.empty() ? "" : faults[0]);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ChatLineLayout, ::testing::Values("cn", "en"));

}  // namespace
}  // namespace orv::app
