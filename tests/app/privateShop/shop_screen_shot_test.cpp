// A picture of the merchant's screen as the software renderer draws it: the
// tent, the title bar with the merchant's name, the twelve goods of the
// carousel in front of the counter and the other guard's bar. Kept under
// ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/privateShop/uiPrivateShopController.h"
#include "engine/render/Image.h"
#include "engine/ui/Text.h"
#include "support/FramePixels.h"

namespace orv::app::shop_screen_shot_test {
namespace {

using Json = nlohmann::json;

class ShopScreenShot : public test::ShotFixture {
 protected:
  ShopScreenShot() {
    TimeEventM->syncSevTime(1767225600);
    Player->init(Json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 30}, {"Coin", 5000}, {"Gold", 300}});
    Json cells = Json::array();
    for (int id = 1; id <= 12; ++id)
      cells.push_back({{"GoodsIf", {{"ID", id}, {"Num", 3}}},
                       {"Discnt", id == 5 ? 0.8 : 1},
                       {"SelOutSt", id == 2 ? 0 : 1},
                       {"ActvtyFlag", id == 1 ? 1 : 0}});
    const int64_t arrival = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() - 60;
    priShopM->init(
        {{"ShopIf",
          {{"MShopData", {{"ItemInfo", cells}, {"Num", 12}, {"RefrNum", 0}}},
           {"HCShopData", {{"ItemInfo", Json::array()}, {"Num", 0}, {"RefrNum", 0}}},
           {"FirstRefrT", arrival},
           {"StayTime", 3600},
           {"TrgrType", 1},
           {"MShopIdx", 0}}},
         {"GdPlayerIf",
          {{"PublicIf",
            {{"GdPID", 77},
             {"MShopIdx", 1},
             {"GdStartT", arrival},
             {"GdTime", 3600},
             {"HeroFmt",
              {{"HeroLst", {{{"HeroID", 11}, {"FmtIdx", 5}, {"Lvl", 40}, {"Color", 3}, {"Star", 2}}}}, {"Num", 1}}}}},
           {"BaseIf", {{"MID", 11}, {"Nickname", "Wren"}, {"Lvl", 40}, {"UnionNi", "Oak"}, {"UnionID", 3}}}}}});
    priShopM->onLoopByOneSecond();
  }
};

TEST_F(ShopScreenShot, TheMerchantsTentWithTwelveGoodsAndTheOtherGuardsBar) {
  auto ui = MenuM->clickPrivateShop();
  ASSERT_TRUE(ui);
  runFor(2.5);
  frame();
  auto screen = priShop::shopScreenOf(ui.get());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->goodsItems().size(), 12u);
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/private_shop.png");
  // The tent's canvas above the goods is warm: more red than blue.
  const engine::Color4B canvas = orv::test::designPixel(*shot, 700, 470);
  EXPECT_GT(canvas.r, canvas.b);
  // The stay clock reads the merchant's rest of the stay.
  auto* clockLabel = screen->uiWidget()->seekByNameAs<engine::ui::Text>(priShop::uiPrivateShopController::kClockLabel);
  ASSERT_TRUE(clockLabel);
  EXPECT_NE(clockLabel->getString(), "00:00:00");
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

}  // namespace
}  // namespace orv::app::shop_screen_shot_test
