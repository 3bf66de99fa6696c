// A player who has never played, end to end against the built server: the
// city opens under the first nickname dialog with the server's random name
// (1011), a name another player holds and one too long are refused with
// their texts (1013), the offered name is taken, and the first tutorial
// battle starts.
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenGlobals.h"
#include "app/battlem/ShownScreens.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/UIMsg.h"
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

  // A scripted player of the world holds "Bramble"; thirteen letters are too many.
  for (const char* name : {"Bramble", "Abcdefghijklm"}) {
    SCOPED_TRACE(name);
    dialog()->editBox().setText(name);
    dialog()->confirm();
    ASSERT_TRUE(until([&] { return box() != nullptr; }));
    ASSERT_NE(dialog(), nullptr);  // still open
    box()->removeFromParent();
  }
  EXPECT_EQ(serverPlayer(kNewPlayer)["PlayerIf"]["Nickname"], "");

  dialog()->editBox().setText(offered);
  tapMiddle(dialog()->sureBtn());
  ASSERT_TRUE(until([&] { return dialog() == nullptr; }));
  EXPECT_EQ(Player->getNickname(), offered);
  EXPECT_EQ(serverPlayer(kNewPlayer)["PlayerIf"]["Nickname"], offered);
  // Level 1, no experience, tutorials on: the first battle.
  ASSERT_TRUE(until([&] { return shownBattleScreen() != nullptr; }, 60.0, 1.0 / 32));
}

}  // namespace
}  // namespace orv::app
