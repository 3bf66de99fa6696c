// A level-up end to end against the built server: a claimed mail's
// experience passes the team's need, the world raises the level, its
// reward record brings it to the player record, the level-up panel shows
// over the city, and its dismissal announces the feature the new level
// opens, which the router then opens.
#include <gtest/gtest.h>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/mail/MailM.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/openFuncPanel/openFuncPanel.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

class LevelsRoad : public DevServerClient {
 protected:
  // The shared player 5 experience short of level 8, where the arena opens,
  // with a mail of 10 experience.
  void SetUp() override {
    auto rec = nlohmann::json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
    rec["PlayerIf"]["Lvl"] = 7;
    rec["PlayerIf"]["Exp"] = 45;  // of level 8's 50
    serverDir.write("fixtures/entergame.json", rec.dump(1));
    const nlohmann::json mail = {
        {"mails",
         {{{"MailType", 3},
           {"MailIf",
            {{"BaseIf", {{"MailID", 1}, {"TypeID", 5}, {"ReadState", 0}, {"SendTime", -60}, {"EndTime", 86400},
                         {"Title", ""}, {"Sender", ""}, {"Content", ""}}},
             {"MailCdt", {{"PreRank", 3}}},
             {"EncIf", {{"EncNum", 1}, {"EncInfo", {{{"ID", 5}, {"Param1", 10}, {"Param2", 0}, {"Param3", 0}}}}}}}}}}}};
    serverDir.write("fixtures/mail.json", mail.dump());
    server = std::make_unique<DevServerProcess>(serverDir, std::vector<std::string>{"--mail-push-secs", "3600"});
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    ASSERT_TRUE(until([] { return MailM && MailM->loaded() && MailM->getMail(1) != nullptr; }, 30.0, 1.0 / 32));
    auto names = ScenesM->realNamesOf(Menu::kMainCityName);
    ASSERT_FALSE(names.empty());
    city = ScenesM->screenOf(names.back());
    ASSERT_TRUE(city);
  }
  static openFuncPanel* announcement() {
    auto* s = runningScene();
    return s ? firstOn<openFuncPanel>(*s) : nullptr;
  }
  UIControlPtr city;
};

TEST_F(LevelsRoad, ExperiencePastTheNeedRaisesTheTeamShowsTheLevelUpAndOpensTheArena) {
  EXPECT_EQ(Player->getLvl(), 7);
  EXPECT_EQ(MenuM->clickArena(), nullptr);  // below its level: a toast, no screen
  runFor(1.0);
  PromptPanel::close();
  bool claimed = false;
  ASSERT_TRUE(MailM->callToServer(int64_t{1}, 0, [&] { claimed = true; }, city.get()));
  ASSERT_TRUE(until([&] { return claimed; }, 30.0, 1.0 / 32));
  // The world raised the level; the record says so, and the panel shows it.
  EXPECT_EQ(Player->getLvl(), 8);
  EXPECT_EQ(Player->getExp(), 5);
  EXPECT_EQ(serverPlayer()["PlayerIf"]["Lvl"], 8);
  ASSERT_TRUE(until([] { return Player->levelUpPanelsShown() == 1; }, 30.0, 1.0 / 32));
  EXPECT_EQ(announcement(), nullptr);  // the announcement waits for the panel
  // A tap on its dimming layer takes it away and announces the arena.
  tap(100, 100);
  ASSERT_TRUE(until([] { return Player->levelUpPanelsShown() == 0 && announcement() != nullptr; }, 30.0, 1.0 / 32));
  // The router opens the arena now.
  EXPECT_NE(MenuM->clickArena(), nullptr);
}

}  // namespace
}  // namespace orv::app
