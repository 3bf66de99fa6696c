// The bag screen and its list: the opening tabs and titles, tab taps and
// their clicks, the box marker, the paged list and its highlight, the tab
// sorters, and a closed bag that no event reaches.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bag/BagFixture.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/props/goodsprop.h"
#include "app/uitab/bag/bagListView/sortGoods.h"
#include "app/uitab/bag/goodsInfo/goodsInfo.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Ids = std::vector<int64_t>;

class BagScreen : public BagFixture {};

bool glowing(const uiBagGoodsIcon* icon) { return icon && icon->eff() && icon->eff()->isVisible(); }

Ids idsOf(const std::vector<BagEntry>& v) {
  Ids out;
  for (const auto& e : v) out.push_back(e.obj->getId());
  return out;
}

TEST_F(BagScreen, OpensOnConsumablesWithOneTopTabAndLeavingItBringsTheOthersBack) {
  fill({{20001, 2}, {16001, 1}, {12001, 4}, {1, 1}, {4, 1}});
  UIBag& bag = open();
  EXPECT_EQ(bag.rigCheckType(), 3);
  EXPECT_EQ(bag.topCheckType(), 1);
  EXPECT_EQ(bag.topTab(1)->title()->getString(), getLangTxt("全 部"));
  EXPECT_FALSE(bag.topTab(2)->isVisible());
  EXPECT_FALSE(bag.topTab(3)->isEnabled());
  EXPECT_TRUE(bag.leftTab(3)->getSelected());
  EXPECT_EQ(bag.listDelegate()->listedIds(), (Ids{20001, 16001, 12001}));

  tapNode(*bag.leftTab(1)->box());
  EXPECT_EQ(bag.rigCheckType(), 1);
  EXPECT_EQ(bag.topCheckType(), 1);
  for (int t = 1; t <= 3; ++t) EXPECT_TRUE(bag.topTab(t)->isVisible()) << t;
  EXPECT_EQ(bag.topTab(1)->title()->getString(), getLangTxt("武 器"));
  EXPECT_EQ(bag.topTab(2)->title()->getString(), getLangTxt("防 具"));
  EXPECT_EQ(bag.topTab(3)->title()->getString(), getLangTxt("饰 品"));
  EXPECT_TRUE(bag.leftTab(1)->getSelected());
  EXPECT_FALSE(bag.leftTab(3)->getSelected());
}

// A tab that lists nothing says so over the list, in either language, and
// the line goes once the tab lists an item.
TEST_F(BagScreen, AnEmptyTabSaysItHoldsNothingUntilAnItemComes) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    fill({{1, 1}});  // equipment only: the consumables tab it opens on is empty
    UIBag& bag = open();
    ASSERT_TRUE(bag.listDelegate()->listedIds().empty());
    const engine::ui::Text* line = bag.listDelegate()->emptyLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible() && line->getParent()->isVisible());
    EXPECT_EQ(line->getString(), getLangTxt(bagListViewDelegate::kEmptyText));
    auto* list = bag.uiWidget()->seekByName("ListView_goods");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*line), orv::test::worldBox(*list))) << line->getString();
    for (const std::string& l : line->getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;

    BagM->setGoodsNumByID(20001, 2);
    ObjNotificationM->postEvent(BAG_ADD_GOODS, EventData{});
    EXPECT_EQ(bag.listDelegate()->listedIds(), (Ids{20001}));
    EXPECT_FALSE(line->getParent()->isVisible());
    close();
  });
}

// The item's panel slides in at the screen's right edge, where the round
// menu button stands: its sell and use buttons stand clear of it, and of
// each other, their titles on them, whichever use the item has.
TEST_F(BagScreen, TheItemPanelsButtonsStandClearOfTheMenuButtonInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    fill({{20001, 2}, {16001, 1}, {12001, 4}});
    UIBag& bag = open();
    for (int id : {20001, 16001, 12001}) {
      SCOPED_TRACE(id);
      auto* icon = bag.listDelegate()->icon(id);
      ASSERT_NE(icon, nullptr);
      tapNode(*icon);
      runFor(0.5);
      auto menu = bag.uiMainMenu.lock();
      auto* stone = menu && menu->getWidget() ? menu->getWidget()->seekByName(UIMainMenuController::kToggleName) : nullptr;
      ASSERT_TRUE(stone && stone->isVisible());
      ASSERT_TRUE(bag.info() && bag.info()->bot());
      NineEnabledButton* sell = bag.info()->bot()->leftButton();
      NineEnabledButton* use = bag.info()->bot()->rightButton();
      ASSERT_TRUE(sell && use && sell->isVisible() && use->isVisible());
      EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*sell), orv::test::worldBox(*use)));
      for (NineEnabledButton* button : {sell, use}) {
        const engine::Rect box = orv::test::worldBox(*button);
        EXPECT_FALSE(orv::test::standOnEachOther(box, orv::test::worldBox(*stone))) << button->getOutlineTitle().getString();
        EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(button->getOutlineTitle()), box))
            << button->getOutlineTitle().getString();
      }
    }
    close();
  });
}

TEST_F(BagScreen, EntrySoundsAreSilentAndLaterTabTapsClickOnceOrTwice) {
  fill({{1, 1}, {4, 1}});
  UIBag& bag = open();
  auto entry = soundFiles();
  EXPECT_EQ(std::count(entry.begin(), entry.end(), "panel_2_open.mp3"), 0);  // the tab click's sound
  EXPECT_EQ(bag.doubleCount(), 2);

  tapNode(*bag.leftTab(3)->box());  // the selected tab: nothing
  EXPECT_EQ(bag.doubleCount(), 2);
  EXPECT_TRUE(soundFiles().empty());

  tapNode(*bag.leftTab(1)->box());  // its own event and the forced top tab 1
  EXPECT_EQ(bag.doubleCount(), 4);
  EXPECT_EQ(soundFiles(), (std::vector<std::string>{"panel_2_open.mp3", "panel_2_open.mp3"}));

  tapNode(*bag.topTab(2));
  EXPECT_EQ(bag.topCheckType(), 2);
  EXPECT_EQ(soundFiles(), (std::vector<std::string>{"panel_2_open.mp3"}));
  tapNode(*bag.topTab(2));  // selected already
  EXPECT_TRUE(soundFiles().empty());
  EXPECT_EQ(bag.doubleCount(), 5);
}

TEST_F(BagScreen, TheConsumablesTabShowsTheBoxMarkerWhileABoxIsHeld) {
  fill({{20001, 1}, {16001, 1}});
  UIBag& bag = open();
  EXPECT_TRUE(UIMainMenuController::markerForBox());
  post(ON_BAG_BOX_STATE_CHANGE, {{"markerForBox", true}});
  EXPECT_TRUE(bag.marker(3)->isVisible());
  EXPECT_FALSE(bag.marker(1)->isVisible());
  BagM->setGoodsNumByID(20001, 0);
  EXPECT_FALSE(UIMainMenuController::markerForBox());
  post(ON_BAG_BOX_STATE_CHANGE, {{"markerForBox", false}});
  EXPECT_FALSE(bag.marker(3)->isVisible());
}

TEST_F(BagScreen, AScreenOfAnotherBagTypeOpensOnEquipmentWithoutTheMarker) {
  fill({{20001, 1}, {1, 1}});
  auto c = std::make_shared<UIBaseBag>(2, BagInitParams{false, false});
  ui = ScenesM->addCCSUI(c, kLayout, "uiDonate");
  ASSERT_TRUE(ui);
  EXPECT_EQ(c->rigCheckType(), 1);
  EXPECT_EQ(c->topTab(1)->title()->getString(), getLangTxt("武 器"));
  post(ON_BAG_BOX_STATE_CHANGE, {{"markerForBox", true}});
  EXPECT_FALSE(c->marker(3)->isVisible());
}

TEST_F(BagScreen, AHundredItemsComeInPagesOfTwentyFiftyAndTheRest) {
  Items items;
  for (int id = 34001; items.size() < 100 && id <= 36000; ++id)
    if (props::goodsprop().rowOf(id)) items.push_back({id, 1});
  ASSERT_GE(items.size(), 100u) << "the catalogue has fewer scroll shards";
  fill(items);
  UIBag& bag = open();
  tapNode(*bag.leftTab(4)->box());
  tapNode(*bag.topTab(2));
  ASSERT_EQ(bag.listDelegate()->listedIds().size(), 100u);
  auto* grid = bag.listDelegate()->asyn();
  EXPECT_EQ(grid->hasShowItemNum(), 20u);
  auto& lv = *bag.bagListView();
  lv.jumpToTop();
  lv.jumpToBottom();
  EXPECT_EQ(grid->hasShowItemNum(), 70u);
  lv.jumpToTop();
  lv.jumpToBottom();
  EXPECT_EQ(grid->hasShowItemNum(), 100u);
}

TEST_F(BagScreen, TheHighlightFollowsItsItemThroughARebuildAndMovesOnAnotherTap) {
  fill({{20001, 3}, {16001, 2}, {12001, 4}});
  UIBag& bag = open();
  auto* box = static_cast<uiBagGoodsIcon*>(bag.listDelegate()->icon(20001));
  ASSERT_NE(box, nullptr);
  tapNode(*box);
  EXPECT_EQ(bagIconSelectLight::heldId(), 20001);
  EXPECT_TRUE(glowing(box));

  BagM->setGoodsNumByID(20001, 2);
  post(BAG_SELL, {{"obj", 20001}});  // a rebuild
  auto* again = static_cast<uiBagGoodsIcon*>(bag.listDelegate()->icon(20001));
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, box);
  EXPECT_EQ(bagIconSelectLight::heldIcon(), again);
  EXPECT_TRUE(glowing(again));

  auto* pack = static_cast<uiBagGoodsIcon*>(bag.listDelegate()->icon(16001));
  tapNode(*pack);
  EXPECT_EQ(bagIconSelectLight::heldId(), 16001);
  EXPECT_FALSE(glowing(again));
}

// A soul stone's portrait stands out of its frame to the left and below, and
// the chosen icon's glow rings its frame: a chosen icon's glow keeps off its
// neighbours' portraits and frames on every side, and stays in the list's
// width, whichever of the grid's columns and rows it stands in.
TEST_F(BagScreen, AChosenSoulStonesGlowKeepsOffItsNeighboursAndInTheList) {
  Items stones;
  for (int id = 30001; id <= 30012; ++id) stones.push_back({id, 3});
  fill(stones);
  UIBag& bag = open();
  tapNode(*bag.leftTab(4)->box());
  ASSERT_EQ(bag.rigCheckType(), 4);
  const Ids listed = bag.listDelegate()->listedIds();
  ASSERT_EQ(listed.size(), stones.size());
  auto* list = bag.uiWidget()->seekByName("ListView_goods");
  ASSERT_NE(list, nullptr);
  const engine::Rect listBox = orv::test::worldBox(*list);
  auto iconOf = [&](int64_t id) { return static_cast<uiBagGoodsIcon*>(bag.listDelegate()->icon(id)); };
  // The first row's two ends, and the middle and the right end of the second.
  for (size_t chosen : {0u, 3u, 5u, 7u}) {
    uiBagGoodsIcon* icon = iconOf(listed[chosen]);
    ASSERT_NE(icon, nullptr);
    SCOPED_TRACE(listed[chosen]);
    tapNode(*icon);
    runFor(1);  // the glow is in and has played its growth
    ASSERT_TRUE(glowing(icon));
    // The glow's box: its ring's picture, as the figure draws it at rest.
    const engine::Rect ring = orv::test::worldBox(*icon->eff());
    EXPECT_GE(ring.minX(), listBox.minX() - 0.5f);
    EXPECT_LE(ring.maxX(), listBox.maxX() + 0.5f);
    for (int64_t other : listed) {
      if (other == listed[chosen]) continue;
      uiBagGoodsIcon* next = iconOf(other);
      ASSERT_NE(next, nullptr);
      for (const engine::Node* picture : {static_cast<const engine::Node*>(&next->goodsIcon().icon()),
                                          static_cast<const engine::Node*>(&next->goodsIcon().frame())})
        EXPECT_FALSE(orv::test::standOnEachOther(ring, orv::test::worldBox(*picture))) << other;
    }
  }
}

TEST_F(BagScreen, SortersOrderEachTabAndTheBreakDownListRunsLowFirst) {
  // Scroll shards 34002 (colour 2), 34003 (3), 34004 (5): only 34002 is held
  // in a composable number.
  fill({{1, 1}, {13, 1}, {2, 1}, {14, 1}, {34002, 999}, {34003, 1}, {34004, 1},
        {30003, 1}, {30001, 1}, {20002, 1}, {12001, 1}, {16001, 1}, {20001, 1}});
  EXPECT_EQ(idsOf(sortGoods::getSortLstByType(3, 1, 1)), (Ids{20001, 20002, 16001, 12001}));
  EXPECT_EQ(idsOf(sortGoods::getSortLstByType(3, 1, 2)), (Ids{20001, 20002, 16001, 12001}));
  EXPECT_EQ(idsOf(sortGoods::getSortLstByType(4, 1, 1)), (Ids{30001, 30003}));
  EXPECT_EQ(idsOf(sortGoods::getSortLstByType(4, 2, 1)), (Ids{34002, 34004, 34003}));
  EXPECT_EQ(idsOf(sortGoods::getSortLstByType(4, 2, 2)), (Ids{34002, 34003, 34004}));
  const Ids high = idsOf(sortGoods::getSortLstByType(1, 1, 1));
  Ids low = idsOf(sortGoods::getSortLstByType(1, 1, 2));
  ASSERT_FALSE(high.empty());
  std::reverse(low.begin(), low.end());
  for (size_t i = 0; i + 1 < high.size(); ++i) {
    auto a = BagM->getObjById(high[i])->getColor().value_or(0), b = BagM->getObjById(high[i + 1])->getColor().value_or(0);
    EXPECT_GE(a, b);
  }
  EXPECT_EQ(high.size(), low.size());
  EXPECT_TRUE(sortGoods::getSortLstByType(0, 1, 1).empty());
}

TEST_F(BagScreen, NoEventReachesAClosedBag) {
  fill({{20001, 3}, {16001, 2}});
  open();
  std::weak_ptr<bagListViewDelegate> list =
      std::static_pointer_cast<bagListViewDelegate>(S().listDelegate()->shared_from_this());
  close();
  EXPECT_TRUE(list.expired());
  soundFiles();
  BagM->setGoodsNumByID(16001, 5);
  post(BAG_TOP_CHECKBOX, {{"rig", 1}, {"top", 1}});
  post(SOUND_EFF, {{"eff", 3}, {"name", "bag"}});
  post(BATTLE_SUCCESS, nullptr);
  post(BAG_GOODS_ICON_CLICK, {{"obj", 16001}});
  EXPECT_TRUE(soundFiles().empty());
  EXPECT_EQ(ObjNotificationM->listenerCount(SOUND_EFF), 0u);
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_TOP_CHECKBOX), 0u);
}

}  // namespace
}  // namespace orv::app::models_test
