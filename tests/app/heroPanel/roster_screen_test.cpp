// The roster screen: the tabs (the all tab chosen with one tab sound, the
// shown tab inert, an attribute tab's grids built once and kept), the total
// power line with its title against the number's left edge, the menu bar's
// task entry off with and without the task option, and leaving the screen.
#include <gtest/gtest.h>

#include <string>

#include "app/ObjNotificationM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/heroPanel/RosterScreenFixture.h"
#include "app/guide/GuideM.h"
#include "app/uitab/heroPanel/heroLayoutView/OwnedRosterGrid.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Text.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::roster_test {
namespace {

using RosterScreen = RosterScreenFixture;

TEST_F(RosterScreen, OpensOnTheAllTabWithOneTabSoundAndBuildsAnAttributeTabOnlyOnItsFirstVisit) {
  ownHeroes({1, 2, 3, 5});
  UIHeroPanelController* r = open();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(count(sounds(), UIHeroPanelController::kTabSound), 1u);
  ASSERT_NE(r->tabs(), nullptr);
  EXPECT_EQ(r->tabs()->selected(), 1);
  ASSERT_NE(r->ownedGrid(1), nullptr);
  ASSERT_NE(r->notOwnedGrid(1), nullptr);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(r->ownedGrid(k), nullptr) << k;
  EXPECT_TRUE(r->listView(1)->isEnabled());
  EXPECT_FALSE(r->listView(2)->isEnabled());
  EXPECT_FALSE(r->tabBox(1)->isTouchEnabled());  // the shown tab takes no tap

  // A tap on the strength tab shows it and builds its grids.
  tapNode(*r->tabBox(2));
  frame(0);
  EXPECT_EQ(r->tabs()->selected(), 2);
  EXPECT_EQ(count(sounds(), UIHeroPanelController::kTabSound), 1u);
  RosterGrid* strength = r->ownedGrid(2);
  RosterGrid* strengthWaiting = r->notOwnedGrid(2);
  ASSERT_NE(strength, nullptr);
  ASSERT_NE(strengthWaiting, nullptr);
  EXPECT_TRUE(r->listView(2)->isEnabled());
  EXPECT_FALSE(r->listView(1)->isEnabled());
  EXPECT_TRUE(r->tabBox(2)->isSelected());
  EXPECT_FALSE(r->tabBox(1)->isSelected());
  EXPECT_EQ(r->listView(2)->getItemCount(), 2u);
  EXPECT_EQ(idsOf(*strength), (std::vector<int>{3, 2, 1}));  // the strength heroes only, by level

  // The shown tab again: nothing happens, not even the sound.
  tapNode(*r->tabBox(2));
  r->tabs()->select(2);
  frame(0);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(r->listView(2)->getItemCount(), 2u);

  // Away and back: the same grids, nothing built twice.
  build();
  const size_t cards = strength->cards().size();
  r->tabs()->select(1);
  r->tabs()->select(2);
  build();
  EXPECT_EQ(r->ownedGrid(2), strength);
  EXPECT_EQ(r->notOwnedGrid(2), strengthWaiting);
  EXPECT_EQ(r->listView(2)->getItemCount(), 2u);
  EXPECT_EQ(strength->cards().size(), cards);
  EXPECT_EQ(count(sounds(), UIHeroPanelController::kTabSound), 2u);
}

TEST_F(RosterScreen, ThePowerLineFollowsGrowthOnTheDetailScreenAndItsTitleKeepsToTheNumbersLeftEdge) {
  own(heroBlock(1, 10, 1, 1));
  UIHeroPanelController* r = open();
  ASSERT_NE(r, nullptr);
  build();
  ASSERT_NE(r->powerLab(), nullptr);
  ASSERT_NE(r->powerTitle(), nullptr);
  const std::string before = r->powerLab()->getString();
  EXPECT_EQ(before, std::to_string(HeroM->getOwnerHeroAllPower()));
  auto leftEdge = [&] { return r->powerLab()->getPosition().x - r->powerLab()->getContentSize().width; };
  EXPECT_FLOAT_EQ(r->powerTitle()->getPosition().x, leftEdge());
  const float titleBefore = r->powerTitle()->getPosition().x;

  // The owned card opens the detail screen, where the hero grows a lot.
  ASSERT_TRUE(static_cast<OwnedRosterGrid*>(r->ownedGrid(1))->act(1));
  frame(0);
  ASSERT_NE(detail(), nullptr);
  HeroM->getHeroById(1)->setLvl(90);
  const std::string after = std::to_string(HeroM->getOwnerHeroAllPower());
  ASSERT_LT(before.size(), after.size()) << "the growth must add a digit";
  EXPECT_EQ(r->powerLab()->getString(), before);  // covered: not yet redrawn
  ScenesM->destroyCCSUI(screen(UIHeroAttrController::kScreenName)->getRealName());
  frame(0);
  EXPECT_EQ(r->powerLab()->getString(), after);
  EXPECT_FLOAT_EQ(r->powerTitle()->getPosition().x, leftEdge());
  EXPECT_LT(r->powerTitle()->getPosition().x, titleBefore);
}

// The power line reads on the panel it belongs to: wholly inside its plate,
// above the grid's frame, so that neither the plate's edge nor a card
// crosses its letters, in either language and with a power of many digits.
TEST_F(RosterScreen, ThePowerLineStandsInsideItsPanelAboveTheGridsInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  ownHeroes({1, 2, 3, 4});
  HeroM->getHeroById(1)->setLvl(90);
  orv::test::inEachLanguage([&] {
    UIHeroPanelController* r = open();
    ASSERT_NE(r, nullptr);
    build();
    ASSERT_TRUE(r->powerLab() && r->powerTitle() && r->powerLab()->getParent());
    const engine::Rect plate = orv::test::worldBox(*r->powerLab()->getParent());
    for (engine::ui::Text* t : {r->powerTitle(), r->powerLab()}) {
      const engine::Rect box = orv::test::worldBox(*t);
      EXPECT_TRUE(orv::test::boxWithin(box, plate)) << t->getString();
      for (int k = 1; k <= UIHeroPanelController::kTabs; ++k)
        if (engine::ui::ListView* list = r->listView(k); list && list->isVisible()) {
          EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*list))) << t->getString() << " and list " << k;
        }
    }
    ScenesM->destroyAllUI();
    ui.reset();
    frame(0);
  });
}

TEST_F(RosterScreen, TheMenuBarsTaskEntryEndsUpOffWithAndWithoutTheTaskOption) {
  for (const nlohmann::json& options : {nlohmann::json(), nlohmann::json{{"isTask", true}}}) {
    SCOPED_TRACE(options.dump());
    UIHeroPanelController* r = open(options);
    ASSERT_NE(r, nullptr);
    if (options.is_object()) {
      EXPECT_EQ(r->isShowTask(), std::optional<bool>(false));
    }
    runFor(0.5);  // the bars come one a frame
    auto bar = r->uiMainMenu.lock();
    ASSERT_TRUE(bar);
    auto* task = bar->getWidget() ? bar->getWidget()->seekByNameAs<engine::ui::Widget>("task") : nullptr;
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(task->isEnabled());
    // Switched on and off again on the loaded bar.
    r->setTaskEnabled(true);
    EXPECT_TRUE(task->isEnabled());
    r->setTaskEnabled(false);
    EXPECT_FALSE(task->isEnabled());
    ScenesM->destroyCCSUI(ui->getRealName());
    frame(0);
  }
}

TEST_F(RosterScreen, LeavingPostsTheExitNoticeClearsTheScreensIdAndStopsEveryGridListening) {
  record({HERO_PANEL_EXIT});
  ownHeroes({1, 2, 3, 4, 5, 6, 7, 8});
  UIHeroPanelController* r = open();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(UIHeroPanelController_objID(), r->objID());
  EXPECT_NE(r->objID(), 0);
  r->tabs()->select(3);
  // Leave while the grids are still building.
  std::vector<std::weak_ptr<engine::Node>> grids;
  for (int k : {1, 3}) {
    grids.push_back(r->ownedGrid(k)->weak_from_this());
    grids.push_back(r->notOwnedGrid(k)->weak_from_this());
  }
  EXPECT_TRUE(r->ownedGrid(1)->building());
  ASSERT_NE(r->backButton(), nullptr);
  // The back button is touchable at once; the tutorial knows it too.
  ASSERT_TRUE(GuideM->getGuideTarget(UIHeroPanelController::kExitGuideName));
  EXPECT_EQ(GuideM->forwardGuideTouch(UIHeroPanelController::kExitGuideName, engine::ui::TouchEventType::Ended),
            std::optional<bool>(true));
  ui.reset();
  runFor(0.2);
  EXPECT_EQ(screen(UIHeroPanelController::kScreenName), nullptr);
  EXPECT_EQ(UIHeroPanelController_objID(), 0);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(HERO_PANEL_EXIT)}));
  for (const auto& g : grids) EXPECT_TRUE(g.expired());  // no builder keeps a grid alive
  // Shards and recruits after the screen reach nothing.
  BagM->setGoodsNumByID(30009, 50, false);
  ObjNotificationM->postEvent(CHIP_TO_SUMMON_HERO);
  runFor(0.1);
}

TEST_F(RosterScreen, APostedCardsBuiltNoticeIsCountedOncePerGridThatPostsIt) {
  ownHeroes({1, 2, 3, 4});
  UIHeroPanelController* r = open();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->prestrain(), 0);
  build();
  EXPECT_EQ(r->prestrain(), 2);  // the all tab's two grids
  r->tabs()->select(4);
  build();
  EXPECT_EQ(r->prestrain(), 3);  // the agility tab's not-owned grid
}

}  // namespace
}  // namespace orv::app::roster_test
