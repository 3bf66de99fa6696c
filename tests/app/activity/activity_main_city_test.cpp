// The main city and the activity manager: the city registers the activity
// handlers under its wrapper and asks for the table one frame after it is
// built; the handlers go with the city.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "support/ScreenFixture.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/maincity/UIMainCityController.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

class MainCityActivities : public ScreenFixture {
 protected:
  MainCityActivities() {
    connect();
    peer.drop("msgid_P_CROSS_DAY_REQ");
    peer.drop("msgid_P_OPEN_MAIL_REQ");
    ActivityM->init(Json::object());
  }
};

TEST_F(MainCityActivities, TheTableIsAskedForOneFrameAfterTheCityIsBuilt) {
  int spinners = 0;
  NetworkM->hooks().showSpinner = [&](int) { ++spinners; };
  peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
              Json{{"ErrCode", 0}, {"SerVerNum", 4}, {"ActLst", Json::array()}}.dump());
  auto city = ScenesM->addCCSUI(std::make_shared<UIMainCityController>(), Menu::kMainCityLayout, Menu::kMainCityName);
  ASSERT_TRUE(city);
  EXPECT_EQ(ActivityM->listenerOwner(), city.get());
  for (int i = 0; i < 3; ++i) pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_GET_ACT_PROP_REQ").empty());
  ASSERT_TRUE(until([&] {
    frame(0);
    return ActivityM->isInitedPropFromSer();
  }));
  EXPECT_EQ(bodies("msgid_P_GET_ACT_PROP_REQ"), (std::vector<Json>{{{"CliVerNum", 0}}}));
  EXPECT_EQ(spinners, 0);  // the first fetch goes out silently

  // The notifications reach the manager while the city stands, and not after.
  peer.push("msgid_P_LVL_FUND_NUM_NTF", Json{{"ErrCode", 0}, {"BuyLFPNum", 5}}.dump());
  ASSERT_TRUE(until([&] { return ActivityM->getCBuyLFPNum() == 5; }));
  ScenesM->destroyCCSUI(city->getRealName());
  city.reset();
  frame(0);
  EXPECT_EQ(ActivityM->listenerOwner(), nullptr);
  peer.push("msgid_P_LVL_FUND_NUM_NTF", Json{{"ErrCode", 0}, {"BuyLFPNum", 9}}.dump());
  for (int i = 0; i < 20; ++i) pump();
  EXPECT_EQ(ActivityM->getCBuyLFPNum(), 5);
}

}  // namespace
}  // namespace orv::app::models_test
