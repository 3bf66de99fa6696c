// The mines' reward box and dialog box: what confirming posts and applies,
// the energy prices, the give-up dialog in both languages and the one-button
// notices.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/config/BuildConfig.h"
#include "app/mine/MineWidgetsHost.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/mine/mineAwardBox.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/WorldBox.h"

namespace orv::app::mine_boxes_test {

using Json = nlohmann::json;

// The goods ID that ties the reward entry to the bag count checked after confirming.
constexpr int kBoxGoods = 22001;

class MineBoxesTest : public mine_widgets::MineWidgetsHost {
 protected:
  // The events these tests count. The helpers count() and lastPayload() can then tell what a box
  // posted.
  MineBoxesTest() { record({MINE_FINISH, MINE_PLUNDER_ENC, REMOVE_PLUNDER_MINE}); }

  // Opens the box and lets it settle before returning. Only the layer owns it afterwards, so the
  // reference is valid until the box closes, and a test must not use it once the closing has
  // settled.
  mineUi::mineAwardBox& box(Json payload) {
    auto b = mineUi::mineAwardBox::create(std::move(payload), screen);
    layer().addChild(b, 999);
    b->doInit();
    settle(0.4);
    return *b;
  }
  // Works like box(), with the same limit on the returned reference. The kind chooses the text and
  // buttons, and data carries the names for the notices that need them.
  mineDialogBox& dialog(int kind, Json data = nullptr) {
    auto d = mineDialogBox::create(nullptr, nullptr, screen, kind, std::move(data));
    EXPECT_TRUE(d);
    layer().addChild(d, 999);
    settle(0.3);
    return *d;
  }
  // Param1 is the amount gained and CurValue the total after it. Goods go in Param2, and the other
  // kinds leave it at 0.
  static Json reward(int kind, int64_t gained, int64_t total, int64_t goods = 0) {
    return {{"ID", kind}, {"Param1", gained}, {"Param2", goods}, {"CurValue", total}};
  }
  static Json encLst(std::vector<Json> rows) {
    const size_t n = rows.size();
    return {{"EncNum", n}, {"EncInfo", Json(rows)}};
  }
};

TEST_F(MineBoxesTest, ConfirmingPostsTheMinesFinishOrTheRobsEndAndCloses) {
  struct Case {
    const char* label;
    Json payload;
    std::string event;
    Json payloadSeen;
  };
  // The Idx key decides which event is posted: with it the box reports a finished mine, without it
  // the end of a rob. Index 0 is used on purpose, as it has to count as present.
  const Case cases[] = {
      {"an own mine's output",
       {{"data", encLst({reward(ERK_Coin, 300, 1300)})}, {"Idx", 0}},
       std::string(MINE_FINISH),
       {{"Idx", 0}}},
      {"a rob's reward", {{"data", encLst({reward(ERK_Coin, 300, 1300)})}}, std::string(MINE_PLUNDER_ENC), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    posted.clear();
    auto& b = box(c.payload);
    ASSERT_NE(b.confirmButton(), nullptr);
    tapNode(*b.confirmButton());
    // The second tap comes before the box has gone, and must not post a second event.
    tapNode(*b.confirmButton());
    EXPECT_EQ(count(MINE_FINISH) + count(MINE_PLUNDER_ENC), 1u);
    EXPECT_EQ(count(c.event), 1u);
    if (c.payloadSeen.is_object()) {
      EXPECT_EQ(lastPayload(c.event), c.payloadSeen);
    }
    settle(0.5);
    EXPECT_EQ(firstOn<mineUi::mineAwardBox>(layer()), nullptr);
  }
}

TEST_F(MineBoxesTest, ConfirmingSetsEveryTotalToItsCurValueAndListsAnUnknownKindOnly) {
  Player->setCoin(1000);
  Player->setGold(50);
  BagM->setGoodsNumByID(kBoxGoods, 4, false);
  // The totals don't match start plus gain: 1000 coins and a gain of 300 would be 1300, yet
  // CurValue says 9000. Adding the gain instead of setting the total would therefore show. Kind 99
  // is one the box doesn't know.
  auto& b =
      box({{"data", encLst({reward(ERK_Coin, 300, 9000), reward(ERK_Gold, 5, 77), reward(ERK_Item, 2, 11, kBoxGoods),
                            reward(ERK_FWMedal, 40, 640), reward(99, 7, 123)})},
           {"Idx", 3}});
  const std::vector<std::string> rows = b.rowTexts();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "X300");
  // The unknown kind still gets its row with the amount.
  EXPECT_EQ(rows[4], "X7");
  EXPECT_NE(rows[2].find(" X2"), std::string::npos) << rows[2];
  // Shown, not yet applied.
  EXPECT_EQ(Player->getCoin(), 1000);
  // Only confirming writes to the player and the bag. The goods go from 4 straight to 11, not to 4
  // + 2.
  b.confirm();
  EXPECT_EQ(Player->getCoin(), 9000);
  EXPECT_EQ(Player->getGold(), 77);
  EXPECT_EQ(BagM->getNumById(kBoxGoods), 11);
  EXPECT_EQ(Player->getFWMdal(), 640);
  settle(0.5);
}

TEST_F(MineBoxesTest, TheBoxsPlatesTitleAndRowsStandOnItsPanel) {
  // Laid out by their middles: the frame, its back, the title bar with the
  // title and its flowers, the rows' plate and the rows, all on the panel.
  auto& b = box({{"data", encLst({reward(ERK_Coin, 3000, 9000), reward(ERK_Gold, 8, 77)})}, {"Idx", 1}});
  ASSERT_NE(b.panel(), nullptr);
  const engine::Rect panel = orv::test::worldBox(*b.panel());
  size_t seen = 0;
  // Goes down the whole tree under the panel. A hidden node ends its branch, so its children are
  // not measured either.
  std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
    if (!n.isVisible()) return;
    const bool picture = dynamic_cast<const engine::ui::ImageView*>(&n) != nullptr;
    const auto* text = dynamic_cast<const engine::ui::Text*>(&n);
    // Only pictures and texts with content are measured; plain containers may be larger than the
    // panel without anything showing.
    if (picture || (text && !text->getString().empty())) {
      ++seen;
      const engine::Rect r = orv::test::worldBox(n);
      const std::string what = text ? text->getString() : n.getName() + " " + n.typeName();
      // Two units of overhang are allowed on each side.
      EXPECT_GE(r.minX(), panel.minX() - 2) << what;
      EXPECT_LE(r.maxX(), panel.maxX() + 2) << what;
      EXPECT_GE(r.minY(), panel.minY() - 2) << what;
      EXPECT_LE(r.maxY(), panel.maxY() + 2) << what;
    }
    for (const auto& c : n.getChildren()) walk(*c);
  };
  walk(*b.panel());
  // Guards against a walk that finds nothing and so passes every check above.
  EXPECT_GE(seen, 8u);
}

TEST_F(MineBoxesTest, AnEmptyOrBrokenRewardListShowsAnEmptyBoxThatStillCloses) {
  // The first payload has no reward data at all. The second claims three entries but holds a
  // string where the list belongs. Both carry an Idx, so confirming must still report the finished
  // mine.
  for (const Json& payload : {Json{{"Idx", 2}}, Json{{"data", {{"EncNum", 3}, {"EncInfo", "x"}}}, {"Idx", 2}}}) {
    posted.clear();
    auto& b = box(payload);
    EXPECT_TRUE(b.rowTexts().empty());
    b.confirm();
    EXPECT_EQ(count(MINE_FINISH), 1u);
    settle(0.5);
  }
}

TEST_F(MineBoxesTest, TheEnergyPriceStepsWithTheDaysPurchasesAndConfirmAsksTheServer) {
  struct Case {
    int64_t bought;
    std::string price;
  };
  // The price depends on how many purchases were already made that day: 20 for the first, 50 after
  // three and 100 after seven.
  const Case cases[] = {{0, "20"}, {3, "50"}, {7, "100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bought);
    Json b = block();
    b["BuyENum"] = c.bought;
    mineM->init(b);
    auto& d = dialog(mineDialogBox::kBuyEnergy);
    const std::string text = d.shownText();
    // The leading 5 is the amount of energy that one purchase brings.
    EXPECT_NE(text.find("5" + getLangTxt("需要花费")), std::string::npos) << text;
    EXPECT_NE(text.find(c.price + getLangTxt("是否继续？")), std::string::npos) << text;
    EXPECT_NE(text.find(getLangTxt("本日已经购买") + std::to_string(c.bought) + getLangTxt("次）")), std::string::npos)
        << text;
    EXPECT_TRUE(d.cBtn()->isVisible());
    tapNode(*d.sBtn());
    settle(0.5);
  }
  // One request for each confirmed dialog, so three after the loop.
  ASSERT_TRUE(until([&] { return bodies("msgid_P_BUY_ENERGY_REQ").size() == 3; }));
  EXPECT_EQ(bodies("msgid_P_BUY_ENERGY_REQ")[0], (Json{{"Ext", 0}}));
}

TEST_F(MineBoxesTest, GivingUpTheRobNamesItsOwnerInChineseAndAsksPlainlyInEnglish) {
  struct Case {
    const char* lang;
    std::string text;
  };
  const Case cases[] = {
      {"cn", "您当前正在攻打P7001的宝藏确定放弃当前的攻占进度？是否继续？  "},
      {"en", "Search for other mines?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // Works on a copy of the settings with another language. ScopedBuildConfig puts the former
    // ones back when the pass ends, so one language does not leak into the next.
    BuildConfig lang = config();
    lang.ORVANE_LANGUAGE = c.lang;
    ScopedBuildConfig use(lang);
    // The block is loaded anew for each language, because confirming the previous dialog gave the
    // target up.
    mineM->init(blockWithTarget());
    posted.clear();
    auto& d = dialog(mineDialogBox::kGiveUpRob);
    EXPECT_EQ(d.shownText(), c.text);
    tapNode(*d.sBtn());
    EXPECT_EQ(count(REMOVE_PLUNDER_MINE), 1u);
    settle(0.5);
  }
  // Giving up also asks the server for a new opponent, once for each language.
  ASSERT_TRUE(until([&] { return bodies("msgid_P_SEARCH_ROB_PLAYER_REQ").size() == 2; }));
}

TEST_F(MineBoxesTest, TheAssistNoticesShowOneButtonAndActOnce) {
  struct Case {
    int kind;
    Json data;
    std::string text;
  };
  // The first name is the mine's owner or the one who took the place. For a full mine the names
  // after it are the helpers, joined by "和".
  const Case cases[] = {
      {mineDialogBox::kMineFull, Json::array({"Ash", "Birch", "Cedar"}),
       "Ash开采的宝藏已经被Birch和Cedar一起开采了您错过了这次机会！"},
      {mineDialogBox::kMineTimeOut, Json::array({"Ash"}), "Ash开采的宝藏时间已经结束您错过了这次机会！"},
      {mineDialogBox::kSlotTaken, Json::array({"Ash"}), "此处开采的宝藏位置已经被Ash抢先开采了您需要重新选择矿穴"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    posted.clear();
    auto& d = dialog(c.kind, c.data);
    EXPECT_EQ(d.shownText(), c.text);
    EXPECT_FALSE(d.cBtn()->isVisible());
    EXPECT_FALSE(d.closeBtn()->isVisible());
    // Two complete taps straight after each other, before the dialog can close. The close event
    // may still be posted only once.
    d.sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    d.sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    d.sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    d.sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    EXPECT_EQ(count(MINE_ASSIST_CLOSE), 1u);
    settle(0.5);
    EXPECT_EQ(firstOn<mineDialogBox>(layer()), nullptr);
  }
}

}  // namespace orv::app::mine_boxes_test
