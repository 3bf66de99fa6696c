// The discount shop end to end: the built client against the built server on
// the shipped altar account "45678" (VIP 9, 5000 diamonds). The tester's
// shortcut opens the shop once the activity table is in; its tabs are the
// shipped running sales; one card is bought to its limit through its buy
// dialog, and after every purchase the client's diamonds, bag and the card's
// remaining count equal the server's record. A purchase past the limit is
// refused and changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/host/DevOpen.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/altar/discountShop/UIDiscountShopController.h"
#include "app/uitab/altar/discountShop/discountShopItem.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/shop/base/baseBuy.h"

namespace orv::app::discount_shop_road {
namespace {

using discountShop::discountShopItem;
using discountShop::UIDiscountShopController;

// The sale bought from and its row: 60 diamonds for three 12002, three times.
constexpr int64_t kSaleType = 52;
constexpr int64_t kRow = 2;
constexpr int kGoods = 12002;
constexpr int64_t kPrice = 60;
constexpr int64_t kLimit = 3;

class DiscountShopRoad : public DevServerClient {
 protected:
  ~DiscountShopRoad() override {
    if (ScenesM)
      for (const std::string& name : ScenesM->realNamesOf(UIDiscountShopController::kName)) ScenesM->destroyCCSUI(name);
  }

  void enterAndOpen() {
    ASSERT_NO_FATAL_FAILURE(enterWithShippedActivities("45678"));
    std::string error;
    auto request = parseDevOpen("discountShop", error);
    ASSERT_TRUE(request) << error;
    scheduleDevOpen(*request);
    ASSERT_TRUE(until([] { return !ScenesM->realNamesOf(UIDiscountShopController::kName).empty(); }, 10.0, 1.0 / 32));
    ui = screen(UIDiscountShopController::kName);
    ASSERT_TRUE(ui);
    shop = dynamic_cast<UIDiscountShopController*>(ui->getControler());
    ASSERT_NE(shop, nullptr);
    runFor(2.5);  // the bars' fade-in and the first page's cards
  }
  discountShopItem* card(int64_t idx) const {
    for (discountShopItem* c : shop->cardsOn(0))
      if (c->getIdx() == idx) return c;
    return nullptr;
  }
  baseBuy* box() const { return firstOn<baseBuy>(*director->getRunningScene()); }

  // The server's bought count of the row, from its progress record.
  static int64_t boughtIn(const nlohmann::json& rec, int64_t serverIdx) {
    const nlohmann::json& list = rec["ActIf"]["ActInfo"]["ActLst"];
    if (!list.is_array()) return 0;
    for (const nlohmann::json& p : list)
      if (p.value("ActType", int64_t(0)) == kSaleType && p.contains("IdxLst"))
        for (const nlohmann::json& e : p["IdxLst"])
          if (e.value("Idx", int64_t(0)) == serverIdx) return e.value("Num", int64_t(0));
    return 0;
  }
  void expectRecordsAgree(const discountShopItem& c) {
    const nlohmann::json rec = serverPlayer("45678");
    ASSERT_TRUE(rec.is_object());
    EXPECT_EQ(Player->getGold(), rec["PlayerIf"].value("Gold", int64_t(-1)));
    EXPECT_EQ(BagM->getNumById(kGoods), heldIn(rec, kGoods));
    EXPECT_EQ(c.left(), kLimit - boughtIn(rec, c.getIdx() + c.getIdxDis()));
    EXPECT_EQ(c.leftLab()->getString(), std::to_string(c.left()) + "/" + std::to_string(kLimit));
  }

  UIControlPtr ui;
  UIDiscountShopController* shop = nullptr;
};

// The shop's tabs are the running sales; the card is bought through its
// dialog to its limit, each purchase leaving the records equal to the
// server's; then the card is sold out and a purchase past it is refused.
TEST_F(DiscountShopRoad, BuyingACardToItsLimitKeepsTheRecordsEqualToTheServers) {
  ASSERT_NO_FATAL_FAILURE(enterAndOpen());
  // The creation-day sale (59) counts its days from the player's creation
  // time, which this world's player record does not carry: it is left out.
  ASSERT_EQ(shop->actLst(), (std::vector<int64_t>{50, 51, 52}));
  ASSERT_TRUE(shop->actSelectController());
  ASSERT_EQ(shop->actSelectController()->buttons().size(), 3u);
  EXPECT_EQ(shop->actType(), 50);

  tapNode(*shop->actSelectController()->buttons()[2]);
  ASSERT_EQ(shop->actType(), kSaleType);
  ASSERT_TRUE(until([&] { return card(kRow) != nullptr; }, 5.0, 1.0 / 32));
  runFor(0.5);
  discountShopItem* c = card(kRow);
  ASSERT_EQ(c->getSellGold(), kPrice);
  ASSERT_EQ(c->limit(), kLimit);
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(*c));
  const int64_t left = c->left();
  ASSERT_EQ(left, kLimit) << "the account has bought none of it yet";

  for (int64_t n = 1; n <= left; ++n) {
    SCOPED_TRACE(n);
    const int64_t diamonds = Player->getGold();
    const int64_t held = BagM->getNumById(kGoods);
    if (!box()) tapNode(*c);
    ASSERT_TRUE(until([&] { return box() != nullptr; }, 3.0, 1.0 / 32));
    runFor(0.3);
    tapNode(*box()->sBtn());
    ASSERT_TRUE(until([&] { return Player->getGold() == diamonds - kPrice; }, 5.0, 1.0 / 32));
    runFor(0.2);
    EXPECT_EQ(BagM->getNumById(kGoods), held + 3);
    EXPECT_EQ(c->left(), left - n);
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(*c));
    if (n < left) {
      EXPECT_NE(box(), nullptr) << "the dialog stays open while stock is left";
    }
  }
  EXPECT_EQ(box(), nullptr) << "the dialog closes when the card sells out";
  tapNode(*c);
  runFor(0.5);
  EXPECT_EQ(box(), nullptr) << "a sold-out card opens no dialog";

  // The same claim sent past the limit: the server refuses it, nothing moves.
  const int64_t diamonds = Player->getGold();
  const int64_t held = BagM->getNumById(kGoods);
  ActivityM->doReceivedReq({{"ActID", c->getActivityID()}, {"Idx", c->getIdx() + c->getIdxDis()}});
  runFor(1.0);
  EXPECT_EQ(Player->getGold(), diamonds);
  EXPECT_EQ(BagM->getNumById(kGoods), held);
  EXPECT_EQ(c->left(), 0);
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(*c));
}

}  // namespace
}  // namespace orv::app::discount_shop_road
