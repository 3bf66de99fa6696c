// The merchant's screen over a scripted game server: which tab the router's
// argument opens (and that the soul branch below its level falls back to
// the merchant's), the stay clock that stops every timer at 0, the guard
// change that rebuilds the goods at once and the bar a second later, the
// dividend poll, buying with its currency checks, and the record marker.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/BattleOverConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/config/BuildConfig.h"
#include "app/host/DevOpen.h"
#include "app/models/Player.h"
#include "app/privateShop/ShopScreenHost.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/privateShop/KeyList.h"
#include "app/uitab/privateShop/breakDown/uiBreak.h"
#include "app/uitab/privateShop/goodsItem/goodsItem.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::shop_screen_test {
namespace {

using Json = nlohmann::json;
using priShop::SHOP_HEROCHIP;
using priShop::SHOP_MYSTERY;

constexpr const char* kPollReq = "msgid_P_GDENC_REQ";
constexpr const char* kBuyReq = "msgid_P_BUYITEM_REQ";
constexpr const char* kLogsReq = "msgid_P_GET_MSHOP_PERLOG_REQ";
constexpr const char* kLogsAck = "msgid_P_GET_MSHOP_PERLOG_ACK";

// The tests here drive the screen from outside: they post an event, push a server message or tap,
// let time pass with settle, and compare the screen's build and request counters with values taken
// beforehand. Reading a counter before the action matters, because opening the screen already
// builds goods and sends requests.
class ShopScreenTest : public shop_screen_host::ShopScreenHost {
 protected:
  // The currency (mType) is set apart from the shop: shopType stays the merchant's even for a
  // price in chips. In the tests below showType 1 leads to the buy box or the sold-out notice,
  // while showType 2 goes straight to the currency check and the request. The cell is always 2,
  // which is the GridIdx the request must carry.
  static priShop::ShopBuyPayload shopScreenBuy(int showType, int mType, int64_t price, bool soldOut = false) {
    priShop::ShopBuyPayload p;
    p.id = 1001;
    p.num = 1;
    p.index = 2;
    p.shopType = SHOP_MYSTERY;
    p.mType = mType;
    p.mNum = price;
    p.sellState = soldOut;
    p.showType = showType;
    return p;
  }
  // The challenger is always 5 and only the challenged player varies. A record counts as the
  // guard's own defence when beChlg is the player's ID, so the marker cases are told apart by that
  // value and by who guards.
  static Json shopScreenLog(int64_t idx, int64_t beChlg, int64_t time) {
    return {{"LogIf", {{"Idx", idx}, {"ChlgID", 5}, {"BeChlgID", beChlg}, {"ChlgTime", time}, {"ChlgRlt", 1}}}};
  }
};

TEST_F(ShopScreenTest, TheRoutersArgumentPicksTheTabAndTheSoulBranchBelowItsLevelFallsBackToTheMerchant) {
  struct Case {
    const char* label;
    Json arg;
    int level;
    int shown;
    bool toast;
  };
  // The soul branch has two constants, one in orv::app for the router and one in priShop for the
  // server, and the screen must take either. The unqualified name here is the priShop one because
  // of the using-declaration, so the router's has to be written out in full. Each is tried exactly
  // at the opening level and one below it.
  const Case cases[] = {
      {"none", nullptr, kChipOpenLevel, SHOP_MYSTERY, false},
      {"merchant", SHOP_MYSTERY, kChipOpenLevel, SHOP_MYSTERY, false},
      {"router's soul branch at the level", orv::app::SHOP_HEROCHIP, kChipOpenLevel, SHOP_HEROCHIP, false},
      {"server's soul branch at the level", SHOP_HEROCHIP, kChipOpenLevel, SHOP_HEROCHIP, false},
      {"router's soul branch one below", orv::app::SHOP_HEROCHIP, kChipOpenLevel - 1, SHOP_MYSTERY, true},
      {"server's soul branch one below", SHOP_HEROCHIP, kChipOpenLevel - 1, SHOP_MYSTERY, true},
      {"a value of no shop", 7, kChipOpenLevel, SHOP_MYSTERY, false},
  };
  shopWith(guard(0, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The level has to stand before the screen opens, since the choice between the branch and its
    // fallback is already read right after open returns.
    Player->setLvl(c.level);
    auto& s = open(c.arg);
    ASSERT_TRUE(s.sType());
    EXPECT_EQ(*s.sType(), c.shown);
    ASSERT_TRUE(s.keyList());
    EXPECT_EQ(s.keyList()->selected(), c.shown);
    EXPECT_GE(s.goodsBuilds(), 1);
    // Comparing the two truth values checks both directions: a refused branch must show the level
    // text, and an accepted argument must not. The value 7 falls back to the merchant without that
    // text.
    EXPECT_EQ(toast() == levelToast(), c.toast) << toast().value_or("(none)");
    close();
  }
}

TEST_F(ShopScreenTest, TheSoulBranchTabBelowItsLevelKeepsTheMerchantOnShow) {
  shopWith(guard(0, 1));
  Player->setLvl(kChipOpenLevel - 1);
  auto& s = open();
  // Taken before the tap, so that an equal count afterwards proves the refused tap left the goods
  // alone instead of rebuilding the same ones.
  const int builds = s.goodsBuilds();
  auto* tab = s.keyList()->button(SHOP_HEROCHIP);
  ASSERT_TRUE(tab);
  const engine::Size size = tab->getContentSize();
  // The tab's centre in world coordinates is kept because the second tap, after the level is
  // raised, goes to the same point on the same open screen.
  const engine::Vec2 c = tab->convertToWorldSpace({size.width / 2, size.height / 2});
  tap(c.x, c.y);
  settle(0.1);
  EXPECT_EQ(toast(), levelToast());
  EXPECT_EQ(s.sType(), SHOP_MYSTERY);
  EXPECT_EQ(s.keyList()->selected(), SHOP_MYSTERY);
  EXPECT_EQ(s.goodsBuilds(), builds);
  auto* chips = s.uiWidget()->seekByNameAs<engine::ui::Widget>(priShop::uiPrivateShopController::kChipPanel);
  ASSERT_TRUE(chips);
  EXPECT_FALSE(chips->isVisible());

  // At the level the same tap shows the branch with the player's chips.
  Player->setLvl(kChipOpenLevel);
  // The chips are changed while the merchant's tab is on show. Reading 37 after the tap shows that
  // switching tabs brings the player's present amount, not the one from the opening.
  Player->setHeroChip(37);
  tap(c.x, c.y);
  settle(0.1);
  EXPECT_EQ(s.sType(), SHOP_HEROCHIP);
  EXPECT_TRUE(chips->isVisible());
  EXPECT_EQ(s.haveHC(), 37);
  // The chosen tab looks pressed and takes no touch; the other is back to normal.
  auto* merchant = s.keyList()->button(SHOP_MYSTERY);
  ASSERT_TRUE(merchant);
  EXPECT_TRUE(tab->isHighlighted());
  EXPECT_FALSE(tab->isTouchEnabled());
  EXPECT_FALSE(merchant->isHighlighted());
  EXPECT_TRUE(merchant->isTouchEnabled());
}

// The soul branch's strip (the player's chips, the two tips and the way to
// the break-down) runs across the screen above the guard bar: the goods'
// cards, their words and prices on their feet, stand above it wherever the
// carousel turns them, and below the title's time plate.
TEST_F(ShopScreenTest, TheSoulBranchsStripStandsBelowEveryGoodsCardInBothLanguages) {
  // The font service goes in before any screen is built, so that labels are laid out with real
  // glyph sizes, which differ between the languages.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    shopWith(guard(0, 1));
    auto& s = open(SHOP_HEROCHIP);
    ASSERT_EQ(s.sType(), SHOP_HEROCHIP);
    // The branch's eight soul stones, as the world sells them.
    Json cells = Json::array();
    for (int id = 30013; id <= 30020; ++id) cells.push_back(chipCell(id));
    // The eight stones arrive as a refresh answer for the soul branch. Its ShopType must match the
    // tab on show, because a refresh for the other tab changes only its model and the wait for
    // eight items would run out. Num agrees with the cells: 30013 to 30020 makes 8.
    peer.push("msgid_P_REFRMSHOP_ACK", Json{{"ErrCode", 0},
                                            {"ShopType", SHOP_HEROCHIP},
                                            {"Shopif", {{"RefrNum", 1}, {"Num", 8}, {"ItemInfo", cells}}},
                                            {"CurGold", 7}}
                                           .dump());
    ASSERT_TRUE(settleUntil([&] { return s.goodsItems().size() == 8; }));
    auto* strip = s.uiWidget()->seekByNameAs<engine::ui::Widget>(priShop::uiPrivateShopController::kChipPanel);
    auto* time = s.uiWidget()->seekByNameAs<engine::ui::Widget>(priShop::uiPrivateShopController::kTimeLabel);
    ASSERT_TRUE(strip && time);
    ASSERT_TRUE(strip->isVisible());
    ASSERT_FALSE(s.goodsItems().empty());
    // World y grows upwards, so a card's foot is its minY and the strip's top is its maxY. Both
    // fixed boxes are measured once, as only the cards move with the carousel.
    const engine::Rect below = orv::test::worldBox(*strip), above = orv::test::worldBox(*time);
    for (int turn = 0; turn < 4; ++turn) {
      // The cards are measured before each turn, so turn 0 checks the arrangement as the screen
      // opened it. Edges that just touch still pass, since the comparisons allow equality.
      for (const auto& item : s.goodsItems()) {
        const engine::Rect card = orv::test::worldBox(*item);
        EXPECT_GE(card.minY(), below.maxY()) << "a card's foot stands on the strip, turn " << turn;
        EXPECT_LE(card.maxY(), above.minY()) << "a card stands on the time plate, turn " << turn;
      }
      ASSERT_TRUE(s.carousel());
      s.carousel()->moveToCenterAfterTouch(90);
      // The carousel needs time to come to rest, otherwise the next pass would measure cards in
      // mid-movement.
      settle(1.0);
    }
    close();
  });
}

TEST_F(ShopScreenTest, TheStayClockStopsAllThreeTimersAtZeroAndTheMerchantsDepartureCloses) {
  // A player has to guard here: with guard 0 the dividend poll would not run, and there would be
  // no third timer to see stopped.
  shopWith(guard(77, 1), 3);
  auto& s = open();
  // The guard-change event is what sets the delayed rebuild of the bar going. Without it only the
  // stay clock and the poll would be running.
  ObjNotificationM->postEvent(PRIVATE_SHOP_CWATCH, EventData{{"isFadeOut", true}});
  EXPECT_TRUE(s.stayTimerRunning());
  EXPECT_TRUE(s.pollRunning());
  EXPECT_TRUE(s.bottomRebuildPending());
  // The remaining time is written straight into the model, and the wait of 1.05 s lets the
  // screen's clock tick once and read it. A remainder of 1 must not stop anything yet; only 0
  // does.
  priShopM->lastTimes = 1;
  settle(1.05);
  EXPECT_TRUE(s.pollRunning()) << "one second left keeps the timers";
  priShopM->lastTimes = 0;
  // The first bar rebuild has had its second and is no longer waiting, so another is posted to
  // have one pending when the clock reads 0.
  ObjNotificationM->postEvent(PRIVATE_SHOP_CWATCH, EventData{{"isFadeOut", true}});
  settle(1);
  EXPECT_FALSE(s.stayTimerRunning());
  EXPECT_FALSE(s.pollRunning());
  EXPECT_FALSE(s.bottomRebuildPending());
  const size_t polls = requests(kPollReq);
  // Six seconds is longer than the poll's period of five, so a poll still alive would send at
  // least one more request in this time.
  settle(6);
  EXPECT_EQ(requests(kPollReq), polls);

  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});
  settle(0.1);
  EXPECT_FALSE(s.closing());
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", false}});
  settle(0.1);
  EXPECT_TRUE(s.closing());
  EXPECT_TRUE(ScenesM->realNamesOf(priShop::uiPrivateShopController::kName).empty());
  EXPECT_EQ(count(PRIVATE_SHOP_EXIT), 1);
}

TEST_F(ShopScreenTest, AGuardChangeRebuildsTheGoodsAtOnceAndTheBarASecondLater) {
  shopWith(guard(77, 1));
  auto& s = open();
  const int goods = s.goodsBuilds(), bars = s.bottomBuilds();
  // The new guard is the player himself, which is why the bar must change its kind later on. The
  // goods counter is read with no settle in between, so their rebuild has to happen within this
  // very call.
  priShopM->watchChange(readGdPlayerIf(guard(Player->getID(), 2)), true);
  EXPECT_EQ(s.goodsBuilds(), goods + 1);
  EXPECT_EQ(s.bottomBuilds(), bars);
  // The two waits bracket the bar's delay of one second: at 0.9 s it must not have been rebuilt,
  // at 1.1 s it must have been, exactly once.
  settle(0.9);
  EXPECT_EQ(s.bottomBuilds(), bars);
  settle(0.2);
  EXPECT_EQ(s.bottomBuilds(), bars + 1);
  auto bar = s.guardBar();
  ASSERT_TRUE(bar);
  EXPECT_STREQ(bar->typeName(), "priShopMySelfBottom") << "the player who took the post sees the own-guard bar";

  // Another tick of the goods' events rebuilds the goods only.
  ObjNotificationM->postEvent(PRIVATE_SHOP_AVG_REFRE);
  ObjNotificationM->postEvent(PRIVATE_SHOP_GD_UNIONINFO, EventData{{"unionName", "Oak"}});
  // The three rebuilds are one from the guard change and one from each of the two events just
  // posted.
  EXPECT_EQ(s.goodsBuilds(), goods + 3);
  // The wait is longer than the bar's delay, so a rebuild wrongly set going by either event would
  // show in the count.
  settle(1.2);
  EXPECT_EQ(s.bottomBuilds(), bars + 1);
}

TEST_F(ShopScreenTest, TheDividendPollRunsOnlyWhileAPlayerGuards) {
  struct Case {
    const char* label;
    int64_t guardId;
    // The counts add up from the clearing of the frames. For a player they are 1 on entry, 2 after
    // five seconds and 3 after ten; for the monsters they stay at 0.
    size_t atEntry, after5, after10;
  };
  const Case cases[] = {{"a player", 77, 1, 2, 3}, {"the monsters", 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The frames are cleared before the screen opens, because the first poll goes out during the
    // opening and belongs to this case's count.
    peer.clearFrames();
    shopWith(guard(c.guardId, 1));
    open();
    EXPECT_EQ(requests(kPollReq), c.atEntry);
    settle(4.75);  // 4.875 s since the entry
    EXPECT_EQ(requests(kPollReq), c.atEntry);
    // This step carries the time from 4.875 s to 5.125 s, across the five-second mark, so the
    // second request must fall inside it. Five more seconds reach 10.125 s and take in the third.
    settle(0.25);
    EXPECT_EQ(requests(kPollReq), c.after5);
    settle(5);
    EXPECT_EQ(requests(kPollReq), c.after10);
    close();
  }
}

TEST_F(ShopScreenTest, BuyingChecksTheCurrencyBeforeAnythingIsSent) {
  shopWith(guard(0, 1));
  Player->setCoin(100);
  Player->setGold(30);
  Player->setHeroChip(12);
  struct Case {
    const char* label;
    int mType;
    int64_t price;
    std::optional<int> notEnoughKind;  // none: the request goes out
  };
  // Each currency is tried at its limit and one above it. With 100 coins a price of 100 passes and
  // 101 is refused, so the check has to accept a price equal to what the player holds.
  const Case cases[] = {
      {"coin, all of it", priShop::SHOP_M_NORMAL, 100, std::nullopt},
      {"coin, one more", priShop::SHOP_M_NORMAL, 101, costNotEnough::kCoins},
      {"gold, all of it", priShop::SHOP_M_GLOD, 30, std::nullopt},
      {"gold, one more", priShop::SHOP_M_GLOD, 31, costNotEnough::kDiamonds},
      {"chips, all of them", SHOP_HEROCHIP, 12, std::nullopt},
      {"chips, one more", SHOP_HEROCHIP, 13, costNotEnough::kShards},
  };
  auto& s = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    peer.clearFrames();
    postBuy(shopScreenBuy(2, c.mType, c.price));
    settle(0.1);
    auto dlg = std::dynamic_pointer_cast<costNotEnough>(s.notEnoughDialog());
    if (c.notEnoughKind) {
      EXPECT_EQ(requests(kBuyReq), 0u);
      ASSERT_TRUE(dlg);
      EXPECT_EQ(dlg->kind(), *c.notEnoughKind);
      // The dialog is taken away by hand, as the next case expects to find none and would
      // otherwise meet this one.
      dlg->removeFromParent();
    } else {
      EXPECT_FALSE(dlg);
      ASSERT_EQ(requests(kBuyReq), 1u);
      // The request names only the cell and the shop, not the price or currency. A purchase paid
      // in chips therefore still carries the merchant's shop type.
      EXPECT_EQ(bodies(kBuyReq)[0], (Json{{"GridIdx", 2}, {"ShopType", SHOP_MYSTERY}}));
    }
  }
}

TEST_F(ShopScreenTest, ASoldOutCellGivesTheNoticeAndTheChipsConfirmOpensTheBreakDown) {
  shopWith(guard(0, 1));
  Player->setHeroChip(0);
  auto& s = open();
  postBuy(shopScreenBuy(1, priShop::SHOP_M_NORMAL, 10, true));
  settle(0.1);
  EXPECT_EQ(toast(), getLangTxt("该物品已经售完，下次刷新自动补货") + ".");

  // With 0 chips held, a price of 1 is enough to bring up the dialog whose confirm button leads to
  // the break-down.
  postBuy(shopScreenBuy(2, SHOP_HEROCHIP, 1));
  settle(0.1);
  auto dlg = std::dynamic_pointer_cast<costNotEnough>(s.notEnoughDialog());
  ASSERT_TRUE(dlg);
  ASSERT_TRUE(dlg->sBtn());
  EXPECT_EQ(s.breakdownAsks(), 0);
  tapNode(*(dlg->sBtn()));
  settle(0.5);
  EXPECT_EQ(requests(kBuyReq), 0u);
  EXPECT_EQ(s.breakdownAsks(), 1) << "the break-down opens after the dialog's own step";
  auto view = std::dynamic_pointer_cast<priShop::uiBreak>(s.breakdown());
  ASSERT_TRUE(view);
  EXPECT_TRUE(onLayer("uiBreak"));
  // A second ask while it is open opens no second view; the screen's exit ends it.
  s.gotoBreakdown();
  EXPECT_EQ(s.breakdown(), view);
  // The shared pointer held in the test keeps the view alive past the screen's exit, so its state
  // can still be read afterwards.
  close();
  EXPECT_TRUE(view->hasLeft());
}

TEST_F(ShopScreenTest, TheRecordMarkerLightsForAnUnseenDefenceOfTheGuard) {
  // This must equal the ID of the fixture's player, because the marker lights only when the guard
  // and the challenged player are both him.
  const int64_t me = 9001;
  struct Case {
    const char* label;
    int64_t guardId;
    // In the first case the player's defence is followed by a later record about someone else, so
    // looking at the last entry alone would miss it. The last case has a defence of his but
    // another guard, and the marker stays dark.
    Json logs;
    bool shown;
  };
  const Case cases[] = {
      {"a newer defence", me, Json::array({shopScreenLog(3, me, 100), shopScreenLog(4, 0, 200)}), true},
      {"no defence", me, Json::array({shopScreenLog(4, 77, 200)}), false},
      {"no records", me, Json::array(), false},
      {"not the guard", 77, Json::array({shopScreenLog(3, me, 100)}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    shopWith(guard(c.guardId, 1));
    // The answer is scripted before opening, since the screen asks for the records by itself on
    // entry. It asks even when the player is not the guard.
    peer.answer(kLogsReq, kLogsAck, Json{{"ErrCode", 0}, {"LogLst", c.logs}}.dump());
    auto& s = open();
    ASSERT_TRUE(settleUntil([&] { return requests(kLogsReq) == 1; }));
    settle(0.2);
    EXPECT_EQ(bodies(kLogsReq)[0], (Json{{"Ext", 0}}));
    EXPECT_EQ(s.recordMarkerShown(), c.shown);
    s.hideRecordMarker();
    EXPECT_FALSE(s.recordMarkerShown());
    // The script and the sent frames are both dropped, so that the next case answers with its own
    // records and its count of one request starts from zero.
    peer.unscript(kLogsReq);
    peer.clearFrames();
    close();
  }
}

TEST_F(ShopScreenTest, ANewRecordPushLightsTheMarkerOnlyForTheGuard) {
  for (const int64_t guardId : {int64_t{9001}, int64_t{77}}) {
    SCOPED_TRACE(guardId);
    shopWith(guard(guardId, 1));
    auto& s = open();
    settle(0.2);
    // The marker has to be dark first, so that the pushed message alone can be what lights it. The
    // message has an empty body, and who guards decides the outcome.
    EXPECT_FALSE(s.recordMarkerShown());
    peer.push("msgid_P_NEW_MSHOP_PERLOG_NTF", "{}");
    settle(0.2);
    EXPECT_EQ(s.recordMarkerShown(), guardId == 9001);
    close();
  }
}

TEST_F(ShopScreenTest, TheGoodsAreTheSellableCellsInOrderAndAPurchaseMarksItsCellInPlace) {
  Json rec = shop(0, 1800, guard(0, 1));
  // The middle cell names goods without a row. It sits between two good ones so that the test can
  // see whether the cell after it keeps its number.
  rec["ShopIf"]["MShopData"]["ItemInfo"] = Json::array({cell(1), cell(999999), cell(2)});
  priShopM->init(rec);
  priShopM->onLoopByOneSecond();
  auto& s = open();
  ASSERT_EQ(s.goodsItems().size(), 2u) << "a cell of goods without a row is left out";
  // The second item shown is the third cell. Its index must stay 3 and not close up to 2, because
  // purchases are matched to cells by that number.
  auto* second = dynamic_cast<priShop::goodsItem*>(s.goodsItems()[1].get());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->index(), 3) << "a cell keeps its own index";
  EXPECT_FALSE(second->sellState());
  ASSERT_TRUE(s.carousel());
  const int builds = s.goodsBuilds();

  Json sold = rec["ShopIf"]["MShopData"];
  // The JSON array counts from 0 and GridIdx from 1, so element 2 is the cell the answer calls 3.
  // A SelOutSt of 0 marks it sold.
  sold["ItemInfo"][2]["SelOutSt"] = 0;
  peer.push("msgid_P_BUYITEM_ACK", Json{{"ErrCode", 0},
                                        {"ShopType", SHOP_MYSTERY},
                                        {"GridIdx", 3},
                                        {"Shopif", sold},
                                        {"CurCoin", 900},
                                        {"CurGold", 50},
                                        {"CurHeroChip", 4},
                                        {"CurGoodIf", {{"ID", 2}, {"Num", 1}}}}
                                       .dump());
  // The new coin amount tells that the answer has been handled. The item pointer taken earlier is
  // then read again, which relies on the purchase marking the item in place and not building a new
  // one.
  ASSERT_TRUE(settleUntil([&] { return Player->getCoin() == 900; }));
  EXPECT_TRUE(second->sellState());
  EXPECT_EQ(s.goodsBuilds(), builds) << "the carousel keeps its turn";
  EXPECT_EQ(s.haveHC(), 4);

  // A chosen cell that is not sold opens the buy box.
  postBuy(shopScreenBuy(1, priShop::SHOP_M_NORMAL, 10));
  settle(0.1);
  EXPECT_TRUE(s.buyBox());
  EXPECT_TRUE(onLayer("priShopBuy"));
}

TEST_F(ShopScreenTest, ARefreshRebuildsTheGoodsOnlyForTheTabOnShow) {
  shopWith(guard(0, 1));
  auto& s = open();
  struct Case {
    int shopType;
    int rebuilds;
  };
  // The screen shows the merchant's tab throughout. The soul branch's refresh comes first and must
  // change only its model; the merchant's then rebuilds the goods once.
  for (const Case& c : {Case{SHOP_HEROCHIP, 0}, Case{SHOP_MYSTERY, 1}}) {
    SCOPED_TRACE(c.shopType);
    const int builds = s.goodsBuilds();
    const bool chip = c.shopType == SHOP_HEROCHIP;
    Json grid{{"RefrNum", 3}, {"Num", 1}, {"ItemInfo", Json::array({chip ? chipCell(2) : cell(3)})}};
    peer.push("msgid_P_REFRMSHOP_ACK",
              Json{{"ErrCode", 0}, {"ShopType", c.shopType}, {"Shopif", grid}, {"CurGold", 7}}.dump());
    ShopGridModel* model = priShop::uiPrivateShopController::modelOf(c.shopType);
    ASSERT_TRUE(model);
    // Each shop has its own model and refresh count, so waiting for 3 on the model of this case
    // shows that its own answer has arrived, even where no rebuild can be seen.
    ASSERT_TRUE(settleUntil([&] { return model->getRefreshCount() == 3; }));
    EXPECT_EQ(s.goodsBuilds(), builds + c.rebuilds);
    EXPECT_EQ(Player->getGold(), 7);
  }
}

// The other guard's bar runs along the foot of the screen, where the round
// menu button stands in its corner: the challenge, and the price above it,
// stand clear of it, so that a finger on either reaches what it sees.
TEST_F(ShopScreenTest, TheChallengeAndItsPriceStandClearOfTheRoundMenuButtonInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    shopWith(guard(77, 1));
    open();
    auto menu = controller ? controller->uiMainMenu.lock() : nullptr;
    auto* stone = menu && menu->getWidget() ? menu->getWidget()->seekByName(UIMainMenuController::kToggleName) : nullptr;
    ASSERT_TRUE(stone && stone->isVisible());
    const engine::Rect round = orv::test::worldBox(*stone);
    auto* bar = controller->uiWidget() ? controller->uiWidget()->seekByName("bottomOther") : nullptr;
    ASSERT_NE(bar, nullptr);
    // The free label, the cost and its gold picture are measured whether or not they are visible
    // at the moment, so the place is kept clear for either form of the price.
    for (const char* name : {"Button_challenge", "Label_free", "Label_cost", "Image_cost_gold"}) {
      SCOPED_TRACE(name);
      auto* part = bar->seekByName(name);
      ASSERT_NE(part, nullptr);
      EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*part), round));
    }
    close();
  });
}

TEST_F(ShopScreenTest, ARefusedChallengeShowsItsReasonAndKeepsTheGold) {
  shopWith(guard(77, 1));
  open();
  struct Case {
    int code;
    std::optional<std::string> text;
  };
  // The answers carry ErrCode 0 and give the refusal in ExType, so a handler that looked at
  // ErrCode alone would take them for accepted challenges. The sold-out code and the unknown 9999
  // must show no text.
  const Case cases[] = {
      {MSHOP_CHLG_GDPLAYER_BUSYING_TYPE, getLangTxt("对方正在战斗中") + "..."},
      {MSHOP_AWAY_TYPE, getLangTxt("神秘商店已经走远")},
      {MSHOP_GD_ENC_SEND_OUT_TYPE, getLangTxt("看守者奖励已经发放")},
      {MSHOP_GDPLAYER_CHANGED_TYPE, getLangTxt("神秘商店的看守已经被其他人占领")},
      {priShop::uiPrivateShopController::kSoldOutCode, std::nullopt},
      {9999, std::nullopt},
  };
  // The gold goes down by one with each case, from 40 to 35, so every answer brings a new amount.
  // Waiting for that amount proves this case's answer was handled and not the one before.
  int64_t gold = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    peer.push("msgid_P_CHLGGUARDER_ACK",
              Json{{"ErrCode", 0}, {"CurGold", gold}, {"ExType", c.code}, {"BtType", 1}}.dump());
    ASSERT_TRUE(settleUntil([&] { return Player->getGold() == gold; }));
    EXPECT_EQ(toast(), c.text);
    EXPECT_FALSE(priShopM->CurPvpType) << "no fight is marked";
    // The next case looks for its own toast only once this one has gone.
    ASSERT_TRUE(settleUntil([&] { return !toast(); }));
    --gold;
  }
}

TEST_F(ShopScreenTest, TheDeveloperEntryOpensEitherShop) {
  struct Case {
    const char* text;
    // An entry without a number is valid and leaves this empty. For the refused texts it is not
    // compared, as there is no request to read it from.
    std::optional<int> arg;
    bool ok;
  };
  const Case cases[] = {{"privateShop", std::nullopt, true},
                        {"privateShop:5", 5, true},
                        {"privateShop:6", 6, true},
                        {"privateShop:4", std::nullopt, false},
                        {"privateShop:7", std::nullopt, false},
                        {"privateShop:9", std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto request = parseDevOpen(c.text, error);
    ASSERT_EQ(request.has_value(), c.ok) << error;
    if (request) {
      EXPECT_EQ(request->arg, c.arg);
    }
  }
  shopWith(guard(0, 1));
  ASSERT_TRUE(runDevOpen({"privateShop", 6}));
  settle(0.1);
  const auto names = ScenesM->realNamesOf(priShop::uiPrivateShopController::kName);
  ASSERT_EQ(names.size(), 1u);
  auto opened = priShop::shopScreenOf(ScenesM->screenOf(names[0]).get());
  ASSERT_TRUE(opened);
  // This also needs the fixture's player to be at the soul branch's opening level, since below it
  // the screen would fall back to the merchant's tab.
  EXPECT_EQ(opened->sType(), SHOP_HEROCHIP);
  // The English build hides the two pictures of Chinese lettering.
  for (const char* name :
       {priShop::uiPrivateShopController::kEnglishHidden1, priShop::uiPrivateShopController::kEnglishHidden2}) {
    auto* img = opened->uiWidget()->seekByNameAs<engine::ui::Widget>(name);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(img->isVisible(), !config().isEnglish()) << name;
  }
  // This screen came through the developer entry and not through the fixture's open, so the test
  // removes it itself, by the real name it was registered under.
  ScenesM->destroyCCSUI(names[0]);
  settle(0.1);
}

}  // namespace
}  // namespace orv::app::shop_screen_test
