// The discount-sale panel on the activity manager of a loopback server: each
// bundle's count left, VIP line and discount tag, the lit buyable rows, what
// a press does in each state (buy, sold out, too few diamonds, VIP too low,
// not started), and a purchase whose reply redraws its row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/activity/ActivityLoopback.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/discountSale/ContentDscntSale.h"
#include "app/uitab/activity/content/discountSale/ContentDscntSaleItem.h"
#include "app/uitab/common/discountTag.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"

#include "support/WorldBox.h"

namespace orv::app::activity_discount_sale_test {
namespace {

using Json = nlohmann::json;
using activityUi::ActCTOneItemBase;
using activityUi::ContentDscntSale;
using activityUi::ContentDscntSaleItem;
// One day in seconds, used as the distance to the end of every sale row.
constexpr int64_t kSaleDay = 86400;
constexpr int64_t kSaleActId = 501;
constexpr int kSaleType = 50;
// The server numbers the rows from 11: client row i is server row 10 + i.
constexpr int64_t kSaleIdxDis = 10;

// The terms of one row as the server sends them: saleRow() writes price, vip and limit to
// Target_P1, Target_P2 and Target_P3. A vip of 0 asks for no level.
struct Bundle {
  double price, vip, limit;
  // Written to Target_P5. In the cases below 0.8 and 0.75 give a tag, while 0, 1, 1.2 and a
  // missing factor give none.
  std::optional<double> disc;
};

// Runs the panel against the real manager, fed by a loopback server. A test sets the role with
// player(), then calls sale() to load the table and build the panel, and reads what a press did
// from the screen's warnings and from the requests in net.
class DiscountSalePanel : public activity_test::ActivityPanelFixture {
 protected:
  explicit DiscountSalePanel(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {}
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test goes on without a
    // connection.
    ASSERT_TRUE(net.start([this](auto& peer, auto& pump) { return connectTo(peer, pump); }));
  }
  // Called before sale(), because diamonds and VIP level decide which state a row is drawn in.
  void player(int64_t gold, int64_t vip) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", gold}, {"VipLvl", vip}});
  }
  // Builds one server row. The index passed in counts from 1 as the client does, and the row
  // carries it shifted by 10, so the first bundle is sent as 11.
  static Json saleRow(int64_t i, const Bundle& b, int64_t startIn) {
    Json r{{"ActID", kSaleActId},
           {"Idx", i + kSaleIdxDis},
           {"ShowOrder", 1},
           {"ActKind", 0},
           {"ActDays", 7},
           {"ActType", kSaleType},
           {"DailyFlag", 0},
           {"StartTime", stamp(startIn)},
           {"EndTime", stamp(kSaleDay)},
           {"ActTitle", "Sale"},
           {"Target_P1", b.price},
           {"Target_P2", b.vip},
           {"Target_P3", b.limit},
           {"EncIf",
            {{"EncInfo", Json::array({{{"ID", ERK_Item}, {"Param1", 2}, {"Param2", 12001}},
                                      {{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}}})}}}};
    // Without a factor the key is left out altogether, so that case exercises a missing field and
    // not a zero.
    if (b.disc) r["Target_P5"] = *b.disc;
    return r;
  }
  // The sale in the manager, with these purchases {server index, count}, on its panel.
  std::shared_ptr<ContentDscntSale> sale(const std::vector<Bundle>& bundles,
                                         const std::vector<std::pair<int64_t, double>>& bought = {},
                                         int64_t startIn = -3600) {
    // The order of the steps matters: the table creates the sale, the progress then sets its
    // counts, the recount follows, and the panel is built last so that its first drawing already
    // shows the purchases.
    Json rows = Json::array();
    for (size_t i = 0; i < bundles.size(); ++i)
      rows.push_back(saleRow(static_cast<int64_t>(i) + 1, bundles[i], startIn));
    // The non-fatal form is needed because this function returns a value, and the fatal assertions
    // of GoogleTest work just in functions returning void.
    EXPECT_TRUE(net.loadTable(rows));
    Json list = Json::array();
    for (const auto& [idx, num] : bought) list.push_back({{"Idx", idx}, {"Num", num}});
    ActivityM->updateOneActTypeData({{"ActType", kSaleType}, {"IdxLst", list}});
    ActivityM->doUpdateHasMarker();
    // The object belongs to the manager, not to the test, and loading a table without the sale
    // makes it go away.
    ActivityObjBase* obj = ActivityM->getDataObjByActivityType(kSaleType);
    EXPECT_NE(obj, nullptr);
    return panelOn<ContentDscntSale>(obj);
  }
  static const char* bgOf(const ContentDscntSaleItem& row) { return row.imgBg()->getTexture().name.c_str(); }

  activity_test::ActivityLoopback net;
};

// All cases sit on one panel as neighbouring rows, so each row must draw its own state. The role
// has 1000 diamonds and VIP 3 throughout.
TEST_F(DiscountSalePanel, EachBundleShowsItsCountVipLineAndTag) {
  player(1000, 3);
  struct Case {
    const char* what;
    Bundle bundle;
    double bought;
    const char* title;
    int state;
    bool lit;
    std::optional<std::string> vipLine;
    std::optional<std::string> tag;
  };
  // Seven bought of a limit of 3 still reads 0 left and not a negative count. VIP 3 meets a line
  // of 3 but not one of 5, and a price of 5000 is beyond the 1000 diamonds, which dims the row
  // although one is left.
  const std::vector<Case> cases{
      {"sold out at its limit", {100, 0, 3, 0.8}, 3, "剩余: 0/3", kActRowClaimed, false, std::nullopt, "8折"},
      {"bought beyond its limit", {100, 0, 3, 1}, 7, "剩余: 0/3", kActRowClaimed, false, std::nullopt, std::nullopt},
      {"VIP too low", {100, 5, 2, 0}, 0, "剩余: 2/2", kActRowNotYet, false, "至尊 5", std::nullopt},
      {"buyable at exactly its VIP level",
       {100, 3, 2, 0.75},
       1,
       "剩余: 1/2",
       kActRowClaimable,
       true,
       "至尊 3",
       "7.5折"},
      {"too dear", {5000, 0, 1, 1.2}, 0, "剩余: 1/1", kActRowNotYet, false, std::nullopt, std::nullopt},
      {"no factor", {100, 0, 1, std::nullopt}, 0, "剩余: 1/1", kActRowClaimable, true, std::nullopt, std::nullopt},
  };
  std::vector<Bundle> bundles;
  std::vector<std::pair<int64_t, double>> bought;
  for (size_t i = 0; i < cases.size(); ++i) {
    bundles.push_back(cases[i].bundle);
    // Purchases are keyed by server index: the fourth case, at i = 3, becomes 14. A bundle with
    // none bought sends no entry, so the manager has to treat a missing entry as zero.
    if (cases[i].bought > 0) bought.push_back({static_cast<int64_t>(i) + 1 + kSaleIdxDis, cases[i].bought});
  }
  auto panel = sale(bundles, bought);
  ASSERT_EQ(panel->saleRows().size(), cases.size());
  ASSERT_NE(panel->rechargeBtn(), nullptr);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const ContentDscntSaleItem& row = *panel->saleRows()[i];
    EXPECT_EQ(row.labTitle()->getString(), c.title);
    EXPECT_EQ(row.getItemType(), c.state);
    // The bright background belongs to the claimable state alone; sold-out, too dear and
    // VIP-locked rows share the dim one.
    EXPECT_STREQ(bgOf(row), c.lit ? ActCTOneItemBase::kBgEnabledPath : ActCTOneItemBase::kBgDisabledPath);
    // Every bundle offers its button; nothing else of the claim row shows.
    EXPECT_TRUE(row.btnReceived()->isVisibleFlagSet());
    EXPECT_FALSE(row.imgReceived()->isVisibleFlagSet());
    EXPECT_FALSE(row.imgInfoMarker()->isVisibleFlagSet());
    EXPECT_FALSE(row.labForNoComplete()->isVisibleFlagSet());
    if (c.vipLine) {
      ASSERT_NE(row.vipLevelLab(), nullptr);
      EXPECT_EQ(row.vipLevelLab()->getString(), *c.vipLine);
      EXPECT_EQ(row.vipTailLab()->getString(), " 及以上可兑换");
    } else {
      // A bundle that asks for no VIP level has no label at all, not a hidden one, so code reading
      // it must allow for null.
      EXPECT_EQ(row.vipLevelLab(), nullptr);
    }
    if (c.tag) {
      ASSERT_NE(row.tag(), nullptr);
      EXPECT_EQ(row.tag()->label()->getString(), *c.tag);
    } else {
      EXPECT_EQ(row.tag(), nullptr);
    }
    // The price in diamonds "=" the two rewards.
    ASSERT_NE(row.strip(), nullptr);
    // Three icons are the price followed by the item and the coins of EncInfo, and the one sign
    // stands between price and rewards.
    ASSERT_EQ(row.strip()->icons().size(), 3u);
    EXPECT_EQ(row.strip()->icons()[0]->kind(), ERK_Gold);
    EXPECT_EQ(row.strip()->icons()[0]->countLabel()->getString(),
              EncImg::countText(static_cast<int64_t>(c.bundle.price)));
    ASSERT_EQ(row.strip()->signs().size(), 1u);
    EXPECT_EQ(row.strip()->signs()[0]->getString(), "=");
    EXPECT_FLOAT_EQ(row.strip()->getContentSize().width, 340);
    EXPECT_TRUE(row.encIcons().empty());  // drawn once, in the row's own strip
  }
}

TEST_F(DiscountSalePanel, AStripsBackdropLiesOverTheWholeStrip) {
  auto strip = activityUi::ActRewardStrip::create({300, 100, std::string("res/common/texture/background/bg_1.png"), 255});
  strip->setPosition(200, 150);
  ASSERT_NE(strip->backdrop(), nullptr);
  const engine::Rect whole = orv::test::worldBox(*strip), backdrop = orv::test::worldBox(*strip->backdrop());
  // The edges are compared one by one, to half a unit, so a backdrop that is the right size but
  // shifted still fails.
  EXPECT_NEAR(backdrop.minX(), whole.minX(), 0.5f);
  EXPECT_NEAR(backdrop.minY(), whole.minY(), 0.5f);
  EXPECT_NEAR(backdrop.maxX(), whole.maxX(), 0.5f);
  EXPECT_NEAR(backdrop.maxY(), whole.maxY(), 0.5f);
}

// Each refused case fails on one condition alone, which ties every warning to its cause. The VIP
// refusal also reports the level needed, 5, and 99 against 100 diamonds marks the edge of the
// price.
TEST_F(DiscountSalePanel, APressAnswersByTheBundlesState) {
  struct Case {
    const char* what;
    int64_t gold, vip;
    Bundle bundle;
    double bought;
    std::vector<std::string> warned;
    std::vector<int64_t> vipLevels;
    bool buys;
  };
  const std::vector<Case> cases{
      {"sold out", 1000, 3, {100, 0, 3, 0}, 3, {"exchange_all_used"}, {}, false},
      {"VIP 3 for a VIP-5 bundle", 1000, 3, {100, 5, 2, 0}, 0, {"exchange_vip_not_enough"}, {5}, false},
      {"VIP 5 short of diamonds", 99, 5, {100, 5, 2, 0}, 0, {"exchange_vit_no_gold"}, {}, false},
      {"buyable", 100, 5, {100, 5, 2, 0}, 1, {}, {}, true},
  };
  // The server's list of requests grows over all the cases, so the test carries the expected total
  // along instead of expecting an empty list.
  size_t sentBefore = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player(c.gold, c.vip);
    std::vector<std::pair<int64_t, double>> bought;
    if (c.bought > 0) bought.push_back({1 + kSaleIdxDis, c.bought});
    auto panel = sale({c.bundle}, bought);
    // The screen outlives each panel, so its records are emptied right before the press.
    screen->warnings.clear();
    screen->vipLevels.clear();
    // A press is the pair of touch events, down and then up, sent straight to the button without a
    // position on the screen.
    panel->saleRows()[0]->btnReceived()->simulateTouch(engine::ui::TouchEventType::Began);
    panel->saleRows()[0]->btnReceived()->simulateTouch(engine::ui::TouchEventType::Ended);
    EXPECT_EQ(screen->warnings, c.warned);
    EXPECT_EQ(screen->vipLevels, c.vipLevels);
    if (c.buys) {
      ASSERT_TRUE(net.waitSent("msgid_P_RCV_ACTIVITY_ENC_REQ", sentBefore + 1));
      EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").back(), (Json{{"ActID", kSaleActId}, {"Idx", 11}}));
      ++sentBefore;
    }
    // Gives a request sent by mistake the time to arrive; without these rounds the count below
    // could pass too early.
    net.pumpRounds();
    EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").size(), sentBefore);
    panel->removeFromParent();
  }
}

// The second bundle needs VIP 9 and the role has 5, yet it gives the same warning as the first and
// reports no level: the start is tested before the VIP line.
TEST_F(DiscountSalePanel, BeforeTheStartEveryPressWaits) {
  player(1000, 5);
  auto panel = sale({{100, 0, 2, 0}, {100, 9, 2, 0}}, {}, 3600);
  EXPECT_EQ(panel->labBottomTitle()->getString(), "距离开始: ");
  EXPECT_EQ(panel->labBottom()->getString(), "1小时0分0秒");
  for (const auto& row : panel->saleRows()) panel->onBtnClick(row.get());
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"ready_active", "ready_active"}));
  EXPECT_TRUE(screen->vipLevels.empty());
  net.pumpRounds();
  EXPECT_TRUE(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
}

// Row 1 has a limit of 2 and one purchase. The reply carries the new total of 2, not an increase,
// and the diamonds left, and both rows must follow from it.
TEST_F(DiscountSalePanel, APurchaseReplyRedrawsItsRowOnTheMarkerEvent) {
  player(250, 0);
  auto panel = sale({{100, 0, 2, 0}, {100, 0, 3, 0}});
  // The panel follows the screen: marker events reach it through the host.
  ObjNotificationM->addEventListener(
      ACTIVITY_MARKER_UPDATE, [&](EventData* p) { panel->doUpdateMarker(p ? *p : Json()); }, "sale_test_screen");
  const Json progress{{"ActType", kSaleType}, {"IdxLst", Json::array({{{"Idx", 11}, {"Num", 2}}})}};
  // The answer has to be in place before the press, since the server replies as soon as the
  // request comes in.
  net.peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
                  Json{{"ErrCode", 0},
                       {"ActLst", Json::array({progress})},
                       {"CurGold", 50},
                       {"EncLst", {{"EncNum", 0}, {"EncInfo", Json::array()}}}}
                      .dump());
  // Bought once already: this purchase is the last of row 1.
  ActivityM->updateOneActTypeData({{"ActType", kSaleType}, {"IdxLst", Json::array({{{"Idx", 11}, {"Num", 1}}})}});
  ActivityM->doUpdateHasMarker();
  // The panel was built with nothing bought, so reading 1/2 here proves that rows already on
  // screen are redrawn through the listener.
  ASSERT_EQ(panel->saleRows()[0]->labTitle()->getString(), "剩余: 1/2");
  panel->onBtnClick(panel->saleRows()[0].get());
  ASSERT_TRUE(net.waitSent("msgid_P_RCV_ACTIVITY_ENC_REQ", 1));
  // The balance shows that the reply was handled. It is the server's figure: 250 less the price of
  // 100 would be 150, so 50 cannot come from a subtraction on the client.
  ASSERT_TRUE(orv::test::pollUntil([&] { return Player->getGold() == 50; }, net.pump));
  const ContentDscntSaleItem& first = *panel->saleRows()[0];
  const ContentDscntSaleItem& second = *panel->saleRows()[1];
  EXPECT_EQ(first.labTitle()->getString(), "剩余: 0/2");
  EXPECT_EQ(first.getItemType(), kActRowClaimed);
  EXPECT_STREQ(bgOf(first), ActCTOneItemBase::kBgDisabledPath);
  // 50 diamonds left buy nothing: the other bundle is dimmed by the same recount.
  EXPECT_EQ(second.labTitle()->getString(), "剩余: 3/3");
  EXPECT_EQ(second.getItemType(), kActRowNotYet);
  EXPECT_STREQ(bgOf(second), ActCTOneItemBase::kBgDisabledPath);
}

// The panel outlives its object here. A marker update and a press must then do nothing: no
// request, no warning, and the row keeps the text it last had.
TEST_F(DiscountSalePanel, LetsGoOfASaleTheManagerDropped) {
  player(1000, 0);
  auto panel = sale({{100, 0, 2, 0}});
  // The table comes again without the sale: the object is gone.
  ASSERT_TRUE(net.loadTable(Json::array()));
  ASSERT_EQ(ActivityM->getDataObjByActivityType(kSaleType), nullptr);
  panel->doUpdateMarker(Json::object());
  panel->onBtnClick(panel->saleRows()[0].get());
  net.pumpRounds();
  EXPECT_TRUE(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
  EXPECT_TRUE(screen->warnings.empty());
  EXPECT_EQ(panel->saleRows()[0]->labTitle()->getString(), "剩余: 2/2");
}

TEST_F(DiscountSalePanel, RegisteredForEverySaleType) {
  player(1000, 0);
  ActivityClassProp classes;
  activityUi::registerActivityPanels(classes);
  auto rowsJson = Json::array({saleRow(1, {100, 0, 2, 0}, -3600)});
  ASSERT_TRUE(net.loadTable(rowsJson));
  // The object stays one of type 50 for all four, so the panel class must follow from the type
  // passed to the factory and not from the object.
  for (int type : {50, 51, 52, 59}) {
    auto panel = activityUi::makeActivityPanel(
        classes, {uiC, templateCopy(), ActivityM->getDataObjByActivityType(kSaleType), type});
    ASSERT_NE(std::dynamic_pointer_cast<ContentDscntSale>(panel), nullptr) << type;
  }
  // The English build reads its own texts.
  useLanguage("en");
  auto panel = sale({{100, 4, 2, 0.8}});
  const ContentDscntSaleItem& row = *panel->saleRows()[0];
  EXPECT_EQ(row.labTitle()->getString(), "Left: 2/2");
  EXPECT_EQ(row.vipLevelLab()->getString(), "VIP 4");
  // The same factor of 0.8 reads as the share taken off in English, and as the share still paid in
  // the Chinese tag of the earlier test.
  EXPECT_EQ(row.tag()->label()->getString(), "-20%");
}

// The panel drawn by the software renderer, with real text.
class DiscountSaleShot : public DiscountSalePanel {
 protected:
  DiscountSaleShot() : DiscountSalePanel(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

// With 1000 diamonds and VIP 3, the three rows are sold out (3 of 3 bought under server index 11),
// locked by VIP 5, and buyable at 200.
TEST_F(DiscountSaleShot, SoldOutVipAndBuyableBundles) {
  player(1000, 3);
  auto panel = sale({{100, 0, 3, 0.8}, {100, 5, 2, 0}, {200, 0, 2, 0.75}}, {{11, 3}});
  panel->setPosition({200, 60});
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  // The picture is written to disk just when the variable names a folder; the check below works on
  // the frame in memory either way.
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
    engine::writePng(*shot, std::string(dir) + "/discount_sale.png");
  // The buyable bundle is drawn on the bright texture, the sold-out one on the dim.
  auto colourAt = [&](const ContentDscntSaleItem& row) {
    const engine::Vec2 w = row.convertToWorldSpace({row.getContentSize().width / 2, 4});
    // World coordinates count up from the bottom and picture rows down from the top, so y is taken
    // from the frame height of 640: a point at 100 is read from row 540. A point outside the
    // picture gives the default colour.
    return shot->pixel(static_cast<int>(w.x), static_cast<int>(640 - w.y)).value_or(engine::Color4B{});
  };
  EXPECT_NE(colourAt(*panel->saleRows()[0]), colourAt(*panel->saleRows()[2]));
}

}  // namespace
}  // namespace orv::app::activity_discount_sale_test
