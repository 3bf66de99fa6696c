// A picture of the money tree as the software renderer draws it: the tree
// with its figures, the time and cost strips, the box bar with box 1 ready
// to open, and three players' shakes in the notice area. Kept under
// ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "app/devworld/ShotKeeper.h"
#include "app/altar/moneytree/MoneyTreeScreenHost.h"
#include "app/uitab/altar/moneytree/moneyBox.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/FramePixels.h"

namespace orv::app::money_tree_shot_test {
namespace {

using Json = nlohmann::json;

class MoneyTreeShot : public moneytree_host::MoneyTreeScreenHost {
 protected:
  MoneyTreeShot() : MoneyTreeScreenHost(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  ScopedBuildConfig chinese{moneytree_host::treeLanguage("cn")};
};

TEST_F(MoneyTreeShot, TheTreeWithItsBoxBarAndOtherPlayersShakes) {
  const Json records = {shake(11, "Rowan", ERK_Coin, 2000, 0, 1, now - 30),
                        shake(12, "Maple", ERK_Gold, 20, 0, 2, now - 20),
                        shake(13, "Aster", ERK_Item, 1, 12001, 1, now - 10)};
  ASSERT_NO_FATAL_FAILURE(running(2 * kDay, records));
  progress(3, 50);
  auto& s = open();
  settle(2.0);
  frame();
  ShotKeeper keeper(*director, "money-tree-shots");
  // The tree stands drawn in the middle, not as a plain placeholder.
  EXPECT_GT(keeper.keep("money_tree.png", {468, 150, 200, 200}), 20u);
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  EXPECT_EQ(s.noticeLines().size(), 3u);
  EXPECT_EQ(s.boxes()[0]->state(), 2);
  EXPECT_EQ(s.costText(), "本次免费");
  // The canopy is green, the sky above the strips blue.
  const engine::Color4B canopy = orv::test::designPixel(*shot, 568, 300);
  EXPECT_GT(canopy.g, canopy.r);
  EXPECT_GT(canopy.g, canopy.b);
}

}  // namespace
}  // namespace orv::app::money_tree_shot_test
