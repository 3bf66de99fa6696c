// The discount shop against the activity model of a loopback server: which
// sales become tabs, the pages with their dots and arrows, the cards' stock,
// tags, glow and VIP line, the countdown, the buy dialog's gates, purchases
// refreshing the open card (with the activity screen below the shop), and a
// shop opened with no sale running.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/events/ActivityEvents.h"
#include "app/altar/discountShop/DiscountShopHost.h"
#include "app/host/DevOpen.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/altar/discountShop/pageIndexPoint.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/shop/base/baseBuy.h"
#include "app/uitab/shop/base/sellState.h"
#include "app/uitab/vip/costNotEnough.h"

namespace orv::app::discount_shop_test {
namespace {

using namespace discount_shop_host;
using discountShop::pageIndexPoint;
using engine::ui::TouchEventType;

// Adds nothing to the host, so each test starts from the host constructor's player: 1000 diamonds
// and VIP 5. Tests that need other values call player() before opening the shop.
class DiscountShop : public DiscountShopHost {};

std::string textureOf(const engine::ui::ImageView& v) { return v.getTexture().name; }

// The row counts sit around the page size of six: 6 fills one page exactly, 7 spills one card onto
// a second, and 13 gives two full pages and one card on a third.
TEST_F(DiscountShop, PagesHoldSixCardsEachWithDotsAndArrowsThatStopAtTheEnds) {
  struct Case {
    size_t rows;
    int pages;
    // Arrows (left, right) seen on each page in turn, walking right.
    std::vector<std::pair<bool, bool>> arrows;
  };
  for (const Case& c : {Case{7, 2, {{false, true}, {true, false}}}, Case{6, 1, {{false, false}}},
                        Case{13, 3, {{false, true}, {true, true}, {true, false}}}}) {
    SCOPED_TRACE(c.rows);
    sales({saleOf(50, c.rows)});
    open();
    EXPECT_EQ(shop->pageCount(), c.pages);
    ASSERT_NE(shop->pagePoints(), nullptr);
    EXPECT_EQ(shop->pagePoints()->pointNum(), c.pages);
    // The first page fills one card every 0.05 s, the first at once; the others wait.
    EXPECT_EQ(cards(0).size(), 1u);
    // With the first card placed at once, the remaining five need 5 x 0.05 = 0.25 s, so half a
    // second is enough to fill the page.
    settle(0.5);
    EXPECT_EQ(cards(0).size(), std::min<size_t>(6, c.rows));
    if (c.pages > 1) {
      EXPECT_TRUE(cards(1).empty());
    }
    for (int p = 0; p < c.pages; ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(shop->curPageIndex(), p);
      EXPECT_EQ(shop->leftArrow()->isVisibleFlagSet(), c.arrows[static_cast<size_t>(p)].first);
      EXPECT_EQ(shop->rightArrow()->isVisibleFlagSet(), c.arrows[static_cast<size_t>(p)].second);
      EXPECT_EQ(textureOf(*shop->pagePoints()->points()[static_cast<size_t>(p)]), pageIndexPoint::kDotSelected);
      // For 13 rows this gives 6, 6 and 1. The unsigned subtraction cannot wrap, because a page
      // that exists always starts below the row count.
      const size_t onPage = std::min<size_t>(6, c.rows - static_cast<size_t>(p) * 6);
      EXPECT_EQ(cards(p).size(), onPage);
      // The card at place k of the page shows row 6p + k + 1.
      EXPECT_EQ(cards(p).front()->getIdx(), 6 * p + 1);
      if (p + 1 < c.pages) {
        // This goes through the arrow's touch area. The checks at the ends call arrowEvent()
        // directly, since the arrow there is hidden.
        tap(*shop->arrowArea("right"));
        settle(0.7);
      }
    }
    // Past the last page the right arrow keeps it; before the first the left keeps that.
    shop->arrowEvent("right");
    settle(0.7);
    EXPECT_EQ(shop->curPageIndex(), c.pages - 1);
    // One press more than the way back needs: from page 2 of three, the third press already lands
    // on page 0 and has to leave it there.
    for (int p = 0; p < c.pages; ++p) {
      shop->arrowEvent("left");
      settle(0.7);
    }
    EXPECT_EQ(shop->curPageIndex(), 0);
    shop->arrowEvent("left");
    settle(0.7);
    EXPECT_EQ(shop->curPageIndex(), 0);
    // open() overwrites the screen and shop handles, so the shop must be destroyed here or the
    // next case would leave this one on the stage with nothing pointing to it.
    close();
  }
}

// Four sales cover both sides of the time window: 59 is over, 51 has not started, and 50 and 52
// are running. Only the running two may become tabs, and the first of them is selected on opening.
TEST_F(DiscountShop, EachRunningSaleIsATabWhoseCardsAndCountdownFollowIt) {
  Sale s50 = saleOf(50, 2);
  Sale s52 = saleOf(52, 1);
  s52.endIn = 2 * 3600;
  Sale s51 = saleOf(51, 1);  // not started
  s51.startIn = 600;
  Sale s59 = saleOf(59, 1);  // over
  s59.startIn = -2 * kDay;
  s59.endIn = -60;
  sales({s59, s50, s51, s52});
  open();
  settle(0.2);
  EXPECT_EQ(shop->actLst(), (std::vector<int64_t>{50, 52}));
  ASSERT_EQ(shop->actSelectController()->buttons().size(), 2u);
  EXPECT_TRUE(shop->actSelectController()->buttons()[0]->isSelected());
  EXPECT_EQ(shop->title()->getString(), "Sale 50");
  // The sale ends one day from now, and the day is written as 24 hours rather than rolled over to
  // zero.
  EXPECT_EQ(shop->timeLab()->getString(), "24:00:00");
  ASSERT_EQ(cards().size(), 2u);
  EXPECT_EQ(textureOf(*cards()[0]), discountShopItem::bgPathOf(50));
  EXPECT_EQ(discountShopItem::bgPathOf(50), "res/uitab/uiShop/texture/disItemBg_2.png");

  // Changing the tab has to replace everything that depends on the sale: title, countdown, page
  // count, page index and cards.
  tap(*shop->actSelectController()->buttons()[1]);
  settle(0.2);
  EXPECT_EQ(shop->actType(), 52);
  EXPECT_EQ(shop->title()->getString(), "Sale 52");
  EXPECT_EQ(shop->timeLab()->getString(), "02:00:00");
  EXPECT_EQ(shop->pageCount(), 1);
  EXPECT_EQ(shop->curPageIndex(), 0);
  ASSERT_EQ(cards().size(), 1u);
  EXPECT_EQ(textureOf(*cards()[0]), "res/uitab/uiShop/texture/disItemBg_4.png");
  EXPECT_EQ(cards()[0]->getActivityType(), 52);
  // The picture goes by the sale's type; the type 59 sale takes the first.
  EXPECT_EQ(discountShopItem::bgPathOf(59), "res/uitab/uiShop/texture/disItemBg_1.png");
  // Type 51 has no tab here, yet its picture can still be asked for: the path depends on the type
  // alone, not on a running sale.
  EXPECT_EQ(discountShopItem::bgPathOf(51), "res/uitab/uiShop/texture/disItemBg_3.png");
}

// The text is read straight after open() with no frame in between, so the label must be written
// during opening. For example, 25 * 3600 + 61 seconds is 25 hours, 1 minute and 1 second, hence
// 25:01:01.
TEST_F(DiscountShop, TheCountdownWritesHoursUncappedAndHoldsAfterTheEnd) {
  for (const auto& [endIn, text] : std::vector<std::pair<int64_t, std::string>>{
           {25 * 3600 + 61, "25:01:01"}, {59, "00:00:59"}, {3600, "01:00:00"}, {100 * 3600, "100:00:00"}}) {
    SCOPED_TRACE(text);
    Sale s = saleOf(50, 1);
    s.endIn = endIn;
    sales({s});
    open();
    EXPECT_EQ(shop->timeLab()->getString(), text);
    close();
  }
  Sale s = saleOf(50, 1);
  s.endIn = 1;
  sales({s});
  open();
  EXPECT_EQ(shop->timeLab()->getString(), "00:00:01");
  // Moves the server clock to five seconds from now on the same time base that stamp() uses. The
  // sale then ended four seconds ago, and the label must keep its last text instead of showing a
  // negative time.
  ASSERT_TRUE(TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + 5));
  settle(0.3);
  EXPECT_EQ(shop->timeLab()->getString(), "00:00:01");
}

// Each case becomes one row of a single sale, so its place in the table decides its page and card.
// The goods list price, VIP level, limit and discount factor, in that order.
TEST_F(DiscountShop, CardsShowTheirStockTagGlowAndVipLevel) {
  struct Case {
    const char* what;
    SaleGoods goods;
    double bought;
    // Remaining stock over the limit, with the remainder held at zero: 5 bought of 2 still reads
    // 0/2.
    const char* left;
    bool soldOut;
    std::optional<std::string> tag;
    // The glow needs a low factor and stock left: 0.5 and 0.6 glow, 0.7 does not, and a sold-out
    // card at 0.6 does not either.
    bool glow;
    std::optional<std::string> vipLine;
  };
  const std::vector<Case> cases{
      {"sold out at its limit", {100, 0, 2, 0.6}, 2, "0/2", true, "6折", false, std::nullopt},
      {"bought beyond its limit", {100, 0, 2, 0.8}, 5, "0/2", true, "8折", false, std::nullopt},
      {"full price", {100, 0, 3, 1}, 1, "2/3", false, std::nullopt, false, std::nullopt},
      {"no factor", {100, 0, 3, std::nullopt}, 0, "3/3", false, std::nullopt, false, std::nullopt},
      {"0.6 glows", {100, 0, 3, 0.6}, 0, "3/3", false, "6折", true, std::nullopt},
      {"0.7 does not", {100, 0, 3, 0.7}, 0, "3/3", false, "7折", false, std::nullopt},
      {"VIP 8 for a VIP 5 player", {100, 8, 1, 0.5}, 0, "1/1", false, "5折", true, "至尊8解锁"},
      {"VIP 5 for a VIP 5 player", {100, 5, 1, 1}, 0, "1/1", false, std::nullopt, false, std::nullopt},
  };
  Sale s{50, {}};
  std::vector<std::pair<int64_t, double>> list;
  for (size_t i = 0; i < cases.size(); ++i) {
    s.goods.push_back(cases[i].goods);
    // Rows with nothing bought are left out of the progress, so a card must read a missing count
    // as zero. Client rows start at 1, hence i + 1.
    if (cases[i].bought > 0) list.push_back({static_cast<int64_t>(i) + 1, cases[i].bought});
  }
  sales({s});
  bought(50, list);
  open();
  settle(0.6);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // Case 6 is the first card of the second page, and that page stays empty until it is shown, so
    // it has to be turned to before its cards can be read.
    if (i == 6) {
      shop->arrowEvent("right");
      settle(0.7);
    }
    // Six cards to a page: case 7 is page 1, place 1.
    discountShopItem* card = cards(static_cast<int>(i / 6))[i % 6];
    EXPECT_EQ(card->leftLab()->getString(), c.left);
    EXPECT_EQ(card->sellState(), c.soldOut);
    EXPECT_EQ(card->soldOutMark() != nullptr, c.soldOut);
    if (c.soldOut) {
      EXPECT_EQ(card->soldOutMark()->getLocalZOrder(), discountShopItem::kZSold);
    }
    EXPECT_EQ(card->isTouchEnabled(), !c.soldOut);
    if (c.tag) {
      ASSERT_NE(card->dcntTag(), nullptr);
      EXPECT_EQ(card->dcntTag()->lab()->getString(), *c.tag);
      EXPECT_EQ(textureOf(*card->dcntTag()), discountShopItem::kDiscTag);
    } else {
      EXPECT_EQ(card->dcntTag(), nullptr);
    }
    EXPECT_EQ(card->discEffect() != nullptr, c.glow);
    if (c.vipLine) {
      ASSERT_NE(card->vipLimitLabel(), nullptr);
      EXPECT_EQ(card->vipLimitLabel()->getString(), *c.vipLine);
    } else {
      EXPECT_EQ(card->vipLimitLabel(), nullptr);
    }
    EXPECT_EQ(card->moneyLabel()->getString(), "100");
    // A sold-out card opens nothing.
    tap(*card);
    // The card that needs VIP 8 also opens its dialog for the VIP 5 player. The VIP gate lies in
    // the dialog's confirm, not in the card.
    EXPECT_EQ(countOnLayer<baseBuy>(), c.soldOut ? 0u : 1u);
    if (auto* box = onLayer<baseBuy>()) box->removeSelf();
    // The dialog was taken off with removeSelf() rather than closeUI(), so the selection is
    // cleared here and the next card starts with none.
    shop->clearSelItem();
  }
}

TEST_F(DiscountShop, OnlyAPressThatTravelsFiveOrFewerPointsOpensTheOneDialog) {
  sales({saleOf(50, 1)});
  open();
  settle(0.3);
  discountShopItem& card = *cards()[0];
  const engine::Vec2 at = card.convertToWorldSpace({card.getContentSize().width / 2, card.getContentSize().height / 2});
  // Travel is summed over every move, back and forth.
  auto press = [&](std::vector<float> moves) {
    float x = at.x;
    touch(engine::TouchPhase::Began, x, at.y);
    for (float dx : moves) touch(engine::TouchPhase::Moved, x += dx, at.y);
    touch(engine::TouchPhase::Ended, x, at.y);
    settle(0.3);
  };
  // The finger ends where it began, yet 3 + 3 = 6 points of travel is over the limit. The next
  // press travels 2.5 + 2.5 = 5, which still counts as a tap.
  press({3, -3});
  EXPECT_EQ(countOnLayer<baseBuy>(), 0u);
  press({2.5f, -2.5f});
  ASSERT_EQ(countOnLayer<baseBuy>(), 1u);
  EXPECT_EQ(shop->selItem(), &card);
  baseBuy& box = *onLayer<baseBuy>();
  // The id and amount come from the row's Param2 and Param1, and the price from Target_P1.
  EXPECT_EQ(box.goods().id, 12001);
  EXPECT_EQ(box.goods().num, 2);
  EXPECT_EQ(box.goods().price, 100);
  EXPECT_FALSE(box.gated());
  ASSERT_NE(card.buyLeftLab(), nullptr);
  EXPECT_EQ(card.buyLeftLab()->getString(), "3/3");
  tap(card);
  EXPECT_EQ(countOnLayer<baseBuy>(), 1u);
  // Closing by the dialog's own close forgets it; the card opens a new one.
  box.closeUI();
  // Both links must be dropped, the shop's selected card and the card's own dialog, before the
  // same card is tapped again.
  EXPECT_EQ(shop->selItem(), nullptr);
  EXPECT_EQ(card.buy(), nullptr);
  settle(0.3);
  tap(card);
  EXPECT_EQ(countOnLayer<baseBuy>(), 1u);
}

// With both flags false, a case means the VIP gate stops the confirm without offering the diamonds
// dialog.
TEST_F(DiscountShop, ConfirmChecksTheDiamondsAndTheVipGateBeforeSending) {
  struct Case {
    const char* what;
    int64_t gold, vip;
    double needVip;
    bool sends, notEnough;
  };
  // Runs across all cases because the loopback server's record of requests is not cleared between
  // them. The expected totals are 0, 1, 1 and 2.
  size_t sent = 0;
  for (const Case& c :
       {Case{"one diamond short", 99, 5, 0, false, true}, Case{"exactly the price", 100, 5, 0, true, false},
        Case{"VIP too low", 1000, 4, 5, false, false}, Case{"VIP reached", 1000, 5, 5, true, false}}) {
    SCOPED_TRACE(c.what);
    player(c.gold, c.vip);
    sales({Sale{50, {SaleGoods{100, c.needVip, 3, 0.8}}}});
    open();
    // No frames are needed first, since the first card is already there when open() returns.
    tap(*cards()[0]);
    baseBuy* box = onLayer<baseBuy>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gated(), c.needVip > c.vip);
    if (box->gated()) {
      ASSERT_NE(box->limitLab(), nullptr);
      EXPECT_EQ(box->limitLab()->getString(), "至尊5解锁");
      EXPECT_FALSE(box->sBtn()->isEnabled());
    }
    box->sBtn()->setEnabled(true);  // even a reached confirm goes through the gate
    tap(*box->sBtn());
    if (c.sends) ++sent;
    settle(0.2);
    EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").size(), sent);
    if (c.sends) {
      // Client row 1 goes out as server row 11, the numbering that row() used when it served the
      // table.
      EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").back(), (Json{{"ActID", actIdOf(50)}, {"Idx", 11}}));
    }
    EXPECT_EQ(countOnLayer<costNotEnough>(), c.notEnough ? 1u : 0u);
    if (auto* dlg = onLayer<costNotEnough>()) {
      EXPECT_EQ(dlg->kind(), costNotEnough::kDiamonds);
    }
    // The dialog stays open after a confirm.
    EXPECT_EQ(countOnLayer<baseBuy>(), 1u);
    close();
  }
}

TEST_F(DiscountShop, PurchasesRefreshTheOpenCardWhileTheActivityScreenLiesBelow) {
  player(1000, 5);
  sales({Sale{50, {SaleGoods{100, 0, 2, 0.8}, SaleGoods{100, 0, 3, 0.8}}}});
  auto activity = std::make_shared<activityUi::UIActivityController>();
  auto below =
      ScenesM->addCCSUI(activity, activityUi::UIActivityController::kLayout, activityUi::UIActivityController::kName);
  ASSERT_TRUE(below);
  settle(0.2);
  open();
  settle(0.3);
  // Both screens listen, each under its own key.
  EXPECT_TRUE(shop->listening());
  tap(*cards()[0]);
  baseBuy* box = onLayer<baseBuy>();
  ASSERT_NE(box, nullptr);
  // Prepares the server's answer, so it has to be called before the confirm is tapped. The count
  // is the row's total bought, not the amount just purchased: with a limit of 2, a count of 1
  // leaves 1/2 and a count of 2 leaves 0/2.
  auto reply = [&](double num, int64_t gold) {
    net.peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
                    Json{{"ErrCode", 0},
                         {"ActLst", Json::array({progress(50, {{1, num}})})},
                         {"CurGold", gold},
                         {"EncLst", {{"EncNum", 0}, {"EncInfo", Json::array()}}}}
                        .dump());
  };
  reply(1, 900);
  tap(*box->sBtn());
  // The new diamond balance shows that the reply has been handled. The short settle after it gives
  // the card frames to refresh.
  ASSERT_TRUE(settleUntil([&] { return Player->getGold() == 900; }));
  settle(0.1);
  // This reference is used again after the next purchase, which relies on a refresh updating the
  // card in place instead of building a new one.
  discountShopItem& first = *cards()[0];
  EXPECT_EQ(first.leftLab()->getString(), "1/2");
  ASSERT_EQ(countOnLayer<baseBuy>(), 1u);
  EXPECT_EQ(first.buyLeftLab()->getString(), "1/2");
  EXPECT_FALSE(first.sellState());

  // The last unit: the card sells out and its dialog closes.
  reply(2, 800);
  tap(*box->sBtn());
  ASSERT_TRUE(settleUntil([&] { return Player->getGold() == 800; }));
  settle(0.1);
  EXPECT_EQ(first.leftLab()->getString(), "0/2");
  EXPECT_TRUE(first.sellState());
  EXPECT_FALSE(first.isTouchEnabled());
  EXPECT_EQ(countOnLayer<baseBuy>(), 0u);
  EXPECT_EQ(shop->selItem(), nullptr);
  EXPECT_EQ(first.buy(), nullptr);
  // The other card keeps the count it was built with.
  EXPECT_EQ(cards()[1]->leftLab()->getString(), "3/3");
  EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").size(), 2u);

  // An error reply changes nothing.
  tap(*cards()[1]);
  box = onLayer<baseBuy>();
  ASSERT_NE(box, nullptr);
  net.peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK", Json{{"ErrCode", 3}}.dump());
  tap(*box->sBtn());
  // A failed purchase leaves the diamonds alone, so the wait is on the error code that the host's
  // prompt hook records.
  ASSERT_TRUE(settleUntil([&] { return !prompts.empty(); }));
  EXPECT_EQ(cards()[1]->leftLab()->getString(), "3/3");
  EXPECT_EQ(countOnLayer<baseBuy>(), 1u);
  EXPECT_EQ(Player->getGold(), 800);

  close();
  // close() destroys only the shop, so the activity screen below it needs its own removal.
  ScenesM->destroyCCSUI(below->getRealName());
}

TEST_F(DiscountShop, WithNoRunningSaleItSaysSoAndClosesOnItsNextFrame) {
  Sale over = saleOf(50, 2);
  over.startIn = -2 * kDay;
  over.endIn = -1;
  // The first pass serves no table at all and the second serves one whose only sale has ended.
  // Both must end the same way.
  for (const std::vector<Sale>& table : {std::vector<Sale>{}, std::vector<Sale>{over}}) {
    SCOPED_TRACE(table.size());
    if (!table.empty()) sales(table);
    open();
    // The shop is still registered when open() returns. It leaves during the frames that follow,
    // not inside its own opening.
    EXPECT_TRUE(shopOpen());
    // The toast hangs on the running scene and not on the shop's layer, so it outlives the shop
    // and can still be reached after the shop has gone.
    auto* toast = orv::test::firstChildOf<InfoPanel>(runningScene());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->label().getString(), "折扣活动已结束");
    EXPECT_EQ(shop->pagev(), nullptr);
    EXPECT_FALSE(shop->listening());
    settle(1.0 / 24);
    settle(1.0 / 24);
    EXPECT_FALSE(shopOpen());
    // Without this, the next pass would find the old toast first and check that one instead of its
    // own.
    toast->removeFromParent();
    screen.reset();
    shop.reset();
  }
}

TEST_F(DiscountShop, TheActivityScreensShopButtonShowsWhileASaleRunsAndOpensTheShopThroughTheRouter) {
  Sale over = saleOf(50, 2);
  over.startIn = -2 * kDay;
  over.endIn = -1;
  struct Case {
    const char* label;
    std::vector<Sale> table;
    bool shown;
  };
  const Case cases[] = {
      {"a running sale", {saleOf(51, 2)}, true},
      {"a sale that is over", {over}, false},
  };
  MenuM->hooks().activityTableReady = [] { return true; };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    sales(k.table);
    std::vector<std::pair<std::string, bool>> asked;
    MenuM->hooks().entryAsked = [&](const std::string& entry, bool built) { asked.push_back({entry, built}); };
    auto activity = MenuM->clickSignIn();
    ASSERT_TRUE(activity);
    settle(0.2);
    auto* screen = dynamic_cast<activityUi::UIActivityController*>(activity->getControler());
    ASSERT_NE(screen, nullptr);
    engine::ui::Button* button = screen->discountShopButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), k.shown);
    EXPECT_EQ(orv::test::firstChildOf<engine::ui::Text>(button)->getString(), "折扣商店");
    if (k.shown) {
      // Opening the activity screen may have recorded entries of its own. Clearing them makes the
      // first entry below the one the tap asked for.
      asked.clear();
      const engine::Size s = button->getContentSize();
      const engine::Vec2 at = button->convertToWorldSpace({s.width / 2, s.height / 2});
      touch(engine::TouchPhase::Began, at.x, at.y);
      touch(engine::TouchPhase::Ended, at.x, at.y);
      settle(0.2);
      // The tap asks for the shop (whose bars the router opens after it).
      ASSERT_FALSE(asked.empty());
      EXPECT_EQ(asked.front(), (std::pair<std::string, bool>{menu_entry::DiscountShop, true}));
      ASSERT_TRUE(shopOpen());
      auto names = ScenesM->realNamesOf(UIDiscountShopController::kName);
      auto opened = std::dynamic_pointer_cast<UIDiscountShopController>(ScenesM->screenOf(names.front())->controllerPtr());
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->actLst(), std::vector<int64_t>{51});
    }
    // The hook holds a reference to this pass's local list, so it must be dropped before the list
    // goes out of scope.
    MenuM->hooks().entryAsked = nullptr;
    // The shop here was opened by the button and not by open(), so the host's handles are empty
    // and close() would not remove it.
    ScenesM->destroyAllUI();
    settle(0.1);
  }
}

// The tester's shortcut --dev-open discountShop opens the shop on the running sales.
TEST_F(DiscountShop, TheDevOpenEntryOpensTheRunningSales) {
  std::string error;
  auto request = parseDevOpen("discountShop", error);
  ASSERT_TRUE(request) << error;
  EXPECT_FALSE(parseDevOpen("discountShop:1", error));
  // Sale 50 is served second but comes first among the tabs. Its seven goods make two pages where
  // sale 52 would make one, so the page count also shows which sale was opened.
  sales({saleOf(52, 2), saleOf(50, 7)});
  ASSERT_TRUE(runDevOpen(*request));
  auto names = ScenesM->realNamesOf(UIDiscountShopController::kName);
  ASSERT_EQ(names.size(), 1u);
  // Filling the host's handles by hand lets its destructor close this shop as it does one opened
  // through open().
  screen = ScenesM->screenOf(names.front());
  shop = std::dynamic_pointer_cast<UIDiscountShopController>(screen->controllerPtr());
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->actLst(), (std::vector<int64_t>{50, 52}));
  EXPECT_EQ(shop->pageCount(), 2);
}

// Eight goods leave two for a second page that has not been filled when the sale disappears, so
// the test covers both built cards and cards still to be built.
TEST_F(DiscountShop, ASaleTheModelDropsLeavesTheOpenShopAsItWas) {
  sales({saleOf(50, 8)});
  open();
  settle(0.5);
  ASSERT_EQ(cards(0).size(), 6u);
  // The table comes again without the sale; pages not yet filled stay empty.
  sales({});
  ASSERT_EQ(ActivityM->getDataObjByActivityType(50), nullptr);
  // Raises the update event with the sale's data already gone, so the open shop has to cope with
  // finding nothing for its type.
  ObjNotificationM->postEvent(ACTIVITY_MARKER_UPDATE);
  tap(*cards(0)[0]);
  baseBuy* box = onLayer<baseBuy>();
  ASSERT_NE(box, nullptr);
  tap(*box->sBtn());
  settle(0.2);
  // The card still opens its dialog from what it already holds, but confirming sends no request
  // once the model has no such sale.
  EXPECT_TRUE(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
  shop->arrowEvent("right");
  settle(0.7);
  EXPECT_TRUE(cards(1).empty());
  EXPECT_EQ(cards(0)[0]->leftLab()->getString(), "3/3");
}

}  // namespace
}  // namespace orv::app::discount_shop_test
