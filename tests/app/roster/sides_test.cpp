// The battle sides: the own side from the fight line-up (own, bare and hired
// heroes, the numbering from the end, the attack bonus), another player's
// side from its record (levels as sent, its own talents, the arena
// opponents' multiplier), records built for one side only, and records that
// cannot be read.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/RelaM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/union/UnionM.h"
#include "app/roster/RosterFixture.h"
#include "support/LogCapture.h"

namespace orv::app::roster_test {
namespace {

using Sides = RosterFixture;

// Selects talents 10 and 12 of a bag that learned 10 (level 3) and 12 (level 1).
void learnTwoTalents() {
  // The selection holds an empty slot (0) between the two ids, so the slot count (3) and the
  // number of selected talents (2) differ and a test can tell which one it got.
  talentM->init({{"ReptLvl", 5},
                 {"TltSklBag", {{{"ID", 10}, {"Lvl", 3}}, {{"ID", 12}, {"Lvl", 1}}}},
                 {"Num", 2},
                 {"SelTltSkls", {10, 0, 12}}});
}

// The identifying fields of a built unit, compared as a whole list so that a wrong order or an
// extra unit fails too. Levels and attributes are left to the tests that need them.
struct UnitKeys {
  int ID;
  int FmtIdx;
  // The unit's number counted from the end of the side, the last unit having 1; -1 stands for a
  // unit without one.
  int BIdx2;
  bool IsMercenary;
  bool operator==(const UnitKeys&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnitKeys; otherwise a failed comparison prints raw bytes.
void PrintTo(const UnitKeys& u, std::ostream* os) {
  *os << "{ID " << u.ID << ", FmtIdx " << u.FmtIdx << ", BIdx2 " << u.BIdx2 << ", IsMercenary " << u.IsMercenary
      << "}";
}

// Reduces a side to its keys in the side's own order. On the way it checks that BIdx equals the
// hero id, with EXPECT rather than ASSERT, so the list is still returned and compared after a
// mismatch.
std::vector<UnitKeys> keysOf(const battle::SideBattleData& side) {
  std::vector<UnitKeys> out;
  for (const auto& u : side.HeroIf) {
    EXPECT_EQ(u.BIdx, u.ID);
    out.push_back({u.ID, u.FmtIdx, u.BIdx2.value_or(-1), u.IsMercenary});
  }
  return out;
}

// The expected unit also pins what the tutorial line-up holds: hero 1 alone at place 1, numbered
// 1. getBattleData is called without a line-up type here.
TEST_F(Sides, TheTutorialLineUpFightsWithHeroOneAndTheOwnTalents) {
  own(heroBlock(1, 10, 1, 5));
  learnTwoTalents();
  FmtM->setFight(Formations::tutorialLineUp());
  auto side = FmtM->getBattleData();
  ASSERT_TRUE(side);
  EXPECT_EQ(side->PlayerID, kOwnId);
  EXPECT_EQ(side->Nickname, "Aster");
  EXPECT_EQ(keysOf(*side), (std::vector<UnitKeys>{{1, 1, 1, false}}));
  EXPECT_EQ(side->TltNum, 3);  // one per selection slot
  // The entries follow the selection, and the empty slot adds none although TltNum counts it.
  EXPECT_EQ(side->TltSklBag, (std::vector<battle::TalentEntry>{{10, 3}, {12, 1}}));
  EXPECT_FALSE(side->MSHolaBuff);
}

// Numbers are given to the units really built, not to the places of the line-up. With three units,
// places 2, 5 and 8 get 3, 2 and 1; when hired hero 7 drops out, heroes 3 and 5 get 2 and 1.
TEST_F(Sides, TheCampaignSideNumbersItsUnitsFromTheEndAndMarksTheHiredHero) {
  own(heroBlock(3, 10, 1, 20));
  own(heroBlock(5, 10, 1, 20));
  FmtM->setFight(lineUp({{2, mine(3)}, {5, mine(5)}, {8, hired(7)}}));
  struct Case {
    const char* label;
    std::optional<json> cached;  // the union's block of the friend's hero 7
    std::vector<UnitKeys> units;
  };
  const Case cases[] = {
      {"with the hired hero's block", heroBlock(7, 10, 1, 20),
       {{3, 2, 3, false}, {5, 5, 2, false}, {7, 8, 1, true}}},
      {"without it", std::nullopt, {{3, 2, 2, false}, {5, 5, 1, false}}},
      {"with a block naming another hero", heroBlock(8, 10, 1, 20), {{3, 2, 2, false}, {5, 5, 1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The block stored by the case before would otherwise still be there, and the case without a
    // block would build three units.
    UnionM->clear();
    // The key is hero 7 in each case, even where the block itself names hero 8; that mismatch
    // alone must keep the unit out.
    if (c.cached) UnionM->setOneMcryMoreInfo(kFriendId, 7, *c.cached);
    auto side = FmtM->getBattleData(LINEUP_TYPE_INS);
    ASSERT_TRUE(side);
    EXPECT_EQ(keysOf(*side), c.units);
  }
  // An own hero the roster does not hold is left out as well.
  FmtM->setFight(lineUp({{1, mine(9)}, {4, mine(3)}}));
  // Hero 3 keeps place 4 and becomes number 1: dropping a unit does not close the gap in the
  // places.
  EXPECT_EQ(keysOf(*FmtM->getBattleData(LINEUP_TYPE_INS)), (std::vector<UnitKeys>{{3, 4, 1, false}}));
}

// Both sources hold the same friend's hero 7 and differ only in level, 25 in the tower and 20 in
// the union, so the level shows which block was read. Both lie below the own level 30, so the cut
// applied to hired heroes cannot blur the result.
TEST_F(Sides, TheClimbTowerTakesItsFixedMercenaryBlockInsteadOfTheUnions) {
  own(heroBlock(3, 10, 1, 20));
  FmtM->setFight(lineUp({{1, mine(3)}, {2, hired(7)}}));
  UnionM->setOneMcryMoreInfo(kFriendId, 7, heroBlock(7, 10, 1, 20));
  ClimbTowerM->init(
      json{{"McryFlag", 1},
           {"McryIf", json::array({{{"PlayerIf", {{"PlayerID", kFriendId}}}, {"HeroIf", heroBlock(7, 10, 1, 25)}}})}});
  auto tower = FmtM->getBattleData(LINEUP_TYPE_CLIMBTOWER);
  ASSERT_TRUE(tower);
  ASSERT_EQ(tower->HeroIf.size(), 2u);
  EXPECT_EQ(tower->HeroIf[1].Lvl, 25);
  // Another mode reads the union's block.
  EXPECT_EQ(FmtM->getBattleData(LINEUP_TYPE_INS)->HeroIf[1].Lvl, 20);
}

// An unset line-up and an empty one are different states: the first gives no side and a log line,
// the second a valid side that still carries the player's id.
TEST_F(Sides, NoFightLineUpBuildsNoSideAndAnEmptyOneASideWithoutUnits) {
  orv::test::LogCapture logs;
  FmtM->setFight(std::nullopt);
  EXPECT_FALSE(FmtM->getBattleData(LINEUP_TYPE_INS));
  // The log names the requested type, 1 for LINEUP_TYPE_INS; when the caller gives no type,
  // nothing stands after the colon.
  EXPECT_TRUE(logs.contains("fmtType:1 not set"));
  EXPECT_FALSE(FmtM->getBattleData());
  EXPECT_TRUE(logs.contains("fmtType: not set"));
  FmtM->setFight(LineUp{});
  auto side = FmtM->getBattleData(LINEUP_TYPE_INS);
  ASSERT_TRUE(side);
  EXPECT_TRUE(side->HeroIf.empty());
  EXPECT_EQ(side->PlayerID, kOwnId);
}

// The bonus is a percentage added to the attack: 20 gives 1.2 times the value, 0.5 adds half a
// percent, and -100 brings it down to 0.
TEST_F(Sides, AnAttackBonusRaisesBothAttacksAndNothingElse) {
  own(heroBlock(3, 10, 1, 20));
  FmtM->setFight(lineUp({{1, mine(3)}}));
  const battle::UnitBattleData plain = FmtM->getBattleData()->HeroIf.at(0);
  // With an attack of 0 every bonus would give 0 again, and the checks below would pass without
  // proving anything.
  ASSERT_GT(plain.Attr2.PAttack, 0);
  for (double bonus : {20.0, 0.5, -100.0}) {
    SCOPED_TRACE(bonus);
    battle::UnitBattleData raised = FmtM->getBattleData(std::nullopt, bonus)->HeroIf.at(0);
    EXPECT_DOUBLE_EQ(raised.Attr2.PAttack, plain.Attr2.PAttack + plain.Attr2.PAttack * bonus / 100);
    EXPECT_DOUBLE_EQ(raised.Attr2.MAttack, plain.Attr2.MAttack + plain.Attr2.MAttack * bonus / 100);
    // Putting the plain attacks back lets the comparison of the whole unit show that no other
    // field moved.
    raised.Attr2.PAttack = plain.Attr2.PAttack;
    raised.Attr2.MAttack = plain.Attr2.MAttack;
    EXPECT_EQ(raised, plain);
  }
  // The other player's side takes the same bonus: 1000 becomes 1200.
  json record = {{"PlayerID", 20001}, {"HeroIf", {heroBlock(3, 10, 1, 20)}}};
  // The hero block comes without a place, and a hero without one is dropped from another player's
  // side, which would make at(0) throw.
  record["HeroIf"][0]["FmtIdx"] = 1;
  const double base = FmtM->getPlayerBData(&record)->HeroIf.at(0).Attr2.PAttack;
  EXPECT_DOUBLE_EQ(FmtM->getPlayerBData(&record, 20)->HeroIf.at(0).Attr2.PAttack, base * 1.2);
}

// Builds another player's record, giving the blocks places 1, 2, 3 and so on in the order passed;
// a test may overwrite a place afterwards. It has no talent bag. The id matters: 20001 is an
// ordinary player, while ids in the built-in range can bring the arena multiplier.
json opponent(int64_t playerId, std::vector<json> blocks) {
  json record = {{"PlayerID", playerId}, {"Nickname", "Rook"}, {"HeroIf", json::array()}};
  int k = 1;
  for (json& b : blocks) {
    b["FmtIdx"] = k++;
    record["HeroIf"].push_back(std::move(b));
  }
  return record;
}

TEST_F(Sides, AnotherPlayersSideKeepsItsLevelsItsOrderAndItsOwnTalents) {
  // Our own model has talents selected, so the empty list expected below proves that they do not
  // leak into the other side.
  learnTwoTalents();
  json record = opponent(20001, {heroBlock(9, 30, 3, 60), heroBlock(2, 10, 1, 12)});
  // With places 7 and 2 and ids 9 and 2, the record's order differs from a sort by place or by id,
  // so the order checks below can tell them apart.
  record["HeroIf"][0]["FmtIdx"] = 7;
  auto side = FmtM->getPlayerBData(&record);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->PlayerID, 20001);
  EXPECT_EQ(side->Nickname, "Rook");
  ASSERT_EQ(side->HeroIf.size(), 2u);
  EXPECT_EQ(side->HeroIf[0].ID, 9);
  EXPECT_EQ(side->HeroIf[0].Lvl, 60);  // not cut to our level 30
  EXPECT_EQ(side->HeroIf[0].FmtIdx, 7);
  EXPECT_EQ(side->HeroIf[1].FmtIdx, 2);
  for (const auto& u : side->HeroIf) {
    EXPECT_EQ(u.BIdx, u.ID);
    // Only the side built from the own line-up is numbered from the end; here the number is
    // absent, not 0.
    EXPECT_FALSE(u.BIdx2);
    EXPECT_FALSE(u.IsMercenary);
  }
  // No bag in the record: no talents, not ours.
  EXPECT_EQ(side->TltNum, 0);
  EXPECT_TRUE(side->TltSklBag.empty());
  // A hired hero is built as our own would be: its level is cut to ours.
  FmtM->setFight(lineUp({{1, hired(9)}}));
  // This is the same level 60 block as in the record above, so the different level comes from the
  // way the side is built.
  UnionM->setOneMcryMoreInfo(kFriendId, 9, heroBlock(9, 30, 3, 60));
  EXPECT_EQ(FmtM->getBattleData(LINEUP_TYPE_INS)->HeroIf.at(0).Lvl, 30);
}

// For another player TltNum counts the entries kept, unlike the own side, where it counts
// selection slots. Three entries of which one has both an id and a level give 1.
TEST_F(Sides, AnOpponentsTalentBagKeepsOnlyEntriesWithIdAndLevel) {
  struct Case {
    const char* label;
    json bag;
    int tltNum;
    std::vector<battle::TalentEntry> kept;
  };
  const Case cases[] = {
      {"{0, 0}, {9, 0} and {10, 3}", json::array({{{"ID", 0}, {"Lvl", 0}}, {{"ID", 9}, {"Lvl", 0}}, {{"ID", 10}, {"Lvl", 3}}}),
       1, {{10, 3}}},
      {"{0, 0} alone", json::array({{{"ID", 0}, {"Lvl", 0}}}), 0, {}},
      {"an empty list", json::array(), 0, {}},
      {"not a list", json{{"ID", 10}, {"Lvl", 3}}, 0, {}},
      {"an entry that is no record", json::array({"10", {{"ID", 11}, {"Lvl", 2}}}), 1, {{11, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    json record = opponent(20001, {heroBlock(2, 10, 1, 12)});
    record["TltSklBag"] = c.bag;
    auto side = FmtM->getPlayerBData(&record);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->TltNum, c.tltNum);
    EXPECT_EQ(side->TltSklBag, c.kept);
    // A bag that is unusable, wholly or in part, costs no units.
    EXPECT_EQ(side->HeroIf.size(), 1u);
  }
}

// The rank is the id minus 1, and the cases sit on the band edges: ids 2 to 4 are ranks 1 to 3
// (2.8), ids 5 to 11 ranks 4 to 10 (2.5), and id 12 is rank 11 (2.0). The plain unit to compare
// with comes from the same block under an ordinary player id.
TEST_F(Sides, ABuiltInArenaOpponentIsScaledByItsRankBand) {
  const json block = heroBlock(3, 30, 3, 30, {3, 2, 0, 0});
  const json asPlayer = opponent(20001, {block});
  const battle::UnitBattleData plain = FmtM->getPlayerBData(&asPlayer)->HeroIf.at(0);
  ASSERT_EQ(plain.SkillLv[0], 3);
  // A speed of 0 would stay 0 under any factor, so the check that speeds are kept needs a positive
  // one.
  ASSERT_GT(plain.Attr2.MvSpeed, 0);
  struct Case {
    int64_t playerId;  // the rank is the offset from the first built-in opponent id (1)
    std::optional<double> factor;
  };
  const Case cases[] = {
      {2, 2.8},   {4, 2.8}, {5, 2.5}, {11, 2.5}, {12, 2.0}, {5001, 0.8},
      {1, 1.0},   // rank 0 lies in no band
      {5002, 1.0},  // nor does rank 5001
      {10000, 1.0}, {10001, std::nullopt},  // past the last built-in id: a player
  };
  // Scaled attributes are rounded down: 101 at 2.5 is 252.5 and becomes 252. Skill levels do not
  // go through this.
  auto scaled = [](double v, double f) { return std::floor(v * f); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerId);
    const json record = opponent(c.playerId, {block});
    const battle::UnitBattleData u = FmtM->getPlayerBData(&record)->HeroIf.at(0);
    // No factor means the whole unit must equal the plain one, field for field; a factor of 1.0
    // still goes through the rounded comparison below.
    if (!c.factor) {
      EXPECT_EQ(u, plain);
      continue;
    }
    const double f = *c.factor;
    EXPECT_EQ(u.Attr1.Forza, scaled(plain.Attr1.Forza, f));
    EXPECT_EQ(u.Attr1.Agility, scaled(plain.Attr1.Agility, f));
    EXPECT_EQ(u.Attr2.HP, scaled(plain.Attr2.HP, f));
    EXPECT_EQ(u.Attr2.PAttack, scaled(plain.Attr2.PAttack, f));
    EXPECT_EQ(u.Attr2.MArmor, scaled(plain.Attr2.MArmor, f));
    EXPECT_EQ(u.Attr3.Hit, scaled(plain.Attr3.Hit, f));
    EXPECT_EQ(u.Attr3.PCrit, scaled(plain.Attr3.PCrit, f));
    EXPECT_EQ(u.Attr2.MvSpeed, plain.Attr2.MvSpeed);  // the speeds are kept
    EXPECT_EQ(u.Attr2.AtkSpeed, plain.Attr2.AtkSpeed);
    EXPECT_DOUBLE_EQ(u.SkillLv[0], 3 * f);  // 3 becomes 7.5 at 2.5, not rounded
    EXPECT_DOUBLE_EQ(u.SkillLv[1], 2 * f);
  }
}

// Units of a side are built from hero blocks like real heroes, but must not register themselves.
// Otherwise the equipment and gem counts would include heroes the player does not own, and events
// would reach objects of a side already dropped.
TEST_F(Sides, RecordsBuiltForASideListenToNothingAndLeaveNoRelations) {
  json seven = heroBlock(7, 10, 1, 20);
  // One worn item with one gem gives the build something to register, so the zero counts below
  // mean something.
  seven["EquipIf"] = {{{"ID", 1}, {"Pos", 1}, {"Lvl", 0}, {"InlayGem", {10001, 0, 0, 0}}}};
  const json record = opponent(20001, {seven});
  ASSERT_EQ(FmtM->getPlayerBData(&record)->HeroIf.size(), 1u);
  FmtM->setFight(lineUp({{3, hired(7)}}));
  UnionM->setOneMcryMoreInfo(kFriendId, 7, seven);
  ASSERT_EQ(FmtM->getBattleData(LINEUP_TYPE_INS)->HeroIf.size(), 1u);
  EXPECT_EQ(RelaM->equipCount(7, 1, 1), 0);
  EXPECT_EQ(RelaM->gemCount(10001, 7, 1), 0);
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_INLAY), 0u);

  // Our own hero 7, recruited after: its listener alone, and its event reaches it.
  Hero& mineSeven = own(seven);
  EXPECT_EQ(RelaM->equipCount(7, 1, 1), 1);
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_INLAY), 1u);
  ASSERT_EQ(FmtM->getPlayerBData(&record)->HeroIf.size(), 1u);  // a side built and dropped again
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_INLAY), 1u);
  EXPECT_EQ(RelaM->equipCount(7, 1, 1), 1);
  const double before = mineSeven.getAttr().value.number(Attr_PAttack);
  EventData gem = {{"attr", {{"id", Attr_PAttack}, {"val", 20}}}};
  ObjNotificationM->postEvent(EQUIP_INLAY, &gem, ListenerKey(7));
  // A rise of exactly 20 shows that the event was applied once to our own hero, after sides with
  // the same hero id were built and dropped.
  EXPECT_DOUBLE_EQ(mineSeven.getAttr().value.number(Attr_PAttack), before + 20);
}

// Only a null pointer or a value that is no record yields no side. Any other damage costs just the
// part concerned, and a log line says which.
TEST_F(Sides, AnotherPlayersRecordThatCannotBeReadLosesOnlyItsBadParts) {
  EXPECT_FALSE(FmtM->getPlayerBData(nullptr));
  struct Case {
    const char* label;
    json record;
    std::vector<int> ids;
    const char* log;
  };
  json noPlace = heroBlock(4, 10, 1, 5);
  json placed = heroBlock(2, 10, 1, 5);
  placed["FmtIdx"] = 4;
  // The unknown hero does get a place, so it can only be refused for its id.
  json unknown = heroBlock(39, 10, 1, 5);
  unknown["FmtIdx"] = 5;
  const Case cases[] = {
      {"no HeroIf", {{"PlayerID", 20001}}, {}, "HeroIf absent"},
      {"HeroIf not a list", {{"PlayerID", 20001}, {"HeroIf", placed}}, {}, "HeroIf"},
      {"an entry that is no block", {{"PlayerID", 20001}, {"HeroIf", {7, placed}}}, {2}, "entry not a hero block"},
      {"an unknown hero", {{"PlayerID", 20001}, {"HeroIf", {unknown, placed}}}, {2}, "without a known hero id"},
      {"a hero without a place", {{"PlayerID", 20001}, {"HeroIf", {noPlace, placed}}}, {2}, "hero 4 has no place"},
      {"a bag that is not a list", {{"PlayerID", 20001}, {"TltSklBag", 3}, {"HeroIf", {placed}}}, {2},
       "TltSklBag is not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh capture per case keeps a message of an earlier case from satisfying this one.
    orv::test::LogCapture logs;
    auto side = FmtM->getPlayerBData(&c.record);
    ASSERT_TRUE(side);
    std::vector<int> ids;
    for (const auto& u : side->HeroIf) ids.push_back(u.ID);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(side->TltNum, 0);
    // On failure the last captured line is printed, to show what was logged instead.
    EXPECT_TRUE(logs.contains(c.log)) << (logs.lines().empty() ? "" : logs.lines().back());
  }
  orv::test::LogCapture logs;
  // A list is valid JSON but no record, so there is no side at all, whereas a record without
  // HeroIf still gives one without units.
  const json notARecord = json::array({1, 2});
  EXPECT_FALSE(FmtM->getPlayerBData(&notARecord));
  EXPECT_TRUE(logs.contains("is not a record"));
}

}  // namespace
}  // namespace orv::app::roster_test
