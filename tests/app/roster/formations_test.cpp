// The line-ups: filling from the enter-game section (missing types, server
// slots of every form, bad entries), copies, the three-line-up defaults, the
// climb tower's read, the save conversion, the power of a line-up, the
// mercenary permission, and the one numbering of modes.
#include <gtest/gtest.h>

#include <set>

#include "app/ObjNotificationM.h"
#include "app/battle/BattleFiles.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/privateShop/ShopRecords.h"
#include "app/models/union/UnionM.h"
#include "app/props/buildopenprop.h"
#include "app/roster/RosterFixture.h"
#include "support/LogCapture.h"

namespace orv::app::roster_test {
namespace {

using Formation = RosterFixture;

// The slots go in as any JSON value, so a caller can also send something that is no list, such as
// the text "not a list" for the escort type.
json entry(int type, json slots) { return {{"FmtType", type}, {"HeroIf", std::move(slots)}}; }
// A braced list of slots is always a list, one slot or many.
json entry(int type, std::initializer_list<json> slots) {
  // Appending to an explicit array keeps a single slot wrapped in a list. Handing the braces
  // straight to json would leave it to the library whether one element means a list or the element
  // itself.
  json list = json::array();
  for (const json& s : slots) list.push_back(s);
  // The argument is a json here, so this picks the overload above and does not call itself again.
  return entry(type, std::move(list));
}
// Both fields are json rather than integers, so that the tests can send texts, fractions and
// negative ids through the same helper. A HirePID of 0 marks the player's own hero.
json slot(json hero, json hire = 0) { return {{"HeroID", std::move(hero)}, {"HirePID", std::move(hire)}}; }

TEST_F(Formation, ASectionLackingTypesGivesNineEmptySlotsForEachAndCopiesStandAlone) {
  // The count is what the section said, not the number of records held: it reads 1 afterwards,
  // while the loop below finds a record for each type.
  FmtM->init({{"FmtNum", 1}, {"FmtIf", {entry(FMT_NORMAL_INS, {slot(7)})}}});
  EXPECT_EQ(FmtM->fmtNum(), 1);
  for (int type = 1; type <= MAX_FMT_INS; ++type) {
    SCOPED_TRACE(type);
    // Asked before the line-up is read, because a getter can itself create a missing record and
    // would then hide that init had not made one.
    EXPECT_TRUE(FmtM->hasRecord(type));
    if (type != FMT_NORMAL_INS) {
      EXPECT_TRUE(FmtM->get(type).allEmpty());
    }
  }
  // The copy is changed in two ways, slot 1 emptied and slot 2 filled, and the model must show
  // neither change when it is read again.
  LineUp copy = FmtM->getNormal();
  EXPECT_EQ(copy.slot(1), mine(7));
  copy.set(1, FmtSlot{});
  copy.set(2, mine(3));
  EXPECT_EQ(FmtM->getNormal().slot(1), mine(7));
  EXPECT_TRUE(FmtM->getNormal().slot(2).empty());
  LineUp ladder = FmtM->getLadder();
  ladder.set(9, mine(1));
  EXPECT_TRUE(FmtM->getLadder().allEmpty());
  // A type outside 1 to MAX_FMT_INS reads empty and keeps nothing.
  orv::test::LogCapture logs;
  // The copy still holds hero 3 in slot 2, so if this write were kept, the read that follows would
  // not be empty. With MAX_FMT_INS at 38, the refused type is the 39 named in the log.
  FmtM->set(MAX_FMT_INS + 1, copy);
  EXPECT_TRUE(FmtM->get(MAX_FMT_INS + 1).allEmpty());
  EXPECT_TRUE(FmtM->get(0).allEmpty());
  EXPECT_TRUE(logs.contains("no formation type 39"));
}

TEST_F(Formation, ServerSlotsBecomeOwnHiredOrEmptySlots) {
  struct Case {
    const char* label;
    json server;
    FmtSlot slot;
  };
  // A slot that can't be read becomes an empty slot; it does not fail the entry. Only a HirePID
  // that is absent or 0 makes the hero the player's own: a malformed one empties the slot rather
  // than falling back to own.
  const Case cases[] = {
      {"{7, 0}: an own hero", slot(7), mine(7)},
      {"{7, 5001}: a hired one", slot(7, kFriendId), hired(7)},
      {"{0, 5001}: empty", slot(0, kFriendId), FmtSlot{}},
      {"{7} without HirePID: own", json{{"HeroID", 7}}, mine(7)},
      {"null: empty", nullptr, FmtSlot{}},
      {"HeroID a text", slot("7"), FmtSlot{}},
      {"HeroID past the hero ids", slot(1000), FmtSlot{}},
      {"HeroID negative", slot(-7), FmtSlot{}},
      {"HirePID negative", slot(7, -1), FmtSlot{}},
      {"HirePID a fraction", slot(7, 5001.5), FmtSlot{}},
      {"a bare number", 7, FmtSlot{}},
      {"a list", json::array({7, 0}), FmtSlot{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The slot under test sits between two good ones, so its position is checked too. An
    // unreadable second slot must still take up place 2: hero 4 stays in slot 3 and does not move
    // up.
    FmtM->init({{"FmtNum", 1}, {"FmtIf", {entry(FMT_CLIMB_INS, {slot(3), c.server, slot(4)})}}});
    LineUp expected;
    expected.set(1, mine(3));
    expected.set(2, c.slot);
    expected.set(3, mine(4));
    EXPECT_EQ(FmtM->get(FMT_CLIMB_INS), expected);
  }
}

TEST_F(Formation, SlotListsAndEntryListsAreReadWithinTheirBounds) {
  orv::test::LogCapture logs;
  json ten = json::array();
  for (int k = 1; k <= 10; ++k) ten.push_back(slot(k));
  // Each bad entry is passed over on its own. The faults looked for below come from several
  // entries in a row, which shows that reading goes on after each of them. The type is not
  // converted either: "9" as a text does not fill type 9.
  json entries = {entry(FMT_NORMAL_INS, {slot(2)}),  // fewer than nine: the rest empty
                  entry(FMT_LADDER_INS, ten),        // a tenth slot ignored
                  entry(0, {slot(5)}),               // no type
                  entry(MAX_FMT_INS + 1, {slot(5)}),
                  "not an entry",
                  json{{"HeroIf", {slot(5)}}},
                  entry(FMT_ESCORT_INS, "not a list"),
                  {{"FmtType", "9"}, {"HeroIf", {slot(5)}}}};
  FmtM->init({{"FmtNum", 8}, {"FmtIf", entries}});
  LineUp normal;
  normal.set(1, mine(2));
  EXPECT_EQ(FmtM->getNormal(), normal);
  // Hero k stands in slot k, so hero 10 is the one left out.
  LineUp ladder;
  for (int k = 1; k <= 9; ++k) ladder.set(k, mine(k));
  EXPECT_EQ(FmtM->getLadder(), ladder);
  EXPECT_TRUE(FmtM->getEscort().allEmpty());
  EXPECT_TRUE(FmtM->getPriShop().allEmpty());  // type 9 sent as a text
  for (const char* fault : {"slots beyond the ninth ignored", "entry of type 0 skipped", "entry of type 39 skipped",
                            "entry not a record", "entry without FmtType"})
    EXPECT_TRUE(logs.contains(fault)) << fault;

  // Only the first MAX_FMT_INS entries are read: a 39th names type 1 again and is ignored.
  json full = json::array();
  // Type 1 gets hero 11 and the other types hero 12, while the surplus entry names type 1 with
  // hero 13. If the limit were not kept, slot 1 of type 1 would read 13. The limit counts entries
  // by their place in the list, whatever type they name.
  for (int type = 1; type <= MAX_FMT_INS; ++type) full.push_back(entry(type, {slot(type == 1 ? 11 : 12)}));
  full.push_back(entry(1, {slot(13)}));
  // Cleared so that the message looked for below can only come from the second init.
  logs.clear();
  FmtM->init({{"FmtNum", 39}, {"FmtIf", full}});
  EXPECT_EQ(FmtM->get(1).slot(1), mine(11));
  EXPECT_EQ(FmtM->get(MAX_FMT_INS).slot(1), mine(12));
  EXPECT_TRUE(logs.contains("entries beyond the first MAX_FMT_INS ignored"));
  // No section list at all: every type still has its empty record.
  FmtM->init(json{{"FmtNum", 0}});
  for (int type = 1; type <= MAX_FMT_INS; ++type) EXPECT_TRUE(FmtM->hasRecord(type) && FmtM->get(type).allEmpty());
}

TEST_F(Formation, TheSaveFormKeepsAHiredHeroOnlyOnTheWayToTheFightOrInTheClimbTower) {
  // One slot of each kind: an own hero, a hired one, and a bare hero id that carries no owner.
  LineUp l;
  l.set(1, mine(3));
  l.set(4, hired(7));
  l.set(9, FmtSlot::bare(5));
  struct Case {
    std::optional<int> mode;
    std::optional<int> button;
    bool keeps;
  };
  // A hired hero stays when the mode is the climb tower, whatever the button, or when the button
  // is BTN_TYP_NEXT, even with no mode given. A missing button counts like BTN_TYP_BACK.
  const Case cases[] = {
      {LINEUP_TYPE_INS, BTN_TYP_BACK, false},        {LINEUP_TYPE_INS, BTN_TYP_NEXT, true},
      {LINEUP_TYPE_INS, std::nullopt, false},        {LINEUP_TYPE_CLIMBTOWER, BTN_TYP_BACK, true},
      {LINEUP_TYPE_CLIMBTOWER, BTN_TYP_NEXT, true},  {LINEUP_TYPE_CLIMBTOWER, std::nullopt, true},
      {std::nullopt, BTN_TYP_NEXT, true},            {FMT_MID_SPE_MAN_INS, BTN_TYP_BACK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode.value_or(-1) << " " << c.button.value_or(-1));
    // The server form counts from 0 and the line-up from 1, so slot 4 is server[3] and slot 9 is
    // server[8]. A hired hero that is not kept leaves {0, 0} behind, and the slots after it do not
    // move.
    ServerLineUp server{};
    server[0] = {3, 0};
    if (c.keeps) server[3] = {7, kFriendId};
    server[8] = {5, 0};
    EXPECT_EQ(FmtM->changeFmtForSaveReq(l, c.mode, c.button), server);
    // The client form drops hired heroes by the same rule but keeps the slots' own kinds: the bare
    // 5 stays bare here, where the server form turns it into {5, 0}.
    LineUp byClient;
    byClient.set(1, mine(3));
    if (c.keeps) byClient.set(4, hired(7));
    byClient.set(9, FmtSlot::bare(5));
    EXPECT_EQ(FmtM->changeFmtForSaveReqByClient(l, c.mode, c.button), byClient);
  }
  // Empty slots are sent too, as records of two zeros, so the list has nine entries whatever the
  // line-up holds.
  const json sent = Formations::toJson(FmtM->changeFmtForSaveReq(l, LINEUP_TYPE_INS, BTN_TYP_NEXT));
  ASSERT_EQ(sent.size(), 9u);
  EXPECT_EQ(sent[0], (json{{"HeroID", 3}, {"HirePID", 0}}));
  EXPECT_EQ(sent[1], (json{{"HeroID", 0}, {"HirePID", 0}}));
  EXPECT_EQ(sent[3], (json{{"HeroID", 7}, {"HirePID", kFriendId}}));
}

TEST_F(Formation, TheThreeLineUpFamiliesFillTheirEmptyLineUpsWithTheFirstThreeHeroes) {
  // Entered out of order on purpose. The blocks differ only in id, and the defaults come out as 3,
  // 8 and 12: ascending ids, not the order of entry, with hero 20 left over.
  for (int id : {12, 3, 8, 20}) own(heroBlock(id, 10, 1, 5));
  auto firstOf = [](const std::vector<LineUp>& family) {
    std::vector<FmtSlot> out;
    for (const LineUp& l : family) out.push_back(l.slot(1));
    return out;
  };
  EXPECT_EQ(firstOf(FmtM->getSkyAtt()), (std::vector<FmtSlot>{mine(3), mine(8), mine(12)}));
  // The plain read by type shows that asking for the family stored the defaults and did not just
  // return them.
  EXPECT_EQ(FmtM->get(luaDefine::FMT_SKYARENA_AT2).slot(1), mine(8));  // kept in the model
  // A line-up that is not empty is left as it is; the others still get theirs.
  LineUp filled;
  // Slot 1 is left empty, so the line-up counts as filled because of slot 5 alone. Line-up 3 still
  // gets hero 12, the third id: the default goes by the line-up's index and is not shifted because
  // line-up 2 needed none.
  filled.set(5, mine(20));
  FmtM->setSkyDef(filled, 2);
  EXPECT_EQ(FmtM->getSkyDef(2), filled);
  EXPECT_EQ(FmtM->getSkyDef(3).slot(1), mine(12));
  EXPECT_EQ(FmtM->getWushuangAtt(1).slot(1), mine(3));
  EXPECT_EQ(FmtM->getWushuangDef().size(), 3u);
  // An index outside 1 to 3 gives an empty line-up and stores nothing.
  EXPECT_TRUE(FmtM->getSkyAtt(4).allEmpty());
  // Line-up 1 is read next to show that index 0 is not taken for the first line-up.
  FmtM->setSkyAtt(filled, 0);
  EXPECT_EQ(FmtM->getSkyAtt(1).slot(1), mine(3));

  // Fewer heroes than line-ups: the third stays empty.
  HeroM->clear();
  // The line-ups must go as well as the heroes. The defaults stored by the calls above are not
  // empty, so they would be left as they are and the third line-up would not come out empty.
  FmtM->clear();
  own(heroBlock(8, 10, 1, 5));
  own(heroBlock(3, 10, 1, 5));
  const std::vector<LineUp> two = FmtM->getWushuangDef();
  EXPECT_EQ(two[0].slot(1), mine(3));
  EXPECT_EQ(two[1].slot(1), mine(8));
  EXPECT_TRUE(two[2].allEmpty());
}

TEST_F(Formation, TheClimbTowerDropsHiredHeroesItCanNoLongerUse) {
  constexpr int64_t kOther = 5002;
  LineUp stored;
  stored.set(1, mine(3));
  stored.set(2, hired(7));
  FmtM->setClimb(stored);
  struct Case {
    const char* label;
    bool fixed;             // the run's mercenary is fixed
    bool runs;              // the hired hero is the run's mercenary
    bool listed;            // the union still lists it
    bool hiredToday;        // a hero of its owner was hired today
    bool kept;
  };
  // The cases amount to one rule: a hired hero stays if the mercenary is fixed, or if it is listed
  // or the run's own and nobody was hired from its owner today.
  const Case cases[] = {
      {"fixed, though hired today and not listed", true, false, false, true, true},
      {"listed", false, false, true, false, true},
      {"the run's mercenary, no longer listed", false, true, false, false, true},
      {"neither the run's nor listed", false, false, false, false, false},
      {"listed, but its owner was hired from today", false, false, true, true, false},
      {"the run's, but its owner was hired from today", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both models are emptied for each case, so that a listing or a hire from the case before
    // can't decide this one.
    UnionM->clear();
    ClimbTowerM->clear();
    ClimbTowerM->init(json{{"McryFlag", c.fixed ? 1 : 0},
                           {"McryIf", json::array({{{"PlayerIf", {{"PlayerID", c.runs ? kFriendId : kOther}}},
                                                    {"HeroIf", {{"ID", 7}}}}})}});
    if (c.listed) UnionM->addAllMcryIf({{"PlayerID", kFriendId}, {"HeroID", 7}});
    // The hire names the owner but no hero, so one hire from player 5001 rules out hero 7
    // whichever hero was taken.
    if (c.hiredToday) UnionM->setPerHierPlst(nlohmann::json::array({{{"HirePID", kFriendId}, {"HireTime", 1767225600}}}));
    LineUp expected = stored;
    if (!c.kept) expected.set(2, FmtSlot{});
    EXPECT_EQ(FmtM->getClimb(), expected);
    EXPECT_EQ(FmtM->get(FMT_CLIMB_INS), stored);  // the stored line-up is not changed
  }
}

TEST_F(Formation, APowerCountsOwnHeroesOnlyAndMercenariesNeedTheUnionLevelAndAMode) {
  Hero& three = own(heroBlock(3, 10, 1, 20));
  LineUp onlyHired;
  // Hired hero 3 shares its id with the player's own hero 3. The power must go by the owner as
  // well, or this line-up would not come to 0.
  onlyHired.set(1, hired(3));
  onlyHired.set(2, hired(7, 5002));
  EXPECT_EQ(FmtM->getFmtPower(onlyHired), 0);
  EXPECT_EQ(FmtM->getFmtPower(LineUp{}), 0);
  LineUp mixed = onlyHired;
  mixed.set(5, mine(3));
  mixed.set(6, mine(9));  // not in the roster
  mixed.set(7, FmtSlot::bare(3));
  EXPECT_GT(three.getPower(), 0);
  // Slots 5 and 7 both count hero 3, once as an own slot and once as a bare id, hence twice its
  // power. Hero 9 is not owned and adds nothing.
  EXPECT_EQ(FmtM->getFmtPower(mixed), 2 * three.getPower());

  const std::vector<std::optional<int>> admitting = {LINEUP_TYPE_INS,       FMT_MID_SPE_MAN_INS,
                                                     FMT_MID_SPE_KNIFE_INS, FMT_MID_SPE_WOMAN_INS,
                                                     FMT_MID_SPE_MAGIC_INS, LINEUP_TYPE_CLIMBTOWER};
  // FMT_CLIMB_INS is refused although LINEUP_TYPE_CLIMBTOWER is admitted: the formation type's
  // number does not stand for the mode.
  const std::vector<std::optional<int>> refusing = {std::nullopt,        LINEUP_TYPE_WAR, LINEUP_TYPE_WALF,
                                                    LINEUP_TYPE_FRIENDPK, FMT_NORMAL_INS, FMT_CLIMB_INS,
                                                    FMT_ROB_MINE_INS,     0};
  const std::optional<int> unionLevel = props::buildopenprop().openLevel(SHOP_UNION_OPEN);
  ASSERT_TRUE(unionLevel);
  // One level below, at and above the opening level, which is read from the table so that the test
  // follows it. The opening level itself already admits.
  for (int level : {*unionLevel - 1, *unionLevel, *unionLevel + 1}) {
    SCOPED_TRACE(level);
    enter(level);
    for (auto mode : admitting) EXPECT_EQ(FmtM->getIsCanUseMercenary(mode), level >= *unionLevel) << *mode;
    for (auto mode : refusing) EXPECT_FALSE(FmtM->getIsCanUseMercenary(mode)) << mode.value_or(-1);
  }
}

TEST_F(Formation, NoFormationTypeServingAsAModeTakesAnotherModesNumber) {
  const std::vector<int> lineUpTypes = {LINEUP_TYPE_INS,        LINEUP_TYPE_WAR,    LINEUP_TYPE_WALF,
                                        LINEUP_TYPE_SHOPA,      LINEUP_TYPE_SHOPD,  LINEUP_TYPE_CLIMBTOWER,
                                        LINEUP_TYPE_ESCORT,     LINEUP_TYPE_FRIENDPK};
  const std::vector<int> typesAsModes = {
      FMT_ARENA_CHLG_INS,          luaDefine::FMT_ESCORT_CHLG_INS, FMT_ROB_MINE_INS,
      FMT_MID_SPE_MAN_INS,         FMT_MID_SPE_KNIFE_INS,          FMT_MID_SPE_WOMAN_INS,
      FMT_MID_SPE_MAGIC_INS,       luaDefine::FMT_EVIL_WUGONG_INS, luaDefine::FMT_EVIL_WUFANG_INS,
      luaDefine::FMT_EVIL_FAGONG_INS, luaDefine::FMT_EVIL_FAFANG_INS, luaDefine::FMT_UNION_INS,
      FMT_WORLDBOSS_CHLG_INS,      LINEUP_TYPE_MINE};
  std::set<int> modes(lineUpTypes.begin(), lineUpTypes.end());
  // A set keeps one of each number, so equal sizes mean that no two of these modes share one.
  EXPECT_EQ(modes.size(), lineUpTypes.size());
  for (int type : typesAsModes) {
    EXPECT_GE(type, 1);
    EXPECT_LE(type, MAX_FMT_INS);
    // The insert fails if the number is already held by a mode above or by an earlier type in this
    // list, so both kinds of clash are caught.
    EXPECT_TRUE(modes.insert(type).second) << "mode number " << type << " is taken twice";
  }
}

TEST_F(Formation, TheFightTheHiredListTheWorldBossAndTheClear) {
  // Recording has to start before the line-up is set, or the event would be missed. The comparison
  // below also fails if it is posted twice.
  record({"world_boss_fmt"});
  LineUp boss;
  boss.set(3, mine(3));
  FmtM->setWorldBoss(boss);
  EXPECT_EQ(postedNames(), std::vector<std::string>{"world_boss_fmt"});
  EXPECT_EQ(FmtM->getWorldBoss(), boss);

  EXPECT_EQ(FmtM->getFight(), LineUp{});  // an empty line-up at start
  EXPECT_EQ(FmtM->getCurFmtMcry(), std::nullopt);
  FmtM->setFight(boss);
  FmtM->setCurFmtMcry(std::vector<SlotRecord>{{kFriendId, 7}});
  auto hiredCopy = FmtM->getCurFmtMcry();
  ASSERT_TRUE(hiredCopy);
  // Emptying the returned list must not reach the model, which still holds its one mercenary.
  hiredCopy->clear();
  EXPECT_EQ(FmtM->getCurFmtMcry()->size(), 1u);
  FmtM->setCurFmtMcry(std::vector<SlotRecord>{});
  EXPECT_EQ(FmtM->getCurFmtMcry(), std::vector<SlotRecord>{});  // an empty list is not none

  FmtM->clear();
  EXPECT_EQ(FmtM->getFight(), LineUp{});
  EXPECT_EQ(FmtM->getCurFmtMcry(), std::nullopt);
  // Has to come before getWorldBoss, which makes the record again.
  EXPECT_FALSE(FmtM->hasRecord(FMT_WORLDBOSS_CHLG_INS));
  EXPECT_FALSE(FmtM->fmtNum());
  EXPECT_TRUE(FmtM->getWorldBoss().allEmpty());
  EXPECT_TRUE(FmtM->hasRecord(FMT_WORLDBOSS_CHLG_INS));  // a getter creates the record

  // Slot indexes outside 1 to 9.
  LineUp l;
  // Writes outside the nine slots are dropped, not moved to the nearest slot, and reads outside
  // them give an empty slot.
  l.set(0, mine(3));
  l.set(10, mine(3));
  EXPECT_TRUE(l.allEmpty());
  EXPECT_TRUE(l.slot(-1).empty());
  EXPECT_TRUE(l.slot(10).empty());
}

}  // namespace
}  // namespace orv::app::roster_test
