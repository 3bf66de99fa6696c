// The roster entry of the main menu: "Fendohero" shows the owned heroes in
// line-up order, a tap on a card opens the hero detail screen on the whole
// list at that hero, and the cards are bound again when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/OwnedRosterGrid.h"

namespace orv::app::hero_screen_test {
namespace {

class HeroRosterEntry : public HeroScreenFixture {
 protected:
  UIHeroPanelController* roster() {
    UIControlPtr found = screen(UIHeroPanelController::kScreenName);
    return found ? dynamic_cast<UIHeroPanelController*>(found->getControler()) : nullptr;
  }
  static std::vector<int> shownIds(UIHeroPanelController& r) {
    std::vector<int> ids;
    if (RosterGrid* g = r.ownedGrid(1))
      for (const RosterGridEntry& e : g->entries()) ids.push_back(e.heroId);
    return ids;
  }
  static UIControlPtr screen(const std::string& name) {
    auto names = ScenesM->realNamesOf(name);
    return names.empty() ? nullptr : ScenesM->screenOf(names.back());
  }
};

TEST_F(HeroRosterEntry, TheMenuButtonListsOwnHeroesAndATapOpensTheDetailScreenAtThatHero) {
  own({heroRecord(1, 21, 3, 30), heroRecord(2, 30, 2, 25), heroRecord(3, 50, 5, 40)});
  ObjNotificationM->postEvent(Menu::kMenuEvent, Json{{"name", "Fendohero"}});
  runFor(0.1);
  UIHeroPanelController* r = roster();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(shownIds(*r), (std::vector<int>{3, 1, 2}));  // by level, highest first
  auto* grid = dynamic_cast<OwnedRosterGrid*>(r->ownedGrid(1));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->card(2), nullptr);
  EXPECT_TRUE(grid->act(2));
  runFor(0.1);
  UIControlPtr detail = screen(UIHeroAttrController::kScreenName);
  ASSERT_NE(detail, nullptr);
  auto* c = dynamic_cast<UIHeroAttrController*>(detail->getControler());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->key(), 2);
  EXPECT_EQ(c->heroObj()->getData().id, 1);
  ASSERT_EQ(c->heroList().size(), 3u);
  c->nextHero();
  EXPECT_EQ(c->heroObj()->getData().id, 2);
  EXPECT_NE(detail->getLayer(), r->uiC()->getLayer());  // a layer of its own

  HeroM->addHero(heroRecord(4, 10, 1, 35));
  ScenesM->destroyCCSUI(detail->getRealName());
  runFor(0.1);
  EXPECT_EQ(shownIds(*r), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(HeroRosterEntry, WithoutHeroesNoCardOpensTheDetailScreen) {
  ObjNotificationM->postEvent(Menu::kMenuEvent, Json{{"name", "Fendohero"}});
  runFor(0.1);
  UIHeroPanelController* r = roster();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(shownIds(*r).empty());
  auto* grid = dynamic_cast<OwnedRosterGrid*>(r->ownedGrid(1));
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(grid->act(1));
  EXPECT_EQ(screen(UIHeroAttrController::kScreenName), nullptr);
}

}  // namespace
}  // namespace orv::app::hero_screen_test
