// The catalogue's list widgets: the stacking list's placement and extent,
// the radio lists and the key list's reused buttons and arrow, the tabs'
// looks and titles, the grid's geometry and cell cache, and the hero names
// by colour code; and a grid of heroes drawn on a software-drawn screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/uikit2/Kit2Support.h"
#include "app/uitab/handbook/BaseList.h"
#include "app/uitab/handbook/GoodList.h"
#include "app/uitab/handbook/MainSubList.h"
#include "engine/ui/ListView.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {
namespace {

class CatalogueLists : public test::Kit2Fixture {};

// An empty item of known size. The anchor decides which of its points a list's placement refers
// to: the centre for {0.5, 0.5}, the lower left corner for {0, 0}.
engine::NodePtr box(float w, float h, engine::Vec2 anchor) {
  auto n = engine::ui::Layout::create();
  n->setContentSize({w, h});
  n->setAnchorPoint(anchor);
  return n;
}

// KeyIDs run from 1 to n and the captions from "k1" to "kn". KeyList::setData takes an address, so
// callers keep the result in a named variable.
std::vector<HandBookKey> keys(int n) {
  std::vector<HandBookKey> out;
  for (int i = 1; i <= n; ++i) {
    HandBookKey k;
    k.KeyID = i;
    k.Key_CN = "k" + std::to_string(i);
    out.push_back(k);
  }
  return out;
}

// The column grows downwards from its origin, and its size says so with a negative height. Three
// items of 46 with gaps of 5 have their centres at 23, 74 and 125 below the origin and reach 3 *
// 46 + 2 * 5 = 148.
TEST_F(CatalogueLists, ABaseListStacksColumnsAndRowsFromItsOrigin) {
  auto column = BaseList::create(1, std::nullopt, 0, 5);
  for (int i = 0; i < 3; ++i) column->addItem(box(115, 46, {0.5f, 0.5f}));
  std::vector<float> centres;
  for (const auto& c : column->getChilds()) centres.push_back(-c->getPosition().y);
  EXPECT_EQ(centres, (std::vector<float>{23, 74, 125}));
  EXPECT_EQ(column->getContentSize(), engine::Size(115, -148));

  // Here the gap of 10 is horizontal. The items are anchored at their left edge, so they start at
  // 0, 70 and 140, and the width is 3 * 60 + 2 * 10 = 200.
  auto row = BaseList::create(4, 1, 10);
  for (int i = 0; i < 3; ++i) row->addItem(box(60, 60, {0, 0}));
  std::vector<float> xs;
  for (const auto& c : row->getChilds()) xs.push_back(c->getPosition().x);
  EXPECT_EQ(xs, (std::vector<float>{0, 70, 140}));
  EXPECT_EQ(row->getContentSize(), engine::Size(200, -60));

  // Taking the last item back shrinks the extent to the one before it.
  row->removeLastItem();
  EXPECT_EQ(row->getContentSize(), engine::Size(130, -60));
  row->reSize(0);
  EXPECT_EQ(row->getContentSize(), engine::Size(0, 0));
  auto empty = BaseList::create();
  // Removing from an empty list is allowed and does nothing.
  empty->removeLastItem();
  EXPECT_TRUE(empty->getChilds().empty());
}

// create() builds the three buttons itself. Both setDefaultSelect() and select() run the callback,
// hence the calls 1 and 3. The pressed button stops taking touches, and it takes them again once
// another one is pressed.
TEST_F(CatalogueLists, TheMainMenuPressesOneButtonAtATime) {
  std::vector<int> calls;
  auto menu = MainMenuList::create(1, std::nullopt, 10, 0, [&](int p) { calls.push_back(p); });
  ASSERT_EQ(menu->getChilds().size(), 3u);
  EXPECT_EQ(menu->button(1)->outlineLab()->getString(), getLangTxt("装 备"));
  menu->setDefaultSelect(1);
  menu->select(3);
  EXPECT_FALSE(menu->button(1)->isSelected());
  EXPECT_TRUE(menu->button(3)->isSelected());
  EXPECT_FALSE(menu->button(3)->getTarget()->isTouchEnabled());
  EXPECT_TRUE(menu->button(1)->getTarget()->isTouchEnabled());
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_EQ(menu->selectedID(), 3);
}

TEST_F(CatalogueLists, AKeyListReusesItsButtonsAndPointsAtThePressedKey) {
  std::vector<int> calls;
  auto list = KeyList::create(1, std::nullopt, 0, 5, [&](int p) { calls.push_back(p); });
  EXPECT_FALSE(list->pointImg().isVisible());
  // `nine` and `nineAgain` have equal contents at different addresses, which makes the second one
  // a new list for setData(). All three outlive the calls that take their addresses.
  const auto nine = keys(9), three = keys(3), nineAgain = keys(9);
  list->setData(&nine, 20);
  ASSERT_EQ(list->getChilds().size(), 9u);
  const engine::Size tall = list->getContentSize();
  EXPECT_EQ(tall, engine::Size(115, -(9 * 46 + 8 * 5)));
  list->setData(&three);
  // A shorter list keeps the nine buttons and disables the last six. Only the three in use count
  // towards the extent: 3 * 46 + 2 * 5 = 148 instead of 9 * 46 + 8 * 5 = 454.
  EXPECT_EQ(list->getChilds().size(), 9u);
  for (int i = 4; i <= 9; ++i) EXPECT_FALSE(list->holder(i)->isEnabled()) << i;
  EXPECT_TRUE(list->holder(3)->isEnabled());
  EXPECT_EQ(list->getContentSize(), engine::Size(115, -(3 * 46 + 2 * 5)));
  list->setData(&nineAgain);
  EXPECT_EQ(list->getChilds().size(), 9u);
  EXPECT_TRUE(list->holder(9)->isEnabled());
  EXPECT_EQ(list->getContentSize(), tall);
  EXPECT_EQ(list->button(9)->outlineLab()->getString(), "k9");
  // The same list object again changes nothing.
  list->setData(&nineAgain);
  list->setDefaultSelect(2);
  EXPECT_TRUE(list->pointImg().isVisible());
  const engine::Vec2 pressed = list->holder(2)->getPosition();
  // The arrow sits half a button width plus 10 from the holder's position, so 57.5 + 10 = 67.5 to
  // its right and at the same height.
  EXPECT_FLOAT_EQ(list->pointImg().getPosition().x, pressed.x + 115.0f / 2 + 10);
  EXPECT_FLOAT_EQ(list->pointImg().getPosition().y, pressed.y);
  // Filling the list three times with new data ran no callback; only the selection did.
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

// Tabs are chosen by numbers from 1 while btnArr() counts from 0, so choosing tab 2 changes
// btnArr()[1].
TEST_F(CatalogueLists, TheTabsGrowWhenChosenAndKeepTheChoiceWhenRelabelled) {
  std::vector<int> calls;
  auto tabs = MainSubList::create([&](int p) { calls.push_back(p); });
  // The title type is empty until changeBtnTitle() sets one.
  EXPECT_FALSE(tabs->titleType());
  tabs->changeBtnTitle(1);
  EXPECT_EQ(tabs->titleType(), 1);
  EXPECT_EQ(tabs->btnArr()[0].label->getString(), getLangTxt("武器"));
  tabs->setDefaultSelect(2);
  EXPECT_EQ(tabs->btnArr()[1].btn->getContentSize().height, MainSubList::kChosenHeight);
  EXPECT_EQ(tabs->btnArr()[0].btn->getContentSize().height, MainSubList::kHeight);
  EXPECT_FALSE(tabs->btnArr()[1].btn->isTouchEnabled());
  // Anchored at the top: the chosen tab's top edge stays where the others' are.
  EXPECT_EQ(tabs->btnArr()[1].btn->getPosition().y, tabs->btnArr()[0].btn->getPosition().y);
  tabs->changeBtnTitle(2);
  EXPECT_EQ(tabs->btnArr()[2].label->getString(), getLangTxt("未招募"));
  // Relabelling keeps the chosen tab and does not run the callback again, so the calls still hold
  // a single 2.
  EXPECT_EQ(tabs->chosen(), 2);
  EXPECT_EQ(calls, (std::vector<int>{2}));
  // There is no tab 7, so the request is dropped without a callback.
  tabs->setDefaultSelect(7);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CatalogueLists, TheGridLaysOutRowsAndReusesTheCellsOfAListShownBefore) {
  std::vector<int> tapped;
  auto grid = GoodList::create(4, std::nullopt, 20, 10, [&](GoodListCell& c) { tapped.push_back(c.siteID); });
  const std::vector<int> none;
  grid->setData(&none);
  EXPECT_TRUE(grid->shownCells().empty());
  EXPECT_EQ(grid->getContentSize().height, 0);
  // `two` shares item 1 with `five` but shows it in second place, which separates an item's
  // identity from its position in the grid.
  const std::vector<int> five{1, 2, 3, 4, 5}, two{6, 1};
  grid->setData(&five);
  ASSERT_EQ(grid->shownCells().size(), 5u);
  // Two rows of 140 with a gap of 10 make 290. The first row is placed at y 290 and the second at
  // 290 - 150 = 140, so the grid fills from the top down. A column step of 154 is a cell width of
  // 134 plus the gap of 20.
  EXPECT_EQ(grid->getContentSize().height, 290);
  auto* fifth = grid->shownCells()[4];
  EXPECT_EQ(fifth->getParent()->getPosition(), engine::Vec2(0, 140));
  EXPECT_EQ(grid->shownCells()[1]->getParent()->getPosition(), engine::Vec2(154, 290));
  EXPECT_EQ(grid->cachedCells(), 5u);
  grid->setData(&two);
  // Only item 6 needs a new cell. The cells of items 2 to 5 stay in the cache with their holders
  // hidden, which is why `fifth` is still a valid pointer below.
  EXPECT_EQ(grid->cachedCells(), 6u);
  EXPECT_EQ(grid->shownCells()[1]->siteID, 2);  // item 1 reused at its new place
  EXPECT_FALSE(fifth->getParent()->isVisible());
  grid->setData(&five);
  EXPECT_EQ(grid->cachedCells(), 6u);
  EXPECT_EQ(grid->shownCells()[4], fifth);
  EXPECT_TRUE(fifth->getParent()->isVisible());
  auto* goods = dynamic_cast<GoodListItem*>(fifth);
  ASSERT_NE(goods, nullptr);
  EXPECT_EQ(goods->getID(), 5);
  fifth->simulateTouch(engine::ui::TouchEventType::Ended);
  // The callback reads siteID, the cell's place in the list. For this list place 5 also holds item
  // 5, so both numbers agree.
  EXPECT_EQ(tapped, (std::vector<int>{5}));
  // Heroes: every fetch is a new list with new cells.
  grid->setItemClass(GoodListCellClass::Hero);
  HeroModel m;
  m.id = 1;
  m.name = "Ironguard";
  m.color = 32;
  m.star = 2;
  grid->setData(std::vector<HeroModel>{m});
  grid->setData(std::vector<HeroModel>{m});
  // The six goods cells stay cached and each of the two hero lists adds one, even though both
  // lists describe the same hero.
  EXPECT_EQ(grid->cachedCells(), 8u);
  auto* hero = dynamic_cast<HeroListItem*>(grid->shownCells()[0]);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->nameLab().getString(), "Ironguard+2");
}

// The widgets are looked up by name in the layout files, so renaming one there fails here. lv_2 is
// also checked for its type, since a lookup by name alone would accept any widget.
TEST_F(CatalogueLists, TheLayoutsHoldTheWidgetsTheCatalogueNames) {
  auto book = engine::ui::loadLayout("res/uitab/uiHandBook/uiHandBook.json");
  ASSERT_TRUE(book);
  for (const char* name : {"Panel_4", "lv_1", "lv_2", "Image_7", "Image_8", "Button_back"})
    EXPECT_NE(book->seekByName(name), nullptr) << name;
  EXPECT_NE(dynamic_cast<engine::ui::ListView*>(book->seekByName("lv_2")), nullptr);
  auto hero = engine::ui::loadLayout("res/uitab/uiHandBook/uiHandBookHeroInfo.json");
  ASSERT_TRUE(hero);
  for (const char* name : {"Panel_icon", "Panel_clip", "Panel_skill", "Panel_attr", "next_btn", "upon_btn", "Button_back"})
    EXPECT_NE(hero->seekByName(name), nullptr) << name;
}

// The tens digit of the code picks the colour and the units digit can become the suffix: 32 gives
// the colour of tier 3 and "+2". The suffix does not appear for each code with units, as 22 and 65
// show, and a units digit of 0 adds none. Codes 5 and 70 fall outside tiers 1 to 6, so the name
// stays plain and white.
TEST(HeroNames, SuffixAndColourByColourCode) {
  struct Case {
    int code;
    std::string name;
    engine::Color3B color;
  };
  const Case cases[] = {
      {32, "Oak+2", {0, 255, 255}},   {50, "Oak", {244, 161, 71}}, {22, "Oak", {99, 239, 61}},
      {44, "Oak+4", {233, 80, 227}},  {10, "Oak", {255, 255, 255}}, {65, "Oak", {255, 10, 10}},
      {5, "Oak", {255, 255, 255}},    {70, "Oak", {255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const auto full = HeroNameM::getHeroFullName("Oak", c.code);
    EXPECT_EQ(full.fullName, c.name);
    EXPECT_EQ(full.color, c.color);
  }
  // Outside the tiers tierColor() gives no value; the white seen above is getHeroFullName()'s
  // fallback.
  EXPECT_FALSE(HeroNameM::tierColor(0));
  EXPECT_FALSE(HeroNameM::tierColor(7));
}

// Turns drawing on at 1136 by 640 and installs a font-based text service, so that a frame can be
// read back as a picture with its texts.
class CatalogueHeroGridShot : public test::Kit2Fixture {
 protected:
  CatalogueHeroGridShot() : Kit2Fixture(engine::HeadlessOptions{true, 1136, 640}, "cn") {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(CatalogueHeroGridShot, OwnedHeroesInColourAndTheOthersGrey) {
  auto grid = GoodList::create(4, std::nullopt, 20, 10, nullptr, GoodListCellClass::Hero);
  std::vector<HeroModel> heroes;
  const int colours[] = {10, 21, 32, 44, 50, 10, 10, 10};
  for (int i = 0; i < 8; ++i) {
    HeroModel m;
    m.id = i + 1;
    m.name = "英雄" + std::to_string(i + 1);
    // The first five heroes are owned and the last three are not; only the owned ones get a level.
    m.have = i < 5;
    m.color = colours[i];
    m.star = 1 + i % 5;
    if (m.have) m.lvl = 10 + i;
    heroes.push_back(m);
  }
  grid->setData(heroes);
  // The cells extend upwards from the grid's position, so going down by half its height centres
  // the grid on y 300.
  grid->setPosition(100, 300 - grid->getContentSize().height / 2);
  scene->addChild(grid);
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  // The picture is saved only when the variable names a folder; the checks below do not depend on
  // it.
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/catalogue_heroes.png");
  const auto cells = grid->shownCells();
  ASSERT_EQ(cells.size(), 8u);
  // A head of a hero not owned is grey; an owned one is not.
  auto headPixel = [&](GoodListCell* cell) {
    // The cast relies on the grid having been created with the Hero cell class.
    auto* hero = static_cast<HeroListItem*>(cell)->heroUI();
    const engine::Vec2 w = hero->uiMap().head->convertToWorldSpace(
        {hero->uiMap().head->getContentSize().width / 2, hero->uiMap().head->getContentSize().height / 2});
    // World y counts from the bottom and picture rows from the top, hence 640 - y. The fallback
    // colour has unequal channels, so a point off the picture cannot pass for grey.
    return shot->pixel(static_cast<int>(w.x), static_cast<int>(640 - w.y)).value_or(engine::Color4B{1, 2, 3, 4});
  };
  // Cell 6 is the seventh hero, not owned, and cell 1 is the second, owned. Grey means that all
  // three colour channels are equal.
  const engine::Color4B grey = headPixel(cells[6]), owned = headPixel(cells[1]);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  EXPECT_FALSE(owned.r == owned.g && owned.g == owned.b);
}

}  // namespace
}  // namespace orv::app
