// The battle constants: the values other rules rely on and the rules each
// family of values must keep.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/battle/BDefine.h"

namespace orv::app::battle {
namespace {

TEST(BDefine, EventAndFrameValuesTheStateMachineAndSchedulerRead) {
  EXPECT_EQ(EVENT_use_skill, "useSkill");
  // Exactly 0.002 s shorter than the frame, not a millisecond-rounded value.
  EXPECT_EQ(BattleLogicFrameIntevalRunCli, 1.0 / 12.0 - 0.002);
  EXPECT_EQ(BattleLogicFrameInteval, 1.0 / 12.0);
  EXPECT_NE(BattleLogicFrameIntevalRunCli, 0.081);
  EXPECT_EQ(MaxMP, 1000);
  EXPECT_EQ(ANI_skill(0, 1), "skill0_1");
  EXPECT_EQ(ANI_skill(4, 3), "skill4_3");
  EXPECT_EQ(ANI_skill(5, 1), "");
  EXPECT_EQ(ANI_skill(2, 0), "");
}

TEST(BDefine, BattleBandIdsFormOneFamilyInsideTheBand) {
  auto requests = family(BFamily::RequestIds);
  auto answers = family(BFamily::AnswerIds);
  EXPECT_EQ(requests.size(), 13u);
  EXPECT_EQ(answers.size(), 41u);
  std::set<int64_t> ids;
  for (auto list : {requests, answers})
    for (const auto& c : list) {
      EXPECT_TRUE(isBattleBandId(c.value)) << c.name;
      EXPECT_TRUE(ids.insert(c.value).second) << c.name << " repeats " << c.value;
      EXPECT_EQ(battleMsgName(static_cast<int>(c.value)), c.name);
    }
  EXPECT_EQ(MSGID_auto_REQ, 599);
  // A request's answer is the id one above it, as the busy spinner expects.
  for (auto [req, ack] : {std::pair{MSGID_move_REQ, MSGID_move_ACK}, {MSGID_use_skill_REQ, MSGID_use_skill_ACK},
                          {MSGID_pause_REQ, MSGID_pause_ACK}, {MSGID_forcea_REQ, MSGID_forcea_ACK},
                          {MSGID_jihuo_REQ, MSGID_jihuo_ACK}, {MSGID_attack_bar_REQ, MSGID_attack_bar_ACK},
                          {MSGID_stoprun_REQ, MSGID_stoprun_ACK}, {MSGID_speedup_REQ, MSGID_speedup_ACK}}) {
    EXPECT_EQ(ack, req + 1);
    EXPECT_EQ(req % 2, 1);
    EXPECT_TRUE(isBattleRequestId(req));
    EXPECT_FALSE(isBattleRequestId(ack));
  }
  EXPECT_EQ(battleMsgName(800), "");
}

TEST(BDefine, FamiliesHoldDistinctValuesWithinTheirRules) {
  for (BFamily f : {BFamily::Results, BFamily::RefusalCodes, BFamily::StatusIds, BFamily::OneShotIds,
                    BFamily::KillEffects, BFamily::Causes, BFamily::OpTypes, BFamily::Prompts, BFamily::SkillEvents,
                    BFamily::FieldKinds, BFamily::PathKinds}) {
    std::set<int64_t> values;
    for (const auto& c : family(f)) EXPECT_TRUE(values.insert(c.value).second) << c.name;
  }
  // Refusal codes are not 0, nor the move answer's own 1 and 2, nor 5 (which
  // makes the message layer re-enter the game server).
  for (const auto& c : family(BFamily::RefusalCodes))
    for (int64_t forbidden : {0, 1, 2, 5}) EXPECT_NE(c.value, forbidden) << c.name;
  // Status and one-shot ids equal the number in their names.
  for (BFamily f : {BFamily::StatusIds, BFamily::OneShotIds})
    for (const auto& c : family(f)) {
      auto digits = c.name.substr(c.name.find_last_of('_') + 1);
      EXPECT_EQ(c.value, std::stoll(std::string(digits))) << c.name;
    }
  EXPECT_EQ(family(BFamily::OneShotIds).size(), 18u);
  // Every cause is above 0: they double as the HP notification's Type.
  for (const auto& c : family(BFamily::Causes)) EXPECT_GT(c.value, 0) << c.name;
  EXPECT_EQ(SkillEvent_TargetChange, 1);
  EXPECT_EQ(SkillEvent_BeAttack, 2);
  EXPECT_EQ(SkillEvent_HPArm, 3);
  EXPECT_EQ(SkillEvent_Die, 4);
  EXPECT_EQ(SkillEvent_FriendDie, 5);
  EXPECT_EQ(BESKILLE_Back_HP, 4);
  EXPECT_EQ(BESKILLE_Non, 0);
  EXPECT_EQ(FK_LowerBar, 1);
  EXPECT_EQ(FK_HightBar, 2);
  EXPECT_EQ(FK_Buff, 3);
  EXPECT_EQ(FK_Trap, 4);
  EXPECT_EQ(FK_Tower, 5);
  // No player (ids from 0 up) can have the field objects' side id.
  EXPECT_LT(FK_PID, 0);
  // Any interrupt other than a move order is sent as true.
  EXPECT_NE(IntFlag_BeIntByMove, 1);
  EXPECT_NE(Attr_BeExtHurt, Attr_MP);
}

TEST(BDefine, StatusListsKeepGroundEffectsApartAndControlInsideHarm) {
  for (int id : {50, 53, 55, 68, 73}) EXPECT_TRUE(isInSceneBuffLst(id)) << id;
  EXPECT_EQ(SceneBuffLst().size(), 5u);
  for (int id : CtlBuffLst()) EXPECT_TRUE(isInDeBuffLst(id)) << id;
  for (int id : SceneBuffLst()) {
    EXPECT_FALSE(isInDeBuffLst(id)) << id;
    EXPECT_FALSE(isInCtlBuffLst(id)) << id;
  }
  // The internal stagger lock and immunities are no harm to refuse.
  for (int id : {101, 115, 119, 102}) EXPECT_FALSE(isInDeBuffLst(id)) << id;
  EXPECT_TRUE(isInAttrNegativeLst(Attr_BeExtHurt));
  EXPECT_FALSE(isInAttrNegativeLst(Attr_HP));
}

// Only the spin of hero 19 and the pulses of hero 32 follow their target while their effect phase runs.
TEST(BDefine, OnlyTheListedSustainedSkillsFollowTheirTarget) {
  EXPECT_TRUE(isMidACanMove(19, 1));
  EXPECT_TRUE(isMidACanMove(32, 1));
  for (auto [unit, skill] : {std::pair{19, 0}, {19, 2}, {1, 1}, {1, 2}, {6, 1}, {20, 1}, {1019, 1}, {32, 0}, {32, 3},
                             {33, 1}, {34, 3}, {47, 1}})
    EXPECT_FALSE(isMidACanMove(unit, skill)) << unit << "." << skill;
}

TEST(BDefine, OnlyAWinAndAWinByTheOtherSidesLeavingCountAsWins) {
  for (const auto& c : family(BFamily::Results))
    EXPECT_EQ(isWin(static_cast<int>(c.value)), c.value == BWIN || c.value == BWIN_ESCAPE) << c.name;
  EXPECT_FALSE(isWin(0));
}

}  // namespace
}  // namespace orv::app::battle
