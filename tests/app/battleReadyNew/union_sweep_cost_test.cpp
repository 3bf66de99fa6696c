// The union instance's automatic-fight price: the diamonds, the VIP level
// that makes it free and the question, and OK running the caller's check.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/heroAttr/HeroDialogFixture.h"
#include "app/uitab/costDialongBox/union/costUnionSweepDB.h"

namespace orv::app::hero_test {
namespace {

using UnionSweepCost = HeroDialogFixture;

TEST_F(UnionSweepCost, ItShowsThePriceAndTheFreeLevelAndItsOkRunsTheCallerOnce) {
  int closes = 0, confirmed = 0;
  auto d = costUnionSweepDB::create(30, 6, nullptr, [&] { ++closes; }, owner);
  const auto runs = runsOf(d->text());
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs.front().text, getLangTxt("扫荡需要花费") + ":");
  EXPECT_NE(joined(d->text()).find("30"), std::string::npos);
  EXPECT_NE(joined(d->text()).find("VIP6" + getLangTxt("本挑战扫荡永久免费")), std::string::npos);
  EXPECT_EQ(runs.back().text, getLangTxt("是否继续？"));
  EXPECT_GT(runs.back().line, runs.front().line);
  d->setSureEvent([&] { ++confirmed; });
  shown(d);
  pressAndClose(*d->sBtn());
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(closes, 1);

  // Without a callback OK only closes.
  auto bare = shown(costUnionSweepDB::create(30, 6, nullptr, nullptr, owner));
  pressAndClose(*bare->sBtn());
  EXPECT_FALSE(bare->getParent());
}

}  // namespace
}  // namespace orv::app::hero_test
