// Ground effects: under the units at their point, intro then loop, the end
// movement on removal, and nothing for a status the art cannot be named by.
#include <gtest/gtest.h>

#include <cmath>

#include "app/battlescreen/BattleArmFixture.h"
#include "app/uitab/uiBattle/UIBSceneBuff.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

class SceneBuff : public test::BattleArmFixture {
 protected:
  SceneBuff() {
    scene->addChild(moveLayer);
    for (int id : {50, 73}) {
      std::string n = "buff_" + std::to_string(id);
      writeArm(UIBSceneBuff::kFolder, n, {n + "_1", n + "_2", n + "_3"});
    }
  }
  std::shared_ptr<engine::Node> moveLayer = engine::Node::create();
};

TEST_F(SceneBuff, IntroLoopThenTheEndRemovesIt) {
  UIBSceneBuff buff;
  ASSERT_TRUE(buff.init(armM, moveLayer, 50, 3, {200, 120}));
  auto arm = buff.buffArm();
  EXPECT_EQ(arm->getParent(), moveLayer.get());
  EXPECT_EQ(arm->getLocalZOrder(), -1);
  EXPECT_FLOAT_EQ(arm->getPositionX(), 200);
  EXPECT_EQ(arm->getCurrentMovementID(), "buff_50_1");
  EXPECT_NEAR(framesUntil([&] { return arm->getCurrentMovementID() == "buff_50_2"; }), 8, 1);
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(arm->getCurrentMovementID(), "buff_50_2");
  buff.clr();
  EXPECT_EQ(arm->getCurrentMovementID(), "buff_50_3");
  EXPECT_NEAR(framesUntil([&] { return arm->getParent() == nullptr; }), 8, 1);
  EXPECT_EQ(armM->size(), 0u);
}

TEST_F(SceneBuff, TheMidFieldEffectIgnoresItsPointAndBadOnesShowNothing) {
  UIBSceneBuff mid;
  ASSERT_TRUE(mid.init(armM, moveLayer, 73, 1, {10, 10}));
  EXPECT_FLOAT_EQ(mid.buffArm()->getPositionX(), 568);
  EXPECT_FLOAT_EQ(mid.buffArm()->getPositionY(), 150);

  test::LogCapture log;
  for (int status : {0, 120, -3}) {
    UIBSceneBuff bad;
    EXPECT_FALSE(bad.init(armM, moveLayer, status, 2, {1, 1}));
    bad.clr();
  }
  UIBSceneBuff nan;
  EXPECT_FALSE(nan.init(armM, moveLayer, 50, 2, {std::nan(""), 1}));
  EXPECT_TRUE(log.contains("outside 1 to 119"));
  EXPECT_EQ(moveLayer->getChildren().size(), 1u);

  // Art without its end movement (the folder's stand-in, as for a status
  // beyond the shipped armatures) goes at once.
  UIBSceneBuff bare;
  ASSERT_TRUE(bare.init(armM, moveLayer, 110, 4, {5, 5}));
  auto arm = bare.buffArm();
  bare.clr();
  EXPECT_EQ(arm->getParent(), nullptr);
}

}  // namespace
}  // namespace orv::app
