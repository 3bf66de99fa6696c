// The bag end to end: the client plays against the built server on the
// shipped fixtures. The bag opens from the menu bar's bag button on the
// consumables, a box is tapped into the item panel, three boxes are opened
// through the quantity dialog, and once the contents popup is confirmed the
// bag, the coins and the panel show what the server granted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/BagEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/uitab/bag/UIBag.h"
#include "app/uitab/bag/goodsInfo/BoxOpenDialog.h"
#include "app/uitab/bag/goodsInfo/bagGoodsSell.h"
#include "app/uitab/bag/goodsInfo/goodsInfo.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"

namespace orv::app {
namespace {

template <class T>
T* firstOf(engine::Node& n) {
  if (auto* t = dynamic_cast<T*>(&n)) return t;
  for (const auto& c : n.getChildren())
    if (auto* t = firstOf<T>(*c)) return t;
  return nullptr;
}

class BagRoad : public DevServerClient {
 protected:
  void startServer() { server = std::make_unique<DevServerProcess>(serverDir); }
};

TEST_F(BagRoad, OpenThreeBoxesAndTheBagHoldsTheContentsAfterThePopup) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return BagM && !BagM->counts().empty() && Player; }));
  const int64_t boxes = BagM->getNumById(20001), emblems = BagM->getNumById(24002), coins = Player->getCoin();
  ASSERT_GE(boxes, 3);

  ObjNotificationM->postEvent(Menu::kMenuEvent, nlohmann::json{{"name", "Fendobag"}});
  UIBag* bag = nullptr;
  std::function<void(engine::Node&)> find = [&](engine::Node& n) {
    if (auto* u = dynamic_cast<UIControl*>(&n))
      if (auto* b = dynamic_cast<UIBag*>(u->getControler())) bag = b;
    for (const auto& ch : n.getChildren()) find(*ch);
  };
  ASSERT_TRUE(until([&] {
    if (auto* running = director->getRunningScene()) find(*running);
    return bag != nullptr && bag->listDelegate() != nullptr;
  }));
  EXPECT_EQ(bag->rigCheckType(), 3);
  // Once the bars show, the bag has switched off the top-up, sign-in and task entries.
  ASSERT_TRUE(until([&] { return !bag->uiResMenu.expired() && !bag->uiMainMenu.expired(); }, 10.0, 1.0 / 32));
  runFor(0.2);
  auto* resBar = bag->uiResMenu.lock()->getWidget();
  auto* menuBar = bag->uiMainMenu.lock()->getWidget();
  for (const char* name : {"Pay", "SignIn"}) {
    auto* button = dynamic_cast<engine::ui::Widget*>(resBar->seekByName(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->isEnabled()) << name;
    EXPECT_FALSE(button->isVisible()) << name;
  }
  auto* task = dynamic_cast<engine::ui::Widget*>(menuBar->seekByName("task"));
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->isVisible());
  EXPECT_EQ(menuBar->getLocalZOrder(), UIBaseBag::kBarZ);
  auto listed = bag->listDelegate()->listedIds();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.front(), 20001);  // boxes first

  ObjNotificationM->postEvent(BAG_GOODS_ICON_CLICK, nlohmann::json{{"obj", 20001}, {"icon", 20001}});
  ASSERT_NE(bag->info(), nullptr);
  EXPECT_EQ(bag->info()->bot()->action(), infoLayoutBot::Action::OpenBox);
  bag->info()->bot()->runAction_();
  auto layer = bag->uiCPtr()->getLayer();
  auto* dialog = firstOf<bagGoodsSell>(*layer);
  ASSERT_NE(dialog, nullptr);
  dialog->minPressed();
  dialog->plusPressed();
  dialog->plusPressed();
  ASSERT_EQ(dialog->sellNum(), 3);
  dialog->confirm();
  BoxOpenDialog* popup = nullptr;
  ASSERT_TRUE(until([&] { return (popup = firstOf<BoxOpenDialog>(*layer)) != nullptr; }));
  EXPECT_EQ(BagM->getNumById(20001), boxes - 3);
  EXPECT_TRUE(bag->info()->shown()) << "after the reply";
  EXPECT_EQ(BagM->getNumById(24002), emblems);  // shown, not yet applied
  EXPECT_EQ(popup->gains(), (std::vector<int64_t>{500 * 3, 3 * 3}));

  popup->confirm();
  ASSERT_TRUE(until([&] { return firstOf<BoxOpenDialog>(*layer) == nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(BagM->getNumById(24002), emblems + 9);
  EXPECT_EQ(Player->getCoin(), coins + 1500);
  EXPECT_TRUE(bag->info()->shown()) << bag->info()->goods()->getId() << " " << BagM->getNumById(20001);  // a box is left
  EXPECT_EQ(bag->listDelegate()->listedIds().front(), 20001);
}

// The consumables tab with a box in the item panel, drawn by the software
// renderer; the picture goes to ORVANE_SHOT_DIR, or to "bag-shots" in the
// test's working folder.
class BagShots : public DevServerClient {
 protected:
  BagShots() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    shotDir = dir ? dir : "bag-shots";
    std::filesystem::create_directories(shotDir);
  }
  std::string shotDir;
};

TEST_F(BagShots, TheConsumablesTabWithABoxInTheItemPanel) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return BagM && !BagM->counts().empty(); }));
  auto opened = MenuM->bag();
  ASSERT_TRUE(opened);
  auto* bag = dynamic_cast<UIBag*>(opened->controllerPtr().get());
  ASSERT_NE(bag, nullptr);
  ObjNotificationM->postEvent(BAG_GOODS_ICON_CLICK, nlohmann::json{{"obj", 20001}, {"icon", 20001}});
  runFor(1.0);
  ASSERT_TRUE(bag->info() && bag->info()->shown());
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(engine::writePng(*shot, shotDir + "/bag_consumables_box.png"));
  // The panel's area is drawn, not empty.
  std::set<uint32_t> colours;
  for (int y = 100; y < 540; y += 2)
    for (int x = 780; x < 1120; x += 2)
      if (auto p = shot->pixel(x, shot->height - 1 - y)) colours.insert(uint32_t(p->r) << 16 | p->g << 8 | p->b);
  EXPECT_GT(colours.size(), 8u);
}

}  // namespace
}  // namespace orv::app
