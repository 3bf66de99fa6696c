// The chat screen's all tab as a player sees it, drawn by the software
// renderer: the tabs with the all tab chosen, the world lines of the all
// list, the input with its send button and the channel indicator. The
// picture goes to ORVANE_SHOT_DIR, or to "chat-shots" in the test's working
// folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/Base64.h"
#include "app/devworld/ShotFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/chatPanel/ChatListView.h"
#include "app/uitab/chatPanel/UIChatController.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

using nlohmann::json;

constexpr int64_t kScreenShotT0 = 1767225600;

class ChatScreenShot : public test::ShotFixture {
 protected:
  ChatScreenShot() {
    Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(kScreenShotT0);
    ChatScheduler->doInit();
  }
  ~ChatScreenShot() override {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  }

  UIControlPtr ui;
};

TEST_F(ChatScreenShot, TheAllTabWithWorldLinesAndTheInput) {
  auto screen = std::make_shared<UIChatController>();
  ui = ScenesM->addCCSUI(screen, UIChatController::kLayout, UIChatController::kName);
  ASSERT_TRUE(ui);
  ChatScheduler->stopLoop();
  const char* texts[] = {"Anyone up for the tower tonight?", "新区开了，大家冲呀！", "Union recruiting: level 20 and up.",
                         "Arena rank 3 reached, thanks for the tips.", "今天的贡献别忘了哦。"};
  json lines = json::array();
  for (int i = 5; i >= 1; --i)
    lines.push_back({{"ChnlID", kChatChannelWorld},
                     {"MsgIdx", i},
                     {"PlayerID", 9000 + i},
                     {"Name", WmBase64::encode("Player" + std::to_string(i))},
                     {"MsgStr", WmBase64::encode(texts[i - 1])},
                     {"MType", 0},
                     {"SendT", kScreenShotT0 - 60 * (5 - i)},
                     {"UnionID", 0}});
  json reply{{"ErrCode", 0}, {"CurTime", kScreenShotT0}, {"ChnlID", kChatChannelWorld}, {"MsgIdx", 5}, {"MsgLst", lines}};
  NetworkM->dispatch(0, 0, MsgID::msgid_P_GET_CHATMSG_ACK, &reply, nullptr);
  runFor(1.5);
  ASSERT_GT(screen->list(kChatChannelAll)->lineCount(), 0u);
  EXPECT_TRUE(screen->list(kChatChannelAll)->getIsVisible());
  EXPECT_FALSE(screen->list(kChatChannelWorld)->getIsVisible());
  EXPECT_TRUE(screen->inputShown());

  ShotKeeper shots{*director, "chat-shots"};
  // The lines' box, the tabs' row and the input are all drawn.
  EXPECT_GT(shots.keep("chat_screen_all.png", engine::Rect(40, 90, 1056, 450)), 20u);
  EXPECT_GT(shots.keep("chat_screen_all.png", engine::Rect(160, 540, 800, 60)), 5u);
  EXPECT_GT(shots.keep("chat_screen_all.png", engine::Rect(40, 18, 1056, 60)), 5u);
}

}  // namespace
}  // namespace orv::app
