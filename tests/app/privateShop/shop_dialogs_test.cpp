// The shop's paid refresh box and its guard-fight loading against a loopback
// game server: the price against the diamonds held, the activity sentence,
// the first prices, and the start request half a second after the layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/privateShop/ShopPanelsHost.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/privateShop/ShopKinds.h"
#include "app/uitab/privateShop/priShopDialongBox.h"
#include "app/uitab/privateShop/priShopLoading.h"
#include "app/uitab/vip/costNotEnough.h"
#include "support/DrawnTexts.h"
#include "support/WorldBox.h"

namespace orv::app::shop_dialogs_test {
namespace {

using Json = nlohmann::json;
using priShop::priShopDialongBox;
using priShop::priShopLoading;

constexpr const char* kDlgRefreshReq = "msgid_P_REFRMSHOP_REQ";
constexpr const char* kDlgPvpReq = "msgid_P_PVPB_REQ";

// Loads shop states straight into the models and puts refresh boxes on the test layer. Tests that
// expect a request must call connect first, as it is counted at the peer.
class ShopDialogs : public shop_panels_host::ShopPanelsFixture {
 protected:
  // The merchant with `activity` goods still on sale (1) or sold (0), after
  // `refreshes` paid refreshes of each shop today.
  void merchant(int activityOnSale, int refreshes = 0) {
    Json s = shop(0, 1800, guard(0, 1));
    // The activity flag belongs to the second cell of the mystery shop; the chip shop gets no such
    // goods here.
    s["ShopIf"]["MShopData"]["ItemInfo"] = Json::array({cell(1001), cell(1003, activityOnSale, 1, 1)});
    // Both shops get the same count, so a case can pick either type without loading another state.
    s["ShopIf"]["MShopData"]["RefrNum"] = refreshes;
    s["ShopIf"]["HCShopData"]["RefrNum"] = refreshes;
    priShopM->init(s);
  }
  std::shared_ptr<priShopDialongBox> box(int type) {
    auto d = priShopDialongBox::create(nullptr, nullptr, host, type);
    // An unknown type yields no box, so the null goes back to the caller instead of into the
    // layer.
    if (d) layer().addChild(d, priShopDialongBox::kZ);
    return d;
  }
  void pressOk(priShopDialongBox& d) {
    tapNode(*d.sBtn());
    // Leaves time for the press to act and the box to close before the caller looks at the layer.
    settle(0.4);
  }
};

TEST_F(ShopDialogs, ThePriceOfTheNextRefreshAgainstTheDiamondsHeld) {
  struct Case {
    int type;
    int refreshes;
    int64_t diamonds;
    bool sent;
  };
  // A fatal failure inside connect only returns from connect; the wrapper makes it end this test
  // as well.
  ASSERT_NO_FATAL_FAILURE(connect());
  merchant(0);
  // The prices come from the models, so the merchant must be loaded first. The cases then sit on
  // both sides of the limit: holding exactly the price is enough, one less is not.
  const int64_t mysteryPrice = *priShopM->getRefreshCost();
  const int64_t chipPrice = *chipShopM->getRefreshCost();
  const Case cases[] = {
      {priShop::SHOP_MYSTERY, 0, mysteryPrice, true},
      {priShop::SHOP_MYSTERY, 0, mysteryPrice - 1, false},
      {priShop::SHOP_HEROCHIP, 0, chipPrice, true},
      {priShop::SHOP_HEROCHIP, 0, chipPrice - 1, false},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.diamonds));
    Player->setGold(c.diamonds);
    auto d = box(c.type);
    ASSERT_NE(d, nullptr);
    pressOk(*d);
    // The peer keeps its frames over the whole loop, so the expected number is a running total: 1,
    // 1, 2, 2 after the four cases.
    sent += c.sent;
    ASSERT_TRUE(until([&] { return peer.framesNamed(kDlgRefreshReq).size() == sent; }));
    // For a refused case the total is already right and the wait above ends at once. This pause
    // gives a request sent by mistake time to arrive before the second count.
    settle(0.2);
    EXPECT_EQ(peer.framesNamed(kDlgRefreshReq).size(), sent);
    if (c.sent) {
      EXPECT_EQ(bodies(kDlgRefreshReq).back(), (Json{{"ShopType", c.type}}));
    }
    auto* missing = firstOn<costNotEnough>(layer());
    EXPECT_EQ(missing != nullptr, !c.sent);
    if (missing) {
      EXPECT_EQ(missing->kind(), costNotEnough::kDiamonds);
      EXPECT_EQ(missing->getLocalZOrder(), costNotEnough::kZ);
      // Taken off so that the next case does not find this box and count it as its own.
      missing->removeFromParent();
    }
    EXPECT_EQ(firstOn<priShopDialongBox>(layer()), nullptr);  // the box closed either way
  }
}

TEST_F(ShopDialogs, TheTextNamesTheShopThePriceTheCountAndTheActivityGoodsKept) {
  struct Case {
    int type;
    int activityOnSale;
    int refreshes;
    const char* shopName;
    bool activitySentence;
    int64_t price;  // 0: any
  };
  // The activity sentence needs both the mystery shop and an activity item on sale. The chip shop
  // case has one on sale in the other shop and must still use the plain sentence.
  const Case cases[] = {
      {priShop::SHOP_MYSTERY, 1, 0, "神秘商店", true, 50},
      {priShop::SHOP_MYSTERY, 0, 0, "神秘商店", false, 50},
      {priShop::SHOP_HEROCHIP, 1, 0, "灵魂商店", false, 100},
      {priShop::SHOP_MYSTERY, 0, 2, "神秘商店", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shopName) + " " + std::to_string(c.activityOnSale) + " " + std::to_string(c.refreshes));
    merchant(c.activityOnSale, c.refreshes);
    auto d = box(c.type);
    ASSERT_NE(d, nullptr);
    // The cost is optional and is read below, so a missing one has to stop the test here.
    ASSERT_TRUE(d->rCost());
    if (c.price) {
      EXPECT_EQ(*d->rCost(), c.price);
    }
    const std::string tail =
        getLangTxt(c.activitySentence ? "还有活动商品未购买，只能刷新非活动商品。本次刷新花费" : "所有商品需要花费");
    // The pieces are joined in display order: shop, activity or plain sentence, price, question,
    // then the day's count. The price is taken from the box, so the text and the cost it reports
    // must agree even in the case with no fixed price.
    const std::string expected = getLangTxt("本次刷新") + getLangTxt(c.shopName) + tail + std::to_string(*d->rCost()) +
                                 getLangTxt("是否继续？") + " (" + getLangTxt("本日已经购买") +
                                 std::to_string(c.refreshes) + getLangTxt("次）");
    EXPECT_EQ(d->shownText(), expected);
    d->removeFromParent();
  }
  // A type that is neither shop gives no box at all.
  EXPECT_EQ(priShopDialongBox::create(nullptr, nullptr, host, 9), nullptr);
}

// The refresh box's text in either language stays in its framed area above
// the buttons, drawn smaller when its lines are taller than the area: the
// English activity sentence pushed the count's line over the cancel title.
TEST_F(ShopDialogs, TheTextStaysInItsAreaAboveTheButtons) {
  struct Case {
    const char* language;
    int type;
    int activityOnSale;
  };
  const Case cases[] = {{"cn", priShop::SHOP_MYSTERY, 1},
                        {"cn", priShop::SHOP_HEROCHIP, 0},
                        {"en", priShop::SHOP_MYSTERY, 1},
                        {"en", priShop::SHOP_MYSTERY, 0},
                        {"en", priShop::SHOP_HEROCHIP, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.type) + " " + std::to_string(c.activityOnSale));
    BuildConfig config;
    config.ORVANE_LANGUAGE = c.language;
    // In force until the end of this pass, so it covers the making of the box and its texts, and
    // the next case starts from the former setting.
    ScopedBuildConfig scoped(config);
    // Twelve refreshes make the count two digits long, which widens its line.
    merchant(c.activityOnSale, 12);
    auto d = box(c.type);
    ASSERT_NE(d, nullptr);
    settle(0.5);
    // Area, lines and titles are all measured in world coordinates, so boxes under different
    // parents can be compared.
    const engine::Rect area = orv::test::worldBox(*d->txtBg());
    std::vector<engine::ui::Text*> lines, titles;
    orv::test::shownTexts(d->text(), lines);
    orv::test::shownTexts(*d->sBtn(), titles);
    orv::test::shownTexts(*d->cBtn(), titles);
    // Without any line the loop below would pass with nothing checked; the next check does the
    // same for the button titles.
    ASSERT_FALSE(lines.empty());
    ASSERT_GE(titles.size(), 2u);
    for (auto* line : lines) {
      const engine::Rect b = orv::test::worldBox(*line);
      // A line may touch the edge of the area but not cross it.
      EXPECT_GE(b.minY(), area.minY()) << line->getString();
      EXPECT_LE(b.maxY(), area.maxY()) << line->getString();
      EXPECT_GE(b.minX(), area.minX()) << line->getString();
      EXPECT_LE(b.maxX(), area.maxX()) << line->getString();
      for (auto* title : titles)
        EXPECT_FALSE(orv::test::drawnOver(b, orv::test::worldBox(*title)))
            << line->getString() << " over " << title->getString();
    }
    d->removeFromParent();
  }
}

// Adds a roster and an attack line-up to the shop fixture, so the player's side of the loading
// layer has heroes to show.
class ShopGuardLoading : public ShopDialogs {
 protected:
  ShopGuardLoading() {
    models_test::ready::readyRoster({1, 2, 3});
    // The attack line-up: heroes 2 and 3 in slots 1 and 4.
    models_test::ready::readyLineUp(FMT_MSHOP_INS,
                                    {models_test::ready::readySlot(2), models_test::ready::readySlot(0),
                                     models_test::ready::readySlot(0), models_test::ready::readySlot(3)});
  }
  static PvpLoadingData guardSide(int heroes) {
    PvpLoadingData d;
    d.tagerData = {"Rook", 4242, 12, ""};
    // Hero ids start at 11, apart from the player's 1 to 3, so a mix-up of the two sides would
    // show.
    for (int k = 1; k <= heroes; ++k) d.tagerHeroLst.push_back({10 + k, 30, 4, 5});
    return d;
  }
  // Looks for the timer by name on the running scene, since it does not hang under the loading
  // layer. Null means that there is no scene or that the timer has gone.
  static engine::Node* startTimer() {
    engine::Scene* scene = runningScene();
    return scene ? scene->getChildByName(priShopLoading::kTimerName) : nullptr;
  }
};

TEST_F(ShopGuardLoading, BothSidesShowAndTheStartIsAskedForHalfASecondAfterTheLayer) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto loading = priShopLoading::create(host, guardSide(3));
  layer().addChild(loading, 999999);
  EXPECT_EQ(loading->data().myData.id, 9001);
  EXPECT_EQ(loading->data().myData.nickname, "Aster");
  // The order of the slots is kept and the empty ones leave no entry.
  EXPECT_EQ(loading->data().myHeroLst, (std::vector<PvpLoadingHero>{{2, 12, 20, 2}, {3, 12, 20, 2}}));
  EXPECT_EQ(loading->data().tagerHeroLst.size(), 3u);
  // The host cards show the opponent's three heroes and the goest cards the player's two; the
  // different sizes would reveal a swap.
  EXPECT_EQ(loading->hostCards()->cards().size(), 3u);
  EXPECT_EQ(loading->goestCards()->cards().size(), 2u);
  ASSERT_NE(startTimer(), nullptr);
  EXPECT_NE(startTimer()->getParent(), loading.get());

  // Stops 0.05 s short of the delay. The two calls after it let a request sent too early reach the
  // peer, so the empty list means something.
  runFor(priShopLoading::kStartDelay - 0.05);
  settle(0.0);
  pump();
  EXPECT_TRUE(peer.framesNamed(kDlgPvpReq).empty());
  // Carries the clock to 0.05 s past the delay, so the request must fall inside this short span.
  runFor(0.1);
  ASSERT_TRUE(until([&] { return !peer.framesNamed(kDlgPvpReq).empty(); }));
  // Comparing the whole list checks the number as well: exactly one request, with the id from
  // guardSide as the enemy.
  EXPECT_EQ(bodies(kDlgPvpReq), std::vector<Json>{Json({{"EnemyID", 4242}, {"PvpType", EPVP_Mshop}})});
  EXPECT_EQ(startTimer(), nullptr);  // the timer went with its request
  EXPECT_TRUE(loading->waitingForAnswer());
}

TEST_F(ShopGuardLoading, ALayerGoneBeforeTheDelayAsksForNothing) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // A weak reference watches the layer without keeping it alive. The block drops the local owner,
  // so anything still holding the layer afterwards, such as the timer, would show.
  std::weak_ptr<priShopLoading> gone;
  {
    auto loading = priShopLoading::create(host, guardSide(1));
    layer().addChild(loading, 999999);
    gone = loading;
    loading->removeLayer();
  }
  // Runs well past the moment at which the request would have gone out.
  runFor(priShopLoading::kStartDelay + 0.2);
  settle(0.3);
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(peer.framesNamed(kDlgPvpReq).empty());
  // The timer is no child of the layer, so it does not vanish with it by itself; leaving the layer
  // has to end it too.
  EXPECT_EQ(startTimer(), nullptr);
}

}  // namespace
}  // namespace orv::app::shop_dialogs_test
