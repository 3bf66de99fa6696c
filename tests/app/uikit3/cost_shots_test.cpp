// The rules popup of the mystery shop and the second of three chained
// unlock popups, drawn headless with real glyphs.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/common/ruleProp.h"
#include "app/devworld/ShotKeeper.h"
#include "app/props/buildopenprop.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/openFuncPanel/OpenFuncChain.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/ImageView.h"

namespace orv::app {
namespace {

class CostShots : public test::KitFixture {
 protected:
  CostShots() : KitFixture(engine::HeadlessOptions{true, 1136, 640}, "cn") {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    dropRuleProp();
  }
  ~CostShots() override {
    scene->removeAllChildren();
    dropRuleProp();
  }
  // The box a node covers on the screen.
  static engine::Rect screenBox(const engine::Node& n) {
    const engine::Size s = n.getContentSize();
    const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
    return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
  }
  test::RecordingBus bus;  // the chain moves on over the event bus
  ShotKeeper shots{*director, "cost-shots"};
};

TEST_F(CostShots, TheMysteryShopRules) {
  auto popup = ruleInfo::create({std::nullopt, 2, nullptr});
  scene->addChild(popup, 10);
  runFor(0.5);
  frame();
  ASSERT_EQ(popup->rows().size(), 14u);
  // The plate and its list of rules are drawn: many colours over the list.
  EXPECT_GT(shots.keep("rules_mystery_shop.png", screenBox(popup->lst())), 20u);
}

TEST_F(CostShots, TheSecondOfThreeChainedUnlockPopups) {
  std::vector<openFuncPanel::Desc> records;
  for (int id : {EBK_Arena, EBK_Friend, EBK_Altar})
    records.push_back(openFuncChain::unlockRecord(*props::buildopenprop().getProp(id)));
  auto chain = openFuncChain::show(records, NEXT_FUNC_OPEN, [this](const std::shared_ptr<openFuncPanel>& p) {
    scene->addChild(p, 20);
    return true;
  });
  ASSERT_EQ(chain.size(), 3u);
  runFor(0.3);
  chain[0]->onClose();
  runFor(0.6);
  frame();
  ASSERT_FALSE(chain[0]->getParent());
  ASSERT_TRUE(chain[1]->isShown());
  ASSERT_FALSE(chain[2]->isShown());
  EXPECT_EQ(chain[1]->title()->getString(), "解锁 " + props::buildopenprop().getProp(EBK_Friend)->Name.cn);
  EXPECT_GT(shots.keep("unlock_second_of_three.png", screenBox(*chain[1]->bg())), 20u);
}


// Every feature of the unlock table shows its own badge with the turning
// halo behind it, never the missing-picture skin.
TEST_F(CostShots, EveryUnlockPopupShowsItsOwnIconAndHalo) {
  size_t checked = 0;
  for (const auto& row : props::buildopenprop().rows()) {
    if (row.IconID == 0) continue;
    SCOPED_TRACE(row.BuildID);
    auto p = openFuncPanel::create();
    p->setDesc(openFuncChain::unlockRecord(row));
    ASSERT_NE(p->build(), nullptr);
    EXPECT_FALSE(p->build()->getTexture().empty());
    EXPECT_FALSE(p->build()->getTexture().isPlaceholder());
    size_t halos = 0;
    for (const auto& child : p->build()->getChildren())
      if (auto* img = dynamic_cast<engine::ui::ImageView*>(child.get())) {
        EXPECT_FALSE(img->getTexture().isPlaceholder());
        ++halos;
      }
    EXPECT_EQ(halos, 1u);
    ++checked;
  }
  EXPECT_GE(checked, 37u);
}

}  // namespace
}  // namespace orv::app
