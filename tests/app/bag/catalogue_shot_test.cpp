// The catalogue screen drawn headless on its hero grid, with the bars it
// loads, over the core services and a fresh set of models.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ScenesM.h"
#include "app/devworld/ShotFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/handbook/BaseList.h"
#include "app/uitab/handbook/GoodList.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/UIHandBookController.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

class CatalogueShot : public test::ShotFixture {
 protected:
  CatalogueShot() { HandBookProp::clearCachedLists(); }
  ~CatalogueShot() override { HandBookProp::clearCachedLists(); }
};

TEST_F(CatalogueShot, TheHeroGridOfTheStrengthHeroes) {
  HeroM->addHero(roster_test::heroBlock(1, 32, 3, 20));
  HeroM->addHero(roster_test::heroBlock(4, 21, 2, 12));
  auto c = std::make_shared<UIHandBookController>();
  auto ui = ScenesM->addCCSUI(c, UIHandBookController::kLayout, "uiHandBook");
  ASSERT_TRUE(ui);
  c->mainMenu()->select(3);
  runFor(0.5);
  frame();
  ShotKeeper shots{*director, "catalogue-shots"};
  // The grid's first row is drawn: many colours where the hero cells stand.
  auto* grid = c->goodList();
  ASSERT_TRUE(grid);
  ASSERT_FALSE(grid->shownCells().empty());
  const engine::Vec2 cell = grid->shownCells().front()->convertToWorldSpace({0, 0});
  const size_t colours = shots.keep("catalogue_heroes_screen.png", engine::Rect(cell.x, cell.y, 149, 140));
  EXPECT_GT(colours, 20u);
  ScenesM->destroyCCSUI(ui->getRealName());
}

}  // namespace
}  // namespace orv::app
