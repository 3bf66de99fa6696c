// The merchant's goods cells over the shipped goods and shop-kind tables:
// exact prices, the guard's and union's discounts, the soul branch's hero
// chips, cells left out, how a cell shows, the buy event of a chosen cell
// and the buy box's confirm.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PrivateShopFixture.h"
#include "app/common/events/ShopEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/union/UnionM.h"
#include "app/props/goodsprop.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/privateShop/goodsItem/buy.h"
#include "app/uitab/privateShop/goodsItem/goodsItem.h"
#include "app/uitab/privateShop/uiPrivateShopController.h"
#include "app/uitab/shop/base/baseItem.h"
#include "platform/FileSystem.h"
#include "support/DrawnTexts.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"
#include "support/CheckoutPaths.h"
#include "support/InEachLanguage.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::priShop::shop_goods_test {
namespace {

// Turns a test's literal factor into the Decimal that the pricing functions take, so results are
// compared with EXPECT_EQ and need no tolerance.
Decimal goodsDec(double v) { return Decimal::fromDouble(v); }

// The defaults describe a plain cell: factor 1 takes nothing off, it is on sale and belongs to no
// activity. A test then names just the fields it is about.
ShopCell goodsCell(int id, int64_t num, double discnt = 1, int onSale = 1, int activity = 0) {
  ShopCell c;
  c.ID = id;
  c.Num = num;
  c.Discnt = discnt;
  // SelOutSt reads the other way round from its name: 1 means the cell can still be bought and 0
  // means it is sold out, so passing onSale = 0 gives a sold-out cell.
  c.SelOutSt = onSale;
  c.ActvtyFlag = activity;
  return c;
}

// `self` has three states: true is the guard himself, false is another player, and nullopt stands
// for a post held by the merchant's monsters. The two factors differ from each other, so a
// resulting 0.6 or 0.8 tells which standing was applied.
ShopViewer goodsViewer(std::optional<bool> self, bool sameUnion) {
  ShopViewer v;
  v.isSelf = self;
  v.sameUnion = sameUnion;
  v.guardDiscnt = goodsDec(0.6);
  v.unionDiscnt = goodsDec(0.8);
  return v;
}

// Holds what the card tests share: a way to stand goods on a ring and a way to read the last buy
// event. The pure price tests use plain TEST, since they need neither scene nor recorded events.
class goodsItemTest : public models_test::PrivateShopFixture {
 protected:
  // SHOP_BUY has to be recorded before a test chooses a cell, because lastBuy and the count checks
  // look at recorded events.
  goodsItemTest() { record({SHOP_BUY}); }
  // The goods on a carousel in `panel`, where the screen stands it, with
  // `goods[front]` in front (the ring's last card stands there); the cards
  // in the ring's order, none when a cell makes no card.
  struct Ring {
    // Ring order, so cards.front() is the first neighbour of the front card and cards.back() is
    // the front card itself. The tests depend on both ends.
    std::vector<std::shared_ptr<ellipseGoodsItem>> cards;
    std::shared_ptr<privateShopEllipse> carousel;
  };
  // Starts one past `front` and wraps round, so the last pass (i = size) lands on goods[front].
  // With 12 goods and front = 3 the first card is goods[4], the ninth is goods[0] and the twelfth
  // is goods[3]. Each card's index is its place i, from 1, which means the front card reports the
  // ring's size as its index.
  static Ring ringOf(const std::vector<ShopCell>& goods, size_t front, const std::shared_ptr<engine::Node>& panel) {
    using Screen = uiPrivateShopController;
    Ring ring;
    // The same cards a second time under their base type, which setItem takes; `cards` keeps the
    // derived type for its label and badge accessors.
    std::vector<std::shared_ptr<EllipseItem>> items;
    for (size_t i = 1; i <= goods.size(); ++i) {
      auto card = ellipseGoodsItem::create(goods[(front + i) % goods.size()], static_cast<int>(i), SHOP_MYSTERY,
                                           goodsViewer(false, false));
      // A gtest ASSERT cannot be used in a function that returns a value, so the failure is added
      // by hand and an empty Ring comes back. Callers must check that `cards` is not empty before
      // they use front() or back().
      if (!card) {
        ADD_FAILURE() << "goods " << goods[(front + i) % goods.size()].ID << " makes no card";
        return {};
      }
      // Cards join the panel in ring order, so a card's position in `cards` is also its order of
      // adding. drawnAbove uses that index to settle ties between equal z orders.
      panel->addChild(card);
      ring.cards.push_back(card);
      items.push_back(card);
    }
    // Centre offsets and size come from the controller's own constants, so overlaps are measured
    // on the screen's real ring and follow it when those constants change.
    ring.carousel = privateShopEllipse::create(568 + Screen::kCarouselDx, 320 + Screen::kCarouselDy,
                                               Screen::kCarouselW, Screen::kCarouselH, panel);
    ring.carousel->setItem(items);
    return ring;
  }
  // Empty in two cases: no SHOP_BUY was recorded, or its payload could not be read back as a
  // ShopBuyPayload. Callers assert on the result before reading fields.
  std::optional<ShopBuyPayload> lastBuy() const {
    auto p = last(SHOP_BUY);
    return p ? ShopBuyPayload::fromJson(p->payload) : std::nullopt;
  }
};

// The product is taken in decimals and rounded once, at the end, with a half going up: 7 x 30 x
// 0.85 = 178.5 gives 179, while 1 x 1 x 0.49 gives 0. A zero count, a zero or negative unit price
// and a zero factor all give 0 and not a negative amount.
TEST(goodsItemPrice, CountTimesUnitTimesDiscountRoundsHalvesUpExactly) {
  struct Case {
    int64_t count, unit;
    double discount;
    int64_t price;
  };
  const Case cases[] = {
      {3, 25, 0.9, 68},   // 67.5
      {3, 30, 0.35, 32},  // 31.5: in binary 31.4999..., which would show 31
      {1, 25, 0.9, 23},   // 22.5
      {2, 25, 0.9, 45},  {3, 25, 0.6, 45}, {1, 1, 0.5, 1}, {1, 1, 0.49, 0},  {7, 30, 0.85, 179},  // 178.5
      {1, 180, 1, 180},  {0, 25, 0.9, 0},  {3, 0, 0.9, 0}, {3, -25, 0.9, 0}, {3, 25, 0, 0},
      {1, 30, 1.5, 45},  // a factor above 1 is the server's mark-up
  };
  for (const Case& c : cases)
    EXPECT_EQ(exactPrice(c.count, c.unit, goodsDec(c.discount)), c.price)
        << c.count << " x " << c.unit << " x " << c.discount;
  // Shows that the same product in plain doubles rounds to 31. This is what makes the 0.35 row
  // above meaningful: it can pass with 32 only if the price is not computed in binary.
  EXPECT_EQ(std::lround(3 * 30 * 0.35), 31);
  // A count no shop holds saturates instead of wrapping to a negative price.
  EXPECT_GT(exactPrice(int64_t{1} << 40, 200000, goodsDec(1)), int64_t{9'000'000'000});
}

// On the grid the result is the minimum of the cell's own factor and the viewer's, not their
// product: a guard facing 0.9 gets 0.6, not 0.54, and a cell already at 0.5 stays at 0.5. The soul
// branch uses the cell's factor whoever looks.
TEST(goodsItemPrice, TheGuardAndTheUnionTakeTheSmallerDiscountOnTheGridOnly) {
  struct Case {
    const char* who;
    double cell;
    std::optional<bool> self;
    bool sameUnion;
    int shopType;
    double want;
  };
  // The guard who is also in the union pins the precedence: he gets 0.6, so the two standings do
  // not multiply to 0.48. The monster guard's nullopt must not be taken for true, which would hand
  // the guard's factor to a visitor.
  const Case cases[] = {
      {"guard, 0.9", 0.9, true, false, SHOP_MYSTERY, 0.6},
      {"union member, 0.9", 0.9, false, true, SHOP_MYSTERY, 0.8},
      {"guard in his union, 0.9", 0.9, true, true, SHOP_MYSTERY, 0.6},
      {"guard, 0.5", 0.5, true, false, SHOP_MYSTERY, 0.5},
      {"union member, 0.5", 0.5, false, true, SHOP_MYSTERY, 0.5},
      {"union member, 0.8", 0.8, false, true, SHOP_MYSTERY, 0.8},
      {"another player, 0.9", 0.9, false, false, SHOP_MYSTERY, 0.9},
      {"monster guard, 0.9", 0.9, std::nullopt, false, SHOP_MYSTERY, 0.9},
      {"guard on the soul branch", 0.9, true, true, SHOP_HEROCHIP, 0.9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cellDiscount(goodsCell(1, 1, c.cell), c.shopType, goodsViewer(c.self, c.sameUnion)), goodsDec(c.want))
        << c.who;
}

// ShopViewer::current() derives the standing from the two models: the guard's id against the
// player's gives isSelf, with id 0 read as nullopt, and the two union ids give sameUnion.
TEST_F(goodsItemTest, TheViewerIsTheModelsGuardAndUnion) {
  struct Case {
    int64_t guardId, guardUnion, myUnion;
    std::optional<bool> self;
    bool sameUnion;
  };
  const int64_t me = Player->getID();
  // The pair of zero unions matters: two players without a union both carry id 0, and equality
  // alone would make them fellow members. The row 42, 0, 0 expects false for that reason.
  for (const Case& c : {Case{me, 0, 0, true, false}, Case{42, 7, 7, false, true}, Case{42, 7, 8, false, false},
                        Case{42, 0, 0, false, false}, Case{0, 0, 0, std::nullopt, false}}) {
    // Both models are set afresh in each pass and before current() is called, since the viewer is
    // read from them at that moment and a value left by the previous case would decide this one.
    UnionM->setPerIf(nlohmann::json{{"UnionID", c.myUnion}});
    priShopM->init(shop(0, 1800, guard(c.guardId, 1, serverAt(0), 3600, "Wren", c.guardUnion)));
    const ShopViewer v = ShopViewer::current();
    EXPECT_EQ(v.isSelf, c.self) << c.guardId;
    EXPECT_EQ(v.sameUnion, c.sameUnion) << c.guardId << "/" << c.myUnion;
    // The factors do not depend on who is looking; the flags alone vary. These two lines also tie
    // goodsViewer's 0.6 and 0.8 to what the models deliver.
    EXPECT_EQ(v.guardDiscnt, goodsDec(0.6));
    EXPECT_EQ(v.unionDiscnt, goodsDec(0.8));
  }
}

// Follows a cell from its goods id to currency and total: the shop type picks the price column,
// then count x unit x discount is rounded. On the grid the currency varies by goods, while the
// soul branch has a single one whose id is SHOP_HEROCHIP itself.
TEST(goodsItemPrice, EachShopPricesInItsCurrency) {
  struct Case {
    const char* what;
    ShopCell cell;
    int shopType;
    ShopViewer viewer;
    int currency;
    int64_t price;
  };
  const ShopViewer other = goodsViewer(false, false), guardOwner = goodsViewer(true, false);
  // The unit price belongs to goods and shop together. Goods 30001 cost 30 on the grid (3 x 30 x
  // 0.9 = 81) but 90 on the soul branch (2 x 90 x 0.5 = 90). Goods 30003 cost 60 for the guard at
  // 0.6, which is 36, and 180 at 0.85 on the soul branch, which is 153.
  const Case cases[] = {
      {"a sword for coin", goodsCell(1, 1), SHOP_MYSTERY, other, SHOP_M_NORMAL, 180},
      {"three swords at 0.9", goodsCell(1, 3, 0.9), SHOP_MYSTERY, other, SHOP_M_NORMAL, 486},
      {"soul stones for gold", goodsCell(30001, 3, 0.9), SHOP_MYSTERY, other, SHOP_M_GLOD, 81},
      {"the guard's soul stone", goodsCell(30003, 1), SHOP_MYSTERY, guardOwner, SHOP_M_GLOD, 36},
      {"experience books for coin", goodsCell(12002, 2, 0.75), SHOP_MYSTERY, other, SHOP_M_NORMAL, 15000},
      {"soul-branch stones", goodsCell(30001, 2, 0.5), SHOP_HEROCHIP, guardOwner, SHOP_HEROCHIP, 90},
      {"a soul-branch stone at 0.85", goodsCell(30003, 1, 0.85), SHOP_HEROCHIP, other, SHOP_HEROCHIP, 153},
  };
  for (const Case& c : cases) {
    const auto p = priceOf(c.cell, c.shopType, c.viewer);
    // The optional is dereferenced on the next lines, so an unpriced cell has to end the test
    // here.
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(p->currency, c.currency) << c.what;
    EXPECT_EQ(p->price, c.price) << c.what;
  }
}

// A cell that cannot be priced yields an empty optional from priceOf and a null card from create,
// and the reason goes to the log. Callers of create must therefore expect null.
TEST(goodsItemPrice, CellsThatCannotSellAreLeftOutWithALogLine) {
  struct Case {
    ShopCell cell;
    int shopType;
    const char* line;
  };
  // The rows separate the causes: no goods id, an id without a table row, a shop type that is not
  // handled, and a known row without a price for that shop. The expected texts are matched
  // literally, so rewording a log message means changing it here too.
  const Case cases[] = {
      {goodsCell(0, 1), SHOP_MYSTERY, "a cell without goods is left out"},
      {goodsCell(29999, 1), SHOP_MYSTERY, "goods 29999 has no goodsprop row"},
      {goodsCell(29999, 1), SHOP_HEROCHIP, "goods 29999 has no goodsprop row"},
      {goodsCell(1, 1), 9, "shop type 9 is not the merchant's"},
      {goodsCell(10001, 1), SHOP_MYSTERY, "goods 10001 has no price in the currency of shop type 5"},
      {goodsCell(12004, 1), SHOP_HEROCHIP, "goods 12004 has no price in the currency of shop type 6"},
  };
  for (const Case& c : cases) {
    // A new capture for each case. The two rows for goods 29999 expect the same line, and a
    // capture shared by the loop would let the first satisfy the second.
    orv::test::LogCapture log;
    EXPECT_FALSE(priceOf(c.cell, c.shopType, goodsViewer(false, false))) << c.line;
    EXPECT_FALSE(ellipseGoodsItem::create(c.cell, 1, c.shopType, goodsViewer(false, false))) << c.line;
    EXPECT_TRUE(log.contains(c.line)) << c.line;
  }
}

// Compares the parts of a built card with the cell it was built from, for both shop types. The
// exact totals are settled by the price tests; here the label must agree with the card's own
// sellNum().
TEST_F(goodsItemTest, ACellShowsItsGoodsPriceAndMarks) {
  struct Case {
    const char* what;
    ShopCell cell;
    int shopType;
    int bg;
    bool activity, soldOut;
    std::string tagCn, tagEn;
    std::string money;
  };
  // The last row carries the activity flag on the soul branch and expects no badge, so the flag
  // counts on the grid alone. The tags show one factor in two ways: 0.75 is 7.5 tenths to pay in
  // Chinese and 25 percent off in English.
  const Case cases[] = {
      {"grid sword", goodsCell(1, 1), SHOP_MYSTERY, 4, false, false, "", "", "res/common/texture/coin.png"},
      {"grid activity stones at 0.8", goodsCell(30001, 2, 0.8, 1, 1), SHOP_MYSTERY, 4, true, false, "8折", "-20%",
       "res/common/texture/gold.png"},
      {"grid sold out", goodsCell(30002, 1, 1, 0), SHOP_MYSTERY, 4, false, true, "", "", "res/common/texture/gold.png"},
      {"soul branch at 0.75 (no badge)", goodsCell(30001, 1, 0.75, 1, 1), SHOP_HEROCHIP, 6, false, false, "7.5折",
       "-25%", "res/common/texture/heroclip_coin.png"},
  };
  for (const Case& c : cases) {
    auto item = ellipseGoodsItem::create(c.cell, 3, c.shopType, goodsViewer(false, false));
    ASSERT_TRUE(item) << c.what;
    EXPECT_EQ(item->bgKind(), c.bg) << c.what;
    EXPECT_EQ(item->activityBadge() != nullptr, c.activity) << c.what;
    // An activity card swaps its background picture but keeps bgKind 4, so the kind cannot be used
    // to find out which texture is drawn.
    EXPECT_EQ(item->getTexture().name, c.activity ? std::string(goodsItem::kActivityCell) : baseItem::bgPathOf(c.bg))
        << c.what;
    EXPECT_EQ(item->sellState(), c.soldOut) << c.what;
    EXPECT_EQ(item->soldOutMark() != nullptr, c.soldOut) << c.what;
    // The expected tag follows the language the tests are running in, so the case holds for either
    // build setting.
    const std::string& tag = config().isEnglish() ? c.tagEn : c.tagCn;
    // A cell at factor 1 may have no tag node at all or a hidden one; both count as showing none.
    if (tag.empty()) {
      EXPECT_TRUE(!item->disTag() || !item->disTag()->isVisible()) << c.what;
    } else {
      ASSERT_TRUE(item->disLabel()) << c.what;
      EXPECT_EQ(item->disLabel()->getString(), tag) << c.what;
    }
    ASSERT_TRUE(item->moneyIcon() && item->moneyLabel());
    EXPECT_EQ(item->moneyIcon()->getTexture().name, c.money) << c.what;
    EXPECT_EQ(item->moneyLabel()->getString(), std::to_string(item->sellNum())) << c.what;
    // The price's coin stands before the amount, on its line.
    const engine::Rect coin = orv::test::worldBox(*item->moneyIcon()), amount = orv::test::worldBox(*item->moneyLabel());
    // World boxes are used because the icon and the label need not share a parent or a scale,
    // which makes their local positions incomparable.
    EXPECT_NEAR(orv::test::boxCentre(coin).y, orv::test::boxCentre(amount).y, 0.5f) << c.what;
    EXPECT_LE(coin.maxX(), amount.minX()) << c.what;
    ASSERT_TRUE(item->goodsIcon() && item->nameLabel());
    EXPECT_EQ(item->goodsIcon()->getGoodsID(), c.cell.ID);
    // The row is dereferenced without a check: a card was created above, and create returns null
    // for goods without a row.
    EXPECT_EQ(item->nameLabel()->getString(), props::goodsprop().rowOf(c.cell.ID)->Name.pick()) << c.what;
    // A single piece shows an empty count, not "1"; the label node itself exists either way.
    EXPECT_EQ(item->countLabel()->getString(), c.cell.Num > 1 ? std::to_string(c.cell.Num) : "") << c.what;
  }
}

TEST_F(goodsItemTest, TheRedFlagMarksAPriceTheViewersStandingLowered) {
  struct Case {
    const char* who;
    double cell;
    std::optional<bool> self;
    bool sameUnion;
    int shopType;
    std::optional<int> flag;
  };
  const Case cases[] = {
      {"guard, 0.9", 0.9, true, false, SHOP_MYSTERY, kFlagGuardDiscount},
      {"union member, 0.9", 0.9, false, true, SHOP_MYSTERY, kFlagUnionDiscount},
      {"union member, 0.8", 0.8, false, true, SHOP_MYSTERY, std::nullopt},
      {"guard, 0.5", 0.5, true, false, SHOP_MYSTERY, std::nullopt},
      {"another player", 0.9, false, false, SHOP_MYSTERY, std::nullopt},
      {"guard on the soul branch", 1, true, false, SHOP_HEROCHIP, std::nullopt},
  };
  for (const Case& c : cases) {
    auto item = ellipseGoodsItem::create(goodsCell(30001, 1, c.cell), 1, c.shopType, goodsViewer(c.self, c.sameUnion));
    ASSERT_TRUE(item) << c.who;
    EXPECT_EQ(item->redFlagId(), c.flag) << c.who;
    // The flag's picture and its id must appear together: a card without an id has no flag node
    // either.
    EXPECT_EQ(item->redFlag() != nullptr, c.flag.has_value()) << c.who;
  }
}

TEST_F(goodsItemTest, SoldOutStaysAndTheCoverDarkensOnTop) {
  auto item = ellipseGoodsItem::create(goodsCell(1, 1), 1, SHOP_MYSTERY, goodsViewer(false, false));
  ASSERT_TRUE(item);
  // The state is one-way. Reporting 1 on a card still on sale leaves it so, reporting 0 marks it
  // sold out, and a later 1 does not bring it back.
  item->addSellState(1);
  EXPECT_FALSE(item->sellState());
  item->addSellState(0);
  item->addSellState(1);
  EXPECT_TRUE(item->sellState());
  // The three values are scale, z order and cover opacity. The opacity is rounded to a whole
  // number, a half going up, hence 213 from 212.5.
  item->setStateEState({0.5, 0, 212.5});
  ASSERT_TRUE(item->black());
  EXPECT_EQ(item->black()->getOpacity(), 213);
  // The cover must lie above the sold-out mark, or the mark would stay bright on a card that is
  // darkened at the back of the ring.
  EXPECT_GT(item->black()->getLocalZOrder(), item->soldOutMark()->getLocalZOrder());
  EXPECT_EQ(item->getScale(), 0.5f);
  // Kept to show that a second state reuses the same cover node. A new one for each state would
  // pile up covers while the ring turns. At opacity 0 the node stays and is simply not seen.
  auto* cover = item->black();
  item->setStateEState({1, 130, 0});
  EXPECT_EQ(item->black(), cover);
  EXPECT_EQ(item->black()->getOpacity(), 0);
  EXPECT_EQ(item->getLocalZOrder(), 130);
}

// Whether a card stands over another on the carousel: the higher order, or
// at the same order the one added later, is drawn last.
bool drawnAbove(const engine::Node& over, size_t overAt, const engine::Node& under, size_t underAt) {
  // Meaningful for siblings only: z orders are compared within one parent, and ringOf puts the
  // cards of a ring under the same panel.
  if (over.getLocalZOrder() != under.getLocalZOrder()) return over.getLocalZOrder() > under.getLocalZOrder();
  return overAt > underAt;
}

// The development world's twelve goods on the carousel (one of them an
// activity's at a discount), each in turn in front, in both languages: every
// name within its card, no name over another card's, a discount's tag never
// over its card's name, the tag within its card and over no other text of
// its own card or of another where a player sees both (a text wholly under a
// card drawn over it is not seen).
// The development world's twelve goods, one of them an activity's.
std::vector<ShopCell> worldGoods() {
  // Positions matter as well as contents. The ring of four picks entries 10, 1, 4 and 3: the
  // activity's goods at 0.75, the discounts at 0.9 and 0.8, and one plain cell. Reordering this
  // list changes what that ring covers.
  return {goodsCell(2, 1),   goodsCell(14, 1, 0.9), goodsCell(26, 1),  goodsCell(30004, 1),
          goodsCell(12001, 1, 0.8), goodsCell(38, 1), goodsCell(3, 1), goodsCell(30005, 1),
          goodsCell(27, 1),  goodsCell(15, 1),      goodsCell(30006, 1, 0.75, 1, 1), goodsCell(50, 1)};
}

TEST_F(goodsItemTest, TheCarouselsNamesKeepToTheirCardsAndClearOfEachOtherAndTheTags) {
  const std::vector<ShopCell> world = worldGoods();
  for (const char* language : {"cn", "en"}) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    // The language must be in force before ringOf builds the cards, because their texts are made
    // then. The scope ends with each pass of the language loop.
    ScopedBuildConfig scoped(c);
    for (size_t front = 0; front < world.size(); ++front) {
      SCOPED_TRACE(std::string(language) + ", in front: goods " + std::to_string(world[front].ID));
      auto panel = engine::Node::create();
      scene->addChild(panel);
      auto [cards, carousel] = ringOf(world, front, panel);
      ASSERT_FALSE(cards.empty());
      // Confirms ringOf's promise that the chosen goods come last; the trace message and the
      // meaning of "in front" rest on it.
      ASSERT_EQ(cards.back()->cell().ID, world[front].ID);
      for (size_t i = 0; i < cards.size(); ++i) {
        const ellipseGoodsItem& card = *cards[i];
        ASSERT_TRUE(card.nameLabel());
        const std::string& name = card.nameLabel()->getString();
        const engine::Rect cardBox = orv::test::worldBox(card), nameBox = orv::test::worldBox(*card.nameLabel());
        EXPECT_GE(nameBox.minX(), cardBox.minX()) << name;
        EXPECT_LE(nameBox.maxX(), cardBox.maxX()) << name;
        if (card.disTag() && card.disTag()->isVisible()) {
          EXPECT_FALSE(orv::test::drawnOver(orv::test::worldBox(*card.disLabel()), nameBox))
              << card.disLabel()->getString() << " over " << name;
        }
        // Starts at i + 1 so that each pair of names is compared once and no name with itself.
        for (size_t j = i + 1; j < cards.size(); ++j)
          EXPECT_FALSE(orv::test::drawnOver(nameBox, orv::test::worldBox(*cards[j]->nameLabel())))
              << name << " and " << cards[j]->nameLabel()->getString();
      }
      // Whether a text of the card at `at` lies wholly under a card drawn over
      // it, by more than the couple of points its drawn line and outline run
      // past its box: a text whose edge peeks out beside a card is seen.
      auto unseen = [&](const engine::Rect& box, size_t at) {
        constexpr float kInside = 2;
        for (size_t k = 0; k < cards.size(); ++k) {
          if (k == at || !drawnAbove(*cards[k], k, *cards[at], at)) continue;
          const engine::Rect over = orv::test::worldBox(*cards[k]);
          // One card has to hold the text's box with 2 points to spare on each side. A text from x
          // = 100 to 140 is unseen under a card spanning 98 to 142, but counts as seen under one
          // spanning 99 to 142, or where two cards each cover half of it.
          if (over.minX() <= box.minX() - kInside && over.maxX() >= box.maxX() + kInside &&
              over.minY() <= box.minY() - kInside && over.maxY() >= box.maxY() + kInside)
            return true;
        }
        return false;
      };
      for (size_t i = 0; i < cards.size(); ++i) {
        const ellipseGoodsItem& card = *cards[i];
        if (!card.disTag() || !card.disTag()->isVisible()) continue;
        const engine::Rect tagBox = orv::test::worldBox(*card.disLabel());
        const engine::Rect cardBox = orv::test::worldBox(card), plateBox = orv::test::worldBox(*card.disTag());
        // Checked before the visibility test below, so a tag must stay on its card even where
        // another card hides it.
        EXPECT_TRUE(plateBox.minX() >= cardBox.minX() && plateBox.maxX() <= cardBox.maxX() &&
                    plateBox.minY() >= cardBox.minY() && plateBox.maxY() <= cardBox.maxY())
            << "the tag of " << card.nameLabel()->getString() << " leaves its card";
        if (unseen(tagBox, i)) continue;
        // j runs over the tag's own card as well, so its price, count and name are checked too;
        // the tag's label is the one text skipped.
        for (size_t j = 0; j < cards.size(); ++j) {
          for (engine::ui::Text* text : orv::test::shownTexts(*cards[j])) {
            if (text == card.disLabel()) continue;
            const engine::Rect box = orv::test::worldBox(*text);
            EXPECT_FALSE(!unseen(box, j) && orv::test::drawnOver(tagBox, box))
                << card.disLabel()->getString() << " of " << card.nameLabel()->getString() << " over "
                << text->getString() << " of " << cards[j]->nameLabel()->getString();
          }
        }
      }
      // Ring and panel are taken down after each front, so the cards of one pass do not stand in
      // the scene during the next.
      carousel->removeSelf();
      panel->removeFromParent();
    }
  }
}

// The world's goods on the carousel with each in turn in front, and a ring
// of four, in both languages with the shipped fonts: no word a card shows
// (its name, price, count, tag) lies under a card drawn over it or the badge
// hanging off that card's corner, nor under its own activity badge, nor on a card behind the ring's middle, where the cover
// darkens it past reading; the front card reads whole, and so do its
// neighbours' words that stand clear of it.
TEST_F(goodsItemTest, ACarouselCardShowsOnlyTheWordsAPersonReadsWhole) {
  // Set before any card is built: which words fit beside a nearer card depends on measured text
  // widths, so the real fonts have to do the measuring.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  const std::vector<ShopCell> world = worldGoods();
  // Three of these four carry a discount and one also an activity badge, so the small ring still
  // shows tags and a badge.
  const std::vector<ShopCell> four = {world[10], world[1], world[4], world[3]};
  orv::test::inEachLanguage([&](const std::string& language) {
    for (const std::vector<ShopCell>* goods : {&world, &four})
      for (size_t front = 0; front < goods->size(); ++front) {
        SCOPED_TRACE(language + ", " + std::to_string(goods->size()) + " goods, in front: goods " +
                     std::to_string((*goods)[front].ID));
        auto panel = engine::Node::create();
        scene->addChild(panel);
        auto [cards, carousel] = ringOf(*goods, front, panel);
        ASSERT_FALSE(cards.empty());
        const ellipseGoodsItem& first = *cards.back();
        EXPECT_TRUE(first.nameLabel()->isVisible() && first.moneyLabel()->isVisible()) << "the front card reads whole";
        size_t neighboursWithWords = 0;
        for (size_t i = 0; i < cards.size(); ++i) {
          ellipseGoodsItem& card = *cards[i];
          const std::vector<engine::ui::Text*> words = orv::test::shownTexts(card);
          // The cover grows towards the back, and half of kBackCover is the ring's middle. The
          // extra 1 allows for rounding the opacity to a whole number, so a card exactly at the
          // middle is not taken for one behind it.
          const bool behindMiddle = card.black() && card.black()->getOpacity() > privateShopEllipse::kBackCover / 2 + 1;
          if (behindMiddle)
            for (engine::ui::Text* t : words) ADD_FAILURE() << t->getString() << " of a darkened card is shown";
          // The front card has the last index, so its neighbours on the ring are index 0 and size
          // - 2. In a ring of four those are 0 and 2.
          if ((i == 0 || i + 2 == cards.size()) && card.nameLabel()->isVisible()) ++neighboursWithWords;
          for (engine::ui::Text* t : words) {
            const engine::Rect box = orv::test::worldBox(*t);
            if (card.activityBadge()) {
              EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*card.activityBadge())))
                  << t->getString() << " under its activity badge";
            }
            for (size_t j = 0; j < cards.size(); ++j) {
              if (j == i || !drawnAbove(*cards[j], j, card, i)) continue;
              // Stricter than the names test above, which accepts a text hidden under a card. Here
              // any overlap with a nearer card's box fails, so a word that would be partly covered
              // has to be hidden altogether.
              EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*cards[j])))
                  << t->getString() << " of " << card.nameLabel()->getString() << " under "
                  << cards[j]->nameLabel()->getString();
              // A nearer card's badge hangs out over its corner, over what stands beside it.
              if (cards[j]->activityBadge()) {
                EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*cards[j]->activityBadge())))
                    << t->getString() << " of " << card.nameLabel()->getString() << " under the badge of "
                    << cards[j]->nameLabel()->getString();
              }
            }
          }
        }
        // In a ring of four the cards beside the front one stand clear of it, at the ring's middle height.
        if (goods->size() == 4) {
          // Guards against passing by hiding everything: with no words shown, the overlap checks
          // above would have nothing to test. Twelve cards stand too close for this demand, as the
          // front one covers part of its neighbours.
          EXPECT_EQ(neighboursWithWords, 2u);
        }
        carousel->removeSelf();
        panel->removeFromParent();
      }
  });
}

// The cards stand behind each other on the ring: each takes a press only on
// the part of it a player sees, so a press where the front card stands over
// its neighbour is the front card's alone, and the neighbour's own touch area
// leaves that part out.
TEST_F(goodsItemTest, APressOnTheRingBelongsToTheCardSeenThere) {
  const std::vector<ShopCell> world = worldGoods();
  auto panel = engine::Node::create();
  scene->addChild(panel);
  // With the last goods in front the wrap cancels out: cards[k] holds world[k] and has index k +
  // 1. The indices expected below follow from this.
  auto [cards, carousel] = ringOf(world, world.size() - 1, panel);
  ASSERT_FALSE(cards.empty());
  const ellipseGoodsItem& front = *cards.back();
  const ellipseGoodsItem& right = *cards.front();  // the first card stands just right of the front one
  const engine::Rect frontBox = orv::test::worldBox(front), rightBox = orv::test::worldBox(right);
  const engine::Rect shared = frontBox.intersection(rightBox);
  // Without a real overlap the point `under` would not lie on both cards, and the press checks
  // would prove nothing.
  ASSERT_GT(shared.size.width, 10) << "the front card stands over its neighbour";
  const engine::Vec2 under{shared.minX() + shared.size.width / 2, shared.minY() + shared.size.height / 2};
  // Five points inside the neighbour's right edge, at half height; the next line makes sure the
  // front card does not reach that far.
  const engine::Vec2 seen{rightBox.maxX() - 5, rightBox.minY() + rightBox.size.height / 2};
  ASSERT_FALSE(frontBox.contains(seen));
  EXPECT_TRUE(front.hitTest(under));
  EXPECT_FALSE(right.hitTest(under)) << "the neighbour's part under the front card takes no press";
  EXPECT_TRUE(right.hitTest(seen));
  // The front card opens at once; the neighbour turns to the front first.
  posted.clear();
  tap(under.x, under.y);
  auto p = lastBuy();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->index, static_cast<int>(world.size()));
  // Emptied so that lastBuy cannot return the front card's event when the second tap posts
  // nothing.
  posted.clear();
  tap(seen.x, seen.y);
  // Waits for the ring to stop turning, for at most 100 frames of 0.05 s. A ring that never
  // settles then fails on the missing event and does not hang the test.
  for (int i = 0; i < 100 && carousel->snapping(); ++i) frame(0.05);
  p = lastBuy();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->index, 1);
  carousel->removeSelf();
  panel->removeFromParent();
}

// The event carries the total and currency worked out by the card, not the unit price: 3 x 30 x
// 0.9 = 81 gold. Index 4 is the value given to create, passed through unchanged.
TEST_F(goodsItemTest, ChoosingACellPostsItsBuyEvent) {
  struct Case {
    ShopCell cell;
    int shopType;
    int mType;
    int64_t mNum;
    bool soldOut;
  };
  // The second cell is sold out and still posts, with its price and sellState true. The card does
  // not hold the choice back, so whoever receives the event has to look at that flag.
  for (const Case& c : {Case{goodsCell(30001, 3, 0.9), SHOP_MYSTERY, SHOP_M_GLOD, 81, false},
                        Case{goodsCell(1, 1, 1, 0), SHOP_MYSTERY, SHOP_M_NORMAL, 180, true},
                        Case{goodsCell(30001, 2, 0.5), SHOP_HEROCHIP, SHOP_HEROCHIP, 90, false}}) {
    posted.clear();
    auto item = ellipseGoodsItem::create(c.cell, 4, c.shopType, goodsViewer(false, false));
    ASSERT_TRUE(item);
    // Without animation the event is posted inside the call: no frame is run and the card is not
    // even in the scene.
    item->execute(false);
    const auto p = lastBuy();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, c.cell.ID);
    EXPECT_EQ(p->num, c.cell.Num);
    EXPECT_EQ(p->index, 4);
    EXPECT_EQ(p->shopType, c.shopType);
    EXPECT_EQ(p->mType, c.mType);
    EXPECT_EQ(p->mNum, c.mNum);
    EXPECT_EQ(p->sellState, c.soldOut);
    // 1 marks the choice of a cell; the buy box posts the same event with 2 once the player
    // confirms.
    EXPECT_EQ(p->showType, 1);
  }
}

TEST_F(goodsItemTest, AnAnimatedChoicePostsAfterTheSqueezeAndNotAfterItsCellIsGone) {
  auto item = ellipseGoodsItem::create(goodsCell(1, 1), 1, SHOP_MYSTERY, goodsViewer(false, false));
  ASSERT_TRUE(item);
  // The squeeze is played by running frames on the scene, so the card has to be part of it here,
  // unlike in the immediate case.
  scene->addChild(item);
  item->execute(true);
  // Samples the squeeze at 0.15 s, when the card is smaller and nothing is posted, and again at
  // 0.25 s, when the event is out and the scale is back to 1.
  runFor(0.15);
  EXPECT_EQ(count(SHOP_BUY), 0);
  EXPECT_LT(item->getScale(), 1.0f);
  runFor(0.1);
  EXPECT_EQ(count(SHOP_BUY), 1);
  EXPECT_EQ(item->getScale(), 1.0f);

  item->execute(true);
  item->removeFromParent();
  // removeFromParent drops the scene's reference and reset drops the test's, so the card is gone
  // with its post still pending. Half a second is twice what the post needed before, and the count
  // must stay at 1.
  item.reset();
  runFor(0.5);
  EXPECT_EQ(count(SHOP_BUY), 1);
}

// The box repeats the chosen payload with showType 2. Id, index and amount pass through, but the
// currency is settled by the shop type: on the soul branch it becomes SHOP_HEROCHIP even when the
// cell said SHOP_M_NORMAL.
TEST_F(goodsItemTest, TheBuyBoxConfirmPostsTheSecondStepAndCloses) {
  struct Case {
    int shopType;
    int cellMType;
    int wantMType;
  };
  for (const Case& c : {Case{SHOP_MYSTERY, SHOP_M_GLOD, SHOP_M_GLOD}, Case{SHOP_MYSTERY, SHOP_M_NORMAL, SHOP_M_NORMAL},
                        Case{SHOP_HEROCHIP, SHOP_M_NORMAL, SHOP_HEROCHIP}}) {
    posted.clear();
    ShopBuyPayload chosen;
    chosen.id = 30001;
    chosen.num = 3;
    chosen.index = 2;
    chosen.shopType = c.shopType;
    chosen.mType = c.cellMType;
    chosen.mNum = 81;
    auto box = buy::create(chosen, c.shopType);
    scene->addChild(box, 999);
    EXPECT_EQ(box->goods().currency, c.wantMType);
    EXPECT_EQ(box->goods().price, 81);
    // Opening the box must not count as a purchase; the event may come from the confirm button
    // alone.
    EXPECT_EQ(count(SHOP_BUY), 0);
    ASSERT_TRUE(box->sBtn());
    box->sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    box->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    runFor(1);
    // Exactly one event, so the closing that follows the press does not post a second.
    ASSERT_EQ(count(SHOP_BUY), 1) << c.shopType;
    const auto p = lastBuy();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->showType, 2);
    EXPECT_EQ(p->mType, c.wantMType);
    EXPECT_EQ(p->mNum, 81);
    EXPECT_EQ(p->index, 2);
    EXPECT_EQ(p->id, 30001);
    // The box has left the scene, but `box` still owns it, so asking for its parent remains valid.
    EXPECT_FALSE(box->getParent()) << c.shopType;
  }
}

TEST_F(goodsItemTest, TheBuyBoxCancelAndCloseUIPostNothing) {
  ShopBuyPayload chosen;
  chosen.id = 1;
  chosen.num = 1;
  chosen.index = 1;
  chosen.mType = SHOP_M_NORMAL;
  chosen.mNum = 180;
  auto box = buy::create(chosen, SHOP_MYSTERY);
  scene->addChild(box, 999);
  box->cBtn()->simulateTouch(engine::ui::TouchEventType::Began);
  box->cBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  runFor(1);
  EXPECT_FALSE(box->getParent());
  // A second box, because the first has already closed. closeUI is called on it twice in a row to
  // show that a repeated close while it is going away does no harm.
  auto other = buy::create(chosen, SHOP_MYSTERY);
  scene->addChild(other, 999);
  other->closeUI();
  other->closeUI();
  runFor(1);
  EXPECT_FALSE(other->getParent());
  // One check for both boxes, as nothing is cleared between them.
  EXPECT_EQ(count(SHOP_BUY), 0);
}

TEST_F(goodsItemTest, EveryCellOfTheSideModeAccountSells) {
  // The development server's side-mode account: every cell shows with a price.
  const auto text = orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.50505.json");
  ASSERT_TRUE(text);
  const auto doc = nlohmann::json::parse(*text);
  const nlohmann::json* shopIf = nullptr;
  // A std::function, since the search calls itself. It walks objects and arrays depth first and
  // stops at the first MShopIf, so the test does not depend on how deep the record lies.
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
    if (shopIf) return;
    if (j.is_object()) {
      if (auto it = j.find("MShopIf"); it != j.end()) {
        // Points into `doc` and copies nothing, so `doc` has to outlive its use. The const
        // operator[] requires the ShopIf key to be present.
        shopIf = &(*it)["ShopIf"];
        return;
      }
      for (const auto& [k, v] : j.items()) find(v);
    } else if (j.is_array()) {
      for (const auto& v : j) find(v);
    }
  };
  find(doc);
  ASSERT_TRUE(shopIf);
  const ShopIf record = readShopIf(*shopIf);
  // Both lists must hold something, or the loops below would pass without pricing a single cell.
  ASSERT_FALSE(record.MShopData.ItemInfo.empty());
  ASSERT_FALSE(record.HCShopData.ItemInfo.empty());
  for (const ShopCell& cell : record.MShopData.ItemInfo) {
    const auto p = priceOf(cell, SHOP_MYSTERY, goodsViewer(false, false));
    ASSERT_TRUE(p) << cell.ID;
    // exactPrice returns 0 for a zero count, unit or factor, so a price above 0 shows that none of
    // the three was lost while the record was read.
    EXPECT_GT(p->price, 0) << cell.ID;
  }
  for (const ShopCell& cell : record.HCShopData.ItemInfo) {
    const auto p = priceOf(cell, SHOP_HEROCHIP, goodsViewer(false, false));
    ASSERT_TRUE(p) << cell.ID;
    EXPECT_GT(p->price, 0) << cell.ID;
  }
}

}  // namespace
}  // namespace orv::app::priShop::shop_goods_test
