// What the rules say of the small tables the roster and the sides read: the
// arena opponents' bands and factors, the VIP rebirth bonus, the books, and
// the goods catalogue's kinds and names.
#include <gtest/gtest.h>

#include <cmath>

#include "app/common/IdRanges.h"
#include "app/models/HeroM.h"
#include "app/props/heroprop.h"
#include "app/props/arenanpcprop.h"
#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"
#include "app/props/vipnumprop.h"

namespace orv::app {
namespace {

TEST(RosterTables, TheArenaOpponentBandsFollowOneAnotherFrom1To5000) {
  const auto& rows = props::arenanpcprop().rows();
  ASSERT_EQ(rows.size(), 10u);
  int next = 1;
  double previous = 1e9;
  for (const props::ArenaNpcRow& r : rows) {
    SCOPED_TRACE(r.MinRank);
    EXPECT_EQ(r.MinRank, next);  // no gap, no overlap
    EXPECT_GE(r.MaxRank, r.MinRank);
    EXPECT_LT(r.AddAttrTimes, previous);  // stronger the better the rank
    EXPECT_GT(r.AddAttrTimes, 0);
    previous = r.AddAttrTimes;
    next = r.MaxRank + 1;
  }
  EXPECT_EQ(next, 5001);
  struct Case {
    int64_t rank;
    double factor;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 2.8}, Case{3, 2.8}, Case{4, 2.5}, Case{10, 2.5}, Case{11, 2},
                        Case{3000, 1}, Case{3001, 0.8}, Case{5000, 0.8}, Case{5001, 1}, Case{-1, 1}})
    EXPECT_DOUBLE_EQ(props::arenanpcprop().getAddAttrTimes(c.rank), c.factor) << c.rank;
}

TEST(RosterTables, TheVipRebirthBonusHasEveryLevelAndNeverFalls) {
  int previous = 0;
  for (int vip = 0; vip <= props::VipNumProp::kHighestVipLvl; ++vip) {
    SCOPED_TRACE(vip);
    const props::VipNumRow* row = props::vipnumprop().getProp(props::VipNumProp::kHeroRebornBackRate, vip);
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->Num, previous);
    EXPECT_LE(row->Num, 1000);  // per mille
    previous = row->Num;
  }
  EXPECT_EQ(props::vipnumprop().getProp(props::VipNumProp::kHeroRebornBackRate, 11)->Num, 200);
}

TEST(RosterTables, TheExperienceBooksAreWorthMoreTheLargerTheyAre) {
  double previous = 1e18;
  for (int book : HeroRoster::kExpBooks) {
    SCOPED_TRACE(book);
    const props::GoodsRow* row = props::goodsprop().getProp(book);
    ASSERT_NE(row, nullptr);
    EXPECT_LT(row->Param1Val, previous);
    EXPECT_GE(row->Param1Val, 1);
    EXPECT_EQ(row->Param1Val, std::floor(row->Param1Val));
    previous = row->Param1Val;
  }
}

// Every goods row's kind is the kind whose id range holds it, it has a name
// in both languages, and a hero's shard is named after its hero.
TEST(RosterTables, EachGoodsKindFollowsItsIdRangeAndEveryGoodHasBothNames) {
  ASSERT_FALSE(props::goodsprop().rows().empty());
  for (const props::GoodsRow& row : props::goodsprop().rows()) {
    SCOPED_TRACE(row.ID);
    const props::GoodsKindRow* kind = nullptr;
    for (const props::GoodsKindRow& k : props::goodskindprop().rows())
      if (k.holds(row.ID)) kind = &k;
    ASSERT_NE(kind, nullptr) << "an id outside every goods range";
    EXPECT_EQ(row.GoodsKind, kind->GoodsKindID);
    EXPECT_FALSE(row.Name.cn.empty());
    EXPECT_FALSE(row.Name.en.empty());
    if (row.GoodsKind == CHIP_HERO_KIND_ID) {
      const props::HeroRow* hero = props::heroprop().getProp(row.ID - HERO_CHIP_MIN_ID + 1);
      ASSERT_NE(hero, nullptr) << "a shard of no hero";
      EXPECT_EQ(row.Name.cn, hero->Name.cn + "碎片");
      EXPECT_EQ(row.Name.en, hero->Name.en + " Shard");
    }
  }
}

}  // namespace
}  // namespace orv::app
