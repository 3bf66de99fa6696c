// The equipment list panel drawn in software: page 1's grid with its marked
// item first and a compose strip under it, then the recommended page.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/heroEquip/EquipListFixture.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::equip_screen_test {
namespace {

class EquipListShot : public EquipListFixture {
 protected:
  EquipListShot() : EquipListFixture(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(EquipListShot, TheGridAndTheRecommendedPage) {
  bag({{1, 1}, {2, 3}, {3, 1}, {4, 1}, {5, 12}, {6, 1}});
  EquipListPanel& p = open(30);
  p.setMarker(5);
  p.setPageData({items({1, 2, 3, 4, 5, 6}), items({1, 2, 3, 4})});
  p.addCompEnter(7, getLangTxt("推荐合成穿戴的合适装备"), nullptr);
  p.setState(1);
  frame();
  ShotKeeper shots(*director, "equip-list-shots");
  const engine::Rect box{p.getPositionX(), p.getPositionY(), BaseListPanel::WIDTH, BaseListPanel::HEIGHT};
  const engine::Rect empty{20, 20, 200, 200};
  EXPECT_GT(shots.keep("equip_list_page1.png", box), 20u);
  EXPECT_LE(shots.keep("equip_list_page1.png", empty), 2u);  // nothing drawn beside the panel

  p.setState(3);
  frame();
  EXPECT_GT(shots.keep("equip_list_page3.png", box), 20u);
}

}  // namespace
}  // namespace orv::app::equip_screen_test
