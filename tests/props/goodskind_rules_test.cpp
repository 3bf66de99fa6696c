// The goods-kind table: the kinds the widgets look up, with ranges that
// neither overlap nor run backwards.
#include <gtest/gtest.h>

#include "app/props/goodskindprop.h"

namespace orv::app::props {
namespace {

TEST(GoodsKindPropRules, FiveKindsWithTheirRangesAndNoOverlap) {
  const GoodsKindProp& t = goodskindprop();
  struct Kind {
    int id, min, max;
  };
  const Kind kinds[] = {{7, 20001, 22000}, {11, 28001, 30000}, {12, 30001, 32000}, {13, 32001, 34000},
                        {14, 34001, 36000}};
  EXPECT_EQ(t.firstKeys(), (std::vector<int>{7, 11, 12, 13, 14}));
  for (const Kind& k : kinds) {
    const GoodsKindRow* row = t.getProp(k.id);
    ASSERT_NE(row, nullptr) << k.id;
    EXPECT_EQ(row->MinID, k.min);
    EXPECT_EQ(row->MaxID, k.max);
    EXPECT_FALSE(row->GoodsKindDesc.empty());
  }
  for (const GoodsKindRow& a : t.rows()) {
    EXPECT_LE(a.MinID, a.MaxID) << a.GoodsKindID;
    for (const GoodsKindRow& b : t.rows())
      if (a.GoodsKindID != b.GoodsKindID) {
        EXPECT_TRUE(a.MaxID < b.MinID || b.MaxID < a.MinID) << a.GoodsKindID << " and " << b.GoodsKindID;
      }
  }
  EXPECT_TRUE(t.inKind(12, 30001));
  EXPECT_TRUE(t.inKind(12, 32000));
  EXPECT_FALSE(t.inKind(12, 32001));
  EXPECT_FALSE(t.inKind(99, 30001));  // a kind the table lacks holds nothing
}

}  // namespace
}  // namespace orv::app::props
