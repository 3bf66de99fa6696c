// The guards' week ranking on the leaderboard screen against a loopback game
// server: its request, rows four at once and at most five per scroll to the
// bottom with the end found one step later, the own coins, diamonds and
// position, rows thinned or refused, what a row shows and opens, and a board
// shown again rebuilding each row once.
#include "app/rankList/RankListHost.h"

#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/models/rank/RankM.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"
#include "app/uitab/rankList/privateShop/shopWeekRank.h"

namespace orv::app::shop_week_rank_test {
namespace {

using Json = nlohmann::json;
// The id of the fixture's player. A row with this id is the player's own, while the rows made by
// shopRows() start at 30001 and never are at the sizes used here.
constexpr int64_t kShopMe = 9001;

// The VIP level defaults to 1, so the badge is visible unless a test sets it to 0.
Json shopRow(int64_t id, int64_t coin, int64_t gold, int vip = 1) {
  return {{"PlayerIf",
           {{"PlayerID", id},
            {"VipLvl", vip},
            {"UnionNi", "Guild" + std::to_string(id)},
            {"MID", 4},
            {"Lvl", 33},
            {"Nickname", "G" + std::to_string(id)}}},
          {"LJCoin", coin},
          {"LJGold", gold}};
}
// Every value can be told from the place: row 3 has id 30003, 3000 coins and 30 diamonds. A row
// built from the wrong entry is seen at once.
Json shopRows(int n) {
  Json lst = Json::array();
  for (int k = 1; k <= n; ++k) lst.push_back(shopRow(30000 + k, 1000 * k, 10 * k));
  return lst;
}
// The braces are evaluated from left to right, so the size is read before the list is moved away.
// Swapping Num and RankLst would break that.
Json shopReply(Json lst) { return {{"ErrCode", 0}, {"Num", lst.size()}, {"RankLst", std::move(lst)}}; }

class shopWeekRankTest : public ranklist_host::RankListFixture {
 protected:
  // The screen opened on the guard key, its request answered with `reply`.
  shopWeekRank& openGuards(const Json& reply) {
    // The answer has to be in place before key 3 is selected, since selecting it sends the
    // request.
    peer.answer("msgid_P_GET_MSHOP_LJGC_REQ", "msgid_P_GET_MSHOP_LJGC_ACK", reply.dump());
    open();
    screen->onKey(3);
    served("msgid_P_GET_MSHOP_LJGC_REQ");
    auto* b = dynamic_cast<shopWeekRank*>(screen->board(3, 1));
    EXPECT_NE(b, nullptr);
    return *b;
  }
  // Reads the built rows from top to bottom, so a check on the names covers order, number and
  // duplicates together.
  static std::vector<std::string> namesShown(const shopWeekRankScreen& b) {
    std::vector<std::string> out;
    for (const auto& r : b.rows()) out.push_back(r->nameLab().getString());
    return out;
  }
};

TEST_F(shopWeekRankTest, AsksOnceAndListsTheRowsInTheSizeOfTheListBase) {
  shopWeekRank& b = openGuards(shopReply(shopRows(2)));
  EXPECT_EQ(bodies("msgid_P_GET_MSHOP_LJGC_REQ"), std::vector<Json>{Json({{"Ext", 0}})});
  ASSERT_NE(b.lst(), nullptr);
  EXPECT_EQ(b.lst()->getParent(), screen->contentPanel().get());
  EXPECT_FLOAT_EQ(b.lst()->getContentSize().width, HpTopList::kListW);
  EXPECT_FLOAT_EQ(b.lst()->getContentSize().height, HpTopList::kListH);
  EXPECT_EQ(namesShown(b), (std::vector<std::string>{"G30001", "G30002"}));
  // Shown again: the rows of the kept reply, no new request.
  screen->onKey(1);
  // Leaving the board drops its built rows, but the reply is kept, and the rows are made from it
  // on return.
  EXPECT_EQ(b.idx(), 0u);
  screen->onKey(3);
  // Time for a second request to reach the server if one were sent, so that the count of 1 below
  // means something.
  settle(0.2);
  EXPECT_EQ(peer.framesNamed("msgid_P_GET_MSHOP_LJGC_REQ").size(), 1u);
  EXPECT_EQ(namesShown(b), (std::vector<std::string>{"G30001", "G30002"}));
}

// A step adds up to five rows and marks the end when it adds fewer than five. With 9 rows the
// first scroll adds exactly five (4 to 9), which could mean more to come, so the next scroll finds
// the end. With 12 the second scroll adds three and finds it at once.
TEST_F(shopWeekRankTest, RowsComeFourThenAtMostFiveWithTheEndFoundByTheStepPastIt) {
  struct Case {
    int rows;
    std::vector<size_t> afterEachScroll;  // [0]: at the reply
    std::vector<bool> complete;
    bool listening;
  };
  // Lists of up to four rows are complete at the reply and never start to listen for scrolls, so
  // finishLoad() stays false for them. Do not read that flag as "rows are missing".
  const Case cases[] = {
      {0, {0, 0}, {false, false}, false},
      {4, {4, 4}, {false, false}, false},
      {5, {4, 5, 5}, {false, true, true}, true},
      {9, {4, 9, 9}, {false, false, true}, true},
      {12, {4, 9, 12, 12}, {false, false, true, true}, true},
  };
  // One board takes all the replies in turn, so each reply must also clear the rows and the end
  // mark of the case before.
  shopWeekRank& b = openGuards(shopReply(Json::array()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    b.onReply(shopReply(shopRows(c.rows)));
    EXPECT_EQ(b.isPaging(), c.listening);
    for (size_t step = 0; step < c.afterEachScroll.size(); ++step) {
      SCOPED_TRACE(step);
      if (step > 0) scrollToBottom(*b.lst());
      EXPECT_EQ(b.idx(), c.afterEachScroll[step]);
      EXPECT_EQ(b.finishLoad(), c.complete[step]);
      // The list bounces only once the end is known.
      EXPECT_EQ(b.lst()->isBounceEnabled(), c.complete[step]);
      // The container grows with the rows built and not with the rows received: 9 of 12 rows give
      // nine row heights.
      EXPECT_FLOAT_EQ(b.container()->getContentSize().height, c.afterEachScroll[step] * shopWeekRankScreen::kRowH);
    }
  }
}

TEST_F(shopWeekRankTest, TheOwnEntryIsThePositionOfTheFirstOwnRowWhateverTheAmounts) {
  struct Case {
    const char* what;
    Json rows;
    int64_t coin, gold, rank;
  };
  // Ranks count from 1, and 0 means not listed. So amounts of 0 at rank 1 differ from an absent
  // player, and with two own rows the upper one wins: rank 2 with 5 and 6, although the lower one
  // holds more.
  const Case cases[] = {
      {"not listed", shopRows(3), 0, 0, 0},
      {"empty", Json::array(), 0, 0, 0},
      {"listed twice, the richer second",
       Json::array({shopRow(30001, 9, 9), shopRow(kShopMe, 5, 6), shopRow(kShopMe, 99999, 999)}), 5, 6, 2},
      {"amounts of 0", Json::array({shopRow(kShopMe, 0, 0)}), 0, 0, 1},
  };
  shopWeekRank& b = openGuards(shopReply(Json::array()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.onReply(shopReply(c.rows));
    EXPECT_EQ(b.ownCoin(), c.coin);
    EXPECT_EQ(b.ownGold(), c.gold);
    EXPECT_EQ(b.ownRank(), c.rank);
    EXPECT_EQ(b.idx(), std::min<size_t>(c.rows.size(), 4));
  }
}

TEST_F(shopWeekRankTest, TheBottomLineShowsTheOwnEarningsOrNotRankedWithZeroAndZero) {
  shopWeekRank& b = openGuards(shopReply(Json::array()));
  // Fields in the order coins, diamonds, rank. An empty list still writes the entry, which is why
  // the strip shows two zeros and not nothing.
  EXPECT_EQ(RankM->getShopWeekRankInfo(), (RankShopWeekInfo{0, 0, 0}));
  EXPECT_EQ(screen->rankText(), getLangTxt("未上榜"));
  EXPECT_EQ(screen->moneyStrip(), (std::pair<std::string, std::string>{"0", "0"}));
  EXPECT_EQ(screen->powerCaption(), getLangTxt("守店累计") + ": ");
  // A later reply on the shown board writes the record and redraws the bottom line at once.
  b.onReply(shopReply(Json::array({shopRow(30001, 1, 1), shopRow(kShopMe, 4200, 35)})));
  EXPECT_EQ(RankM->getShopWeekRankInfo(), (RankShopWeekInfo{4200, 35, 2}));
  EXPECT_EQ(screen->rankText(), "2");
  EXPECT_EQ(screen->moneyStrip(), (std::pair<std::string, std::string>{"4200", "35"}));
}

TEST_F(shopWeekRankTest, BadListsAreRefusedWholeAndRowsWithoutAPlayerSkipped) {
  shopWeekRank& b = openGuards(shopReply(shopRows(3)));
  // Two good rows, then a row with coins but no player and one that is a bare string. Only the
  // last two are skipped.
  Json thin = shopRows(2);
  thin.push_back({{"LJCoin", 5}});
  thin.push_back(Json("row"));
  struct Case {
    const char* what;
    Json reply;
    std::vector<std::string> shown;
  };
  // The order matters: the two refused replies must leave the three rows of the opening in place,
  // and the last case then replaces them with two.
  const Case cases[] = {
      {"over the limit", shopReply(shopRows(10001)), {"G30001", "G30002", "G30003"}},
      {"not a list", {{"ErrCode", 0}, {"RankLst", 4}}, {"G30001", "G30002", "G30003"}},
      {"rows without a player", shopReply(thin), {"G30001", "G30002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.onReply(c.reply);
    EXPECT_EQ(namesShown(b), c.shown);
  }
}

TEST_F(shopWeekRankTest, ARowShowsItsPlaceHeadEarningsAndUnionAndOpensItsPlayer) {
  Json lst = shopRows(5);
  // Only the first row loses its badge, which the check i > 0 below relies on.
  lst[0]["PlayerIf"]["VipLvl"] = 0;
  shopWeekRank& b = openGuards(shopReply(lst));
  // The reply builds four rows, so one scroll is needed to get the fifth.
  scrollToBottom(*b.lst());
  ASSERT_EQ(b.idx(), 5u);
  // The first three places have a plate each, and the fourth and fifth share one.
  const char* plates[] = {"bg_32", "bg_33", "bg_34", "bg_35", "bg_35"};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    shopPlayerRank& row = *b.rows()[i];
    EXPECT_NE(row.bgTexture().find(plates[i]), std::string::npos);
    EXPECT_EQ(row.rankLab().getString(), std::to_string(i + 1));
    EXPECT_EQ(row.coinLab().getString(), std::to_string(1000 * (i + 1)));
    EXPECT_EQ(row.goldLab().getString(), std::to_string(10 * (i + 1)));
    EXPECT_EQ(row.unionLab().getString(), "Guild" + std::to_string(30001 + i));
    EXPECT_EQ(row.vipBg().isVisible(), i > 0);
  }
  // Clears what an earlier tap may have left, so the panel found below is the one this tap opened.
  PanelShowPlayerInfo::lastOpened().reset();
  b.rows()[3]->simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(PanelShowPlayerInfo::lastOpened());
  // Index 3 is the fourth row, id 30004.
  EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->PlayerID, 30004);
  EXPECT_FALSE(PanelShowPlayerInfo::lastOpened()->fromTarData);
}

// Rows could be built twice here, once by the late reply and once by showing the board again.
TEST_F(shopWeekRankTest, AReplyWhileHiddenShowsEachRowOnceWhenShownAgain) {
  peer.answer("msgid_P_GET_MSHOP_LJGC_REQ", "msgid_P_GET_MSHOP_LJGC_ACK", shopReply(shopRows(3)).dump(), 0.5);
  open();
  screen->onKey(3);
  auto* b = dynamic_cast<shopWeekRank*>(screen->board(3, 1));
  ASSERT_NE(b, nullptr);
  // Away before the reply, back before it too: no rows yet.
  screen->onKey(1);
  screen->onKey(3);
  EXPECT_EQ(b->idx(), 0u);
  screen->onKey(1);
  served("msgid_P_GET_MSHOP_LJGC_REQ");
  // Longer than the 0.5 delay of the answer, so the reply arrives while key 1 is shown and the
  // guard board is hidden.
  settle(0.6);
  screen->onKey(3);
  EXPECT_EQ(namesShown(*b), (std::vector<std::string>{"G30001", "G30002", "G30003"}));
  // Counts the nodes themselves, as rows added twice would make six.
  EXPECT_EQ(b->container()->getChildrenCount(), 3u);
}

}  // namespace
}  // namespace orv::app::shop_week_rank_test
