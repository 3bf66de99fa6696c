// The profile end to end: the client plays against the built server on the
// shipped fixture. "heroIcon" opens the profile; the player takes a monster
// as avatar, renames for 100 diamonds, redeems the fixture's gift code and
// confirms its rewards, opens the blacklist, and returns to the login
// screen; the client's record agrees with the server's at each step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"
#include "app/uitab/costDialongBox/headAttr/HeadAttrReturn.h"
#include "app/uitab/headAttr/Icon/IconLstCtrl.h"
#include "app/uitab/headAttr/PlayerDataCtrl.h"
#include "app/uitab/headAttr/UIHeadAttrController.h"
#include "app/uitab/headAttr/blackLst/BlackLstController.h"
#include "app/uitab/headAttr/editBox/ExchangeEditBox.h"
#include "app/uitab/headAttr/editBox/changeNameDialogBox.h"
#include "app/uitab/headAttr/editBox/headAttrNameEditBox.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"

namespace orv::app {
namespace {

using nlohmann::json;

class ProfileRoad : public DevServerClient {
 protected:
  ProfileRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {}
  UIHeadAttrController* profile() {
    auto ui = screen(UIHeadAttrController::kName);
    return ui ? dynamic_cast<UIHeadAttrController*>(ui->getControler()) : nullptr;
  }
  engine::Node& layer() { return *screen(UIHeadAttrController::kName)->getLayer(); }
};

TEST_F(ProfileRoad, AvatarNameGiftCodeBlacklistAndTheWayBackToLogin) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  const int64_t gold = Player->getGold(), coin = Player->getCoin(), medals = Player->getUnionMedal();
  ASSERT_GE(gold, 100);

  ObjNotificationM->postEvent(Menu::kMenuEvent, json{{"name", "heroIcon"}});
  runFor(0.5);
  UIHeadAttrController* s = profile();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->playerDataCtrl()->nickname(), Player->getNickname());

  // The avatar: the first monster of the picker.
  s->showIconLst();
  runFor(0.5);
  ASSERT_FALSE(s->iconLst()->monsterIds().empty());
  const int64_t first = s->iconLst()->monsterIds().front();
  EXPECT_EQ(first, 10001);  // open from level 3; the shipped player is above it
  ASSERT_NE(s->iconLst()->iconOf(first), nullptr);
  tapNode(*s->iconLst()->iconOf(first));
  ASSERT_TRUE(until([&] { return s->iconChanges() == 1; }));
  EXPECT_EQ(Player->getData()->mid, first);
  EXPECT_EQ(serverPlayer()["PlayerIf"]["MID"], first);
  runFor(0.5);

  // The rename for 100 diamonds.
  tapNode(*s->btnSetName());
  runFor(0.5);
  auto* box = firstOn<headAttrNameEditBox>(layer());
  ASSERT_NE(box, nullptr);
  box->editBox().setText("Quill");
  tapNode(box->sureBtn());
  runFor(0.5);
  auto* price = firstOn<changeNameDialogBox>(layer());
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->price(), 100);
  tapNode(*price->sBtn());
  ASSERT_TRUE(until([&] { return Player->getNickname() == "Quill"; }));
  EXPECT_EQ(Player->getGold(), gold - 100);
  EXPECT_EQ(serverPlayer()["PlayerIf"]["Gold"], gold - 100);
  EXPECT_EQ(s->playerDataCtrl()->nickname(), "Quill");
  runFor(0.5);
  EXPECT_EQ(firstOn<headAttrNameEditBox>(layer()), nullptr);

  // The fixture's gift code and its reward popup.
  s->showExchangeBox();
  runFor(0.5);
  auto* code = firstOn<ExchangeEditBox>(layer());
  ASSERT_NE(code, nullptr);
  code->editBox().setText("ORVANEGIFT");
  tapNode(code->sureBtn());
  ASSERT_TRUE(until([&] { return firstOn<TowerBoxOpenInfo>(layer()) != nullptr; }));
  runFor(0.5);
  firstOn<TowerBoxOpenInfo>(layer())->confirm();
  runFor(1.0);
  EXPECT_EQ(Player->getCoin(), coin + 5000);
  EXPECT_EQ(Player->getUnionMedal(), medals + 30);
  const json rec = serverPlayer();
  EXPECT_EQ(rec["PlayerIf"]["Coin"], coin + 5000);
  EXPECT_EQ(rec["PlayerIf"]["UnionMedal"], medals + 30);

  // The blacklist panel shows the model's count.
  s->openBlackLst();
  runFor(0.5);
  ASSERT_NE(s->blackLst(), nullptr);
  EXPECT_EQ(s->blackLst()->rowIds().size(), static_cast<size_t>(BlackLstM->getPlayerNum()));
  s->blackLst()->close();
  runFor(0.5);

  // The account switch asks first, then goes back to the login screen.
  tapNode(*s->button("Button_return"));
  runFor(0.5);
  auto* confirm = firstOn<HeadAttrReturn>(layer());
  ASSERT_NE(confirm, nullptr);
  tapNode(*confirm->sBtn());
  ASSERT_TRUE(until([&] { return c() && c()->loginPanel(); }));
  EXPECT_EQ(screen(UIHeadAttrController::kName), nullptr);
}

// The profile drawn by the software renderer; the picture goes to
// ORVANE_SHOT_DIR, or to "profile-shots" in the test's working folder.
class ProfileShots : public ProfileRoad {
 protected:
  ProfileShots() {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    shotDir = dir ? dir : "profile-shots";
    std::filesystem::create_directories(shotDir);
  }
  std::string shotDir;
};

TEST_F(ProfileShots, TheProfileWithItsSettings) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(MenuM->clickHeroIcon());
  runFor(1.0);
  ASSERT_NE(profile(), nullptr);
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(engine::writePng(*shot, shotDir + "/profile.png"));
  // The upper area and the settings are drawn, not empty.
  std::set<uint32_t> colours;
  for (int y = 60; y < 600; y += 3)
    for (int x = 140; x < 1000; x += 3)
      if (auto p = shot->pixel(x, shot->height - 1 - y)) colours.insert(uint32_t(p->r) << 16 | p->g << 8 | p->b);
  EXPECT_GT(colours.size(), 20u);
}

}  // namespace
}  // namespace orv::app
