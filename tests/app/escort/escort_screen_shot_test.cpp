// A picture of the escort roads as the software renderer draws them: twenty
// caravans of every grade on the four roads, the three legendary ones on
// the top road. Kept under ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "engine/render/Image.h"
#include "support/FramePixels.h"

namespace orv::app::escort_screen_shot_test {
namespace {

using Json = nlohmann::json;

class EscortRoadsShot : public test::ShotFixture {
 protected:
  EscortRoadsShot() {
    TimeEventM->syncSevTime(1767225600);
    Player->init(Json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 40}, {"Gold", 500}, {"VipLvl", 6}});
    Player->setLvl(40);
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Birch", 10}; };
    EscortM->init({{"EscortNum", 1}, {"RefreshNum", 0}, {"CurKind", 1}, {"EscortKind", 0}});
  }
  // Twenty caravans, the first three legendary, spread over their journeys.
  static Json twentyCaravans() {
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    Json list = Json::array();
    for (int i = 0; i < 20; ++i)
      list.push_back({{"PlayerID", 700 + i},
                      {"Nickname", "Rider" + std::to_string(i + 1)},
                      {"EscortKind", i < 3 ? 5 : 1 + i % 4},
                      {"StartEsctT", now - 80 * (i + 1)},
                      {"EscortT", 1800}});
    return list;
  }
};

TEST_F(EscortRoadsShot, TwentyCaravansOnTheFourRoads) {
  auto ui = MenuM->clickLadder();
  ASSERT_TRUE(ui);
  runFor(0.5);
  auto screen = escortUi::escortScreenOf(ui.get());
  ASSERT_TRUE(screen);
  ASSERT_NE(screen->roads(), nullptr);
  frame();
  auto empty = director->readLastFrame();
  ASSERT_TRUE(empty);

  screen->updatePlayer(twentyCaravans(), 0);
  runFor(1.0);
  const escortUi::EscortPlayerList& roads = *screen->roads();
  EXPECT_EQ(roads.shownCount(), 20);
  EXPECT_EQ(roads.legendCount(), 3);
  EXPECT_EQ(roads.roadItems(1).size(), 3u);
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/escort_roads.png");
  // The caravans and their names cover a good part of the roads, which
  // were empty before the list came.
  int changed = 0;
  for (float y = 150; y < 560; y += 8)
    for (float x = 0; x < 1136; x += 8)
      changed += !orv::test::nearColour(orv::test::designPixel(*shot, x, y), orv::test::designPixel(*empty, x, y), 6);
  EXPECT_GE(changed, 300) << "of 7242 points sampled on the roads";
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

}  // namespace
}  // namespace orv::app::escort_screen_shot_test
