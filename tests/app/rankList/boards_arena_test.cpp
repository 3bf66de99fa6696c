// The arena board on the leaderboard against a loopback server: the arena
// ranking in a list of the list base's size on the content panel, the own
// rank and defence power in the standing record and the bottom line, and
// the rows emptied when the board is left and rebuilt without a request
// when it is shown again.
#include "app/rankList/BoardsFixture.h"

#include "app/arena/ArenaEntries.h"
#include "app/uitab/rankList/arena/ArenaRank.h"

namespace orv::app::boards_arena_test {
namespace {

using Json = nlohmann::json;

class ArenaBoard : public boards_fixture::BoardsFixture {};

TEST_F(ArenaBoard, TheArenaRankingSitsOnTheContentPanelAndIsKeptWhenLeft) {
  Json lst = Json::array();
  for (int k = 1; k <= 12; ++k) lst.push_back(arena_entries::entry(k == 3 ? me : 20000 + k, k, 1000 + k));
  answered("msgid_P_GETRANKLST_REQ", "msgid_P_GETRANKLST_ACK", Json{{"ErrCode", 0}, {"RankLst", lst}},
           [&] { openBoards(false, std::nullopt, UIRankListController::kCategories, false); });
  auto* b = boardAs<ArenaRank>(1, 1);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->lst(), nullptr);
  EXPECT_EQ(b->lst()->getParent(), ctrl->contentPanel().get());
  EXPECT_FLOAT_EQ(b->lst()->getContentSize().width, HpTopList::kListW);
  EXPECT_FLOAT_EQ(b->lst()->getContentSize().height, HpTopList::kListH);
  EXPECT_EQ(b->idx(), 4u);
  EXPECT_EQ(RankM->getArenaInfo(), (RankArenaInfo{3, 1003}));
  EXPECT_EQ(ctrl->rankText(), "3");
  EXPECT_EQ(ctrl->powerText(), "1003");
  const size_t asked = peer.framesNamed("msgid_P_GETRANKLST_REQ").size();

  // Left: no rows and no paging; shown again: four rows, no request.
  ctrl->onClass(2);
  pumpReplies();
  EXPECT_EQ(b->idx(), 0u);
  EXPECT_FALSE(b->isPaging());
  ctrl->onClass(1);
  pumpReplies();
  EXPECT_EQ(b->idx(), 4u);
  EXPECT_TRUE(b->lst()->isVisible());
  EXPECT_EQ(peer.framesNamed("msgid_P_GETRANKLST_REQ").size(), asked);
  // Every row shows once.
  EXPECT_EQ(b->lst()->getItemCount(), 1u);
  EXPECT_EQ(b->listLayout()->getChildrenCount(), 4u);
}

}  // namespace
}  // namespace orv::app::boards_arena_test
