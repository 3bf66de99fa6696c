// The gem list: a page's grid and its row loader (the first row at once, one
// more every 0.01 s for the page shown last), red marks by kind and career,
// picks by tap and re-picks, pages built once until redrawn, and loading
// that belongs to the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "app/common/events/EquipEvents.h"
#include "app/gems/GemPanelFixture.h"
#include "app/guide/GuideM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "app/uitab/heroEquip/GemListPanel.h"
#include "support/LogCapture.h"

namespace orv::app::gem_panel_test {
namespace {

// The nine gems of the Max HP armour line, one of each.
const std::map<int, int> kNineGems{{10021, 1}, {10022, 1}, {10023, 1}, {10024, 1}, {10025, 1},
                                   {10026, 1}, {10027, 1}, {10028, 1}, {10029, 1}};

class GemList : public GemPanelFixture {
 protected:
  std::shared_ptr<GemListPanel> open(const std::shared_ptr<GemSelectorVO>& vo) {
    auto p = GemListPanel::create(vo);
    p->setCallBack([this](const GemRowRecord& r) { picks.push_back(r.ID); });
    root->addChild(p);
    return p;
  }
  std::shared_ptr<GemListPanel> nineGemPanel() {
    vo = ratedVO(wearArmour(kArmour3, {}, kNineGems));
    auto p = open(vo);
    p->showAll(vo->getAllGemLst());
    p->showCanUse(vo->getSubKindAllGemLst());
    return p;
  }
  static std::vector<int64_t> ids(const std::vector<std::shared_ptr<EquipUI>>& rows) {
    std::vector<int64_t> out;
    for (const auto& r : rows) out.push_back(r->ID());
    return out;
  }
  // Rows per line, top line first.
  static std::vector<size_t> lines(const std::vector<std::shared_ptr<EquipUI>>& rows) {
    std::map<float, size_t, std::greater<>> byY;
    for (const auto& r : rows) ++byY[r->getPositionY()];
    std::vector<size_t> out;
    for (const auto& [y, n] : byY) out.push_back(n);
    return out;
  }
  // Frames of 1/1024 s (exact on the clock) until `seconds` have passed.
  void runFine(double seconds) { runFor(seconds, 1.0 / 1024); }

  std::shared_ptr<GemSelectorVO> vo;
  std::vector<int64_t> picks;
  orv::test::LogCapture logs;
};

TEST_F(GemList, NineGemsMakeLinesOfFourFourAndOneTheNinthNearEightyMilliseconds) {
  auto p = nineGemPanel();
  ASSERT_EQ(p->allLst().size(), 1u);
  EXPECT_EQ(p->pendingCount(GemListPanel::kAll), 8u);
  // The page's height is fixed at building: three lines.
  EXPECT_FLOAT_EQ(p->allLst()[0]->getParent()->getContentSize().height, 3 * GemListPanel::kLineStep);
  p->setState(GemListPanel::kAll);
  runFine(0.075);
  EXPECT_LT(p->allLst().size(), 9u);
  EXPECT_GE(p->allLst().size(), 7u);
  runFine(0.025);
  ASSERT_EQ(p->allLst().size(), 9u);
  EXPECT_TRUE(p->finished(GemListPanel::kAll));
  EXPECT_FALSE(p->loading());
  EXPECT_EQ(lines(p->allLst()), (std::vector<size_t>{4, 4, 1}));
  // Left to right, 95 apart from 15.
  EXPECT_FLOAT_EQ(p->allLst()[0]->getPositionX(), 15);
  EXPECT_FLOAT_EQ(p->allLst()[3]->getPositionX(), 15 + 3 * 95);
  EXPECT_FLOAT_EQ(p->allLst()[4]->getPositionX(), 15);
  // The list's own order is kept (highest first for these).
  EXPECT_EQ(ids(p->allLst()), (std::vector<int64_t>{10029, 10028, 10027, 10026, 10025, 10024, 10023, 10022, 10021}));
}

TEST_F(GemList, TheLoaderServesThePageShownLast) {
  auto p = nineGemPanel();
  p->setState(GemListPanel::kAll);
  runFine(0.03);
  const size_t madeOnOne = p->allLst().size();
  ASSERT_LT(madeOnOne, 9u);
  p->setState(GemListPanel::kCanUse);
  runFine(0.15);
  EXPECT_EQ(p->canUseLst().size(), 9u);
  // At most the row already on its way was made on page 1; the rest wait.
  EXPECT_LE(p->allLst().size(), madeOnOne + 1);
  EXPECT_FALSE(p->finished(GemListPanel::kAll));
  p->setState(GemListPanel::kAll);
  runFine(0.15);
  EXPECT_EQ(p->allLst().size(), 9u);
  EXPECT_EQ(ids(p->allLst()).front(), 10029);
}

TEST_F(GemList, BuildingAPageLeavesAnotherPagesLoaderAlone) {
  auto p = nineGemPanel();
  p->setState(GemListPanel::kAll);
  runFine(0.03);
  ASSERT_LT(p->allLst().size(), 9u);
  // Page 3 rebuilt from a new list while page 1 still loads.
  p->showCanComp(vo->getAllGemLst());
  p->clearCompInit();
  p->showCanComp(vo->getAllGemLst());
  runFine(0.15);
  EXPECT_EQ(p->allLst().size(), 9u);
  EXPECT_TRUE(p->finished(GemListPanel::kAll));
  EXPECT_EQ(p->canCompLst().size(), 1u);  // not shown yet: only its first row
}

TEST_F(GemList, RedMarksByKindAndCareer) {
  struct Case {
    const char* name;
    int gemKind, gemCareer, itemKind, itemCareer;
    bool red;
  };
  const Case cases[] = {
      {"same kind, item of any career, gem of a career", 1, 2, 1, 0, false},
      {"weapon gem on an accessory", 2, 0, 1, 0, true},
      {"same kind and career", 2, 1, 2, 1, false},
      {"gem of any career on a physical item", 2, 0, 2, 1, false},
      {"gem of another career", 2, 2, 2, 1, true},
      {"another kind, fitting career", 3, 1, 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GemRowRecord r;
    r.Kind = c.gemKind;
    r.EpCareerID = c.gemCareer;
    EXPECT_EQ(GemListPanel::cannotTake(r, c.itemKind, c.itemCareer), c.red);
  }

  // A physical weapon (slot 3): the spell weapon gem and the armour gem are
  // marked on pages 1 and 2, nothing on page 3.
  HeroM->clear();
  json block = roster_test::heroBlock(kHero, 10, 1, 40);
  block["EquipIf"] = json::array({{{"ID", 2}, {"Pos", 3}, {"Lvl", 0}, {"InlayGem", {0, 0, 0, 0}}}});
  Hero& hero = own(block);
  bag({{10001, 3}, {10011, 3}, {10021, 3}});
  vo = std::make_shared<GemSelectorVO>();
  vo->reset(3, *hero.getEquipObjAt(3), 2);
  vo->refreshData();
  auto p = open(vo);
  p->showAll(vo->getAllGemLst());
  p->showCanComp(vo->getAllGemLst());
  p->setState(GemListPanel::kAll);
  runFine(0.1);
  p->setState(GemListPanel::kComp);
  runFine(0.1);
  auto marked = [](const std::vector<std::shared_ptr<EquipUI>>& rows) {
    std::set<int64_t> out;
    for (const auto& r : rows)
      if (GemListPanel::redMarked(*r)) out.insert(r->ID());
    return out;
  };
  ASSERT_EQ(p->allLst().size(), 3u);
  ASSERT_EQ(p->canCompLst().size(), 3u);
  EXPECT_EQ(marked(p->allLst()), (std::set<int64_t>{10011, 10021}));
  EXPECT_TRUE(marked(p->canCompLst()).empty());
}

TEST_F(GemList, ATapPostsTouchEndARePickDoesNot) {
  record({EQUIP_UI_TOUCH_END});
  auto p = nineGemPanel();
  p->setState(GemListPanel::kAll);
  runFine(0.15);
  ASSERT_EQ(p->allLst().size(), 9u);
  EquipUI& second = *p->allLst()[1];
  const engine::Vec2 at = second.convertToWorldSpace({EquipUI::kSide / 2, EquipUI::kSide / 2});
  tap(at.x, at.y);
  EXPECT_EQ(picks, (std::vector<int64_t>{10028}));
  EXPECT_EQ(postedNames().size(), 1u);
  EXPECT_EQ(p->selectTarget(), &second);
  EXPECT_EQ(p->selectID(), 10028);

  // Page 2 lists the same gem: it is picked again, without a post.
  p->setState(GemListPanel::kCanUse);
  runFine(0.15);
  p->setState(GemListPanel::kCanUse);
  EXPECT_EQ(picks.back(), 10028);
  EXPECT_GE(picks.size(), 2u);
  EXPECT_EQ(postedNames().size(), 1u);
  EXPECT_EQ(p->selectTarget()->ID(), 10028);
  EXPECT_NE(p->selectTarget(), &second);
  EXPECT_FALSE(second.selectedFrame() && second.selectedFrame()->isVisible());

  // The host touching a row (no tap) posts nothing either.
  p->canUseLst()[0]->touch(std::nullopt);
  EXPECT_EQ(picks.back(), 10029);
  EXPECT_EQ(postedNames().size(), 1u);
}

TEST_F(GemList, APageBuiltIgnoresANewListUntilRedrawn) {
  vo = ratedVO(wearArmour(kArmour3, {}, {{10021, 1}, {10031, 1}}));
  auto p = open(vo);
  GemSelectorVO::EntryList first = vo->getAllGemLst();
  GemSelectorVO::EntryList second(first.rbegin(), first.rend());
  p->showCanComp(first);
  const std::vector<int64_t> built = ids(p->canCompLst());
  p->showCanComp(second);
  EXPECT_EQ(ids(p->canCompLst()), built);
  p->clearCompInit();
  p->showCanComp(second);
  EXPECT_NE(ids(p->canCompLst()), built);

  p->showAll(first);
  p->allLst()[0]->touch(true);
  const auto picked = p->selectID();
  p->redraw();
  EXPECT_TRUE(p->allLst().empty());
  EXPECT_FALSE(p->built(GemListPanel::kAll));
  EXPECT_EQ(p->selectTarget(), nullptr);
  EXPECT_EQ(p->selectID(), picked);  // kept for the re-pick after the rebuild
  EXPECT_EQ(p->list(GemListPanel::kAll)->getItemCount(), 0u);
  p->showAll(second);
  ASSERT_EQ(p->allLst().size(), 1u);
  EXPECT_EQ(p->allLst()[0]->ID(), second[0].obj->getId());
}

TEST_F(GemList, LoadingStopsWithARedrawAndWithThePanel) {
  auto p = nineGemPanel();
  p->setState(GemListPanel::kAll);
  runFine(0.03);
  p->redraw();
  EXPECT_FALSE(p->loading());
  runFine(0.1);
  EXPECT_TRUE(p->allLst().empty());
  // Rebuilt and shown, it loads from the start.
  p->showAll(vo->getAllGemLst());
  p->setState(GemListPanel::kAll);
  runFine(0.15);
  EXPECT_EQ(p->allLst().size(), 9u);

  p->redraw();
  p->showAll(vo->getAllGemLst());
  p->setState(GemListPanel::kAll);
  runFine(0.03);
  std::weak_ptr<GemListPanel> gone = p;
  p->removeFromParent();
  p.reset();
  EXPECT_TRUE(gone.expired());
  runFine(0.1);
}

TEST_F(GemList, EntriesThatAreNoGemsAreSkippedAndLogged) {
  vo = ratedVO(wearArmour(kArmour3, {}, {{10021, 1}, {10022, 1}}));
  auto p = open(vo);
  GemSelectorVO::EntryList list = vo->getAllGemLst();
  list.insert(list.begin() + 1, GemEntry{});                                   // no gem at all
  list.push_back(GemEntry{1, std::make_shared<const Gemstone>(10020), 0, 0});  // no gemprop row
  p->showAll(list);
  p->setState(GemListPanel::kAll);
  runFine(0.05);
  EXPECT_EQ(ids(p->allLst()), (std::vector<int64_t>{10022, 10021}));
  EXPECT_EQ(lines(p->allLst()), (std::vector<size_t>{2}));
  EXPECT_TRUE(logs.contains("entry 2 of the all page is no gem"));
  EXPECT_TRUE(logs.contains("entry 4 of the all page is no gem"));
}

TEST_F(GemList, EmptyPagesShowTheRemindPictureExceptTheComposePage) {
  vo = ratedVO(wearArmour(kArmour3, {}, {}));
  auto p = open(vo);
  p->showAll(vo->getAllGemLst());
  p->showCanComp(vo->getCanCompLst());
  p->setState(GemListPanel::kAll);
  EXPECT_TRUE(p->remind().shown());
  EXPECT_TRUE(p->tab(1)->isSelected());
  p->setState(GemListPanel::kComp);
  EXPECT_FALSE(p->remind().shown());
  EXPECT_TRUE(p->list(3)->isVisible());
  EXPECT_FALSE(p->list(1)->isVisible());
  EXPECT_FALSE(p->line2()->isVisible());
}

TEST_F(GemList, TheComposeEntranceShortensEveryPage) {
  vo = ratedVO(wearArmour(kArmour3, {}, {{10022, 2}}));
  auto p = open(vo);
  p->addCompEnter(0, "nothing", nullptr);
  EXPECT_EQ(p->compEnter(), nullptr);
  int taps = 0;
  p->addCompEnter(10023, "compose", [&taps](const EquipUIEvent&) { ++taps; });
  ASSERT_NE(p->compEnter(), nullptr);
  for (int page = 1; page <= 3; ++page) {
    EXPECT_FLOAT_EQ(p->list(page)->getContentSize().height, GemListPanel::kShortListH);
    // Shortened from the bottom, over the entrance.
    EXPECT_FLOAT_EQ(p->list(page)->getPositionY() + GemListPanel::kShortListH,
                    GemListPanel::kListY + GemListPanel::kListH);
    EXPECT_GE(p->list(page)->getPositionY(), p->compEnter()->getPositionY() + BaseListPanel::kStripHeight);
  }
  EXPECT_GE(p->compEnter()->getPositionY(), GemListPanel::kListY);
  p->removeCompEnter();
  EXPECT_EQ(p->compEnter(), nullptr);
  for (int page = 1; page <= 3; ++page) EXPECT_FLOAT_EQ(p->list(page)->getContentSize().height, GemListPanel::kListH);
}

TEST_F(GemList, OnlyTheFirstRowOfPageTwoIsATutorialTarget) {
  auto p = nineGemPanel();
  EXPECT_EQ(GuideM->registrationCount("GemItem_select"), 1u);
  p->setState(GemListPanel::kCanUse);
  runFine(0.15);
  ASSERT_EQ(p->canUseLst().size(), 9u);
  EXPECT_EQ(GuideM->registrationCount("GemItem_select"), 1u);
  auto target = GuideM->getGuideTarget("GemItem_select");
  ASSERT_TRUE(target.has_value());
  // A guided tap picks that row as a tap would.
  GuideM->forwardGuideTouch("GemItem_select", engine::ui::TouchEventType::Ended);
  EXPECT_EQ(picks, (std::vector<int64_t>{p->canUseLst()[0]->ID()}));
}

}  // namespace
}  // namespace orv::app::gem_panel_test
