// The equipment list panel of the stand-alone equipment screen: its tabs
// (looks, taps, the guided first tab, the gem titles), the grids of pages 1
// and 2 (the marked item shown first, re-selection on return, grey items,
// taps against program picks, entries that are no record), the compose strip
// and its marker, the recommended rows and their touches, and when the
// recommended page hands its first row to the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/heroEquip/EquipListFixture.h"
#include "app/guide/GuideM.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "engine/core/ShaderState.h"
#include "support/LogCapture.h"

namespace orv::app::equip_screen_test {
namespace {

using engine::ShaderState;
using engine::ui::TouchEventType;

class EquipListPanelTest : public EquipListFixture {};

TEST_F(EquipListPanelTest, TabsLookPressedRefuseTapsOnTheSelectedOneAndReportChanges) {
  bag({{1, 1}, {2, 1}});
  EquipListPanel& p = open(30);
  std::vector<int> changes;
  p.setChangeMenuCallBack([&](int page) { changes.push_back(page); });
  p.setPageData({items({1, 2}), items({2})});
  EXPECT_FALSE(p.getSelectedPageID());
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(p.list(n)->isVisible());  // nothing chosen yet
  EXPECT_EQ(p.tab(1)->getTarget()->getTitleText(), getLangTxt("全部"));
  EXPECT_EQ(p.tab(2)->getTarget()->getTitleText(), getLangTxt("可装备"));
  EXPECT_EQ(p.tab(3)->getTarget()->getTitleText(), getLangTxt("推荐"));
  EXPECT_EQ(p.tab(1)->getTarget()->getContentSize().width, BaseListPanel::kTabWidth);

  p.setState(1);
  frame();
  EXPECT_TRUE(p.tab(1)->isSelected());
  EXPECT_FALSE(p.tab(2)->isSelected());
  tapNode(*p.tab(1)->getTarget());  // the pressed tab takes no taps
  EXPECT_TRUE(changes.empty());
  tapNode(*p.tab(3)->getTarget());
  EXPECT_EQ(changes, std::vector<int>{3});
  EXPECT_EQ(p.getSelectedPageID(), 3);
  EXPECT_TRUE(p.list(3)->isVisible());
  EXPECT_FALSE(p.list(1)->isEnabled());
  EXPECT_TRUE(p.line2()->isVisible());
  ASSERT_NE(p.recommendLab(), nullptr);
  EXPECT_TRUE(p.recommendLab()->isVisible());
  EXPECT_EQ(p.recommendLab()->getString(), getLangTxt(EquipListPanel::kExplain) + ". ");

  // A guided tap on the first tab acts as a tap on it and ends the step.
  EXPECT_EQ(GuideM->forwardGuideTouch(BaseListPanel::kGuideAllTab, TouchEventType::Began), false);
  EXPECT_EQ(GuideM->forwardGuideTouch(BaseListPanel::kGuideAllTab, TouchEventType::Ended), true);
  EXPECT_EQ(changes, (std::vector<int>{3, 1}));
  EXPECT_EQ(p.getSelectedPageID(), 1);
  EXPECT_FALSE(p.line2()->isVisible());
  EXPECT_FALSE(p.recommendLab()->isVisible());

  // The current page again: only the tab looks (and the page-3 extras) change.
  const size_t made = p.allLst().size();
  p.line2()->setVisible(true);
  p.setState(1);
  EXPECT_FALSE(p.line2()->isVisible());
  EXPECT_EQ(p.allLst().size(), made);

  auto gem = BaseListPanel::create(7);
  EXPECT_TRUE(gem->isGemVariant());
  EXPECT_EQ(gem->tab(2)->outlineLab()->getString(), getLangTxt("可镶嵌"));
  EXPECT_EQ(gem->tab(3)->outlineLab()->getString(), getLangTxt("宝石合成"));
}

TEST_F(EquipListPanelTest, TheMarkedFifthItemIsShownFirstAndPickedWithoutATap) {
  bag({{1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 1}});
  EquipListPanel& p = open(30);
  p.setMarker(5);
  p.setPageData({items({1, 2, 3, 4, 5}), items({1, 2, 3, 4})});
  p.setState(1);
  ASSERT_EQ(ids(p.allLst()), (std::vector<int64_t>{1, 2, 3, 4, 5}));  // item order kept
  EXPECT_EQ(p.allLst()[4]->getPosition(), EquipListPanel::cellOf(0, 2));
  EXPECT_EQ(p.allLst()[0]->getPosition(), EquipListPanel::cellOf(4, 2));
  EXPECT_EQ(p.allLst()[1]->getPosition(), EquipListPanel::cellOf(1, 2));
  EXPECT_TRUE(p.allLst()[4]->marker() && p.allLst()[4]->marker()->isVisible());
  EXPECT_EQ(p.selectTarget(), p.allLst()[4].get());
  EXPECT_EQ(p.selectID, 5);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].ID, 5);
  EXPECT_TRUE(choices[0].isMarker);
  EXPECT_FALSE(choices[0].canDress);  // use level 40 over the hero's 30: grey, still picked
  EXPECT_EQ(choices[0].Lvl, 40);
  EXPECT_EQ(choices[0].Power, Equip(5).getPower());
  EXPECT_EQ(p.allLst()[4]->icon().getShaderState(), ShaderState::Gray);
  EXPECT_NE(p.allLst()[3]->icon().getShaderState(), ShaderState::Gray);
  EXPECT_EQ(touchEnds(), 0u);  // a program pick posts nothing

  // A tap posts the touch end; the highlight moves.
  p.allLst()[2]->touch(true);
  EXPECT_EQ(touchEnds(), 1u);
  EXPECT_EQ(p.selectTarget(), p.allLst()[2].get());
  EXPECT_EQ(p.allLst()[4]->selectedFrame(), nullptr);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[1].ID, 3);
  EXPECT_FALSE(choices[1].isMarker);
  EXPECT_TRUE(choices[1].canDress);
  EXPECT_FALSE(p.remind().shown());
}

TEST_F(EquipListPanelTest, ReturningToPageOneReselectsThePickOrTheMarker) {
  struct Case {
    const char* what;
    int tapOnPage2;
    bool pickMarker;
    std::optional<int64_t> selected;
  };
  const std::vector<Case> cases = {
      {"the pick is listed on page 1", 2, true, 2},
      {"the pick is not listed: the marked item", 4, true, 6},
      {"the pick is not listed, no marker wanted", 4, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bag({{1, 1}, {2, 1}, {4, 1}, {6, 1}});
    EquipListPanel& p = open(30);
    p.setMarker(6);
    p.setPageData({items({1, 2, 6}), items({2, 4, 6})});
    p.setState(1);
    p.setState(2);
    EXPECT_EQ(p.selectID, 6);  // page 2's grid marks its item too
    for (const auto& icon : p.canUseLst())
      if (icon->ID() == c.tapOnPage2) icon->touch(true);
    EXPECT_EQ(p.selectID, c.tapOnPage2);
    p.setState(1, c.pickMarker);
    EquipUI* target = p.selectTarget();
    EXPECT_EQ(target ? std::optional<int64_t>(target->ID()) : std::nullopt, c.selected);
    root->removeAllChildren();
    choices.clear();
  }
}

TEST_F(EquipListPanelTest, AnEmptyPageShowsTheRemindAndEntriesThatAreNoRecordAreSkipped) {
  bag({{3, 1}});
  EquipListPanel& p = open(30);
  EquipSelectorVO::ItemList withHole = items({3});
  withHole.insert(withHole.begin(), nullptr);
  p.setPageData({withHole, {}});
  orv::test::LogCapture logs;
  p.setState(1);
  EXPECT_TRUE(logs.contains("equipment list: an entry that is no item record; skipped"));
  EXPECT_EQ(ids(p.allLst()), std::vector<int64_t>{3});
  EXPECT_EQ(p.allLst()[0]->getPosition(), EquipListPanel::cellOf(0, 1));
  EXPECT_FALSE(p.remind().shown());
  p.setState(2);
  EXPECT_TRUE(p.remind().shown());
  p.setState(3);
  EXPECT_FALSE(p.remind().shown());  // never on page 3
}

TEST_F(EquipListPanelTest, TheComposeStripAndItsMarker) {
  bag({{3, 1}});
  EquipListPanel& p = open(30);
  p.setPageData({items({3}), items({3})});
  const float full = p.list(1)->getContentSize().height;
  p.addCompEnter(std::nullopt, "x", nullptr);  // no item: nothing
  EXPECT_EQ(p.compEnter(), nullptr);

  p.setCompMarkerVisible(true);
  ASSERT_NE(p.compMarker(), nullptr);
  std::vector<int64_t> stripTaps;
  p.addCompEnter(4, getLangTxt("推荐合成穿戴的合适装备"), [&](const EquipUIEvent& e) { stripTaps.push_back(e.ID); });
  EXPECT_EQ(p.compMarker(), nullptr);  // the marker shown before is gone
  ASSERT_NE(p.compEnter(), nullptr);
  EXPECT_EQ(p.compEnter()->getContentSize().width, BaseListPanel::WIDTH - 70);
  EXPECT_EQ(p.list(1)->getContentSize().height, full - BaseListPanel::kStripHeight);
  EXPECT_EQ(p.list(2)->getContentSize().height, full - BaseListPanel::kStripHeight);
  EXPECT_GE(p.list(1)->getPositionY(), p.compEnter()->getPositionY() + BaseListPanel::kStripHeight);
  release(p.compEnter());
  EXPECT_EQ(stripTaps, std::vector<int64_t>{4});

  p.setState(3);  // page 3: no strip, and no marker since none exists
  EXPECT_FALSE(p.compEnter()->isVisible());
  EXPECT_EQ(p.compMarker(), nullptr);
  p.setCompMarkerVisible(true);
  p.setState(1);
  EXPECT_TRUE(p.compEnter()->isVisible());
  EXPECT_TRUE(p.compMarker()->isVisible());
  p.setState(3);
  EXPECT_TRUE(p.compMarker()->isVisible());
  p.setState(2);  // page 2 hides it
  EXPECT_FALSE(p.compMarker()->isVisible());

  p.removeCompEnter();
  EXPECT_EQ(p.compEnter(), nullptr);
  EXPECT_EQ(p.list(1)->getContentSize().height, full);
  EXPECT_EQ(p.list(2)->getContentSize().height, full);
}

TEST_F(EquipListPanelTest, RecommendedRowsByHeldCountLevelAndRecipe) {
  struct Row {
    int64_t id;
    bool dress, grey, composableMarker, addMarker;
  };
  struct Case {
    const char* what;
    int heroLvl;
    int64_t heroId;
    std::vector<std::pair<int, int64_t>> held;
    bool worn;
    std::vector<Row> rows;
    std::string dressWord;
  };
  const std::vector<Case> cases = {
      // Band 30-39: 4 (level 20) held, 5 (level 40) held but above the hero.
      {"held, one above the hero",
       30,
       1,
       {{4, 1}, {5, 1}},
       false,
       {{4, true, false, false, false}, {5, false, true, true, false}},
       "穿戴"},
      {"a worn item: replace",
       30,
       1,
       {{4, 2}},
       true,
       {{4, true, false, false, false}, {5, false, true, true, false}},
       "替换"},
      // Band 1-9: item 1 has no recipe; none held.
      {"not held, no recipe", 5, 1, {}, false, {{1, false, true, false, true}}, "穿戴"},
      {"level 0", 0, 1, {{4, 1}}, false, {}, ""},
      {"a hero without bands", 30, 999, {{4, 1}}, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bag(c.held);
    owner->recommended.clear();
    EquipListPanel& p = open(c.heroLvl, c.worn ? std::optional<int>(3) : std::nullopt, c.heroId);
    p.setState(3);
    ASSERT_EQ(p.recommendLst().size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const Row& want = c.rows[i];
      const EquipRecommendRow& got = p.recommendLst()[i];
      SCOPED_TRACE(want.id);
      EXPECT_EQ(got.pick.ID, want.id);
      EXPECT_EQ(got.pick.canDress, want.dress);
      EXPECT_EQ(got.dress->isVisible(), want.dress);
      EXPECT_EQ(got.icon->icon().getShaderState() == ShaderState::Gray, want.grey);
      EXPECT_EQ(got.icon->marker() && got.icon->marker()->isVisible(), want.composableMarker);
      EXPECT_EQ(got.icon->addMasker() && got.icon->addMasker()->isVisible(), want.addMarker);
      EXPECT_EQ(got.icon->counter() && got.icon->counter()->isVisible(), want.dress);
      if (want.dress) {
        EXPECT_EQ(got.dress->getTarget()->getTitleText(), getLangTxt(c.dressWord));
        EXPECT_LT(got.details->getPositionY(), got.dress->getPositionY());
      }
    }
    ASSERT_NE(p.recommendLab(), nullptr);
    EXPECT_TRUE(p.recommendLab()->isVisible());  // shown with no rows too
    if (c.rows.empty()) {
      EXPECT_EQ(p.recommendMarker(), nullptr);
      EXPECT_TRUE(owner->recommended.empty());
    } else {
      EXPECT_EQ(p.recommendMarker(), p.recommendLst()[0].dress.get());
      EXPECT_EQ(owner->recommended, (std::vector<std::pair<int64_t, bool>>{{c.rows[0].id, false}}));
    }
    root->removeAllChildren();
    owner->worn.reset();
  }
}

TEST_F(EquipListPanelTest, RecommendedRowTouchesReachTheOwner) {
  bag({{4, 1}});
  EquipListPanel& p = open(30);
  p.setState(3);
  ASSERT_EQ(p.recommendLst().size(), 2u);
  owner->recommended.clear();
  const EquipRecommendRow& held = p.recommendLst()[0];
  release(held.textArea.get());
  EXPECT_EQ(p.selectID, 4);
  release(held.dress->getTarget());
  release(held.details->getTarget());
  EXPECT_EQ(owner->recommended, (std::vector<std::pair<int64_t, bool>>{{4, false}, {4, true}}));
  EXPECT_EQ(owner->details, std::vector<int64_t>{4});

  // Item 1 of the first band has no recipe: its icon opens the sources.
  bag({});
  EquipListPanel& low = open(5);
  low.setState(3);
  ASSERT_EQ(low.recommendLst().size(), 1u);
  low.recommendLst()[0].icon->touch(true);
  EXPECT_EQ(owner->sources, std::vector<int64_t>{1});
  EXPECT_TRUE(low.isEnabled());

  // A composable item: state 5, the compose tree, the panel hidden.
  owner->state = 0;
  p.recommendLst()[1].icon->touch(true);
  EXPECT_EQ(owner->state, 5);
  EXPECT_EQ(owner->composed, std::vector<int64_t>{5});
  EXPECT_FALSE(p.isEnabled());

  // With the owner gone the rows do nothing.
  owner.reset();
  release(held.dress->getTarget());
  release(held.details->getTarget());
  p.recommendLst()[1].icon->touch(true);
}

TEST_F(EquipListPanelTest, ABagChangeHandsTheFirstRowOnOnlyOnPageThreeInTheListStates) {
  struct Case {
    int state;
    int page;
    bool reported;
  };
  const std::vector<Case> cases = {
      {0, 3, true},  {1, 3, true},   {3, 3, true},   {4, 3, true},  {5, 3, false}, {8, 3, false},
      {9, 3, false}, {10, 3, false}, {11, 3, false}, {0, 1, false}, {4, 2, false}, {8, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " page " + std::to_string(c.page));
    bag({{4, 1}, {3, 1}});
    EquipListPanel& p = open(30, 3);
    p.setPageData({items({3, 4}), items({3, 4})});
    owner->state = 0;
    p.setState(3);  // built once, on the page shown
    p.setState(c.page);
    owner->state = c.state;
    owner->recommended.clear();
    // What the screen does on a bag change.
    p.redraw();
    EXPECT_FALSE(p.allBuilt());
    EXPECT_TRUE(p.recommendLst().empty());
    EquipSelectorVO::ItemList both = items({3, 4});
    p.buildAll(&both);
    p.buildCanUse(&both);
    p.showRecommendEquips();
    p.setState(c.page);
    EXPECT_EQ(!owner->recommended.empty(), c.reported);
    // A report shows the recommended item against the worn one (state 4);
    // without one the state stays, strengthening (8) included.
    EXPECT_EQ(owner->state, c.reported ? 4 : c.state);
    EXPECT_EQ(p.recommendBuilt(), true);
    root->removeAllChildren();
  }
}

TEST_F(EquipListPanelTest, TheOwnerMayRedrawWhileTheFirstRowIsReported) {
  bag({{4, 1}});
  EquipListPanel& p = open(30);
  int calls = 0;
  owner->onRecommend = [&](const EquipRecommendPick&) {
    if (++calls > 1) return;
    p.redraw();
    p.showRecommendEquips();
  };
  p.setState(3);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(owner->recommended.front().first, 4);
  EXPECT_EQ(p.recommendLst().size(), 2u);
}

}  // namespace
}  // namespace orv::app::equip_screen_test
