// The line-up grid: the slot geometry and its hit test, the first
// placement of the saved figures, taps, drags and throws on a figure, the
// flight icons, the awakening overlays, and re-laying after the model
// re-sorted.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/ObjNotificationM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/events/LineUpEvents.h"
#include "app/common/GameplayConstants.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/props/skillheroprop.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/selectHero/lineupMovIcon.h"
#include "app/uitab/lineup/upHero/herobBones.h"
#include "app/uitab/lineup/upHero/lineupBones.h"
#include "app/uitab/lineup/upHero/lineupHealth.h"
#include "app/uitab/lineup/upHero/lineupHeroPos.h"
#include "app/uitab/lineup/upHero/styleBox.h"
#include "engine/armature/ArmatureDataManager.h"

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
class LineupParts : public models_test::ScreenFixture {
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

TEST_F(LineupParts, TowerAndRobberyFiguresCarryBarsThatReadFullWithoutARecord) {
  // No tower record of an own hero, a hired hero whose tower record is not
  // fixed, no robbery record: a full HP bar and an empty energy bar.
  for (auto [mode, hired] : {std::pair{LINEUP_TYPE_CLIMBTOWER, false}, std::pair{LINEUP_TYPE_CLIMBTOWER, true},
                             std::pair{FMT_ROB_MINE_INS, false}}) {
    auto h = lineupHealthOf(mode, 1, hired);
    ASSERT_TRUE(h) << mode;
    EXPECT_EQ(h->hp, 1);
    EXPECT_EQ(h->maxHp, 1);
    EXPECT_EQ(h->mp, 0);
  }
  EXPECT_FALSE(lineupHealthOf(LINEUP_TYPE_INS, 1, false)) << "other modes carry no bars";
  // A figure with health shows it, scaled with its depth.
  auto f = lineupBones::create({}, 1, std::nullopt);
  FigureParams p;
  p.id = 2;
  p.hp = 30;
  p.maxHp = 120;
  p.mp = 5000;
  f->doInit(p);
  scene->addChild(f);
  for (int i = 0; i < 50 && !f->built(); ++i) frame(0.02);
  ASSERT_TRUE(f->hasBars());
  EXPECT_FLOAT_EQ(f->hpBar()->fill().getScaleX(), 0.25f);
  EXPECT_FLOAT_EQ(f->mpBar()->fill().getScaleX(), 1.0f) << "capped at a full bar";
  const float body = static_cast<float>(props::skillheroprop().getSize(2).second);
  f->setPositionZ(3);
  EXPECT_FLOAT_EQ(f->hpBar()->getPosition().y, body * 0.8f);
  EXPECT_FLOAT_EQ(f->mpBar()->getPosition().y, body * 0.8f - 12);
  EXPECT_EQ(f->getContentSize(), (engine::Size{140, 140}));
  auto plain = lineupBones::create({}, 1, std::nullopt);
  FigureParams none;
  none.id = 2;
  plain->doInit(none);
  scene->addChild(plain);
  for (int i = 0; i < 50 && !plain->built(); ++i) frame(0.02);
  EXPECT_FALSE(plain->hasBars());
}

using Slots = std::map<int, int>;  // slot -> own hero id
constexpr Vec2 kOrigin{60, 120};   // the grid's place on the screen

FmtSlot own(int hero) { return SlotRecord{kMe, hero}; }

// The grid made from the screen's model over a saved line-up.
class LineupGrid : public LineupParts {
 protected:
  // The screen's model over a saved line-up, and the grid made from it.
  std::shared_ptr<styleBox> open(const Slots& saved) {
    LineUp l;
    for (const auto& [k, hero] : saved) l.set(k, own(hero));
    FmtM->setNormal(l);
    OutSideLineupParams p;
    p.fmtTyp = LINEUP_TYPE_INS;
    def.TYPE = LINEUP_TYPE_INS;
    def.FMT = inSideLineup::create(std::move(p));
    auto box = styleBox::create();
    box->setPosition(kOrigin);
    scene->addChild(box);
    return box;
  }
  // Frames until the first pass has placed every figure and they are built.
  void waitForFigures(styleBox& box, double limit = 3.0) {
    for (double t = 0; t < limit; t += 0.02) {
      frame(0.02);
      bool built = !box.placing() && box.readyNum() >= box.orignLinupNum();
      for (const auto& [k, f] : box.figures()) built = built && f->built();
      if (built) break;
    }
  }
  LineUp& model() { return def.FMT->getFmt(); }
  // The hero ids on the grid's slots, and the model's.
  static Slots shown(const styleBox& box) {
    Slots out;
    for (const auto& [k, f] : box.figures()) out[k] = f->id();
    return out;
  }
  Slots inModel() {
    Slots out;
    for (int k = 1; k <= kLineUpSlots; ++k)
      if (const SlotRecord* r = model().slot(k).record()) out[k] = r->HeroID;
    return out;
  }
  // A figure's centre on the screen.
  static Vec2 centreOf(const lineupBones& f) { return f.convertToWorldSpace({70, 70}); }
  void drag(Vec2 from, Vec2 to) {
    touch(engine::TouchPhase::Began, from.x, from.y);
    touch(engine::TouchPhase::Moved, to.x, to.y);
    touch(engine::TouchPhase::Ended, to.x, to.y);
  }
  int count(std::string_view name) const {
    int n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }
  const models_test::Posted* last(std::string_view name) const {
    for (auto it = posted.rbegin(); it != posted.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
};

TEST_F(LineupGrid, AnEmptySavedLineUpLoadsNothingTakesNoLockAndPostsNothing) {
  auto box = open({});
  EXPECT_FALSE(lineupIconMoving());
  runFor(1.0);
  EXPECT_TRUE(box->figures().empty());
  EXPECT_EQ(count(LINEUP_LOADCOMPLETEEVENT), 0);
  EXPECT_EQ(engine::ArmatureDataManager::getInstance().pendingAsyncCount(), 0u);
}

TEST_F(LineupGrid, TheFirstPassPlacesOneFigureEveryStepAndPostsAfterTheLastSlot) {
  auto box = open({{2, 1}, {3, 4}, {7, 5}});
  EXPECT_TRUE(lineupIconMoving()) << "taps wait while the saved figures load";
  // The loads first: no figure before every hero's data is there.
  for (int i = 0; i < 100 && !box->placing(); ++i) {
    EXPECT_TRUE(box->figures().empty());
    frame(0.01);
  }
  ASSERT_TRUE(box->placing());
  // One slot every 0.05 s from slot 1: slot 2 at the second step, 3 at the
  // third, 7 at the seventh; the event once slot 9 has been looked at.
  auto figuresAfter = [&](double seconds) {
    runFor(seconds, 0.01);
    return box->figures().size();
  };
  EXPECT_EQ(figuresAfter(0.06), 0u);
  EXPECT_EQ(figuresAfter(0.05), 1u);
  EXPECT_EQ(figuresAfter(0.05), 2u);
  EXPECT_EQ(figuresAfter(0.15), 2u);
  EXPECT_EQ(figuresAfter(0.05), 3u);
  EXPECT_EQ(count(LINEUP_LOADCOMPLETEEVENT), 0);
  runFor(0.08, 0.01);
  EXPECT_EQ(count(LINEUP_LOADCOMPLETEEVENT), 0) << "slots 8 and 9 are still to come";
  runFor(0.05, 0.01);
  EXPECT_EQ(count(LINEUP_LOADCOMPLETEEVENT), 1);
  waitForFigures(*box);
  EXPECT_FALSE(lineupIconMoving());
  EXPECT_EQ(shown(*box), (Slots{{2, 1}, {3, 4}, {7, 5}}));
  // Each figure stands on its slot, 70 px left of the slot's point, at its depth.
  const lineupBones* f = box->figureAt(7);
  EXPECT_EQ(f->getPosition(), (Vec2{128 - 70, 190}));
  EXPECT_EQ(f->getLocalZOrder(), 10 - 3);
  EXPECT_FLOAT_EQ(f->hero()->getScale(), 0.8f);
  EXPECT_EQ(box->figureAt(3)->getLocalZOrder(), 10 - 1);
  runFor(1.0);
  EXPECT_EQ(count(LINEUP_LOADCOMPLETEEVENT), 1) << "the step stops after slot 9";
}

TEST_F(LineupGrid, AFigureWhoseAnimationFailsStandsAsAPlaceholderAndReleasesTheLock) {
  files.write("res/common/animations/hero/act_4.xml", "not an animation");
  auto box = open({{2, 1}, {3, 4}});
  waitForFigures(*box);
  ASSERT_EQ(shown(*box), (Slots{{2, 1}, {3, 4}}));
  const lineupBones* broken = box->figureAt(3);
  EXPECT_TRUE(broken->built());
  EXPECT_TRUE(broken->hero()->standIn());
  EXPECT_FALSE(box->figureAt(2)->hero()->standIn());
  EXPECT_EQ(box->readyNum(), 2);
  EXPECT_FALSE(lineupIconMoving()) << "a failed figure counts as ready";
  EXPECT_EQ(count(LINEUP_LOADCOMPLETEEVENT), 1);
  // It takes touches like any other figure.
  const Vec2 c = centreOf(*broken);
  tap(c.x, c.y);
  EXPECT_EQ(count(LINEUP_SELECT_HERO_RMV), 1);
}

TEST_F(LineupGrid, FivePixelsIsATapAndSixADrag) {
  struct Case {
    Vec2 move;
    bool drag;
  };
  const Case cases[] = {{{5, 5}, false}, {{-5, 0}, false}, {{6, 0}, true}, {{0, -6}, true}};
  for (const Case& c : cases) {
    auto box = open({{6, 1}});
    waitForFigures(*box);
    posted.clear();
    const lineupBones* f = box->figureAt(6);
    ASSERT_NE(f, nullptr);
    const Vec2 from = centreOf(*f);
    touch(engine::TouchPhase::Began, from.x, from.y);
    EXPECT_FALSE(f->isVisibleFlagSet()) << "the figure hides under its drag icon";
    EXPECT_NE(f->moveIcon(), nullptr);
    drag(from, from + c.move);
    EXPECT_TRUE(f->isVisibleFlagSet());
    EXPECT_EQ(f->moveIcon(), nullptr);
    if (c.drag) {
      ASSERT_EQ(count(LINE_UP_MOVE_ICON_END), 1) << c.move.x << "," << c.move.y;
      const auto* e = last(LINE_UP_MOVE_ICON_END);
      EXPECT_EQ(e->payload["idx"], 6);
      EXPECT_FLOAT_EQ(e->payload["point"]["x"].get<float>(), 250 + c.move.x);
      EXPECT_EQ(count(LINEUP_SELECT_HERO_RMV), 0);
      EXPECT_FALSE(lineupIconMoving());
    } else {
      ASSERT_EQ(count(LINEUP_SELECT_HERO_RMV), 1) << c.move.x << "," << c.move.y;
      const auto* e = last(LINEUP_SELECT_HERO_RMV);
      EXPECT_EQ(e->payload["id"], 1);
      EXPECT_EQ(e->payload["fmtValue"]["HeroID"], 1);
      EXPECT_FLOAT_EQ(e->payload["endPos"]["x"].get<float>(), kOrigin.x + 250 - 70 + 250);
      EXPECT_EQ(count(LINE_UP_MOVE_ICON_END), 0);
      EXPECT_TRUE(lineupIconMoving());
      EXPECT_FALSE(f->isTouchEnabled());
    }
    box->removeFromParent();
    setLineupIconMoving(false);
  }
}

// The squares the figures stand in are larger than the heroes and reach over
// the slots behind: a press on what the player sees of a hero picks that
// hero, a press on an empty part of a square picks no one.
TEST_F(LineupGrid, APressPicksTheHeroDrawnThereAndNotTheSquareInFront) {
  // One column: slot 6 in front, 5 in the middle, 4 at the back.
  auto box = open({{6, 1}, {5, 2}, {4, 4}});
  waitForFigures(*box);
  const lineupBones* front = box->figureAt(6);
  const lineupBones* middle = box->figureAt(5);
  ASSERT_TRUE(front && middle);
  const auto frontBody = front->bodyOnScreen(), middleBody = middle->bodyOnScreen();
  ASSERT_TRUE(frontBody && middleBody);
  auto inFrontSquare = [&](Vec2 p) {
    const Vec2 l = front->convertToNodeSpace(p);
    return l.x >= 0 && l.x <= 140 && l.y >= 0 && l.y <= 140;
  };
  // The middle hero's legs inside the front figure's square but off its body.
  std::optional<Vec2> legs;
  const float x = middleBody->minX() + middleBody->size.width / 2;
  for (float y = middleBody->minY() + 2; y < middleBody->maxY() && !legs; y += 2)
    if (inFrontSquare({x, y}) && !frontBody->contains({x, y})) legs = Vec2{x, y};
  ASSERT_TRUE(legs) << "the front square reaches over the middle hero";
  // Beside the front hero, in its square, where no hero stands.
  const Vec2 beside{frontBody->maxX() + 8, frontBody->minY() + 10};
  ASSERT_TRUE(inFrontSquare(beside));
  struct Case {
    Vec2 at;
    std::optional<int> hero;
  };
  const Case cases[] = {
      {*legs, 2},
      {{frontBody->minX() + frontBody->size.width / 2, frontBody->minY() + 10}, 1},
      {beside, std::nullopt},
  };
  for (const Case& c : cases) {
    posted.clear();
    tap(c.at.x, c.at.y);
    if (!c.hero) {
      EXPECT_EQ(count(LINEUP_SELECT_HERO_RMV), 0) << c.at.x << "," << c.at.y;
      continue;
    }
    ASSERT_EQ(count(LINEUP_SELECT_HERO_RMV), 1) << c.at.x << "," << c.at.y;
    EXPECT_EQ(last(LINEUP_SELECT_HERO_RMV)->payload["id"], *c.hero) << c.at.x << "," << c.at.y;
    setLineupIconMoving(false);
    box->removeFromParent();
    box = open({{6, 1}, {5, 2}, {4, 4}});
    waitForFigures(*box);
    front = box->figureAt(6);
    middle = box->figureAt(5);
  }
}

TEST_F(LineupGrid, AThrowOffThePlayAreaTakesTheHeroOffAndOneOnItEndsADrag) {
  auto box = open({{6, 1}, {4, 2}});
  waitForFigures(*box);
  posted.clear();
  // Off the area (over the hero list): thrown off.
  drag(centreOf(*box->figureAt(6)), {646, 300});
  EXPECT_EQ(count(LINEUP_SELECT_HERO_RMV), 1);
  EXPECT_EQ(last(LINEUP_SELECT_HERO_RMV)->payload["id"], 1);
  EXPECT_TRUE(lineupIconMoving());
  setLineupIconMoving(false);
  // On the area but away from the figure: a drag ending there.
  posted.clear();
  drag(centreOf(*box->figureAt(4)), {645, 615});
  EXPECT_EQ(count(LINEUP_SELECT_HERO_RMV), 0);
  ASSERT_EQ(count(LINE_UP_MOVE_ICON_END), 1);
  EXPECT_EQ(last(LINE_UP_MOVE_ICON_END)->payload["idx"], 4);
  EXPECT_FLOAT_EQ(last(LINE_UP_MOVE_ICON_END)->payload["point"]["y"].get<float>(), 615 - kOrigin.y);
}

TEST_F(LineupGrid, AThrowDuringAFlightSnapsBack) {
  auto box = open({{6, 1}});
  waitForFigures(*box);
  posted.clear();
  setLineupIconMoving(true);  // an icon is landing
  const lineupBones* f = box->figureAt(6);
  drag(centreOf(*f), {700, 300});
  drag(centreOf(*f), {400, 400});
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(f->isVisibleFlagSet());
  EXPECT_TRUE(f->isTouchEnabled());
  EXPECT_EQ(shown(*box), (Slots{{6, 1}}));
}

TEST_F(LineupGrid, ASwapFlashesBothFiguresAndPlaysBothVoices) {
  auto box = open({{6, 1}, {4, 2}});
  waitForFigures(*box);
  posted.clear();
  box->moveIconEndEvent(6, 4);
  EXPECT_EQ(shown(*box), (Slots{{4, 1}, {6, 2}}));
  EXPECT_EQ(box->figureAt(4)->idx(), 4);
  EXPECT_EQ(box->figureAt(4)->getPosition(), (Vec2{250 - 70, 190}));
  EXPECT_EQ(box->figureAt(6)->getPosition(), (Vec2{250 - 70, 10}));
  EXPECT_EQ(box->figureAt(6)->getLocalZOrder(), 9);
  std::vector<int> voices;
  for (const auto& p : posted)
    if (p.name == LINE_UP_HERO_SUS_SOUND) voices.push_back(p.payload["heroID"].get<int>());
  EXPECT_EQ(voices, (std::vector<int>{1, 2}));
  // Onto an empty slot: a move.
  box->moveIconEndEvent(4, 8);
  EXPECT_EQ(shown(*box), (Slots{{6, 2}, {8, 1}}));
}

TEST_F(LineupGrid, ReLayingSlidesTheFiguresTheModelMovedInAFifthOfASecond) {
  auto box = open({{2, 1}, {3, 4}});
  waitForFigures(*box);
  ASSERT_EQ(inModel(), (Slots{{2, 1}, {3, 4}}));
  // Taking hero 1 off re-sorts: hero 4 moves to the front line's first slot.
  ASSERT_EQ(def.FMT->rmvHero(own(1)), 2);
  const int to = def.FMT->getIdx(own(4)).value_or(0);
  ASSERT_NE(to, 3);
  ASSERT_NE(to, 0);
  lineupBones* four = box->figureAt(3);
  box->rmvHero(2);
  EXPECT_EQ(shown(*box), inModel());
  EXPECT_EQ(four->idx(), to);
  const lineupHeroPos::SlotPos p = lineupHeroPos::getPos(to);
  const Vec2 start{419 - 70, 10}, end{p.x - 70, p.y};
  runFor(0.1, 0.01);
  EXPECT_GT(four->getPosition().y, start.y);
  EXPECT_LT(four->getPosition().y, end.y);
  EXPECT_EQ(four->getLocalZOrder(), 9) << "the new depth waits for the arrival";
  runFor(0.11, 0.01);
  EXPECT_EQ(four->getPosition(), end);
  EXPECT_EQ(four->getLocalZOrder(), 10 - p.z);
}

TEST_F(LineupGrid, AHeroPlacedOnASlotWhoseFigureTheArrangementMovesOnKeepsThatFigure) {
  auto box = open({{7, 7}});
  waitForFigures(*box);
  ASSERT_EQ(shown(*box), (Slots{{7, 7}}));
  // A second back-line hero: the arrangement gives it the slot the first
  // one's figure stands on and moves that figure on.
  const int slot = def.FMT->addHero(own(6));
  ASSERT_NE(box->figureAt(slot), nullptr);
  const int displaced = box->figureAt(slot)->id();
  ASSERT_NE(def.FMT->getIdx(own(displaced)).value_or(slot), slot);
  box->addHero(slot, own(6));
  runFor(1.0);
  EXPECT_EQ(shown(*box), inModel());
  int standing = 0;
  for (const auto& c : box->getChildren()) standing += dynamic_cast<lineupBones*>(c.get()) != nullptr;
  EXPECT_EQ(standing, 2) << "both heroes of the line-up keep a figure";
}

TEST_F(LineupGrid, HeroesLeavingThroughTheModelLeaveNoFigureOnAnEmptySlot) {
  auto box = open({{1, 4}, {2, 1}, {3, 10}});
  waitForFigures(*box);
  ASSERT_EQ(shown(*box), (Slots{{1, 4}, {2, 1}, {3, 10}}));
  // Hero 4 leaves through the model alone; then the player takes hero 10
  // off, which re-lays the grid.
  model().set(1, FmtSlot());
  ASSERT_EQ(def.FMT->rmvHero(own(10)), 3);
  box->rmvHero(3);
  EXPECT_EQ(shown(*box), inModel());
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (!model().slot(k).record()) {
      EXPECT_EQ(box->figureAt(k), nullptr) << k;
    }
  runFor(2.0);
  int standing = 0;
  for (const auto& c : box->getChildren()) standing += dynamic_cast<lineupBones*>(c.get()) != nullptr;
  EXPECT_EQ(standing, static_cast<int>(inModel().size())) << "the figures taken off have left the grid";
}

TEST_F(LineupGrid, TheFormAnimationFollowsTheWarTypeAndTheFullLineUp) {
  auto box = open({});
  box->addFormArm(4);
  EXPECT_EQ(box->formArm(), nullptr) << "no form for an unknown war type";
  box->addFormArm(2);
  ASSERT_NE(box->formArm(), nullptr);
  ASSERT_NE(box->fullFormArm(), nullptr);
  EXPECT_EQ(box->formArm()->getArmatureName(), "buzhen_red");
  EXPECT_EQ(box->fullFormArm()->getArmatureName(), "buzhen_yellow");
  EXPECT_TRUE(box->formClip()->isClippingEnabled());
  EXPECT_EQ(box->formClip()->getPosition(), (Vec2{0, -20}));
  EXPECT_EQ(box->formArm()->getPosition().x, 230);
  EXPECT_FLOAT_EQ(box->formArm()->getPosition().y, box->formArm()->getContentSize().height / 2 - 38);
  box->setFormArmVisible(true);
  EXPECT_TRUE(box->formArm()->isVisible());
  EXPECT_FALSE(box->fullFormArm()->isVisible());
  box->setFormArmVisible(false);
  EXPECT_FALSE(box->formArm()->isVisible());
  EXPECT_TRUE(box->fullFormArm()->isVisible());
}

}  // namespace
}  // namespace orv::app::lineup_grid_test
