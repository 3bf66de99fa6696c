// The achievements end to end: the built client opens the monument against
// the built server, whose fixture has achievements held by other players and
// one by the player; a win on the control path reaches the client as the
// broadcast and as a chat line. The monument's first page is drawn by the
// software renderer into ORVANE_SHOT_DIR, or "achievement-shots" in the
// test's working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/MenuM.h"
#include "app/common/LuaDefine.h"
#include "app/login/DevServerClient.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/models/achieve/achieveM.h"
#include "app/uitab/achievement/achiController.h"
#include "app/uitab/achievement/achiItem.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "engine/core/Director.h"
#include "app/devworld/ShotKeeper.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"

namespace orv::app {
namespace {

class AchieveRoad : public DevServerClient {
 protected:
  AchieveRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  std::vector<int> cardIds(achiController& c, int category) {
    std::vector<int> out;
    for (const auto& card : c.pageView(category)->pageItems(1)) out.push_back(card->achieveId());
    return out;
  }
  std::string holderOf(achiController& c, int category, int id) {
    for (const auto& card : c.pageView(category)->pageItems(1))
      if (card->achieveId() == id) return card->holderText();
    return "(no card)";
  }
  // Enters the game and opens the monument on its loaded holders.
  achiController* openMonument() {
    server = std::make_unique<DevServerProcess>(serverDir);
    enterMainCity();
    auto opened = MenuM->clickAchievement();
    if (!opened || !until([&] { return AchieveM->isInit(); }, 30.0, 1.0 / 32)) return nullptr;
    runFor(1.0);
    return dynamic_cast<achiController*>(opened->controllerPtr().get());
  }
  // The player card on the running scene, once it drew its reply.
  static PlayerInfoCard* shownCard() {
    auto* d = engine::Director::current();
    auto scene = d ? d->getRunningScene() : nullptr;
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
      if (auto* card = dynamic_cast<PlayerInfoCard*>(child.get()); card && card->reply() && !card->closing())
        return card;
    return nullptr;
  }
  ShotKeeper shots{*director, "achievement-shots"};
};

TEST_F(AchieveRoad, TheMonumentShowsTheServersHoldersAndABroadcastWinReachesModelAndChat) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_FALSE(AchieveM->isInit());

  auto opened = MenuM->clickAchievement();
  ASSERT_TRUE(opened);
  ASSERT_TRUE(until([&] { return AchieveM->isInit(); }, 30.0, 1.0 / 32));
  runFor(1.0);
  auto* monument = dynamic_cast<achiController*>(opened->controllerPtr().get());
  ASSERT_NE(monument, nullptr);
  EXPECT_EQ(monument->selected(), 1);
  EXPECT_EQ(cardIds(*monument, 1), (std::vector<int>{10, 11, 14, 15}));
  EXPECT_EQ(holderOf(*monument, 1, 10), "明剑");
  EXPECT_EQ(holderOf(*monument, 1, 14), Player->getNickname());  // the player's own
  EXPECT_EQ(AchieveM->find(14)->playerData->PlayerID, Player->getID());
  EXPECT_GT(shots.keep("achievement_monument.png", engine::Rect(200, 60, 800, 460)), 20u);

  monument->tabs()->postEvent("achiKey3");
  runFor(0.5);
  EXPECT_EQ(cardIds(*monument, 3), (std::vector<int>{30, 34, 31, 32}));

  // A win on the control path: the broadcast marks it and announces it in the chat.
  const size_t lines = ChatScheduler->sysMsgList().size();
  std::string out;
  ASSERT_EQ(server->ctl({"achieve", "12345", "13"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return AchieveM->find(13)->playerData.has_value(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(AchieveM->find(13)->playerData->PlayerID, Player->getID());
  ASSERT_EQ(ChatScheduler->sysMsgList().size(), lines + 1);
  EXPECT_EQ(ChatScheduler->sysMsgList().back()->SysChatType, luaDefine::SC_GetAchieve);
  EXPECT_EQ(ChatScheduler->sysMsgList().back()->runs.front().str, Player->getNickname());
  // Held once: the server refuses it a second time.
  EXPECT_NE(server->ctl({"achieve", "12345", "13"}, &out), 0);

  // The pages keep their places; a card built since shows the new holder.
  monument->tabs()->postEvent("achiKey1");
  runFor(0.5);
  EXPECT_EQ(cardIds(*monument, 1), (std::vector<int>{10, 11, 14, 15}));
  monument->pageView(1)->scrollToPage(2);
  runFor(0.5);
  std::string holder = "(no card)";
  for (const auto& card : monument->pageView(1)->pageItems(2))
    if (card->achieveId() == 13) holder = card->holderText();
  EXPECT_EQ(holder, Player->getNickname());
}

TEST_F(AchieveRoad, EveryHoldersCardOpensOnTheHoldersProfile) {
  auto* monument = openMonument();
  ASSERT_NE(monument, nullptr);
  // Holders the world only knows from its achievements, and the player himself.
  const std::pair<int, std::string> holders[] = {{10, "明剑"}, {11, "风之旅人"}, {14, Player->getNickname()}};
  for (const auto& [id, name] : holders) {
    SCOPED_TRACE(name);
    std::shared_ptr<achiItem> card;
    for (const auto& c : monument->pageView(1)->pageItems(1))
      if (c->achieveId() == id) card = c;
    ASSERT_TRUE(card);
    card->onTap();
    ASSERT_TRUE(until([&] { return shownCard() != nullptr; }, 30.0, 1.0 / 32));
    EXPECT_EQ(shownCard()->nameText(), name);
    shownCard()->doClose();
    runFor(0.5);
  }
}

}  // namespace
}  // namespace orv::app
