// The roster entry of the main menu: "Fendohero" lists the owned heroes in
// line-up order, a tap opens the hero detail screen on the whole list at
// that hero, and the list is redrawn when the detail screen closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "engine/ui/Button.h"

namespace orv::app::hero_screen_test {
namespace {

class HeroRosterEntry : public HeroScreenFixture {
 protected:
  UIHeroPanelController* roster() {
    UIControlPtr found = screen(UIHeroPanelController::kScreenName);
    return found ? dynamic_cast<UIHeroPanelController*>(found->getControler()) : nullptr;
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
  EXPECT_EQ(r->shownIds(), (std::vector<int>{3, 1, 2}));  // by level, highest first
  ASSERT_NE(r->row(1), nullptr);
  r->openDetail(1);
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
  EXPECT_EQ(r->shownIds(), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(HeroRosterEntry, WithoutHeroesTheListSaysSoAndOpensNothing) {
  ObjNotificationM->postEvent(Menu::kMenuEvent, Json{{"name", "Fendohero"}});
  runFor(0.1);
  UIHeroPanelController* r = roster();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->shownIds().empty());
  r->openDetail(0);
  EXPECT_EQ(screen(UIHeroAttrController::kScreenName), nullptr);
}

}  // namespace
}  // namespace orv::app::hero_screen_test
