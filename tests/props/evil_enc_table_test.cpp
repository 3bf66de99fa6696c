// The demon invasion's seal rewards over the shipped file: rows 1 to 7, each
// of a resource kind, nothing at no star and more with more stars, and every
// item row naming an item of the goods table at every level.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/props/evilencprop.h"
#include "app/props/goodsprop.h"

namespace orv::app::props {
namespace {

TEST(EvilEncProp, SevenRowsPayNothingWithoutAStarAndNoLessForMoreStars) {
  const auto& t = evilencprop();
  ASSERT_EQ(t.rowCount(), 7u);
  for (int id = EvilEncProp::kFirstRow; id <= EvilEncProp::kLastRow; ++id) {
    SCOPED_TRACE(id);
    const EvilEncRow* row = t.getProp(id);
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->ResKind, ERK_Coin);
    EXPECT_LE(row->ResKind, ERK_SkyCoin);
    for (int level : {1, 29, 30, 49, 50, 90}) {
      EXPECT_EQ(t.encNum(id, level, 0), 0.0) << level;
      double before = 0;
      for (int score = 1; score <= 3; ++score) {
        auto n = t.encNum(id, level, score);
        ASSERT_TRUE(n) << level << " " << score;
        EXPECT_GE(*n, before);
        before = *n;
      }
      if (row->ResKind == ERK_Item) {
        auto item = t.encItemId(id, level, 3);
        ASSERT_TRUE(item);
        EXPECT_NE(goodsprop().getProp(static_cast<int>(*item)), nullptr) << *item;
      }
    }
  }
  EXPECT_EQ(t.getProp(8), nullptr);
  EXPECT_EQ(t.encNum(8, 10, 3), std::nullopt);
}

TEST(EvilEncProp, ARowOutsideOneToSevenIsRefused) {
  const char* text = R"({"table": "evilencprop", "keys": ["ID"], "columns": [
      {"name": "ID", "type": "int"}, {"name": "ResKind", "type": "int"},
      {"name": "EncNum", "type": "formula", "args": ["L", "s"]},
      {"name": "GetEncItemID", "type": "formula", "args": ["L", "s"]}],
      "rows": [[8, 1, "return s", "return 0"]]})";
  EXPECT_FALSE(EvilEncProp::load(text, "evilencprop.json").ok());
}

}  // namespace
}  // namespace orv::app::props
