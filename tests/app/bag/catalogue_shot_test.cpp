// The catalogue screen drawn headless on its hero grid, with the bars it
// loads, over the core services and a fresh set of models.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/CoreServices.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/GameModels.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/roster/RosterFixture.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/handbook/BaseList.h"
#include "app/uitab/handbook/GoodList.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/UIHandBookController.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "native/QzNetModule.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

class CatalogueShot : public test::KitFixture {
 protected:
  CatalogueShot() : KitFixture(engine::HeadlessOptions{true, 1136, 640}, "cn") {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    Player->init(nlohmann::json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 30}});
    HandBookProp::clearCachedLists();
  }
  ~CatalogueShot() override {
    HandBookProp::clearCachedLists();
    scene->removeAllChildren();
    models.reset();
    services.reset();
  }
  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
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
