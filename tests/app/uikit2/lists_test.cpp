// Lists: the paged grid filler, the list whose items pop in one after
// another, the jump tile, and the pop-up and pop-in of a window.
#include <gtest/gtest.h>

#include "app/tools/ListViewDoAsyn.h"
#include "app/tools/WindowM.h"
#include "app/uitab/common/ListUI.h"
#include "app/uitab/common/button/JumpButtonUI.h"
#include "app/uitab/common/effect/AppearBases.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::Vec2;
using engine::TouchPhase;

class Lists : public test::Kit2Fixture {
 protected:
  std::shared_ptr<engine::ui::ListView> makeListView() {
    auto lv = engine::ui::ListView::create();
    lv->setContentSize({400, 300});
    scene->addChild(lv);
    return lv;
  }
  // Cells of 80 with gaps of 12 repeat every 92 units. Four columns take 4 * 80 + 3 * 12 = 356,
  // which fits the list's 400, and a first page is 4 * 5 = 20 cells.
  static ListViewGrid::Options grid4x5() {
    ListViewGrid::Options o;
    o.itemW = 80;
    o.itemH = 80;
    o.xNum = 4;
    o.yNum = 5;
    o.spaceX = 12;
    o.spaceY = 12;
    return o;
  }
  // The data are 0 to count - 1 and the key is the number modulo 3, so several cells share a key.
  // The builder counts its calls in built. The caller must keep the returned filler: the list view
  // does not keep it working once it is destroyed.
  std::unique_ptr<ListViewDoAsyn<int>> fill(const std::shared_ptr<engine::ui::ListView>& lv, int count) {
    std::vector<int> data;
    for (int i = 0; i < count; ++i) data.push_back(i);
    return ListViewDoAsyn<int>::create(
        lv, data, [](const int& d) { return std::to_string(d % 3); }, [](const int&) { return std::string(); },
        [this](const int&) {
          ++built;
          return engine::Node::create();
        },
        grid4x5());
  }
  // A scroll to the bottom, as the player's drag would end.
  static void scrollToBottom(engine::ui::ListView& lv) {
    // Going to the top first gives the jump to the bottom a distance to cover, even when the list
    // already stands at its end.
    lv.jumpToTop();
    lv.jumpToBottom();
  }
  int built = 0;
};

TEST_F(Lists, GridFillsPageByPageAsItScrolls) {
  struct Case {
    int items;
    size_t atFirst, afterOne, afterTwo;
    bool bounceAtFirst, bounceAtEnd, listening;
  };
  // With 100 items the first page shows 20, the next scroll adds 50 for 70, and the last adds the
  // remaining 30. Bounce stays off while cells are still to come. Ten items fall short of a page,
  // so that filler stops listening at once, while exactly 20 fill the page and leave it listening,
  // as do 0 and 100.
  for (const Case& c : {Case{0, 0, 0, 0, false, false, true}, Case{10, 10, 10, 10, true, true, false},
                        Case{20, 20, 20, 20, true, true, true}, Case{100, 20, 70, 100, false, true, true}}) {
    auto lv = makeListView();
    // The counter belongs to the fixture and would otherwise add up over the cases.
    built = 0;
    auto pages = fill(lv, c.items);
    EXPECT_EQ(pages->hasShowItemNum(), c.atFirst) << c.items;
    EXPECT_EQ(lv->isBounceEnabled(), c.bounceAtFirst) << c.items;
    EXPECT_EQ(lv->getItemCount(), 1u);  // the one grid item
    scrollToBottom(*lv);
    EXPECT_EQ(pages->hasShowItemNum(), c.afterOne) << c.items;
    scrollToBottom(*lv);
    EXPECT_EQ(pages->hasShowItemNum(), c.afterTwo) << c.items;
    // One build per shown cell: later pages do not rebuild the earlier ones.
    EXPECT_EQ(static_cast<size_t>(built), c.afterTwo);
    EXPECT_EQ(lv->isBounceEnabled(), c.bounceAtEnd) << c.items;
    EXPECT_EQ(pages->isListening(), c.listening) << c.items;
    EXPECT_EQ(pages->isInit(), c.items > 0);
  }
}

TEST_F(Lists, CellsStandOnTheGridAndTheGridHangsFromTheTop) {
  auto lv = makeListView();
  auto pages = fill(lv, 10);
  const auto& cells = pages->listItemArr();
  ASSERT_EQ(cells.size(), 10u);
  // Counting from zero, x is column * 92 and y is -(80 + row * 92), the cell's lower edge measured
  // down from the grid's top. Index 4 is row 1, column 0: y = -(80 + 92) = -172. Index 9 is row 2,
  // column 1: (92, -264).
  EXPECT_EQ(cells[4].itemUi->getPosition(), Vec2(0, -172));  // cell 5: second row, first column
  EXPECT_EQ(cells[3].itemUi->getPosition(), Vec2(276, -80));
  EXPECT_EQ(cells[9].itemUi->getPosition(), Vec2(92, -264));
  EXPECT_EQ(cells[0].itemUi->getContentSize(), (engine::Size{80, 80}));
  // The height is kept as a negative offset, the lower edge of the last row: three rows and two
  // gaps make 3 * 80 + 2 * 12 = 264.
  EXPECT_EQ(pages->height(), -264);
  EXPECT_EQ(pages->width(), 356);
  // The container takes the list view's width of 400, not the grid's 356, but the grid's height as
  // a positive number.
  EXPECT_EQ(pages->lstContain().getContentSize(), (engine::Size{400, 264}));
  // Cells have negative y, so their layout is raised by the full height. The first row then runs
  // from 264 - 80 = 184 up to 264, inside the container.
  EXPECT_EQ(pages->layout().getPosition(), Vec2(0, 264));
  // The first row's top meets the container's top.
  engine::Rect first = test::KitFixture::worldBox(*cells[0].itemUi);
  engine::Rect box = test::KitFixture::worldBox(pages->lstContain());
  EXPECT_FLOAT_EQ(first.origin.y + first.size.height, box.origin.y + box.size.height);
  // Cells are filed by key, the first of each key noted.
  EXPECT_EQ(pages->itemArr().at("1"), (std::vector<size_t>{1, 4, 7}));
  // Where itemArr() lists all indexes of a key, asynArr() holds one: for "2" the first of 2, 5 and
  // 8.
  EXPECT_EQ(pages->asynArr().at("2"), 2u);
  EXPECT_EQ(pages->dataOf(cells[7]), 7);
}

TEST_F(Lists, AFillerGoneLeavesScrollingHarmless) {
  auto lv = makeListView();
  auto pages = fill(lv, 100);
  pages.reset();
  scrollToBottom(*lv);  // the listener's owner is gone
  // Still the 20 cells of the first page: the scroll after the reset built nothing.
  EXPECT_EQ(built, 20);
  auto again = fill(lv, 30);  // a new filler empties the list view first
  EXPECT_EQ(lv->getItemCount(), 1u);
  // Thirty items leave ten for a second page, so the count staying at 20 after the scroll shows
  // that the listener is really off.
  again->removeEvent();
  scrollToBottom(*lv);
  EXPECT_EQ(again->hasShowItemNum(), 20u);
}

// An item that notes when its pop-in begins.
class PopItem : public BaseUI_CCS, public ListUIItem {
 public:
  explicit PopItem(std::function<double()> clock) : clock_(std::move(clock)) {}
  // Overrides the call the list makes on its items and hands it to the base with a callback that
  // records the time. The delay is left to the base, so began is when the pop-in really starts,
  // not when it was asked for.
  void appear(double delay, double time) override {
    BaseUI_CCS::appear(delay, time, nullptr, [this] { began = clock_(); });
  }
  void destroy() override { BaseUI_CCS::destroy(); }
  // Fixture time, not time since appear(); -1 means not begun. The times expected below hold
  // because no step runs before the first appear().
  double began = -1;

 private:
  std::function<double()> clock_;
};

TEST_F(Lists, ListItemsPopInOneAfterAnother) {
  auto list = ListUI::create();
  scene->addChild(list);
  std::vector<std::shared_ptr<PopItem>> items;
  for (int i = 0; i < 5; ++i) {
    auto item = engine::make<PopItem>([this] { return now(); });
    list->addChild(item);
    // Being a child is not enough: the pop-in order comes from list(), so an item has to be
    // entered in both.
    list->list().push_back(item);
    items.push_back(item);
  }
  EXPECT_EQ(list->getLen(), 5u);
  // The 0.5 s is shared among the five items, 0.1 s apart, after a delay of 1 s: they begin at
  // 1.0, 1.1, 1.2, 1.3 and 1.4. The list itself stays hidden until the delay is over.
  list->appear(1, 0.5);
  EXPECT_FALSE(list->isVisible());
  stepFor(0.99);
  EXPECT_FALSE(list->isVisible());
  stepFor(0.6);
  EXPECT_TRUE(list->isVisible());
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(items[i]->began, 1.0 + 0.1 * i, 0.011) << i;

  // Destroy stops what is still pending.
  for (auto& i : items) i->began = -1;
  list->appear(0.2, 0.5);
  // With a delay of 0.2 the items are due at 0.2, 0.3, 0.4, 0.5 and 0.6, so at 0.35 some have
  // begun and others are pending when destroy() comes.
  stepFor(0.35);
  list->destroy();
  stepFor(1);
  EXPECT_GE(items[0]->began, 0);
  EXPECT_LT(items[4]->began, 0);
  EXPECT_FALSE(items[4]->isVisible());

  auto empty = ListUI::create();
  scene->addChild(empty);
  // With no items to share the time among, the list must still show itself once the delay is over.
  empty->appear(0.3, 0.5);
  stepFor(0.31);
  EXPECT_TRUE(empty->isVisible());

  auto plain = ListItemUI::create();
  scene->addChild(plain);
  plain->appear(0.2);
  EXPECT_FALSE(plain->isVisible());
  stepFor(0.21);
  EXPECT_TRUE(plain->isVisible());
  EXPECT_EQ(plain->getScale(), 1);
}

TEST_F(Lists, JumpTileWrapsItsInfoAndCallsBackWithItsId) {
  std::vector<int> ids;
  auto tile = JumpButtonUI::create([&](int id) { ids.push_back(id); }, 42);
  tile->setPosition(500, 300);
  scene->addChild(tile);
  tile->setTitle("Hero");
  // Long enough that it cannot fit on one line of the label's width of 100.
  tile->setInfo("Level your heroes up in the hero screen to win more battles");
  const auto& info = tile->infoLabel();
  EXPECT_GT(info.getLines().size(), 1u);
  for (const auto& line : info.getLines()) EXPECT_LE(info.measure(line), 100) << line;
  EXPECT_EQ(info.getContentSize(), (engine::Size{100, 100}));
  EXPECT_EQ(info.getAnchorPoint(), Vec2(0.5f, 1));
  EXPECT_EQ(info.getPosition(), Vec2(0, 0));  // hangs below the plate
  EXPECT_EQ(tile->plate().getContentSize(), (engine::Size{95, 120}));
  EXPECT_EQ(tile->plate().getAnchorPoint(), Vec2(0.5f, 0));
  EXPECT_EQ(tile->titleLabel().getPosition(), Vec2(0, 110));
  EXPECT_EQ(tile->icon().getPosition(), Vec2(0, 10));
  EXPECT_EQ(tile->getWidth(), 95);
  EXPECT_EQ(tile->getHeight(), 120);

  // The plate is 95 by 120 and stands on the tile's position (500, 300), so it covers y from 300
  // to 420 and this touch lands in its middle.
  touch(TouchPhase::Began, 500, 360);
  EXPECT_FLOAT_EQ(tile->getScale(), 0.9f);
  touch(TouchPhase::Ended, 500, 360);
  EXPECT_FLOAT_EQ(tile->getScale(), 1);
  EXPECT_EQ(ids, (std::vector<int>{42}));
  touch(TouchPhase::Began, 500, 360);
  // Dragging far off the plate before the release gives the scale back but must not call the
  // callback a second time.
  touch(TouchPhase::Moved, 900, 100);
  touch(TouchPhase::Ended, 900, 100);
  EXPECT_FLOAT_EQ(tile->getScale(), 1);
  EXPECT_EQ(ids.size(), 1u);

  auto quiet = JumpButtonUI::create(nullptr, 1);
  quiet->setPosition(200, 300);
  scene->addChild(quiet);
  // A tile without a callback still takes the tap and returns to full size.
  tap(200, 360);
  EXPECT_FLOAT_EQ(quiet->getScale(), 1);
}

TEST_F(Lists, WindowPopsUpAndInAroundItsCentre) {
  auto node = engine::ui::Layout::create();
  node->setContentSize({100, 60});
  node->setPosition(300, 200);  // anchored at its bottom left: its centre is (350, 230)
  scene->addChild(node);
  double done = -1;
  double start = now();
  WindowM::popup(*node, std::nullopt, [&] { done = now() - start; });
  EXPECT_EQ(node->getScale(), 0);
  EXPECT_EQ(node->getPosition(), Vec2(350, 230));
  // One frame of exactly this length lands on the peak of the pop, where stepping might pass it
  // by.
  frame(0.095);
  EXPECT_NEAR(node->getScale(), 1.2f, 1e-3);
  // At scale 1.2 the 100 by 60 box measures 120 by 72. To keep its centre at (350, 230) the corner
  // moves to 350 - 60 = 290 and 230 - 36 = 194.
  EXPECT_NEAR(node->getPositionX(), 290, 1e-3);  // the centre still at 350
  EXPECT_NEAR(node->getPositionY(), 194, 1e-3);
  stepUntil([&] { return done >= 0; });
  EXPECT_NEAR(done, 0.125, 0.011);
  EXPECT_EQ(node->getScale(), 1);
  EXPECT_EQ(node->getPosition(), Vec2(300, 200));

  done = -1;
  start = now();
  WindowM::popin(*node, 0.1, [&] { done = now() - start; });
  // The pop-in runs the same course backwards: the peak of 1.2 comes after 0.03 s, which is the
  // total of 0.125 less the 0.095 the pop-up took to reach it.
  frame(0.03);
  EXPECT_NEAR(node->getScale(), 1.2f, 1e-3);
  stepUntil([&] { return done >= 0; });
  EXPECT_NEAR(done, 0.125, 0.011);
  EXPECT_EQ(node->getScale(), 0);
  // At scale 0 the box has shrunk onto its centre, so the node is left there, not at its old
  // corner. A later pop-up cannot take this position for the resting one.
  EXPECT_EQ(node->getPosition(), Vec2(350, 230));
}

}  // namespace
}  // namespace orv::app
