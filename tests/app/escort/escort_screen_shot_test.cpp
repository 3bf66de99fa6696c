// A picture of the escort roads as the software renderer draws them: twenty
// caravans of every grade on the four roads, the three legendary ones on
// the top road. Kept under ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/escort/EscortRecords.h"
#include "app/escort/EscortShotHost.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "engine/render/Image.h"
#include "support/FramePixels.h"

namespace orv::app::escort_screen_shot_test {
namespace {

using Json = nlohmann::json;

class EscortRoadsShot : public escort_shot_host::EscortShotHost {
 protected:
  EscortRoadsShot() : EscortShotHost({{"EscortNum", 1}, {"RefreshNum", 0}, {"CurKind", 1}, {"EscortKind", 0}}) {}
};

TEST_F(EscortRoadsShot, ACaravanListOfTwentyOnTheFourRoads) {
  auto screen = openEscort();
  ASSERT_TRUE(screen);
  ASSERT_NE(screen->roads(), nullptr);
  frame();
  auto empty = director->readLastFrame();
  ASSERT_TRUE(empty);

  // Twenty caravans, the first three legendary, spread over their journeys.
  screen->updatePlayer(escort_records::escortCaravans(20, 3, 700), 0);
  runFor(1.0);
  const escortUi::EscortPlayerList& roads = *screen->roads();
  // Those that would stand on others' wagons wait off the roads.
  EXPECT_GE(roads.shownCount(), 12);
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
}

}  // namespace
}  // namespace orv::app::escort_screen_shot_test
