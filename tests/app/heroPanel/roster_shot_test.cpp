// The roster drawn headless on its all tab, with the bars it loads: a
// recruitable hero first, the owned heroes, and below the divider a hero at
// 12 of 30 shards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/devworld/ShotFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/RosterGrid.h"
#include "engine/ui/ListView.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

class RosterShot : public test::ShotFixture {
 protected:
  ~RosterShot() override { ScenesM->destroyAllUI(); }
};

TEST_F(RosterShot, TheAllTabWithARecruitableHeroOwnedHeroesAndShardProgress) {
  for (int id : {1, 4, 5, 12}) HeroM->addHero(roster_test::heroBlock(id, 21 + id % 3 * 10, 2 + id % 3, 10 + id));
  BagM->setGoodsNumByID(30009, 10, false);  // hero 9 recruitable
  BagM->setGoodsNumByID(30020, 12, false);  // hero 20 at 12 of 30
  auto ui = MenuM->heroPanel();
  ASSERT_TRUE(ui);
  runFor(3.0);  // every card made and the bars faded in
  frame();
  auto* r = dynamic_cast<UIHeroPanelController*>(ui->getControler());
  ASSERT_NE(r, nullptr);
  RosterGrid* owned = r->ownedGrid(1);
  RosterGrid* waiting = r->notOwnedGrid(1);
  ASSERT_TRUE(owned && waiting);
  ASSERT_EQ(owned->entries().size(), 5u);
  EXPECT_EQ(owned->entries().front().heroId, 9);
  EXPECT_EQ(waiting->entries().front().heroId, 20);  // most shards first

  ShotKeeper shots{*director, "roster-shots"};
  const engine::Vec2 at = owned->cards()[0]->convertToWorldSpace({0, 0});
  const size_t colours = shots.keep("roster_all_tab.png", engine::Rect(at.x, at.y, HeroImg::kWidth, HeroImg::kHeight));
  EXPECT_GT(colours, 20u);
  // The tab shows part of the list: the first row of cards over the list's background.
  engine::ui::ListView* list = r->listView(1);
  ASSERT_NE(list, nullptr);
  const engine::Vec2 corner = list->convertToWorldSpace({0, 0});
  EXPECT_GT(shots.keep("roster_all_tab_list.png",
                       engine::Rect(corner.x, corner.y, list->getContentSize().width, list->getContentSize().height)),
            40u);
}

}  // namespace
}  // namespace orv::app
