// The line-up grid: the slot geometry and its hit test, the flight icons
// and the hero figures' awakening overlays and background loads.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/ObjNotificationM.h"
#include "app/battleready/ReadyTestSupport.h"
#include "app/common/EventNames.h"
#include "app/common/GameplayConstants.h"
#include "app/mail/MailFixture.h"
#include "app/models/FmtM.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/selectHero/lineupMovIcon.h"
#include "app/uitab/lineup/upHero/herobBones.h"
#include "app/uitab/lineup/upHero/lineupHeroPos.h"

namespace orv::app::lineup_grid_test {
namespace {

using engine::Vec2;

struct HitCase {
  Vec2 point;
  std::optional<int> slot;
};

TEST(LineupHeroPos, HitTestGivesTheSlotOfAPointAndSplitsTheOverlapBands) {
  const HitCase cases[] = {
      {{330, 20}, 6},
      {{330, 60}, 3},
      {{312, 200}, 1},
      {{175, 120}, 8},
      {{185, 120}, 5},
      {{250, 0}, 6},
      {{493, 100}, std::nullopt},
      {{100, 301}, std::nullopt},
      // the bottom row's left band splits at half the row's height
      {{165, 41}, 6},
      {{165, 41.5f}, 9},
      {{330, 41}, 6},
      {{330, 41.5f}, 3},
      // outside the grid on every side
      {{-0.5f, 10}, std::nullopt},
      {{10, -0.5f}, std::nullopt},
      {{NAN, 10}, std::nullopt},
      // the corners are inside
      {{0, 0}, 9},
      {{492, 300}, 1},
      {{0, 300}, 7},
      {{492, 0}, 3},
      // rows change at 83 and 157
      {{400, 82.9f}, 3},
      {{400, 83}, 2},
      {{400, 156.9f}, 2},
      {{400, 157}, 1},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(lineupHeroPos::getIdxByTouchPoint(c.point), c.slot) << c.point.x << "," << c.point.y;
  }
}

TEST(LineupHeroPos, EachSlotsRangeHoldsBothItsEnds) {
  // slot, row height to test at (above every band split), range
  struct Range {
    int slot;
    float y, from, to;
  };
  const Range ranges[] = {
      {1, 200, 308, 492}, {4, 200, 180, 319}, {7, 200, 0, 191},  {2, 120, 319, 492}, {5, 120, 171, 326},
      {8, 120, 0, 180},   {3, 60, 326, 492},  {6, 60, 160, 337}, {9, 60, 0, 171},
  };
  for (const Range& r : ranges) {
    // Inside a band the outer column wins, so the inner column's ends that
    // lie in a band belong to its neighbour; probe each end just inside the
    // range where no neighbour reaches, and the bands themselves.
    auto at = [&](float x) { return lineupHeroPos::getIdxByTouchPoint({x, r.y}); };
    const bool outerRight = r.slot <= 3, outerLeft = r.slot >= 7;
    if (outerRight || outerLeft) {
      EXPECT_EQ(at(r.from), r.slot) << r.slot;
      EXPECT_EQ(at(r.to), r.slot) << r.slot;
    } else {
      EXPECT_NE(at(r.from), r.slot) << r.slot << " left end lies in the left band";
      EXPECT_NE(at(r.to), r.slot) << r.slot << " right end lies in the right band";
    }
    if (r.from > 0) {
      EXPECT_NE(at(r.from - 0.5f), r.slot) << r.slot;
    }
    if (r.to < 492) {
      EXPECT_NE(at(r.to + 0.5f), r.slot) << r.slot;
    }
  }
  // The middle column's ends in the bottom row, below the split: its own.
  EXPECT_EQ(lineupHeroPos::getIdxByTouchPoint({160, 10}), 6);
  EXPECT_EQ(lineupHeroPos::getIdxByTouchPoint({337, 10}), 6);
  EXPECT_EQ(lineupHeroPos::getIdxByTouchPoint({159.5f, 10}), 9);
  EXPECT_EQ(lineupHeroPos::getIdxByTouchPoint({337.5f, 10}), 3);
}

TEST(LineupHeroPos, SlotsStandInTheTableAndTheWorldPointFollowsTheOrigin) {
  EXPECT_EQ(lineupHeroPos::getPos(1).x, 375);
  EXPECT_EQ(lineupHeroPos::getPos(3).z, 1);
  EXPECT_EQ(lineupHeroPos::getPos(8).y, 120);
  EXPECT_EQ(lineupHeroPos::getPos(9).x, 83);
  EXPECT_FLOAT_EQ(lineupHeroPos::scaleOfDepth(lineupHeroPos::getPos(7).z), 0.8f);
  EXPECT_FLOAT_EQ(lineupHeroPos::scaleOfDepth(lineupHeroPos::getPos(5).z), 0.85f);
  EXPECT_FLOAT_EQ(lineupHeroPos::scaleOfDepth(lineupHeroPos::getPos(6).z), 1.0f);
  lineupHeroPos pos;
  pos.setLocalPos({40, 100});
  EXPECT_EQ(pos.getWorldPos(2), (Vec2{40 + 393 - 50, 100 + 120}));
}

constexpr int64_t kMe = 9001;  // the mail fixture's player

// The open screen's record over a roster, with the grid's events recorded.
class LineupParts : public models_test::MailFixture {
 protected:
  LineupParts() {
    models_test::ready::readyRoster({1, 2, 4, 5, 6, 7, 8, 10});
    LINEUP_DEF.install(&def);
    record({LINE_UP_HERO_SUS_SOUND, LINEUP_SELECT_HERO_RMV, LINE_UP_MOVE_ICON_END, LINEUP_LOADCOMPLETEEVENT});
  }
  ~LineupParts() override { LINEUP_DEF.uninstall(&def); }
  LineupDefRecord def;
};

TEST_F(LineupParts, FlightsReleaseTheLockCallBackAndRemoveTheIcon) {
  auto data = LineupIconData::ofSlot(SlotRecord{kMe, 1}, LINEUP_TYPE_INS);
  ASSERT_TRUE(data);
  int calls = 0;
  auto to = lineupMovIcon::create(*data);
  scene->addChild(to);
  setLineupIconMoving(true);
  to->movToAction({{100, 100}, {300, 200}, [&] { ++calls; }});
  runFor(0.125, 1.0 / 64);
  EXPECT_TRUE(lineupIconMoving());
  EXPECT_LT(to->getScale(), 1.0f);
  runFor(0.14, 1.0 / 64);
  EXPECT_FALSE(lineupIconMoving());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(to->getParent(), nullptr);
  EXPECT_FLOAT_EQ(to->getScale(), 0.8f);
  // Back: at most 220 px toward the list, then the same ending; an icon
  // destroyed in flight calls nobody back.
  EXPECT_EQ(lineupMovIcon::backTarget({0, 0}, {600, 0}), (Vec2{220, 0}));
  EXPECT_EQ(lineupMovIcon::backTarget({0, 0}, {30, 40}), (Vec2{30, 40}));
  auto back = lineupMovIcon::create(*data);
  scene->addChild(back);
  setLineupIconMoving(true);
  back->movBackAction({{300, 200}, {900, 200}, [&] { ++calls; }});
  runFor(0.3);
  EXPECT_FALSE(lineupIconMoving());
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(back->getParent(), nullptr);
  auto gone = lineupMovIcon::create(*data);
  scene->addChild(gone);
  gone->movToAction({{0, 0}, {10, 10}, [&] { ++calls; }});
  gone->removeFromParent();
  gone.reset();
  runFor(0.3);
  EXPECT_EQ(calls, 2);
}

TEST_F(LineupParts, StarsAboveFiveCarryTheirAwakeningOverlay) {
  struct Case {
    int star;
    int step;
  };
  for (const Case& c : {Case{5, 0}, Case{6, 1}, Case{10, 5}}) {
    auto bones = herobBones::newBones();
    bones->doInit({1, c.star}, true);
    EXPECT_EQ(bones->awakenStep(), c.step) << c.star;
    EXPECT_EQ(bones->awakenArm(1) != nullptr, c.step > 0) << c.star;
    EXPECT_EQ(bones->awakenArm(2) != nullptr, c.step > 0) << c.star;
    if (c.step > 0) {
      EXPECT_EQ(bones->getBone("awaken")->getCurrentDisplayIndex(), 1);
    }
  }
}

TEST_F(LineupParts, TheScreensCloseCancelsAFiguresBackgroundLoad) {
  auto bones = herobBones::newBones();
  bool called = false;
  bones->setInitComBackEvent([&](herobBones&) { called = true; });
  scene->addChild(bones);
  bones->doInit({2, 2}, false);
  EXPECT_TRUE(bones->loading());
  ObjNotificationM->postEvent(LINE_UP_CLOSE_PANEL);
  EXPECT_FALSE(bones->loading());
  runFor(0.5);
  EXPECT_FALSE(called);
  // Leaving the screen cancels a load too.
  auto other = herobBones::newBones();
  other->setInitComBackEvent([&](herobBones&) { called = true; });
  scene->addChild(other);
  other->doInit({2, 2}, false);
  other->removeFromParent();
  runFor(0.5);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace orv::app::lineup_grid_test
