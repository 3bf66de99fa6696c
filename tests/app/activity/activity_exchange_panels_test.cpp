// The goods-exchange and stamina-exchange panels on the activity manager of
// a loopback server: the exchanges left of each goods row and the local
// refusals, the red dot going once the panel opened, only the row exchanged
// recounting, an exchange whose reply redraws its row; the stamina checks in
// their order, the rows re-checked by player updates and marker events, the
// permanent bottom text and the press before the start.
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
#include "app/common/events/PlayerEvents.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/exchange/ContentExchange.h"
#include "app/uitab/activity/content/exchange/ContentExchangeItem.h"
#include "app/uitab/activity/content/exchange/ContentExchangeVit.h"
#include "app/uitab/activity/content/exchange/ContentExchangeVitItem.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"
#include "support/WorldBox.h"

namespace orv::app::activity_exchange_test {
namespace {

using Json = nlohmann::json;
using activityUi::ActCTOneItemBase;
using activityUi::ContentExchange;
using activityUi::ContentExchangeItem;
using activityUi::ContentExchangeVit;
using activityUi::ContentExchangeVitItem;
// In seconds. Table rows end one day ahead, so adding two days to the clock, as the permanent case
// does, lands well past their end.
constexpr int64_t kExDay = 86400;
constexpr int64_t kGoodsActId = 801, kVitActId = 2101;
constexpr int kGoodsType = 8, kVitType = 21;
constexpr int64_t kExIdxDis = 20;  // client row i is server row 20 + i
constexpr int kTicket = 20001, kBook = 12001;

// What one exchange asks: the item id used as material, how many of it a single exchange costs,
// and how many exchanges are allowed. goodsRow writes them to Target_P1, Target_P2 and Target_P3
// in that order.
struct Terms {
  int material;
  double per, limit;
};

class ExchangePanels : public activity_test::ActivityPanelFixture {
 protected:
  explicit ExchangePanels(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {}
  // A fatal assertion here makes gtest skip the test body, so no test runs against a connection
  // that failed to start.
  void SetUp() override {
    ASSERT_TRUE(net.start([this](auto& peer, auto& pump) { return connectTo(peer, pump); }));
  }
  // Sets the three balances the stamina rows are checked against. The goods tests pass zeros,
  // because their material comes from the bag and not from these balances.
  void player(int64_t vit, int64_t coin, int64_t gold) {
    Player->init({{"ID", 9001},
                  {"Nickname", "Aster"},
                  {"Lvl", 20},
                  {"Coin", coin},
                  {"Gold", gold},
                  {"VitIf", {{"CurVit", vit}, {"RefrCD", 0}}}});
  }
  // startIn counts seconds from now: -3600 has been running for an hour, 120 opens in two minutes.
  // Kind 1 is what the permanent stamina case passes; the others keep 0.
  static Json actRow(int64_t id, int type, int64_t serverIdx, int64_t startIn, int kind = 0) {
    return {{"ActID", id},
            {"Idx", serverIdx},
            {"ShowOrder", 1},
            {"ActKind", kind},
            {"ActDays", 7},
            {"ActType", type},
            {"DailyFlag", 0},
            {"StartTime", stamp(startIn)},
            {"EndTime", stamp(kExDay)},
            {"ActTitle", "Trade"},
            {"EncIf", Json::object()}};
  }
  // i is the client row counted from 1, so the first row goes out with server index 21. The two
  // EncInfo entries, 1000 coins and one piece of item 16001, are the two reward icons the row is
  // expected to draw.
  static Json goodsRow(int64_t i, const Terms& t) {
    Json r = actRow(kGoodsActId, kGoodsType, i + kExIdxDis, -3600);
    r["Target_P1"] = t.material;
    r["Target_P2"] = t.per;
    r["Target_P3"] = t.limit;
    r["EncIf"] = {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"Param1", 1000}, {"Param2", 0}},
                                           {{"ID", ERK_Item}, {"Param1", 1}, {"Param2", 16001}}})}};
    return r;
  }
  // Pairs of server index and exchanges already made; client row 1 has to be given as 21. The same
  // object serves as a direct manager update and as an element of ActLst in a scripted reply.
  static Json goodsProgress(const std::vector<std::pair<int64_t, double>>& made) {
    Json list = Json::array();
    for (const auto& [idx, num] : made) list.push_back({{"Idx", idx}, {"Num", num}});
    return {{"ActType", kGoodsType}, {"IdxLst", list}};
  }
  // Loads the table first, since the progress belongs to its rows, and recounts the marker last so
  // it sees both. Leaving made out means no progress has arrived at all; an empty list means
  // progress arrived with nothing exchanged. Loading replaces the previous table, so objects
  // returned by earlier calls should not be used afterwards. The result is null if the manager
  // holds no goods exchange.
  ActivityObjExchange* goods(const std::vector<Terms>& terms,
                             std::optional<std::vector<std::pair<int64_t, double>>> made = std::nullopt) {
    Json rows = Json::array();
    for (size_t i = 0; i < terms.size(); ++i) rows.push_back(goodsRow(static_cast<int64_t>(i) + 1, terms[i]));
    EXPECT_TRUE(net.loadTable(rows));
    if (made) ActivityM->updateOneActTypeData(goodsProgress(*made));
    ActivityM->doUpdateHasMarker();
    return dynamic_cast<ActivityObjExchange*>(ActivityM->getDataObjByActivityType(kGoodsType));
  }
  // The table holds a single activity row. The five stamina rows of the panel do not come from it,
  // so tests change them through the player's balances and vitProgress. Like goods(), this
  // replaces whatever table was loaded before.
  ActivityObjExchangeVit* vit(int64_t startIn = -3600, int kind = 0) {
    EXPECT_TRUE(net.loadTable(Json::array({actRow(kVitActId, kVitType, 1, startIn, kind)})));
    return dynamic_cast<ActivityObjExchangeVit*>(ActivityM->getDataObjByActivityType(kVitType));
  }
  // Today's exchanges {type, count}.
  static Json vitProgress(const std::vector<std::pair<int, int>>& today) {
    Json list = Json::array();
    // The last exchange time is the current clock less the time-zone difference, which places the
    // record on the current day so that its count applies to today's limit.
    for (const auto& [type, num] : today)
      list.push_back(
          {{"Type", type}, {"Num", num}, {"LstExT", TimeEventM->getTimes() - TimeEventM->timeZoneDifTime()}});
    return {{"ActType", kVitType}, {"ActCond", {{"ExVitLst", list}}}};
  }
  // A click needs both halves: the press and the release on the same button.
  static void press(engine::ui::Button* btn) {
    btn->simulateTouch(engine::ui::TouchEventType::Began);
    btn->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  // Returns a C string, so compare it with EXPECT_STREQ; EXPECT_EQ would compare the pointers and
  // not the paths.
  static const char* bgOf(const ActCTOneItemBase& row) { return row.imgBg()->getTexture().name.c_str(); }
  // The screen's forwarding of the marker event to the panel.
  void forwardMarkers(std::shared_ptr<activityUi::ActivityContentBase> panel) {
    // The listener stays registered after the panel is gone. Holding it weakly keeps the listener
    // from prolonging the panel's life and turns later events into no-ops. An event without data
    // is passed on as a null Json.
    std::weak_ptr<activityUi::ActivityContentBase> weak = panel;
    ObjNotificationM->addEventListener(
        ACTIVITY_MARKER_UPDATE,
        [weak](EventData* p) {
          if (auto live = weak.lock()) live->doUpdateMarker(p ? *p : Json());
        },
        "exchange_test_screen");
  }

  // Tests load tables through it, script replies on its peer, and read back what the client sent
  // by message name. Messages move while it is pumped, hence the polling and the extra pump
  // rounds.
  activity_test::ActivityLoopback net;
};

TEST_F(ExchangePanels, GoodsRowsCountWhatIsLeftAndRefuseLocally) {
  player(0, 0, 0);
  // Two tickets and three books set the boundaries: a cost of 3 tickets is one short, a cost of 3
  // books is met exactly. The used-up rows cost a single ticket, which the bag covers, so their
  // warning can come from the count alone.
  BagM->setGoodsNumByID(kTicket, 2, false);
  BagM->setGoodsNumByID(kBook, 3, false);
  struct Case {
    const char* what;
    Terms terms;
    double made;
    const char* count;
    bool lit;
    std::vector<std::string> warned;
    bool sends;
  };
  // The count is the limit less what was made, never below zero: 5 - 2 gives "3/5", and 9 made out
  // of 5 gives "0/5" rather than a negative number. Being short of material leaves the row lit; it
  // shows up as a warning on the press.
  const std::vector<Case> cases{
      {"used up", {kTicket, 1, 5}, 5, "0/5", false, {"兑换次数不足"}, false},
      {"more recorded than the limit", {kTicket, 1, 5}, 9, "0/5", false, {"兑换次数不足"}, false},
      {"material one short", {kTicket, 3, 5}, 2, "3/5", true, {"材料不足"}, false},
      {"material exactly there", {kBook, 3, 5}, 0, "5/5", true, {}, true},
  };
  std::vector<Terms> terms;
  std::vector<std::pair<int64_t, double>> made;
  for (size_t i = 0; i < cases.size(); ++i) {
    terms.push_back(cases[i].terms);
    // Progress is keyed by server index, so case 0 is recorded under 0 + 1 + 20 = 21.
    made.push_back({static_cast<int64_t>(i) + 1 + kExIdxDis, cases[i].made});
  }
  ActivityObjExchange* obj = goods(terms, made);
  ASSERT_NE(obj, nullptr);
  auto panel = panelOn<ContentExchange>(obj);
  ASSERT_EQ(panel->exchangeRows().size(), cases.size());
  size_t sends = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    ContentExchangeItem& row = *panel->exchangeRows()[i];
    EXPECT_EQ(row.countLab()->getString(), c.count);
    EXPECT_EQ(row.leftCaption()->getString(), "剩余：");
    // The plate follows the exchanges left and not the bag: the row that is one ticket short still
    // has the enabled background.
    EXPECT_STREQ(bgOf(row), c.lit ? ActCTOneItemBase::kBgEnabledPath : ActCTOneItemBase::kBgDisabledPath);
    // Goods rows hide this button and use their own exchangeBtn; the stamina rows show it and
    // exchange through it.
    EXPECT_FALSE(row.btnReceived()->isVisibleFlagSet());
    // The row acts through its exchange button alone: its plate is no
    // control, and a press on it goes to the list, which scrolls.
    EXPECT_FALSE(row.isTouchEnabled());
    EXPECT_TRUE(row.exchangeBtn()->isTouchEnabled());
    // The material with the number one exchange costs, and the two rewards.
    ASSERT_NE(row.materialIcon(), nullptr);
    EXPECT_EQ(row.materialIcon()->itemId(), c.terms.material);
    EXPECT_EQ(row.materialIcon()->countLabel()->getString(), EncImg::countText(static_cast<int64_t>(c.terms.per)));
    ASSERT_NE(row.rewardStrip(), nullptr);
    EXPECT_EQ(row.rewardStrip()->icons().size(), 2u);
    EXPECT_TRUE(row.encIcons().empty());  // drawn once, in the row's own strip
    // Each case must see the warnings of its own press and none from the row before.
    screen->warnings.clear();
    press(row.exchangeBtn());
    EXPECT_EQ(screen->warnings, c.warned);
    if (c.sends) {
      ++sends;
      ASSERT_TRUE(net.waitSent("msgid_P_RCV_ACTIVITY_ENC_REQ", sends));
      EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").back(),
                (Json{{"ActID", kGoodsActId}, {"Idx", row.propIdx()}}));
      // The press records which row was sent. ACTIVITY_EXCHANGE_COUNT later recounts the row with
      // this index and leaves the others as they are.
      EXPECT_EQ(obj->getCurExchangeIdx(), row.propIdx());
    }
  }
  // Extra rounds give a request from a refused row time to arrive; without them the total could be
  // compared too early.
  net.pumpRounds();
  EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").size(), sends);
}

TEST_F(ExchangePanels, OpeningTheGoodsExchangeTakesItsRedDotForGood) {
  player(0, 0, 0);
  ActivityObjExchange* obj = goods({{kTicket, 1, 5}});
  ASSERT_NE(obj, nullptr);
  ASSERT_TRUE(obj->getNeedMarker());  // no progress yet
  ASSERT_TRUE(ActivityM->getNeedMarker());
  // Recording starts before the panel is built, because the event under test is posted while it
  // opens.
  record({ACTIVITY_MARKER_UPDATE});
  auto panel = panelOn<ContentExchange>(obj);
  EXPECT_TRUE(obj->getIsItemOnClick());
  EXPECT_FALSE(obj->getNeedMarker());
  // The recount went out at once with the dot off.
  ASSERT_FALSE(posted.empty());
  // The default of true makes a payload without needMarker fail the check instead of passing as
  // "off".
  EXPECT_EQ(posted.back().payload.value("needMarker", true), false);
  panel->removeFromParent();
  // Progress with exchanges left would raise it again, but not once seen.
  ActivityM->updateOneActTypeData(goodsProgress({{1 + kExIdxDis, 1}}));
  // One exchange of five made leaves four, which would be reason enough for the dot; the opened
  // flag set by the panel has to outweigh it in this recount.
  ActivityM->doUpdateHasMarker();
  EXPECT_FALSE(obj->getNeedMarker());
}

TEST_F(ExchangePanels, OnlyTheRowExchangedRecounts) {
  player(0, 0, 0);
  // The empty vector is spelled out on purpose: a bare {} would make an empty optional, and
  // goods() would then apply no progress at all.
  ActivityObjExchange* obj = goods({{kTicket, 1, 5}, {kTicket, 1, 5}}, std::vector<std::pair<int64_t, double>>{});
  auto panel = panelOn<ContentExchange>(obj);
  forwardMarkers(panel);
  const ContentExchangeItem& a = *panel->exchangeRows()[0];
  const ContentExchangeItem& b = *panel->exchangeRows()[1];
  // Both rows changed on the server, but the exchange sent last was row A's.
  obj->setCurExchangeIdx(a.propIdx());
  // Row B's new progress would read "3/5" if it were recounted. Its label staying at "5/5" is what
  // shows that rows are picked by the exchange index.
  ActivityM->updateOneActTypeData(goodsProgress({{a.propIdx(), 1}, {b.propIdx(), 2}}));
  ActivityM->doUpdateHasMarker();
  // The marker event leaves the counts alone.
  EXPECT_EQ(a.countLab()->getString(), "5/5");
  EXPECT_EQ(b.countLab()->getString(), "5/5");
  // Posted by hand here, in place of the exchange reply that would normally lead to a recount.
  ObjNotificationM->postEvent(ACTIVITY_EXCHANGE_COUNT);
  EXPECT_EQ(a.countLab()->getString(), "4/5");
  EXPECT_EQ(a.leftCount(), 4);
  EXPECT_EQ(b.countLab()->getString(), "5/5");
  EXPECT_EQ(b.leftCount(), 5);
  // Gone from the screen, the rows no longer listen.
  const size_t listening = ObjNotificationM->listenerCount(ACTIVITY_EXCHANGE_COUNT);
  panel->removeFromParent();
  // Two fewer, one listener for each row. The test still holds the panel, so the listeners must
  // end with the removal from the screen and not with the destruction of the rows.
  EXPECT_EQ(ObjNotificationM->listenerCount(ACTIVITY_EXCHANGE_COUNT), listening - 2);
  ObjNotificationM->postEvent(ACTIVITY_EXCHANGE_COUNT);
}

TEST_F(ExchangePanels, AnExchangeReplyRedrawsItsRow) {
  player(0, 0, 0);
  // Four tickets pay for row A once at 3 each and leave 1, which is the CurValue in the scripted
  // reply. The reply carries the resulting amount, not the difference.
  BagM->setGoodsNumByID(kTicket, 4, false);
  ActivityObjExchange* obj = goods({{kTicket, 3, 5}, {kTicket, 1, 2}}, std::vector<std::pair<int64_t, double>>{});
  auto panel = panelOn<ContentExchange>(obj);
  const ContentExchangeItem& a = *panel->exchangeRows()[0];
  const ContentExchangeItem& b = *panel->exchangeRows()[1];
  // The answer has to be scripted before the press, or the request could reach the peer with no
  // reply prepared.
  net.peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
                  Json{{"ErrCode", 0},
                       {"ActLst", Json::array({goodsProgress({{a.propIdx(), 1}})})},
                       {"EncLst", {{"EncNum", 0}, {"EncInfo", Json::array()}}},
                       {"GoodsIf", {{"ID", ERK_Item}, {"CurValue", 1}, {"Param2", kTicket}, {"Param3", 0}}},
                       {"CurGold", 0}}
                      .dump());
  press(panel->exchangeRows()[0]->exchangeBtn());
  ASSERT_TRUE(net.waitSent("msgid_P_RCV_ACTIVITY_ENC_REQ", 1));
  EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ")[0], (Json{{"ActID", kGoodsActId}, {"Idx", 1 + kExIdxDis}}));
  // The reply arrives asynchronously, so the label is polled while the network is pumped. Once it
  // reads "4/5", the progress in ActLst has been applied and row A redrawn.
  ASSERT_TRUE(orv::test::pollUntil([&] { return a.countLab()->getString() == "4/5"; }, net.pump));
  EXPECT_EQ(BagM->getNumById(kTicket), 1);
  EXPECT_EQ(b.countLab()->getString(), "2/2");
  // One ticket left: row A's next exchange is refused here, row B's may go.
  screen->warnings.clear();
  // One ticket against a cost of 3, with 4 exchanges still left, so the refusal names the material
  // and not the count.
  press(panel->exchangeRows()[0]->exchangeBtn());
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"材料不足"}));
}

TEST_F(ExchangePanels, StaminaChecksRunInTheirOrder) {
  // Table: 1: 6 stamina + 3000 coins (5 a day); 2: 20 + 10000 coins; 3: 35 +
  // 25000 coins; 4: 60 + 10 diamonds; 5: 120 + 30 diamonds (10 a day).
  player(100, 30000, 5);
  // The balances separate the checks: the daily count comes first, then stamina, then the price.
  // Row 5 lacks both, with 100 of 120 stamina and 5 of 30 diamonds, and reports the stamina; row 4
  // has its 60 stamina and reports the diamonds.
  ActivityObjExchangeVit* obj = vit();
  ASSERT_NE(obj, nullptr);
  // Row 1 has reached its five for today, while row 2 still has one exchange left and stays lit.
  ActivityM->updateOneActTypeData(vitProgress({{1, 5}, {2, 4}}));
  auto panel = panelOn<ContentExchangeVit>(obj);
  forwardMarkers(panel);
  struct Case {
    const char* counted;
    const char* state;
  };
  const std::vector<Case> cases{
      {"(5/5)", "exchange_vit_all_used"},  // used up although stamina and coins suffice
      {"(4/5)", ""},
      {"(0/5)", ""},
      {"(0/5)", "exchange_vit_no_gold"},
      {"(0/10)", "exchange_vit_no_vit"},
  };
  ASSERT_EQ(panel->vitRows().size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const ContentExchangeVitItem& row = *panel->vitRows()[i];
    EXPECT_EQ(row.labTitle()->getString(), "体力兑换" + row.item().DestGoodsName + cases[i].counted);
    EXPECT_EQ(row.getExchangeState(), cases[i].state);
    // Dereferencing the state reads its first character, which is the terminator for an empty
    // string. An empty state therefore means the exchange is open and the plate lit.
    EXPECT_STREQ(bgOf(row), *cases[i].state ? ActCTOneItemBase::kBgDisabledPath : ActCTOneItemBase::kBgEnabledPath);
    EXPECT_TRUE(row.btnReceived()->isVisibleFlagSet());
    // Stamina "+" the price "=" the goods.
    ASSERT_NE(row.tradeStrip(), nullptr);
    ASSERT_EQ(row.tradeStrip()->icons().size(), 3u);
    EXPECT_EQ(row.tradeStrip()->icons()[0]->kind(), ERK_Vit);
    EXPECT_EQ(row.tradeStrip()->icons()[1]->kind(), i < 3 ? ERK_Coin : ERK_Gold);
    EXPECT_EQ(row.tradeStrip()->icons()[2]->itemId(), row.item().DestGoodsID);
    EXPECT_TRUE(row.encIcons().empty());
  }
  // Coins spent elsewhere: the coin rows go dim without reopening the panel.
  Player->setCoin(9000);
  // 9000 coins fall below both 10000 and 25000. Row 1 would still afford its 3000, but its used-up
  // count is reported ahead of any price.
  EXPECT_EQ(panel->vitRows()[1]->getExchangeState(), "exchange_vit_no_coin");
  EXPECT_EQ(panel->vitRows()[2]->getExchangeState(), "exchange_vit_no_coin");
  // Diamonds gained elsewhere light row 4.
  Player->setGold(10);
  // Ten diamonds are exactly the price, so an equal balance is enough.
  EXPECT_EQ(panel->vitRows()[3]->getExchangeState(), "");
  EXPECT_STREQ(bgOf(*panel->vitRows()[3]), ActCTOneItemBase::kBgEnabledPath);

  // Each press: the exchange, or the warning its state names.
  for (const auto& row : panel->vitRows()) press(row->btnReceived());
  // Rows 1, 2, 3 and 5 warn in that order. Row 4 adds nothing to the list because it sends the
  // request checked below.
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"exchange_vit_all_used", "exchange_vit_no_coin",
                                                        "exchange_vit_no_coin", "exchange_vit_no_vit"}));
  ASSERT_TRUE(net.waitSent("msgid_P_EXCHLG_VIT_REQ", 1));
  EXPECT_EQ(net.sent("msgid_P_EXCHLG_VIT_REQ")[0], (Json{{"Type", 4}}));
  net.pumpRounds();
  EXPECT_EQ(net.sent("msgid_P_EXCHLG_VIT_REQ").size(), 1u);
}

TEST_F(ExchangePanels, AStaminaExchangeReplyRechecksEveryRow) {
  // Exactly one exchange of row 4 is affordable: 60 of the 70 stamina and all 10 diamonds. That
  // leaves the 10 stamina and 0 diamonds given in the reply.
  player(70, 0, 10);
  ActivityObjExchangeVit* obj = vit();
  auto panel = panelOn<ContentExchangeVit>(obj);
  forwardMarkers(panel);
  ASSERT_EQ(panel->vitRows()[3]->getExchangeState(), "");
  net.peer.answer("msgid_P_EXCHLG_VIT_REQ", "msgid_P_EXCHLG_VIT_ACK",
                  Json{{"ErrCode", 0},
                       {"ActLst", Json::array({vitProgress({{4, 1}})})},
                       {"CurVit", 10},
                       {"CurCoin", 0},
                       {"CurGold", 0},
                       {"VRCD", 300},
                       {"Goods", {{"ID", 16004}, {"Num", 1}}}}
                      .dump());
  press(panel->vitRows()[3]->btnReceived());
  // The diamonds reaching 0 shows that the reply is being handled; the rounds after it let the
  // remaining updates settle before the rows are read.
  ASSERT_TRUE(orv::test::pollUntil([&] { return Player->getGold() == 0; }, net.pump));
  net.pumpRounds();
  const ContentExchangeVitItem& row = *panel->vitRows()[3];
  EXPECT_EQ(row.labTitle()->getString(), "体力兑换" + row.item().DestGoodsName + "(1/5)");
  // With 10 stamina left, row 4 falls short of its 60 and says so before looking at the diamonds.
  // Row 1 needs just 6, passes the stamina check and stops at its 3000 coins.
  EXPECT_EQ(row.getExchangeState(), "exchange_vit_no_vit");
  EXPECT_EQ(panel->vitRows()[0]->getExchangeState(), "exchange_vit_no_coin");
  EXPECT_EQ(BagM->getNumById(16004), 1);
}

TEST_F(ExchangePanels, StaminaExchangeBeforeTheStartAndForever) {
  // Enough for any of the five rows, so the refusals before the start can be put down to the start
  // time and nothing else.
  player(500, 100000, 100);
  {
    ActivityObjExchangeVit* soon = vit(120);
    auto panel = panelOn<ContentExchangeVit>(soon);
    EXPECT_EQ(panel->labBottomTitle()->getString(), "距离开始: ");
    for (const auto& row : panel->vitRows()) press(row->btnReceived());
    // One warning for each of the five rows: the start is checked before a request goes out.
    EXPECT_EQ(screen->warnings, std::vector<std::string>(5, "ready_active"));
    net.pumpRounds();
    EXPECT_TRUE(net.sent("msgid_P_EXCHLG_VIT_REQ").empty());
    panel->removeFromParent();
  }
  // A permanent exchange shows "永久" and no countdown, past its end too.
  ActivityObjExchangeVit* forever = vit(-3600, 1);
  // Counted after the first panel is gone and before the next is built, so the difference is the
  // new panel's own listener. It is one for the whole panel, unlike the goods rows, which listen
  // one by one.
  const size_t before = ObjNotificationM->listenerCount(PLAYER_DATA_UPDATE);
  auto panel = panelOn<ContentExchangeVit>(forever);
  EXPECT_EQ(panel->labBottom()->getString(), "永久");
  // The row ends one day ahead, so this moves the panel's clock a full day past the end.
  panel->doSetCurSeconds(pushed() + 2 * kExDay);
  EXPECT_EQ(panel->labBottom()->getString(), "永久");
  // Its player listener ends with it.
  EXPECT_EQ(ObjNotificationM->listenerCount(PLAYER_DATA_UPDATE), before + 1);
  panel->removeFromParent();
  EXPECT_EQ(ObjNotificationM->listenerCount(PLAYER_DATA_UPDATE), before);
  // Changing the balance after the removal posts a player update that no row of the removed panel
  // should react to.
  Player->setGold(5);
}

TEST_F(ExchangePanels, PanelsLetGoOfObjectsTheManagerDropped) {
  player(500, 100000, 100);
  BagM->setGoodsNumByID(kTicket, 5, false);
  ActivityObjExchange* obj = goods({{kTicket, 1, 5}}, std::vector<std::pair<int64_t, double>>{});
  auto panel = panelOn<ContentExchange>(obj);
  // Marks the row as the one last exchanged, so the count event below does address it and the
  // label holds because its object is gone, not because the index differs.
  obj->setCurExchangeIdx(panel->exchangeRows()[0]->propIdx());
  ActivityObjExchangeVit* v = vit();  // a table without the goods exchange
  auto vitPanel = panelOn<ContentExchangeVit>(v);
  // Both panels are still on screen while the manager no longer has their objects. From here the
  // test goes through the panels and leaves obj and v alone.
  ASSERT_TRUE(net.loadTable(Json::array()));  // and then without either
  // This event reaches the goods rows and the coin change after it reaches the stamina rows, so
  // each kind is asked to refresh without an object before the buttons are pressed.
  ObjNotificationM->postEvent(ACTIVITY_EXCHANGE_COUNT);
  Player->setCoin(5);
  press(panel->exchangeRows()[0]->exchangeBtn());
  for (const auto& row : vitPanel->vitRows()) press(row->btnReceived());
  net.pumpRounds();
  EXPECT_TRUE(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
  EXPECT_TRUE(net.sent("msgid_P_EXCHLG_VIT_REQ").empty());
  // The label keeps the last count it drew instead of being cleared.
  EXPECT_EQ(panel->exchangeRows()[0]->countLab()->getString(), "5/5");
}

TEST_F(ExchangePanels, RegisteredUnderTheirTypes) {
  player(0, 0, 0);
  ActivityClassProp classes;
  activityUi::registerActivityPanels(classes);
  ActivityObjExchange* obj = goods({{kTicket, 1, 5}});
  // The factory picks the class by activity type from the registered table, so a panel registered
  // under the wrong type fails the cast below.
  auto made = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), obj, kGoodsType});
  EXPECT_NE(std::dynamic_pointer_cast<ContentExchange>(made), nullptr);
  // English texts of the rows.
  useLanguage("en");
  auto panel = panelOn<ContentExchange>(obj);
  EXPECT_EQ(panel->exchangeRows()[0]->leftCaption()->getString(), "Left: ");
  panel->removeFromParent();
  ActivityObjExchangeVit* v = vit();
  auto madeVit = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), v, kVitType});
  EXPECT_NE(std::dynamic_pointer_cast<ContentExchangeVit>(madeVit), nullptr);
}

// The panels drawn by the software renderer, with real text.
class ExchangeShot : public ExchangePanels {
 protected:
  // Rendering is switched on for these tests, with a 1136 by 640 frame; the tests above run with
  // the default headless options.
  ExchangeShot() : ExchangePanels(engine::HeadlessOptions{true, 1136, 640}) {
    // Real fonts give real text widths, which the caption check depends on.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // Draws a frame and reads it back; the result is empty if there was nothing to read, which
  // callers assert on. A PNG is written only when ORVANE_SHOT_DIR is set, so ordinary runs leave
  // no files behind.
  std::optional<engine::Image> take(const char* name) {
    frame();
    auto shot = director->readLastFrame();
    if (shot)
      if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/" + name);
    return shot;
  }
};

// The caption of a goods row's button, drawn with real text, stays inside
// the button in both languages (English runs longest).
TEST_F(ExchangeShot, TheExchangeCaptionFitsItsButton) {
  player(100, 30000, 5);
  ActivityObjExchange* obj = goods({{kTicket, 1, 5}});
  for (const char* language : {"en", "cn"}) {
    SCOPED_TRACE(language);
    // The language is switched before the panel is built, and each pass removes its panel, so one
    // language's captions never stand beside the other's.
    useLanguage(language);
    auto panel = panelOn<ContentExchange>(obj);
    frame();
    engine::ui::Button* btn = panel->exchangeRows()[0]->exchangeBtn();
    const engine::ui::Text* caption = nullptr;
    for (const auto& child : btn->getChildren())
      if (auto* t = dynamic_cast<const engine::ui::Text*>(child.get())) caption = t;
    ASSERT_NE(caption, nullptr);
    // World boxes put the caption, the button and the row in the same coordinates although they
    // have different parents.
    const engine::Rect box = orv::test::worldBox(*btn), text = orv::test::worldBox(*caption);
    EXPECT_GE(text.minX(), box.minX()) << caption->getString();
    EXPECT_LE(text.maxX(), box.maxX()) << caption->getString() << " is " << text.size.width << " wide";
    // The button itself stands inside its row, which the list shows whole.
    const engine::Rect row = orv::test::worldBox(*panel->exchangeRows()[0]);
    EXPECT_GE(box.minX(), row.minX());
    EXPECT_LE(box.maxX(), row.maxX());
    // The sum of the two edges is twice the centre, so a tolerance of 2 lets the button's centre
    // lie at most one unit from the row's.
    EXPECT_NEAR(box.minY() + box.maxY(), row.minY() + row.maxY(), 2);
    ASSERT_TRUE(take((std::string("goods_exchange_") + language + ".png").c_str()));
    panel->removeFromParent();
  }
}

TEST_F(ExchangeShot, GoodsAndStaminaExchanges) {
  player(100, 30000, 5);
  BagM->setGoodsNumByID(kTicket, 2, false);
  // Server index 21 is the first row, so the picture has the ticket row used up at "0/5" and dim
  // above a lit book row at "5/5".
  ActivityObjExchange* obj = goods({{kTicket, 1, 5}, {kBook, 3, 5}}, std::vector<std::pair<int64_t, double>>{{21, 5}});
  auto panel = panelOn<ContentExchange>(obj);
  panel->setPosition({200, 60});
  ASSERT_TRUE(take("goods_exchange.png"));
  panel->removeFromParent();
  ActivityObjExchangeVit* v = vit();
  // The first stamina row is at its limit of five, so the picture shows a dim row next to open
  // ones.
  ActivityM->updateOneActTypeData(vitProgress({{1, 5}}));
  auto vitPanel = panelOn<ContentExchangeVit>(v);
  vitPanel->setPosition({200, 60});
  ASSERT_TRUE(take("stamina_exchange.png"));
}

}  // namespace
}  // namespace orv::app::activity_exchange_test
