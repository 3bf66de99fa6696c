// The peerless-arena rank and points boards against a loopback server: the
// rank board in rank order with the own peerless rank and its hourly
// reward, the points board by position with the own points.
#include "app/rankList/BoardsFixture.h"

#include <cmath>

#include "app/common/LangM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/uitab/rankList/wushuang/WushuangIntegralList.h"
#include "app/uitab/rankList/wushuang/WushuangRankList.h"

namespace orv::app::boards_wushuang_test {
namespace {

using boards_fixture::boardPlayer;
using Json = nlohmann::json;

class PeerlessBoards : public boards_fixture::BoardsFixture {
 protected:
  // One row shape serves both boards: the rank board is checked with Power filled and points 0,
  // the points board the other way round. The player's id stands in both PlayerIf and BaseIf.
  static Json peerlessRow(int64_t id, int64_t rank, int64_t power, int64_t points) {
    return {{"Rank", rank},
            {"Power", power},
            {"AlScore", points},
            {"PlayerIf", boardPlayer(id)},
            {"BaseIf",
             {{"PlayerID", id}, {"MID", 2}, {"Nickname", "P" + std::to_string(id)}, {"Lvl", 30}, {"Rank", rank}}}};
  }
};

TEST_F(PeerlessBoards, TheRankBoardShowsRankOrderAndTheOwnRankWithItsHourlyReward) {
  struct Case {
    const char* what;
    std::function<Json(int64_t me)> rows;
    std::vector<std::string> shownNames;
    // The expected entry is the own rank with its reward text; an unlisted player has neither.
    RankWushuangInfo entry;
  };
  const std::string perHour = getLangTxt("/小时");
  // The first band's coins an hour, shown rounded half up.
  const std::string firstBand =
      std::to_string(static_cast<int64_t>(std::floor(wushuangM->getRankEnc(1) + 0.5))) + perHour;
  const Case cases[] = {
      {"listed first",
       [](int64_t me) {
         // Sent as ranks 3, 1, 2, the rows must come out as 1, 2, 3, so the names are compared in
         // the order shown.
         return Json::array({peerlessRow(30003, 3, 300, 0), peerlessRow(me, 1, 900, 0), peerlessRow(30002, 2, 500, 0)});
       },
       {"P" + std::to_string(me), "P30002", "P30003"},
       {1, firstBand}},
      {"not listed",
       [](int64_t) { return Json::array({peerlessRow(30002, 2, 500, 0)}); },
       {"P30002"},
       {std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openBoards();
    answered("msgid_P_GETRANKLST_AL_REQ", "msgid_P_GETRANKLST_AL_ACK", Json{{"ErrCode", 0}, {"RankLst", c.rows(me)}},
             [&] { ctrl->onClass(2); });
    auto* b = boardAs<WushuangRankList>(1, 2);
    ASSERT_NE(b, nullptr);
    std::vector<std::string> names;
    for (const auto& row : b->rankPanel()) names.push_back(row->name()->getString());
    EXPECT_EQ(names, c.shownNames);
    // The unlisted case follows a listed one, so the entry must be emptied and not keep rank 1 and
    // its reward.
    EXPECT_EQ(RankM->getWushuangRank(), c.entry);
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    pumpReplies();
  }
  // A rank far down the list still gets a text, reading 0 an hour, and not an empty string.
  EXPECT_EQ(WushuangRankList::rewardText(100000), "0" + perHour);
}

TEST_F(PeerlessBoards, ThePointsBoardRanksByPositionWithTheOwnPoints) {
  openBoards();
  // The rows' own ranks are 40, 7 and 3, which disagree with their places, so a board that used
  // them would show neither 1, 2, 3 nor the own rank below.
  const Json rows =
      Json::array({peerlessRow(30001, 40, 0, 800), peerlessRow(me, 7, 0, 500), peerlessRow(30002, 3, 0, 200)});
  answered("msgid_P_GET_INTEGRALRANK_AL_REQ", "msgid_P_GET_INTEGRALRANK_AL_ACK",
           Json{{"ErrCode", 0}, {"RankLst", rows}}, [&] { ctrl->onClass(3); });
  auto* b = boardAs<WushuangIntegralList>(1, 3);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->rankPanel().size(), 3u);
  EXPECT_EQ(ranksShown(*b), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(b->rankPanel()[1]->powerTitleLab()->getString(), getLangTxt("积分") + ": ");
  EXPECT_EQ(b->rankPanel()[1]->powerLab()->getString(), "500");
  // The own entry is place 2 with 500 points, although the row says rank 7.
  EXPECT_EQ(RankM->getWushuangIntegralRank(), (RankPowerInfo{2, 500}));
}

}  // namespace
}  // namespace orv::app::boards_wushuang_test
