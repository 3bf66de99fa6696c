// The hole panel of a worn item: its holes around the icon, the bubble of a
// hole nothing can fill, the one-key buttons (their toasts, and the host
// told before the request), the up arrows after a refresh, and listeners and
// floating texts that belong to the panel.
#include <gtest/gtest.h>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/equip/EquipPageFixture.h"
#include "app/gems/GemPanelFixture.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app::gem_panel_test {
namespace {

class GemHolePanel : public GemPanelFixture {
 protected:
  std::shared_ptr<GemInlaySelectPanel> open(const std::shared_ptr<GemSelectorVO>& vo) {
    auto p = GemInlaySelectPanel::create(gemHost, vo, "Black Iron Armour",
                                         [this](GemLinkButton& b) { picked.push_back(b.id()); });
    root->addChild(p);
    vo->refreshData();  // the host rates once the panel listens
    return p;
  }
  // The centre of hole `h` on the panel.
  static engine::Vec2 holeCentre(const GemInlaySelectPanel& p, int h) {
    const engine::Node* holder = p.hole(h)->getParent();
    return holder->getPosition() + engine::Vec2{GemLinkButton::kSide / 2, GemLinkButton::kSide / 2};
  }
  static size_t floatingTexts(const GemInlaySelectPanel& p) {
    size_t n = 0;
    for (const auto& c : p.getChildren()) n += dynamic_cast<engine::ui::TextBMFont*>(c.get()) != nullptr;
    return n;
  }
  std::vector<int> picked;
};

TEST_F(GemHolePanel, HolesStandTwoALineAroundTheItem) {
  auto white = open(ratedVO(wearArmour(kWhiteArmour, {}, {})));
  EXPECT_TRUE(white->glbs().empty());

  auto p = open(ratedVO(wearArmour(kArmour3, {10022}, {{10031, 1}})));
  ASSERT_EQ(p->glbs().size(), 3u);
  const engine::Vec2 icon = p->equipUI()->getPosition();
  const engine::Vec2 h1 = holeCentre(*p, 1), h2 = holeCentre(*p, 2), h3 = holeCentre(*p, 3);
  EXPECT_GT(h1.y, icon.y);
  EXPECT_GT(h2.y, icon.y);
  EXPECT_FLOAT_EQ(h1.y, h2.y);
  EXPECT_LT(h1.x, icon.x);
  EXPECT_GT(h2.x, icon.x);
  EXPECT_LT(h3.y, icon.y);
  EXPECT_LT(h3.x, icon.x);
  EXPECT_EQ(p->titleLabel()->getString(), "Black Iron Armour");
  // The filled hole shows its gem, the others their plus sign.
  EXPECT_EQ(p->hole(1)->state, kGemHoleFilled);
  EXPECT_TRUE(p->hole(1)->icon() && p->hole(1)->icon()->isVisible());
  EXPECT_FALSE(p->hole(1)->nameLab()->getString().empty());
  EXPECT_EQ(p->hole(2)->state, kGemHoleFittable);
  EXPECT_TRUE(p->hole(2)->inlayIcon() && p->hole(2)->inlayIcon()->isVisible());
}

TEST_F(GemHolePanel, AHoleNothingFitsAnswersWithTheBubble) {
  // Only gems of another sub-kind: the empty holes have no state.
  auto p = open(ratedVO(wearArmour(kArmour3, {10022}, {{10001, 2}})));
  ASSERT_FALSE(p->hole(2)->state.has_value());
  p->select(*p->hole(2));
  ASSERT_TRUE(p->infoShown());
  EXPECT_EQ(p->info()->getPosition(), holeCentre(*p, 2));
  EXPECT_TRUE(picked.empty());
  EXPECT_TRUE(p->touchArea()->isTouchEnabled());

  // Another hole: the bubble goes first, then the host hears of the pick.
  p->select(*p->hole(1));
  EXPECT_FALSE(p->infoShown());
  EXPECT_EQ(picked, (std::vector<int>{1}));

  // A touch on an empty spot of the screen hides it too.
  p->select(*p->hole(3));
  ASSERT_TRUE(p->infoShown());
  touch(engine::TouchPhase::Began, 5, 5);
  touch(engine::TouchPhase::Ended, 5, 5);
  EXPECT_FALSE(p->infoShown());
  EXPECT_FALSE(p->touchArea()->isTouchEnabled());
  EXPECT_EQ(picked, (std::vector<int>{1}));
}

TEST_F(GemHolePanel, HidingTheBubbleBeforeItWasEverShownMakesNone) {
  auto p = open(ratedVO(wearArmour(kArmour3, {}, {{10022, 1}})));
  p->showInfo(false);
  EXPECT_EQ(p->info(), nullptr);
}

TEST_F(GemHolePanel, OneKeyButtonsToastOrTellTheHostBeforeTheRequest) {
  struct Case {
    const char* name;
    std::vector<int> gems;
    std::map<int, int> bag;
    bool inlay;
    const char* request;
    std::vector<std::string> toasts;
    std::vector<RecordingGemHost::Call> calls;
  };
  const Case cases[] = {
      {"removal without gems",
       {},
       {{10022, 1}},
       false,
       "msgid_P_ONEKEY_OFFLOAD_REQ",
       {getLangTxt("没有镶嵌宝石，无法一键卸下")},
       {}},
      {"removal with a gem", {0, 10022}, {}, false, "msgid_P_ONEKEY_OFFLOAD_REQ", {}, {{"offload", 0}}},
      {"fitting with nothing better held",
       {10024},
       {{10022, 1}},
       true,
       "msgid_P_ONEKEY_INLAY_REQ",
       {getLangTxt("已镶嵌战力最高的宝石，无法一键镶嵌")},
       {}},
      {"fitting with a plan", {10022}, {{10024, 1}}, true, "msgid_P_ONEKEY_INLAY_REQ", {}, {{"inlay", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearToasts();
    gemHost->calls.clear();
    const size_t before = requests(c.request);
    gemHost->framesSeen = [this, &c, before] { return peer.framesNamed(c.request).size() - before; };
    auto p = open(ratedVO(wearArmour(kArmour3, c.gems, c.bag)));
    if (c.inlay) p->oneKeyInlay();
    else p->onekeyOffload();
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_EQ(gemHost->calls, c.calls);
    EXPECT_EQ(requests(c.request) - before, c.calls.size());
    p->removeFromParent();
  }
}

TEST_F(GemHolePanel, ARefreshHidesTheArrowsOfHolesThatLeftThePlan) {
  HeroEquip& item = wearArmour(kArmour3, {10022}, {{10024, 1}});
  auto vo = ratedVO(item);
  auto p = open(vo);
  ASSERT_EQ(vo->getCanUpGemLst(), (std::vector<InlayPair>{{1, 10024}}));
  ASSERT_TRUE(p->hole(1)->upArrow() && p->hole(1)->upArrow()->isVisible());
  // The better gem leaves the bag (composed away, sold): no plan any more.
  BagM->setGoodsNumByID(10024, 0, false);
  vo->refreshData();
  EXPECT_TRUE(vo->getCanUpGemLst().empty());
  EXPECT_FALSE(p->hole(1)->upArrow()->isVisible());
}

TEST_F(GemHolePanel, ArrowModes) {
  auto p = open(ratedVO(wearArmour(kArmour3, {10022}, {{10024, 1}})));
  auto shown = [&p] {
    std::vector<int> out;
    for (const auto& b : p->glbs())
      if (b->upArrow() && b->upArrow()->isVisible()) out.push_back(b->id());
    return out;
  };
  p->setUpArrowVisible(false);
  EXPECT_TRUE(shown().empty());
  p->hole(3)->setUpArrowVisible(true);
  p->setUpArrowVisible(true);  // adds the planned hole, keeps hole 3's
  EXPECT_EQ(shown(), (std::vector<int>{1, 3}));
  p->setUpArrowVisible(std::nullopt);  // only the planned one
  EXPECT_EQ(shown(), (std::vector<int>{1}));
}

TEST_F(GemHolePanel, ExitRemovesOnlyItsOwnListener) {
  HeroEquip& item = wearArmour(kArmour3, {}, {{10022, 1}});
  auto vo = ratedVO(item);
  auto first = open(vo);
  auto second = open(vo);
  ObjNotification& bus = *ObjNotificationM.tryGet();
  const size_t before = bus.listenerCount(GEM_UPDATE);
  first->exit();
  EXPECT_EQ(bus.listenerCount(GEM_UPDATE), before - 1);
  EXPECT_FALSE(first->listening());
  // The second panel still redraws: a gem fitted elsewhere shows in it.
  BagM->setGoodsNumByID(10022, 0, false);
  vo->refreshData();
  EXPECT_FALSE(second->hole(1)->state.has_value());
  EXPECT_EQ(first->hole(1)->state, kGemHoleFittable);

  // A panel that leaves the scene, or is dropped unseen, takes its listener along.
  second->removeFromParent();
  EXPECT_EQ(bus.listenerCount(GEM_UPDATE), before - 2);
  {
    auto unseen = GemInlaySelectPanel::create(gemHost, vo, "", nullptr);
    EXPECT_EQ(bus.listenerCount(GEM_UPDATE), before - 1);
  }
  EXPECT_EQ(bus.listenerCount(GEM_UPDATE), before - 2);
}

TEST_F(GemHolePanel, FloatingTextsComeHalfASecondApartAndGoWithThePanel) {
  auto p = open(ratedVO(wearArmour(kArmour3, {}, {{10022, 3}})));
  p->playSuccessTexts({"HP+10", "HP+20", "HP+30"});
  EXPECT_EQ(floatingTexts(*p), 1u);
  runFor(0.45, 0.01);
  EXPECT_EQ(floatingTexts(*p), 1u);
  runFor(0.1, 0.01);
  EXPECT_EQ(floatingTexts(*p), 2u);
  // Dropped before the third: nothing is left to reach it.
  std::weak_ptr<GemInlaySelectPanel> gone = p;
  p->removeFromParent();
  p.reset();
  EXPECT_TRUE(gone.expired());
  runFor(1.0, 0.05);
}

}  // namespace
}  // namespace orv::app::gem_panel_test
