// A player who has never played, end to end against the built server: the
// city opens under the first nickname dialog with the server's random name
// (1011), a name another player holds and one too long are refused with
// their texts (1013), the offered name is taken, and the first tutorial
// battle starts.
#include <gtest/gtest.h>

#include <string>

#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/events/LoginEvents.h"
#include "app/network/CliPrompt.h"
#include "app/battlem/ShownScreens.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "app/uitab/login/loginSever/zoneTexts.h"
#include "app/uitab/maincity/playerNickname.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app {
namespace {

constexpr const char* kNewPlayer = "81818";

class FirstNicknameRoad : public DevServerClient {
 protected:
  FirstNicknameRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  playerNickname* dialog() const {
    auto city = screenGlobals().MaincityUIC.lock();
    return city && city->getLayer() ? firstOn<playerNickname>(*city->getLayer()) : nullptr;
  }
  UIMsg* box() const {
    auto* s = runningScene();
    return s ? firstOn<UIMsg>(*s) : nullptr;
  }
  ShotKeeper shots{*director, "first-nickname-shots"};
};

TEST_F(FirstNicknameRoad, ANewPlayerIsNamedAndSentIntoTheFirstBattle) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kNewPlayer));
  ASSERT_TRUE(until([&] { return dialog() != nullptr; }));
  EXPECT_EQ(Player->getNickname(), "");
  EXPECT_EQ(dialog()->getLocalZOrder(), playerNickname::kCityZ);
  ASSERT_TRUE(until([&] { return !dialog()->editBox().getText().empty(); }));
  const std::string offered = dialog()->editBox().getText();
  EXPECT_LE(offered.size(), 12u);
  runFor(0.3);
  // The plate with its two lines, the field, the die and the button over a black city.
  EXPECT_GT(shots.keep("first_nickname.png", engine::Rect(398, 245, 340, 150)), 4u);

  // A scripted player of the world holds "荆棘"; thirteen letters are too many.
  for (const char* name : {"荆棘", "Abcdefghijklm"}) {
    SCOPED_TRACE(name);
    dialog()->editBox().setText(name);
    dialog()->confirm();
    ASSERT_TRUE(until([&] { return box() != nullptr; }));
    ASSERT_NE(dialog(), nullptr);  // still open
    box()->removeFromParent();
  }
  EXPECT_EQ(serverPlayer(kNewPlayer)["PlayerIf"]["Nickname"], "");

  dialog()->editBox().setText(offered);
  tapNode(dialog()->sureBtn());
  ASSERT_TRUE(until([&] { return dialog() == nullptr; }));
  EXPECT_EQ(Player->getNickname(), offered);
  EXPECT_EQ(serverPlayer(kNewPlayer)["PlayerIf"]["Nickname"], offered);
  // Level 1, no experience, tutorials on: the first battle.
  ASSERT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 60.0, 1.0 / 32));
}

// The first naming in a zone the player did not mean to enter: the back
// button and the device's back key lead to the zone choice, a zone under
// maintenance is refused there with its prompt, and each next start comes
// back to the zone played last.
class ZoneChoiceRoad : public FirstNicknameRoad {
 protected:
  // The zone entry panel is up again, naming `zone`.
  bool atZoneChoice(int64_t zone) {
    return until([&] { return c() && c()->zoneEntryPanel() && c()->severID() == zone; }, 30.0, 1.0 / 32);
  }
  void choose(int64_t zone) {
    for (const auto& z : c()->allZone())
      if (z.ZoneID == zone) ObjNotificationM->postEvent(LOGIN_SEL_ZONE, EventData{{"zone", zoneToJson(z)}});
    ASSERT_EQ(c()->severID(), zone);
  }
  static PromptDB* prompt() {
    auto* s = runningScene();
    return s ? firstOn<PromptDB>(*s) : nullptr;
  }
};

TEST_F(ZoneChoiceRoad, BackFromTheFirstNamingLeadsToTheZonesAndEachStartComesBackToTheZonePlayed) {
  server = std::make_unique<DevServerProcess>(serverDir);
  // A new account enters the newest open zone, the list's last.
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kNewPlayer));
  EXPECT_EQ(sessionGlobals().ZoneID, 5);
  ASSERT_TRUE(until([&] { return dialog() != nullptr; }));
  EXPECT_TRUE(dialog()->returnBtn().isEnabled());
  tapNode(dialog()->returnBtn());
  ASSERT_TRUE(atZoneChoice(5));
  EXPECT_TRUE(screenGlobals().MaincityUIC.expired());

  // The zone under maintenance answers with its prompt and lets nobody in.
  ASSERT_NO_FATAL_FAILURE(choose(7));
  c()->selZone();
  ASSERT_TRUE(until([&] { return prompt() != nullptr; }));
  EXPECT_EQ(prompt()->text().getString(), *errorPromptText(13));
  EXPECT_EQ(ModM ? ModM->lastInitSteps().size() : 0u, 0u);
  EXPECT_EQ(confirmPrompts(), 1);

  // Another zone is played; the device's back key leaves its naming too.
  ASSERT_NO_FATAL_FAILURE(choose(3));
  c()->selZone();
  ASSERT_TRUE(until([&] { return dialog() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(sessionGlobals().ZoneID, 3);
  director->injectBackKey();
  ASSERT_TRUE(atZoneChoice(3));

  // A new start of the client names the zone played last.
  client.reset();
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kNewPlayer));
  EXPECT_EQ(sessionGlobals().ZoneID, 3);
  ASSERT_TRUE(until([&] { return dialog() != nullptr; }));
}

}  // namespace
}  // namespace orv::app
