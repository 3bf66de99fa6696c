// Summons of a skill: keep time, the cap per owner and model, the owner's
// death and split copies, the restrictions of the summon row, starting
// energy, the count per cast, birth points, the stun around a birth, the
// inherited hate and target, and a summon id without a row.
#include <gtest/gtest.h>

#include "SkillBattle.h"
#include "app/battle/heroext/BCaller.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

// Rows of the shipped summon table: 1002 can neither move nor be hurt,
// 1006 can do both.
constexpr int kTotem = 1002, kWolf = 1006;

MsgData summoning(int callerId, int maxNum, const std::string& perCast, MsgData more = MsgData::object()) {
  MsgData row = {{"CallerID", callerId},        {"MaxCallerNum", maxNum}, {"CallerKeepTime", 100},
                 {"callerNumPerCall", perCast}, {"PreTime", 0},          {"LastTime", 0}};
  row.update(more);
  return row;
}

struct Summons : SkillBattle {
  Summons() { ctx().buffKinds.add(HStatus_buff_1, &test::makeTestKind<HStatus_buff_1>); }

  // Hero 7 (skill 1 at `level`, and skill 2 when given) against one far,
  // idle monster.
  void build(const MsgData& skill1, int level = 1, const MsgData& skill2 = MsgData()) {
    UnitBattleData caster = standing(7, 1, {300, 150}, 10000, {level, skill2.is_null() ? 0 : level, 0, 0});
    caster.Attr2.AtkSpeed = 0;
    caster.Color = 10;
    caster.Star = 1;
    addMine(caster);
    UnitBattleData foe = standing(10001, 1, {1000, 150});
    foe.Attr2.AtkSpeed = 0;
    addTheirs(foe);
    skills.add(7, 1, skill1);
    if (!skill2.is_null()) skills.add(7, 2, skill2);
    ASSERT_TRUE(enter());
    frames(2);
  }
  BHero& caster() { return mine(1); }
  void cast(int idx = 1) { caster().skill(idx)->ckCaller(); }
  // Every summon of hero 7, in order of birth.
  std::vector<BHero*> born() {
    std::vector<BHero*> out;
    for (UnitHandle h : caster().player().units())
      if (BHero* u = heroOf(ctx(), h); u && u->owner() == caster().handle()) out.push_back(u);
    return out;
  }
  int living() {
    int n = 0;
    for (BHero* s : born()) n += s->isDead() ? 0 : 1;
    return n;
  }
};
// A battle of its own for each case of a table.
// Set beside others by its hash.
struct FreshSummons final : Summons {
  FreshSummons() { battle.keepHashChain(true); }
  void TestBody() override {}
};

TEST_F(Summons, ASummonDiesInTheFirstFrameAtOrAfterItsKeepTime) {
  build(summoning(kTotem, 9, "return 1", {{"CallerKeepTime", 25}}));
  ASSERT_TRUE(runUntil([&] { return time() >= 10; }));
  const double start = time();
  cast();
  ASSERT_EQ(born().size(), 1u);
  BHero& summon = *born()[0];
  EXPECT_EQ(caster().callerLst().size(), 1u);
  double frameStart = 0, previousStart = 0;
  for (int i = 0; i < 1000 && !summon.isDead(); ++i) {
    previousStart = frameStart;
    frameStart = time();
    frames(1);
  }
  ASSERT_TRUE(summon.isDead());
  EXPECT_GE(frameStart - start, 25);
  EXPECT_LT(previousStart - start, 25);
  EXPECT_TRUE(caster().callerLst().empty());
}

TEST_F(Summons, TheCapKillsTheOldestOfTheModelBeforeABirth) {
  struct Case {
    int cap, perCast, casts, living;
  };
  for (const Case c : {Case{9, 3, 3, 9}, Case{9, 3, 4, 9}, Case{2, 3, 2, 3}, Case{1, 1, 3, 1}, Case{0, 2, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << "cap " << c.cap << ", " << c.perCast << " per cast, " << c.casts << " casts");
    FreshSummons t;
    t.build(summoning(kTotem, c.cap, "return " + std::to_string(c.perCast)));
    for (int i = 0; i < c.casts; ++i) t.cast();
    const std::vector<BHero*> all = t.born();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(c.perCast * c.casts));
    EXPECT_EQ(t.living(), c.living);
    // The dead are the oldest; the living are those registered.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->isDead(), i < all.size() - c.living) << i;
    EXPECT_EQ(t.caster().callerLst().size(), static_cast<std::size_t>(c.living));
  }
}

TEST_F(Summons, TheOwnersDeathSparesSplitCopies) {
  build(summoning(kTotem, 9, "return 2"), 1, summoning(kTotem, 9, "return 2", {{"SplitCallFlag", 1}}));
  cast(1);
  cast(2);
  ASSERT_EQ(born().size(), 4u);
  EXPECT_EQ(caster().callerLst().size(), 2u);  // copies are never registered
  caster().attr().killMyself();
  const std::vector<BHero*> all = born();
  EXPECT_TRUE(all[0]->isDead());
  EXPECT_TRUE(all[1]->isDead());
  EXPECT_FALSE(all[2]->isDead());
  EXPECT_FALSE(all[3]->isDead());
  EXPECT_TRUE(all[2]->isSplitCaller());
  EXPECT_TRUE(caster().callerLst().empty());
}

TEST_F(Summons, TheRowsRestrictionsKeepASummonStillAndUnfound) {
  struct Case {
    int callerId;
    bool restricted;
  };
  for (const Case c : {Case{kTotem, true}, Case{kWolf, false}}) {
    SCOPED_TRACE(c.callerId);
    FreshSummons t;
    t.build(summoning(c.callerId, 9, "return 1"));
    t.cast();
    ASSERT_EQ(t.born().size(), 1u);
    const BHero& s = *t.born()[0];
    t.frames(36);  // past its birth, when units are found at all
    EXPECT_EQ(s.buff().canMove(), !c.restricted);
    EXPECT_EQ(s.buff().invincible(), c.restricted);
    EXPECT_EQ(s.getMonsterID(), c.callerId);
    // The other side's queries with default filters: a still, invincible
    // summon is never found, however near.
    const BPlayer* foes = t.theirs(1).enemy();
    const UnitHandle found = foes->getMinDisHeroCaller(s.getPos(), 1);
    EXPECT_EQ(found == s.handle(), !c.restricted);
  }
}

TEST_F(Summons, StartingEnergyIsSentOnlyWhenAboveZero) {
  for (const int energy : {0, 500}) {
    SCOPED_TRACE(energy);
    FreshSummons t;
    t.build(summoning(kTotem, 9, "return 1", {{"CallerMP", energy}}));
    t.heard.clear();
    t.cast();
    const BHero& s = *t.born()[0];
    int sent = 0;
    for (const auto& n : t.heard.of<NChangeMP>()) sent += n.ID == s.getFIdx() ? 1 : 0;
    EXPECT_EQ(sent, energy > 0 ? 1 : 0);
    EXPECT_EQ(s.attr().getCurMP(), energy);
  }
}

TEST_F(Summons, TheCountPerCastFollowsTheSkillLevel) {
  // Unit 7's first skill: one more per ten levels, at most nine.
  for (const auto& [level, count] : {std::pair{25, 3}, std::pair{90, 9}, std::pair{9, 1}}) {
    SCOPED_TRACE(level);
    FreshSummons t;
    t.build(summoning(kTotem, 9, "return min(1 + level / 10, 9)"), level);
    t.cast();
    EXPECT_EQ(t.born().size(), static_cast<std::size_t>(count));
  }
}

TEST_F(Summons, BirthsAreClampedScatteredAndTakeTheCastersHateAndTarget) {
  build(summoning(kTotem, 9, "return 3", {{"CallerBirthPosType", 2}}));
  caster().changeTarget(theirs(1).handle());
  caster().changeHateValue(theirs(1).handle(), 40);
  cast();
  const std::vector<BHero*> all = born();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->getPos(), (BPos{568, 150}));  // the centre of the field
  for (std::size_t i = 1; i < all.size(); ++i) {
    const BPos a = all[i - 1]->getPos(), b = all[i]->getPos();
    const double dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    EXPECT_TRUE(dx >= 10 && dx < 30) << dx;
    EXPECT_TRUE((dy >= 30 && dy < 60) || b.y == 300 || b.y == 0) << dy;
  }
  for (const BHero* s : all) {
    EXPECT_EQ(s->forceTarget(), theirs(1).handle());
    const HateEntry* mine = const_cast<BHero*>(s)->hateEntry(theirs(1).handle());
    const HateEntry* ours = caster().hateEntry(theirs(1).handle());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->AttackV, ours->AttackV);
    EXPECT_EQ(mine->DefaultV, ours->DefaultV);
  }
}

// A random birth point is drawn on the field, in either half of it, not off
// it and clamped onto its edge; the later summons of a cast scatter around
// it and are kept on the field.
TEST_F(Summons, ARandomBirthPointLiesAnywhereOnTheField) {
  build(summoning(kTotem, 3, "return 3", {{"CallerBirthPosType", 3}}));
  int upper = 0, lower = 0;
  for (int i = 0; i < 16; ++i) {
    const std::size_t before = born().size();
    cast();
    const std::vector<BHero*> all = born();
    ASSERT_EQ(all.size(), before + 3);
    const BPos first = all[before]->getPos();
    EXPECT_TRUE(first.x >= 0 && first.x < 1136) << first.x;
    EXPECT_TRUE(first.y >= 0 && first.y < 300) << first.y;
    (first.y < 150 ? lower : upper) += 1;
    for (std::size_t k = before; k < all.size(); ++k) {
      const BPos p = all[k]->getPos();
      EXPECT_TRUE(p.x >= 0 && p.x <= 1140 && p.y >= 0 && p.y <= 300) << p.x << ", " << p.y;
    }
  }
  EXPECT_GT(upper, 0);
  EXPECT_GT(lower, 0);
}

TEST_F(Summons, OnlyRegisteredSummonsOfTheOwnersModelFollowItsTarget) {
  addTheirs(standing(10002, 2, {900, 250}));
  build(summoning(kTotem, 9, "return 1"));
  cast();  // a summon of another model
  UnitBattleData same = caster().data();
  same.MonsterID = 1099;
  BHero* twin = caster().player().callerBirth(caster(), same, {320, 150}, 50, 0);
  same.SplitCallFlag = true;
  BHero* copy = caster().player().callerBirth(caster(), same, {340, 150}, 50, 0);
  ASSERT_TRUE(twin && copy);
  BHero& other = *born()[0];
  caster().changeTarget(theirs(1).handle());
  EXPECT_EQ(twin->getTarget(), theirs(1).handle());
  const UnitHandle before = other.getTarget();
  caster().changeTarget(theirs(2).handle());
  EXPECT_EQ(twin->getTarget(), theirs(2).handle());
  EXPECT_NE(copy->getTarget(), theirs(2).handle());
  EXPECT_EQ(other.getTarget(), before);
}

TEST_F(Summons, ABirthStunsTheEnemiesAroundIt) {
  build(summoning(kTotem, 9, "return 1", {{"CallerBirthPosType", 1}, {"HitGiddyTime", 2}}));
  caster().changeTarget(theirs(1).handle());
  cast();
  EXPECT_EQ(theirs(1).buff().statusCount(HStatus_buff_1), 1);
  EXPECT_EQ(caster().buff().statusCount(HStatus_buff_1), 0);
}

TEST_F(Summons, TheKeepTimeLeftCountsInTheBattleHash) {
  FreshSummons a, b, c;
  a.build(summoning(kTotem, 9, "return 1", {{"CallerKeepTime", 25}}));
  b.build(summoning(kTotem, 9, "return 1", {{"CallerKeepTime", 26}}));
  c.build(summoning(kTotem, 9, "return 1", {{"CallerKeepTime", 25}}));
  for (FreshSummons* t : {&a, &b, &c}) {
    t->cast();
    t->frames(1);
  }
  EXPECT_EQ(a.battle.hash(), c.battle.hash());
  EXPECT_NE(a.battle.hash(), b.battle.hash());
}

TEST_F(Summons, ADeathMarkLeavesItsCountOfSummonsAtTheBearersPoint) {
  build(summoning(kTotem, 1, "return 1"));
  struct Case {
    std::optional<int> count;
    int born;
  };
  std::size_t before = 0;
  for (const Case c : {Case{std::nullopt, 1}, Case{3, 3}, Case{0, 0}}) {
    EXPECT_EQ(BCaller::summonForStatus(ctx(), caster().handle(), {600, 100}, 20, c.count, 1, nullptr), c.born);
    const std::vector<BHero*> all = born();
    ASSERT_EQ(all.size(), before + static_cast<std::size_t>(c.born));
    for (std::size_t i = before; i < all.size(); ++i) {
      EXPECT_EQ(all[i]->getMonsterID(), 1009);
      EXPECT_EQ(all[i]->getPos(), (BPos{600, 100}));
      EXPECT_EQ(all[i]->callerKeepTime(), 20.0);
      EXPECT_EQ(all[i]->attr().getCurMP(), 0);
    }
    before = all.size();
  }
  // Registered with the caster, without a cap.
  EXPECT_EQ(caster().callerLst().size(), 4u);
  caster().attr().killMyself();
  EXPECT_EQ(BCaller::summonForStatus(ctx(), caster().handle(), {600, 100}, 20, 2, 1, nullptr), 0);
}

TEST_F(Summons, ASummonIdWithoutARowStopsTheBirthsWithALine) {
  build(summoning(1005, 1, "return 2"));
  orv::test::LogCapture log;
  cast();
  EXPECT_TRUE(born().empty());
  bool told = false;
  for (const std::string& l : log.errors()) told = told || l == "CallerID 1005 cfg is null";
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace orv::app::battle

namespace orv::app::battle {
namespace {

TEST(BattlePool, BlocksAreReusedByClassAndLargeOnesGoToTheSystem) {
  BBlockPool& pool = battlePool();
  pool.reserve(100, 3);
  EXPECT_GE(pool.freeBlocks(100), 3u);
  EXPECT_EQ(pool.freeBlocks(97), pool.freeBlocks(112));  // one class of 16 bytes
  void* a = pool.allocate(100);
  pool.deallocate(a, 100);
  EXPECT_EQ(pool.allocate(112), a);  // the last freed block of its class comes first
  pool.deallocate(a, 112);
  const std::size_t before = pool.freeBlocks(BBlockPool::kLargest);
  void* big = pool.allocate(BBlockPool::kLargest + 1);
  pool.deallocate(big, BBlockPool::kLargest + 1);
  EXPECT_EQ(pool.freeBlocks(BBlockPool::kLargest + 1), 0u);
  EXPECT_EQ(pool.freeBlocks(BBlockPool::kLargest), before);
}

}  // namespace
}  // namespace orv::app::battle
