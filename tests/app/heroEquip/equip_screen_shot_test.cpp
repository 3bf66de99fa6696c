// The equipment screen drawn in software: the replace state with the better
// item compared on the card, and a hole's gem list with the gem card.
#include <gtest/gtest.h>

#include "app/devworld/ShotKeeper.h"
#include "app/heroEquip/EquipScreenFixture.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::equip_screen_test {
namespace {

class EquipScreenShot : public EquipScreenFixture {
 protected:
  EquipScreenShot() : EquipScreenFixture(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // Both areas where they stand before any slide.
  static engine::Rect areas() {
    const float x = (1136 - EquipDressController::kLeftW - EquipDressController::kRightW) / 2;
    return {x, EquipDressController::kBottom, EquipDressController::kLeftW + EquipDressController::kRightW,
            EquipDressController::kAreaH};
  }
};

TEST_F(EquipScreenShot, TheReplaceStateAndAHolesGemList) {
  ShotKeeper shots(*director, "equip-screen-shots");
  EquipDressController& c = openScreen(20, Json::array({worn(1, 4)}), {{3, 1}}, 4, true);
  ASSERT_EQ(c.getState(), 4);
  frame();
  EXPECT_GT(shots.keep("equip_screen_state4.png", areas()), 20u);
  closeScreen();

  EquipDressController& g =
      openScreen(20, Json::array({worn(504, 5, 0, {10021, 0, 0, 0})}), {{10031, 1}, {10022, 2}}, 5, true);
  g.pressFeature(EquipDressController::kHoles);
  g.pickHole(*g.gsp()->hole(2));
  ASSERT_EQ(g.getState(), 10);
  runFor(0.2);
  frame();
  EXPECT_GT(shots.keep("equip_screen_state10.png", areas()), 20u);
}

}  // namespace
}  // namespace orv::app::equip_screen_test
