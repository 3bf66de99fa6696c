// The sky-arena board: the share text (two decimals rounded half up, a
// zone total of 0 reading "0.00%"), and against a loopback server the own
// rank taken from the row rather than its position, the own share, rows
// without their player record skipped and the rows' zone and score.
#include "app/rankList/BoardsFixture.h"

#include "app/common/LangM.h"
#include "app/models/sky/skyM.h"
#include "app/uitab/rankList/sky/skyRankItem.h"
#include "app/uitab/rankList/sky/skyRankList.h"

#include <cstdint>
#include <string>

#include "app/uitab/rankList/sky/skyShare.h"

namespace orv::app::boards_sky_test {
namespace {

TEST(SkyShareText, TwoDecimalsRoundedHalfUpAndNothingOfAnEmptyZone) {
  struct Case {
    int64_t score, total;
    const char* text;
  };
  // The share is score times 100 over total. 1 of 20000 is exactly 0.005 percent and becomes 0.01,
  // while 1 of 20001 falls just short and becomes 0.00. A share over 100 percent is not capped. A
  // total of 0 or less, a negative score or a score past the maximum gives 0.00%, with the maximum
  // itself still accepted.
  const Case cases[] = {
      {25, 200, "12.50%"},
      {1, 8, "12.50%"},
      {1, 3, "33.33%"},
      {2, 3, "66.67%"},
      {3, 3, "100.00%"},
      {0, 200, "0.00%"},
      // Half of a hundredth rounds up; just below it rounds down.
      {1, 20000, "0.01%"},
      {1, 20001, "0.00%"},
      {5, 4, "125.00%"},
      {0, 0, "0.00%"},
      {25, 0, "0.00%"},
      {25, -200, "0.00%"},
      {-25, 200, "0.00%"},
      {kSkyShareMaxScore, kSkyShareMaxScore, "100.00%"},
      {kSkyShareMaxScore + 1, 200, "0.00%"},
  };
  for (const Case& c : cases) EXPECT_EQ(skyShareText(c.score, c.total), c.text) << c.score << " of " << c.total;
}

class SkyBoard : public boards_fixture::BoardsFixture {
 protected:
  // Rank, score and zone stand both on the row and in its BaseIf record with equal values, while
  // the zone total stands only in BaseIf. It is static so that the captureless lambdas of the case
  // table can call it.
  static nlohmann::json skyRow(int64_t id, int64_t rank, int64_t score, int64_t total) {
    return {{"Rank", rank},
            {"ZoneID", 7},
            {"SkyScore", score},
            {"BaseIf",
             {{"PlayerID", id},
              {"MID", 2},
              {"Nickname", "S" + std::to_string(id)},
              {"Lvl", 30},
              {"Rank", rank},
              {"SkyScore", score},
              {"TotalScore", total},
              {"ZoneID", 7}}}};
  }
};

TEST_F(SkyBoard, TheOwnRankIsTheRowsRankAndTheOwnValueItsShareOfTheZone) {
  struct Case {
    const char* what;
    std::function<nlohmann::json(int64_t me)> rows;
    size_t shown;
    // An empty rank or share means the player is not listed, which differs from a listed player
    // whose share reads 0.00%.
    std::optional<int64_t> rank;
    std::optional<std::string> share;
  };
  const Case cases[] = {
      {"listed second by score, ranked ninth",
       [](int64_t me) {
         // The own row is second in the list but carries rank 9, so a rank taken from the position
         // would give 2. Its share is 25 of 200, or 12.50%.
         return nlohmann::json::array({skyRow(30001, 5, 100, 200), skyRow(me, 9, 25, 200), skyRow(30002, 2, 75, 200)});
       },
       3, 9, "12.50%"},
      {"a zone whose total is 0", [](int64_t me) { return nlohmann::json::array({skyRow(me, 4, 0, 0)}); }, 1, 4,
       "0.00%"},
      {"not listed", [](int64_t) { return nlohmann::json::array({skyRow(30001, 1, 10, 10)}); }, 1, std::nullopt,
       std::nullopt},
      {"a row without its player record",
       [](int64_t me) {
         // The first row has no BaseIf and is dropped, leaving one row shown; the own row still
         // keeps its rank 3, and 1 of 3 gives 33.33%.
         return nlohmann::json::array({nlohmann::json{{"Rank", 1}, {"SkyScore", 5}}, skyRow(me, 3, 1, 3)});
       },
       1, 3, "33.33%"},
      {"an empty zone", [](int64_t) { return nlohmann::json::array(); }, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openBoards();
    const nlohmann::json body{{"ErrCode", 0},
                              {"SkyLst", nlohmann::json::array()},
                              {"ZPLst", c.rows(me)},
                              {"ZoneLst", nlohmann::json::array()}};
    // Choosing class 4 is what sends the request, so it runs as the action that the reply is
    // waited for.
    answered("msgid_P_GETRANKLST_SKY_REQ", "msgid_P_GETRANKLST_SKY_ACK", body, [&] { ctrl->onClass(4); });
    auto* b = boardAs<skyRankList>(1, 4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rankPanel().size(), c.shown);
    EXPECT_EQ(b->rank(), c.rank);
    EXPECT_EQ(b->share(), c.share);
    // The model's entry must match the board in the unlisted cases too, where both fields have to
    // be empty and not hold the values of the case before.
    EXPECT_EQ(RankM->getSkyRank(), (RankSkyInfo{c.rank, c.share}));
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    pumpReplies();
  }
}

TEST_F(SkyBoard, ARowShowsItsOwnRankTheShareTheZoneAndTheScore) {
  openBoards();
  // SkyLst and ZoneLst are left out here: the rows are built from ZPLst alone.
  const nlohmann::json body{{"ErrCode", 0},
                            {"ZPLst", nlohmann::json::array({skyRow(30001, 5, 100, 200), skyRow(me, 9, 25, 200)})}};
  answered("msgid_P_GETRANKLST_SKY_REQ", "msgid_P_GETRANKLST_SKY_ACK", body, [&] { ctrl->onClass(4); });
  auto* b = boardAs<skyRankList>(1, 4);
  ASSERT_NE(b, nullptr);
  // The row count is asserted before the rows are indexed, as is each cast before its pointer is
  // used.
  ASSERT_EQ(b->rankPanel().size(), 2u);
  auto* first = dynamic_cast<skyRankItem*>(b->rankPanel()[0].get());
  auto* second = dynamic_cast<skyRankItem*>(b->rankPanel()[1].get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->rankLab()->getString(), "5");
  EXPECT_EQ(second->rankLab()->getString(), "9");
  EXPECT_EQ(first->name()->getString(), "S30001");
  EXPECT_EQ(first->powerTitleLab()->getString(), getLangTxt("贡献") + ": ");
  // 100 of 200 gives 50.00% and 25 of 200 gives 12.50%; the raw score has a label of its own.
  EXPECT_EQ(first->powerLab()->getString(), "50.00%");
  EXPECT_EQ(second->powerLab()->getString(), "12.50%");
  EXPECT_EQ(first->scoreLab()->getString(), "100");
  // The expected name comes from the model's own lookup, so this checks that zone 7 reached the
  // label, whatever the zone is called.
  EXPECT_EQ(first->unionLab()->getString(), SkyArenaModel::getZoneNameByZoneID(7));
  EXPECT_FLOAT_EQ(first->rowHeight(), HpTopItem::kHeight);
}

}  // namespace
}  // namespace orv::app::boards_sky_test
