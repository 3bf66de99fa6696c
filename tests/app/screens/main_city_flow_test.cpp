#include <gtest/gtest.h>

#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "app/screens/ScreenFixture.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/UILoadingController.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Image.h"
#include "support/LogCapture.h"

namespace orv::app::screens_test {
namespace {

// The main city as it comes with its background textures to preload.
class TexturedMainCity : public UIMainCityController {
 public:
  explicit TexturedMainCity(std::vector<std::string> textures) : textures_(std::move(textures)) {}
  std::vector<std::string> getSyncTextures() const override { return textures_; }

 private:
  std::vector<std::string> textures_;
};

class MainCityFlow : public ScreenFixture {
 protected:
  MainCityFlow() : ScreenFixture(engine::HeadlessOptions{true}), cn(cnBuild()) {
    files.write(Menu::kLoginLayout, layoutJson());
    for (int i = 1; i <= 15; ++i) {
      textures.push_back("res/t/city/bg_" + std::to_string(i) + ".png");
      writePng(textures.back(), 64, 64);
    }
    MenuM->setController(menu_entry::Login, [this](const Menu::ScreenArgs&) { return probe("login"); });
    MenuM->setController(menu_entry::MainCity, [this](const Menu::ScreenArgs&) {
      return std::make_shared<TexturedMainCity>(textures);
    });
    MenuM->hooks().player = [] { return std::optional<PlayerView>(PlayerView{7, "Hero", 1200}); };
    cache.init();
    CacheM.install(&cache);
  }
  static BuildConfig cnBuild() {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }
  UIControlPtr mainCity() const {
    auto names = ScenesM->realNamesOf(Menu::kMainCityName);
    return names.empty() ? nullptr : ScenesM->screenOf(names.front());
  }
  static engine::Vec2 centreOf(const engine::Node& n) {
    auto s = n.getContentSize();
    return n.convertToWorldSpace({s.width / 2, s.height / 2});
  }

  ScopedBuildConfig cn;
  std::vector<std::string> textures;
};

TEST_F(MainCityFlow, TheFirstEntryOpensTheMainCityBehindTheOverlayWithItsBarsAndRoutesItsMenu) {
  test::LogCapture logs;
  ASSERT_TRUE(MenuM->clickLogin());
  MenuM->clickMainCity(true, Menu::kLoginName);

  // The overlay preloads the city's textures while its percent creeps on.
  std::vector<int> percents;
  UIControlPtr city;
  for (int i = 0; i < 200 && !city; ++i) {
    frame();
    if (auto overlay = ScenesM->loadingController()) percents.push_back(overlay->upPercent());
    city = mainCity();
  }
  ASSERT_TRUE(city);
  ASSERT_GE(percents.size(), 5u);
  for (size_t i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i], percents[i - 1]);
  EXPECT_GT(percents.back(), 50);
  EXPECT_EQ(lifeOf("login").back(), "exit");
  EXPECT_EQ(screenGlobals().MaincityUIC.lock(), city);
  // The kit's dialogs and sounds that belong to no screen go to the city.
  ASSERT_TRUE(maincityOwner());
  EXPECT_EQ(maincityOwner()->soundOwner, city.get());
  EXPECT_EQ(maincityOwner()->uiLayer.lock(), city->getLayer());
  EXPECT_EQ(ScenesM->MainCityLayer(), city->getLayer());
  EXPECT_EQ(ScenesM->activityLayer(), city->getLayer());

  // The city counts as loaded from its entry on, before its first update.
  EXPECT_TRUE(screenGlobals().LoadComplete);
  // Its bars come one a frame and fade in on the fourth.
  auto* controller = city->getControler();
  auto* cityController = dynamic_cast<UIMainCityController*>(controller);
  ASSERT_NE(cityController, nullptr);
  for (int f = 1; f <= 3; ++f) {
    frame();
    EXPECT_EQ(controller->uiResMenu.expired(), false) << f;
    EXPECT_EQ(controller->uiMainMenu.expired(), f < 2) << f;
    EXPECT_EQ(controller->uiChatMenu.expired(), f < 3) << f;
    EXPECT_FALSE(cityController->loaded());
  }
  frame();
  EXPECT_TRUE(cityController->loaded());
  auto res = controller->uiResMenu.lock();
  auto menu = controller->uiMainMenu.lock();
  auto chat = controller->uiChatMenu.lock();
  ASSERT_TRUE(res && menu && chat);
  for (auto& bar : {res, menu, chat}) {
    EXPECT_TRUE(bar->getWidget()->isVisible());
    EXPECT_EQ(bar->getWidget()->getOpacity(), 0);
    EXPECT_EQ(bar->getLayer(), city->getLayer());
  }
  runFor(2.1);
  for (auto& bar : {res, menu, chat}) EXPECT_NEAR(bar->getWidget()->getOpacity(), 255, 1);
  // The head widget (mounted in the entry) and the resource bar slide with the menu.
  ASSERT_EQ(MenuM->canHideUI.size(), 2u);
  auto head = cityController->headWidget.lock();
  ASSERT_TRUE(head);
  EXPECT_EQ(MenuM->canHideUI[0].lock().get(), head->getControler());
  EXPECT_EQ(MenuM->canHideUI[1].lock().get(), res->getControler());
  EXPECT_EQ(cityController->resController.lock().get(), res->getControler());

  // A tap on the friends button of the bars before the friend data came: the router's toast.
  auto* friends = menu->getWidget()->seekByName("Fendofriend");
  ASSERT_NE(friends, nullptr);
  auto at = centreOf(*friends);
  tap(at.x, at.y);
  EXPECT_TRUE(logs.contains("menu name=Fendofriend"));
  EXPECT_TRUE(logs.contains("toast: 还没取得好友数据，请稍后再试"));
  auto* toast = dynamic_cast<InfoPanel*>(city->getLayer()->getChildByName(kToastName));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->label().getString(), "还没取得好友数据，请稍后再试");
  EXPECT_TRUE(ScenesM->realNamesOf("uiFriend").empty());

  // A picture of the main city with its bars.
  runFor(2.9);  // the toast has gone
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  ShotKeeper shots(*director, "main-city-shots");
  EXPECT_GT(shots.keep("main_city.png", {0, 0, 1136, 640}), 1u);
  const auto ground = shot->pixel(100, 640 - 120);  // the near layer's grass
  ASSERT_TRUE(ground);
  EXPECT_GT(ground->g, ground->r);
  EXPECT_GT(ground->g, ground->b);
  // The sky, just under the marquee's strip (78 to 103 points from the top).
  EXPECT_EQ(shot->pixel(568, 108), (engine::Color4B{92, 140, 190, 255}));
  EXPECT_NE(shot->pixel(568, 30), shot->pixel(568, 108));  // the resource bar over it
}

}  // namespace
}  // namespace orv::app::screens_test
