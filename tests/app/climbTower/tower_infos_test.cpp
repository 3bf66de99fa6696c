// The merchant's corner and guard panels as they are made: the icon's look
// and action by the merchant's stay, the countdown and its end, the events
// it follows, and what each guard panel shows and takes away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/climbTower/infos/InfoMeetShop.h"
#include "app/uitab/climbTower/infos/InfoNoMeet.h"
#include "app/uitab/climbTower/infos/InfoOccupyShop.h"
#include "app/uitab/climbTower/infos/TowerInfosController.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "engine/core/ShaderState.h"

#include "support/WorldBox.h"

namespace orv::app::tower_infos_test {
namespace {

class TowerInfos : public models_test::DialogHostFixture {
 protected:
  TowerInfos() : DialogHostFixture("towerInfosHost") {
    area = engine::ui::Layout::create();
    area->setContentSize({600, 100});
    layer()->addChild(area, 1);
    MenuM->setController(menu_entry::PrivateShop, [this](const Menu::ScreenArgs&) {
      ++shopsOpened;
      return UIControllerPtr();
    });
  }
  void stay(bool open, int64_t secs) {
    priShopM->shopIsOpen = open;
    priShopM->lastTimes = secs;
  }
  std::shared_ptr<TowerInfosController> corner() { return TowerInfosController::create({host, area.get()}); }
  static std::string textOf(const CustomListLabel& l) {
    std::string s;
    for (const auto& placed : l.childs())
      if (auto* t = dynamic_cast<const BaseLabel*>(placed.node.get())) s += t->getString();
    return s;
  }
  bool grey(engine::Node& n) const { return n.getShaderState() != engine::ShaderState{}; }

  engine::ui::LayoutPtr area;
  int shopsOpened = 0;
};

TEST_F(TowerInfos, AStayingMerchantShowsItsCountdownUntilItEnds) {
  stay(true, 3);
  auto c = corner();
  EXPECT_TRUE(priShopM->isClimbFlag);
  EXPECT_FALSE(grey(*c->iconBtn()));
  // The merchant's icon stands at the corner's left end, on its middle line.
  const engine::Rect icon = orv::test::worldBox(*c->iconBtn()), panel = orv::test::worldBox(*area);
  EXPECT_NEAR(icon.minX(), panel.minX(), 0.5f);
  EXPECT_NEAR(orv::test::boxCentre(icon).y, orv::test::boxCentre(panel).y, 0.5f);
  EXPECT_EQ(textOf(*c->listLabel()), getLangTxt("神秘商店已在您主城停留，请查看相关信息"));
  ASSERT_TRUE(c->timeLabel()->isVisible());
  EXPECT_EQ(c->timeLabel()->getString(), "00:00:03");
  // The main city counts the stay down; the corner reads it each second
  // (the clock's timers fire on whole seconds, polled every 0.3 s).
  priShopM->lastTimes = 1;
  runFor(1.5);
  EXPECT_EQ(c->timeLabel()->getString(), "00:00:01");
  EXPECT_TRUE(c->looping());
  priShopM->lastTimes = 0;
  runFor(1.5);
  EXPECT_EQ(c->timeLabel()->getString(), "00:00:00");
  EXPECT_FALSE(c->looping());  // the timer stopped itself at 0
}

TEST_F(TowerInfos, AnAbsentMerchantGreysTheIconAndTheShowEventBringsItBack) {
  stay(false, 0);
  auto c = corner();
  EXPECT_TRUE(grey(*c->iconBtn()));
  EXPECT_FALSE(c->timeLabel()->isVisible());
  EXPECT_EQ(textOf(*c->listLabel()), getLangTxt("您尚未在战役或遗迹秘境遇见神秘商人"));
  EXPECT_FALSE(c->looping());

  stay(true, 90);
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});
  EXPECT_TRUE(c->isOpen());
  EXPECT_FALSE(grey(*c->iconBtn()));
  EXPECT_EQ(c->timeLabel()->getString(), "00:01:30");
  EXPECT_TRUE(c->looping());
  // An unreadable payload keeps the state.
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", 1}});
  EXPECT_TRUE(c->isOpen());
  // The re-timing restarts the countdown from the new stay.
  priShopM->lastTimes = 7200;
  ObjNotificationM->postEvent(TOWER_PRISHOP_RESET_TIME);
  EXPECT_EQ(c->timeLabel()->getString(), "02:00:00");

  c->onExit();
  EXPECT_FALSE(c->looping());
  EXPECT_EQ(ObjNotificationM->listenerCount(PRIVATE_SHOP_SHOW), 0u);
  EXPECT_EQ(ObjNotificationM->listenerCount(TOWER_PRISHOP_RESET_TIME), 0u);
}

TEST_F(TowerInfos, AGoneCornerLeavesNoTimerOrListenerBehind) {
  stay(true, 50);
  {
    auto c = corner();
    EXPECT_TRUE(c->looping());
  }
  area->removeAllChildren();
  runFor(2.0);  // a timer left behind would reach the gone corner here
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", false}});
  EXPECT_EQ(ObjNotificationM->listenerCount(PRIVATE_SHOP_SHOW), 0u);
}

TEST_F(TowerInfos, TheIconOpensTheShopOnlyWhileTheMerchantStays) {
  stay(false, 0);
  auto c = corner();
  press(*c->iconBtn());
  runFor(0.1);
  EXPECT_EQ(shopsOpened, 0);
  stay(true, 50);
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});
  press(*c->iconBtn());
  EXPECT_EQ(shopsOpened, 1);
}

TEST_F(TowerInfos, TheGuardPanelsFillTheOwnersAreaAndLeaveIt) {
  InfoMeetShop meet(area.get());
  meet.doInit();
  ASSERT_EQ(meet.panelContent()->getParent(), area.get());
  EXPECT_EQ(textOf(*meet.text()), getLangTxt("神秘商店正被") + getLangTxt("一群怪物") +
                                      getLangTxt("看守，店主邀请您帮忙看守，您还有") +
                                      getLangTxt("时间可以尝试挑战一下看守，不会有什么损失。"));
  ASSERT_TRUE(meet.timeLabel());
  EXPECT_EQ(meet.timeLabel()->getString(), "00:00");
  meet.showTimeValue();
  EXPECT_EQ(meet.timeLabel()->getString(), "");
  ASSERT_TRUE(meet.btnChallenge());
  EXPECT_EQ(meet.btnChallenge()->getName(), "btnChallenge");
  EXPECT_EQ(meet.btnChallenge()->getContentSize().width, 120);
  meet.onExit();
  EXPECT_EQ(meet.panelContent()->getParent(), nullptr);

  InfoNoMeet none(area.get());
  none.doInit();
  EXPECT_EQ(none.text()->getText(), getLangTxt("您尚未在遗迹秘境中遇见或击败神秘商店的看守"));

  auto occupy = std::make_unique<InfoOccupyShop>(area.get());
  occupy->doInit();
  ASSERT_EQ(occupy->rowTitles().size(), 3u);
  EXPECT_EQ(occupy->rowTitles()[1]->getString(), getLangTxt("看守战力") + " : ");
  EXPECT_EQ(occupy->powerLabel()->getString(), "18987");
  EXPECT_EQ(occupy->timeLabel()->getString(), "00:00");
  // Rows 30% of the area apart.
  EXPECT_FLOAT_EQ(occupy->rowTitles()[0]->getPositionY() - occupy->rowTitles()[1]->getPositionY(), 30);
  engine::ui::Layout* content = occupy->panelContent();
  occupy.reset();  // an ended panel takes its content away
  for (const auto& child : area->getChildren()) EXPECT_NE(child.get(), content);
}

}  // namespace
}  // namespace orv::app::tower_infos_test
