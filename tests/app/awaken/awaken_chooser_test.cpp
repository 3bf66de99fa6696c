// The hero chooser: its headings and rows for 0, 5 and 11 awakened heroes,
// the first two rows filled at the opening's end one icon a step, the inert
// backdrop, and a choice that moves the whole screen.
#include <gtest/gtest.h>

#include "app/awaken/AwakenFixture.h"
#include "app/uitab/heroCard/heroArm.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::awaken_test {
namespace {

class AwakenChooser : public AwakenFixture {
 protected:
  // `awakened` heroes at star 6 (ids from 1), then `waiting` at star 5.
  void heroes(int awakened, int waiting) {
    int id = 1;
    for (int k = 0; k < awakened; ++k) own(heroBlock(id++, 40, 6, 30 + k));
    for (int k = 0; k < waiting; ++k) own(heroBlock(id++, 40, 5, 20 + k));
  }
  AwakenHeroList& chooser() {
    area().openChooser();
    auto lists = onLayer<AwakenHeroList>();
    EXPECT_EQ(lists.size(), 1u);
    return *lists.front();
  }
  static std::vector<size_t> rowSizes(const AwakenHeroList& l) {
    std::vector<size_t> out;
    for (auto& r : l.rows()) out.push_back(r->toPlace.size());
    return out;
  }
};

TEST_F(AwakenChooser, HeadingsAndRowsFollowTheAwakenedAndWaitingCounts) {
  struct Case {
    int awakened, waiting;
    std::vector<std::string> headings;
    std::vector<size_t> rows;
  };
  const Case cases[] = {
      {0, 3, {"觉醒英雄", "待觉醒英雄"}, {3}},
      {5, 0, {"觉醒英雄"}, {5}},
      {11, 2, {"觉醒英雄", "待觉醒英雄"}, {5, 5, 1, 2}},
  };
  for (const Case& c : cases) {
    HeroM->clear();
    heroes(c.awakened, c.waiting);
    open();
    auto& l = chooser();
    EXPECT_EQ(l.headings(), c.headings) << c.awakened;
    EXPECT_EQ(rowSizes(l), c.rows) << c.awakened;
    for (size_t i = 0; i < l.rows().size(); ++i)
      EXPECT_EQ(l.rows()[i]->awakened, static_cast<int>(i) < (c.awakened + 4) / 5) << c.awakened;
    close();
  }
}

TEST_F(AwakenChooser, AwakenedHeroesComeFirstStarsBeforeLevel) {
  own(heroBlock(1, 40, 6, 50));
  own(heroBlock(2, 40, 8, 20));
  own(heroBlock(3, 40, 5, 60));
  open();
  auto& l = chooser();
  ASSERT_EQ(l.rows().size(), 2u);
  EXPECT_EQ(l.rows()[0]->toPlace[0].id, 2);
  EXPECT_EQ(l.rows()[0]->toPlace[1].id, 1);
  EXPECT_EQ(l.rows()[1]->toPlace[0].id, 3);
  EXPECT_TRUE(l.rows()[0]->toPlace[0].isAwaken.value_or(false));
  EXPECT_FALSE(l.rows()[1]->toPlace[0].isAwaken.value_or(true));
}

TEST_F(AwakenChooser, TheFirstTwoRowsFillAtTheOpeningsEndOneIconAStep) {
  heroes(11, 0);
  open();
  auto& l = chooser();
  runFor(0.25);
  for (auto& r : l.rows()) EXPECT_FALSE(r->filled);
  runFor(0.1);  // past the 0.32 s opening
  EXPECT_TRUE(l.rows()[0]->filled);
  EXPECT_TRUE(l.rows()[1]->filled);
  EXPECT_FALSE(l.rows()[2]->filled);
  EXPECT_LT(l.rows()[0]->placed, 5);  // the icons come one every 0.05 s
  runFor(0.3);
  EXPECT_EQ(l.rows()[0]->placed, 5);
  EXPECT_EQ(l.rows()[2]->placed, 0);
}

TEST_F(AwakenChooser, TheIconsOfARowStandApartEachAFingerOfItsOwn) {
  heroes(5, 5);
  orv::test::inEachLanguage([&] {
    open();
    auto& l = chooser();
    runFor(1.5);  // the opening and every icon's step
    size_t rows = 0;
    for (auto& r : l.rows()) {
      std::vector<engine::Rect> boxes;
      for (auto& c : r->getChildren())
        if (auto* w = dynamic_cast<engine::ui::Widget*>(c.get()); w && w->isTouchEnabled())
          boxes.push_back(orv::test::worldBox(*c));
      if (boxes.empty()) continue;
      ++rows;
      ASSERT_EQ(boxes.size(), 5u);
      for (size_t i = 1; i < boxes.size(); ++i) EXPECT_FALSE(orv::test::standOnEachOther(boxes[i - 1], boxes[i])) << i;
    }
    EXPECT_EQ(rows, 2u);
    close();
  });
}

TEST_F(AwakenChooser, TheBackdropIsInertAndAChoiceMovesTheWholeScreen) {
  heroes(3, 2);
  auto& s = open(1);
  auto& l = chooser();
  runFor(0.5);
  release(&l);  // the dark backdrop beside the plate
  EXPECT_EQ(onLayer<AwakenHeroList>().size(), 1u);
  l.choose(4);
  runFor(0.05);
  EXPECT_EQ(onLayer<AwakenHeroList>().size(), 0u);
  EXPECT_EQ(area().heroId(), 4);
  EXPECT_EQ(s.selectedHero(), 4);
  EXPECT_EQ(refine().heroId(), 4);
}

TEST_F(AwakenChooser, TheChooserReadsTheHeroesOnce) {
  heroes(1, 0);
  open();
  auto& l = chooser();
  own(heroBlock(9, 40, 6, 30));
  runFor(0.5);
  EXPECT_EQ(rowSizes(l), std::vector<size_t>{1});
}

TEST_F(AwakenChooser, ThePlateFillsItsBoxOverADarkBackdropWithItsCloseButtonOnItsCorner) {
  heroes(2, 2);
  open();
  auto& l = chooser();
  runFor(0.5);
  EXPECT_EQ(l.getBackGroundColorType(), engine::ui::Layout::BackGroundColorType::Solid);
  engine::ui::ImageView* bg = nullptr;
  for (const auto& c : l.plate()->getChildren())
    if (auto* i = dynamic_cast<engine::ui::ImageView*>(c.get()); i && !bg) bg = i;
  ASSERT_NE(bg, nullptr);
  const engine::Vec2 plate0 = l.plate()->convertToWorldSpace({0, 0});
  const engine::Vec2 bg0 = bg->convertToWorldSpace({0, 0});
  EXPECT_FLOAT_EQ(bg0.x, plate0.x);
  EXPECT_FLOAT_EQ(bg0.y, plate0.y);
  // The close button's middle sits on the plate's top right corner.
  const engine::Size cs = l.closeButton()->getContentSize();
  const engine::Vec2 mid = l.closeButton()->convertToWorldSpace({cs.width / 2, cs.height / 2});
  EXPECT_FLOAT_EQ(mid.x, plate0.x + AwakenHeroList::kPlateWidth);
  EXPECT_FLOAT_EQ(mid.y, plate0.y + AwakenHeroList::kPlateHeight);
}

// A row scrolled up to the list's top brings its last icon under the plate's
// corner: the close button there must stand clear of it, or a press on the
// corner could be for either.
TEST_F(AwakenChooser, TheCloseButtonStandsClearOfEveryIconScrolledUnderIt) {
  heroes(10, 10);
  open();
  auto& l = chooser();
  runFor(3);  // the opening and every icon's step
  const engine::Rect close = orv::test::worldBox(*l.closeButton());
  const float listH = l.list()->getContentSize().height;
  size_t checked = 0;
  for (auto& r : l.rows()) {
    if (r->getChildren().empty()) continue;
    // The row's top at the list's top.
    l.list()->setInnerContainerPosition({0, listH - (r->getPositionY() + r->getContentSize().height)});
    for (auto& c : r->getChildren())
      if (auto* w = dynamic_cast<engine::ui::Widget*>(c.get()); w && w->isTouchEnabled()) {
        ++checked;
        EXPECT_FALSE(orv::test::standOnEachOther(orv::test::seenBox(*c), close)) << "row at " << r->getPositionY();
      }
  }
  EXPECT_GE(checked, 10u);
}

TEST_F(AwakenChooser, TheFigureOpensTheChooser) {
  heroes(2, 0);
  open();
  ASSERT_NE(area().figure(), nullptr);
  release(area().figure()->touchPanel());
  EXPECT_EQ(onLayer<AwakenHeroList>().size(), 1u);
}

}  // namespace
}  // namespace orv::app::awaken_test
