// The status-effect container: adding, refusing, refreshing, stacking and
// restarting, its notifications, counters and the 1 s keep-time floor.
#include "UnitBattle.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

struct Container : test::UnitBattle {
  Container() {
    setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
    setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
    EXPECT_TRUE(enter());
  }
  BHeroBuff& buff() { return mine(1).buff(); }
  std::size_t statusNotes() const { return sink.of(MSGID_change_status_NTF).size(); }
};

TEST_F(Container, RefreshStackNotifyEachAndRestart) {
  // 20 refreshes its one instance with the second keep time; no second notice.
  BBuff* first = buff().addStatus(std::nullopt, 20, 5);
  ASSERT_TRUE(first);
  EXPECT_EQ(statusNotes(), 1u);
  frames(6);
  EXPECT_EQ(buff().addStatus(std::nullopt, 20, 7), nullptr);
  EXPECT_EQ(buff().statusCount(20), 1);
  EXPECT_EQ(first->startTime(), time());
  EXPECT_EQ(first->keepTime(), 7);
  EXPECT_EQ(statusNotes(), 1u);

  // 5 stacks silently: two instances, one add; the delete comes with the last.
  sink.got.clear();
  BBuff* a = buff().addStatus(std::nullopt, 5, 10);
  BBuff* b = buff().addStatus(std::nullopt, 5, 10);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(buff().statusCount(5), 2);
  ASSERT_EQ(statusNotes(), 1u);
  EXPECT_EQ(sink.of(MSGID_change_status_NTF)[0]["OpType"], OPType_Add);
  a->removeSelf();
  EXPECT_EQ(statusNotes(), 1u);
  b->removeSelf();
  b->removeSelf();  // removed once, announced once
  ASSERT_EQ(statusNotes(), 2u);
  EXPECT_EQ(sink.of(MSGID_change_status_NTF)[1]["OpType"], OPType_Del);

  // Taunt announces every instance.
  sink.got.clear();
  buff().addStatus(std::nullopt, 2, 10);
  buff().addStatus(std::nullopt, 2, 10);
  EXPECT_EQ(statusNotes(), 2u);

  // A held transformation restarts and refuses 26, even forced.
  BBuff* t = buff().addStatus(std::nullopt, 108, 10);
  frames(3);
  EXPECT_EQ(buff().addStatus(std::nullopt, 108, 10), t);
  EXPECT_EQ(t->startTime(), time());
  EXPECT_EQ(buff().addStatus(std::nullopt, 26, 10, std::nullopt, std::nullopt, {}, 1), nullptr);
}

TEST_F(Container, RefusalsAndTheirPrompts) {
  // A charmed unit refuses even a helpful status, without a prompt; forced, it takes it.
  buff().addStatus(std::nullopt, 4, 10);
  ctx().attackPrompts = PromptList{};
  EXPECT_EQ(buff().addStatus(std::nullopt, 5, 10), nullptr);
  EXPECT_EQ(ctx().attackPrompts.count, 0);
  EXPECT_NE(buff().addStatus(std::nullopt, 5, 10, std::nullopt, std::nullopt, {}, 1), nullptr);
  buff().getFirstObjByStatus(4)->removeSelf();

  // Control blocked: 20 refused with the blocked prompt; 9 (harmful, no control) added.
  buff().cAddCtlBuffRef(1);
  ctx().attackPrompts = PromptList{};
  EXPECT_EQ(buff().addStatus(std::nullopt, 20, 10), nullptr);
  ASSERT_EQ(ctx().attackPrompts.count, 1);
  EXPECT_EQ(ctx().attackPrompts.ids[0], ShowPromptID_BlocKBuf);
  EXPECT_NE(buff().addStatus(std::nullopt, 9, 10), nullptr);

  // No kind, or an id of 0 or less: nothing, and the unknown id is logged.
  orv::test::LogCapture log;
  EXPECT_EQ(buff().addStatus(std::nullopt, 61, 10), nullptr);
  EXPECT_EQ(buff().addStatus(std::nullopt, 0, 10), nullptr);
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(Container, KeepTimeFloorSilentIdsAndSideHalos) {
  orv::test::LogCapture log;
  BBuff* b = buff().addStatus(std::nullopt, 5, 0);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->keepTime(), 1);
  EXPECT_TRUE(log.contains("!!! addStatus keepTime <= 0, use default 1s !!!"));
  frames(11);  // its check in frame 11 sees 0.93 s: still held
  EXPECT_TRUE(buff().haveStatus(5));
  frames(1);  // frame 12 sees 1.03 s
  EXPECT_FALSE(buff().haveStatus(5));

  // Ids above 100 are never announced.
  sink.got.clear();
  buff().addStatus(std::nullopt, 102, 10);
  buff().getFirstObjByStatus(102)->removeSelf();
  EXPECT_EQ(statusNotes(), 0u);

  // A side halo on a hero of a player's side is not announced; its removal
  // at the bearer's death is, as Del2.
  buff().addStatus(std::nullopt, 5, MaxKeepTime, MaxCD, HaloMark::Side);
  EXPECT_EQ(statusNotes(), 0u);
  mine(1).attr().decHP(5000);
  ASSERT_EQ(statusNotes(), 1u);
  EXPECT_EQ(sink.of(MSGID_change_status_NTF)[0]["OpType"], OPType_Del2);
}

TEST_F(Container, CountersClampAndVoids) {
  buff().cMoveRef(1);
  buff().cMoveRef(1);
  buff().cMoveRef(-1);
  EXPECT_FALSE(buff().canMove());
  buff().cMoveRef(-1);
  buff().cMoveRef(-1);
  EXPECT_EQ(buff().deMoveRef(), 0);
  EXPECT_TRUE(buff().canMove());

  buff().cVoidPHurtRef(1);
  buff().cVoidMHurtRef(1);
  EXPECT_TRUE(buff().isVoid(1));
  EXPECT_TRUE(buff().isVoid(2));
  EXPECT_FALSE(buff().isVoid(3));  // holy damage passes both
  buff().cVoidAllHurtRef(1);
  EXPECT_TRUE(buff().isVoid(3));
}

struct Blocked : test::UnitBattle {};

TEST_F(Blocked, AUnitWithoutAttackSpeedNeverAttacks) {
  setup.side1.HeroIf.push_back(test::unitRecord(1, 1, 1000, BPos{300, 150}));
  setup.side1.HeroIf[0].Attr2.AtkSpeed = 0;
  setup.side1.HeroIf[0].Attr2.MvSpeed = 0;
  setup.side2.HeroIf.push_back(test::unitRecord(10001, 1, 1000, BPos{900, 150}));
  ASSERT_TRUE(enter());
  BHeroBuff& b = mine(1).buff();
  EXPECT_FALSE(b.canNormalA());
  EXPECT_FALSE(b.canSkillA());
  EXPECT_FALSE(b.canMove());
  mine(1).attr().addAttr(Attr_AtkSpeed, 50);
  EXPECT_FALSE(b.canNormalA());
  EXPECT_TRUE(theirs(1).buff().canNormalA());
}

}  // namespace
}  // namespace orv::app::battle
