// The recharge boards against a loopback game server: the member board
// shows its rows by recharge total, highest first, whatever order the
// server sent, and the own rank follows that order; the all-server board
// keeps the server's order.
#include "app/rankList/BoardsFixture.h"

#include "app/common/LangM.h"

#include "app/models/union/UnionM.h"
#include "app/uitab/rankList/recharge/PlayerLjrgItem.h"
#include "app/uitab/rankList/recharge/PlayerLjrgLst.h"
#include "app/uitab/rankList/recharge/UnionPlayerLjrgLst.h"

namespace orv::app::boards_recharge_test {
namespace {

using boards_fixture::boardRow;
using Json = nlohmann::json;

class RechargeBoards : public boards_fixture::BoardsFixture {};

TEST_F(RechargeBoards, TheMemberBoardSortsByRechargeAndTheAllServerBoardKeepsTheServersOrder) {
  // One table drives both boards, told apart by the key, because their rows and record have the
  // same shape and only the order differs.
  struct Case {
    const char* what;
    int key;
    const char* request;
    const char* reply;
    std::vector<int> sent;  // totals in the server's order; the player's row is the one of 200
    std::vector<std::string> shownTotals;
    std::optional<int64_t> rank;
  };
  // The screen has built only its first four rows, so one of five totals is missing: 50 sorted
  // last on the member board, 400 sent last on the all-server one. The total 200 stands third in
  // both orders of that list; the last case tells them apart, since sent fourth it must rank 1
  // once sorted.
  const Case cases[] = {
      {"members",
       2,
       "msgid_P_GET_UNION_LJRG_REQ",
       "msgid_P_GET_UNION_LJRG_ACK",
       {100, 300, 200, 50, 400},
       {"400", "300", "200", "100"},
       3},
      {"all players",
       3,
       "msgid_P_GET_PLAYER_LJRG_REQ",
       "msgid_P_GET_PLAYER_LJRG_ACK",
       {100, 300, 200, 50, 400},
       {"100", "300", "200", "50"},
       3},
      {"members, the player first sent last",
       2,
       "msgid_P_GET_UNION_LJRG_REQ",
       "msgid_P_GET_UNION_LJRG_ACK",
       {1, 2, 3, 200},
       {"200", "3", "2", "1"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnionM->setPerIf(Json{{"UnionID", 8801}});
    UnionM->setUnionIf(Json{{"UnionID", 8801}, {"LJRecGold", 5000}});
    // Opening the screen in recharge mode sends the union board's request at once, so that is
    // answered with an empty list before the key under test is pressed.
    answered("msgid_P_GET_UNIONWL_REQ", "msgid_P_GET_UNIONWL_ACK", Json{{"ErrCode", 0}, {"Type", 2}, {"RankLst", {}}},
             [&] { openBoards(false, std::nullopt, UIRankListController::kRecharge); });
    Json rows = Json::array();
    // The total 200 marks the player's row; the others get ids from 30001 up by position, so no id
    // repeats.
    for (size_t i = 0; i < c.sent.size(); ++i)
      rows.push_back(boardRow(c.sent[i] == 200 ? me : 30001 + static_cast<int64_t>(i), "LJRecGold", c.sent[i]));
    answered(c.request, c.reply, reply("RankLst", rows), [&] { ctrl->onKey(c.key); });
    HpTopList* b = c.key == 2 ? static_cast<HpTopList*>(boardAs<UnionPlayerLjrgLst>(2, 1))
                              : static_cast<HpTopList*>(boardAs<PlayerLjrgLst>(3, 1));
    ASSERT_NE(b, nullptr);
    std::vector<std::string> totals;
    for (const auto& row : b->rankPanel()) {
      ASSERT_NE(dynamic_cast<PlayerLjrgItem*>(row.get()), nullptr);
      EXPECT_EQ(row->powerTitleLab()->getString(), getLangTxt("累计钻石") + ": ");
      totals.push_back(row->powerLab()->getString());
    }
    EXPECT_EQ(totals, c.shownTotals);
    EXPECT_EQ(b->rank(), c.rank);
    EXPECT_EQ(b->power(), 200);
    // The rank model must hold the same rank and total as the board, in the record that belongs to
    // this board.
    const RankRecGoldInfo& entry = c.key == 2 ? RankM->getUnionPlayerLJRecGoldInfo() : RankM->getPlayerLJRecGoldInfo();
    EXPECT_EQ(entry.rank, c.rank);
    EXPECT_EQ(entry.lJRecGold, 200);
    // The screen is destroyed and its last replies are drained, so the next case opens a fresh
    // one.
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    pumpReplies();
  }
}

}  // namespace
}  // namespace orv::app::boards_recharge_test
