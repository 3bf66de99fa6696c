// The mine model: what a login block restores (the rob, the own mines, the
// day's counts, offline regeneration), the tick (invitations, regeneration
// with and without the server's hint, the assisted-mine countdown), the
// marker, the line-up and battle services, and the clear; records that do
// not read are skipped with a log line and the rest applies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/LuaDefine.h"
#include "app/guide/GuideM.h"
#include "app/models/HeroM.h"
#include "app/models/ModM.h"
#include "app/network/MsgID.h"
#include "app/mine/MineFixture.h"
#include "support/LogCapture.h"
#include "app/common/events/MineEvents.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// Adds nothing to MineFixture; the class only gives the suite its name. In the tests, serverNow(n)
// is the server's time shifted by n seconds, so negative values lie in the past, and ticks(n) lets
// n one-second ticks pass.
class MineModelTest : public MineFixture {};

TEST_F(MineModelTest, ARobWithTimeLeftIsRestoredWithItsBeatenDefendersAndAnEndedOneOnlyAsItsReward) {
  struct Case {
    const char* name;
    int64_t endRob;
    bool running, award;
  };
  // Both cases start the rob at the same second, inside the window, so EndRobTime alone decides:
  // zero means still running, any set time means over with a reward to collect.
  for (const Case& c : {Case{"running", 0, true, false}, Case{"ended, unpaid", 1767220000, false, true}}) {
    SCOPED_TRACE(c.name);
    Json b = block();
    b["StartBtT"] = serverNow(-899);  // one second of the window left
    b["EndRobTime"] = c.endRob;
    b["MineInfo"] = mineInfo(1, {position(0, 501, serverNow(-100)), position(1, 502, serverNow(-50))});
    // The second argument of unit is the HP left. All of 501's units are at 0, so he counts as
    // beaten; 502 still has one with 40 and must stay off the kill list.
    b["EnemyLst"] = Json::array({enemy(501, {unit(1, 0), unit(2, 0)}), enemy(502, {unit(1, 40), unit(2, 0)})});
    b["HeroIf"] = Json::array({unit(7, 55)});
    // The model outlives each pass of the loop, so it is emptied first; otherwise the second case
    // could read the rob restored by the first.
    mineM->clear();
    mineM->init(b);
    EXPECT_EQ(mineM->getHasPlunderMine(), c.running);
    EXPECT_EQ(mineM->getPlunderAwardFlag(), c.award);
    EXPECT_EQ(mineM->getStartBtT(), serverNow(-899));
    EXPECT_EQ(mineM->getPlunderMineKillLst(), c.running ? std::vector<int64_t>{501} : std::vector<int64_t>{});
    EXPECT_EQ(mineM->getIsKill(501), c.running);
    ASSERT_NE(mineM->getHeroIfByID(7), nullptr);
    EXPECT_EQ((*mineM->getHeroIfByID(7))["CurHP"], 55);
  }
  // With the window closed and no end time there is no rob at all.
  Json b = block();
  // The window is 900 seconds: 899 elapsed still leaves a rob, while exactly 900 closes it.
  b["StartBtT"] = serverNow(-900);
  b["MineInfo"] = mineInfo(1, {position(0, 501, serverNow(-100))});
  mineM->clear();
  mineM->init(b);
  EXPECT_FALSE(mineM->getHasPlunderMine());
  EXPECT_FALSE(mineM->getPlunderAwardFlag());
}

TEST_F(MineModelTest, OfflineRegenerationStopsAtTheCapAndLeavesBoughtEnergyAlone) {
  struct Case {
    int64_t energy, since;
    // Restored is the energy right after the block. From 10, nine points give 19; from 29 they
    // would give 38 and stop at the cap of 30; 32 is already above the cap and gains nothing.
    int64_t restored;
    // The energy after the first point given by the tick, which holds to the cap as well: 19
    // becomes 20, 30 stays, and 32 comes down to 30.
    int64_t afterFirstPoint;
  };
  // 3 hours: 9 points of 1200 s. A refresh time ahead of the clock gives none.
  for (const Case& c : {Case{10, -3 * 3600, 19, 20}, Case{29, -3 * 3600, 30, 30}, Case{32, -3 * 3600, 32, 30},
                        Case{10, 3600, 10, 11}, Case{0, -1199, 0, 1}, Case{0, -1200, 1, 2}}) {
    SCOPED_TRACE(std::to_string(c.energy) + " energy, refreshed " + std::to_string(c.since));
    Json b = block();
    b["Energy"] = c.energy;
    b["LstRefreT"] = serverNow(c.since);
    mineM->clear();
    mineM->init(b);
    EXPECT_EQ(mineM->getEnergy(), c.restored);
    // Without a hint from the server the first point comes on the 1201st tick.
    ticks(1200);
    EXPECT_EQ(mineM->getEnergy(), c.restored);
    ticks(1);
    EXPECT_EQ(mineM->getEnergy(), c.afterFirstPoint);
  }
}

TEST_F(MineModelTest, TheServersHintOfTheNextPoint) {
  mineM->init(block());
  // Updates are counted from here, so that any event posted while the block was read does not
  // disturb the comparison below.
  const size_t updates = count(MINE_ENERGY_UPDATE);
  // 65535 never brings a point.
  mineM->setEnergyState(10, serverNow(), MineModel::kNoRegeneration);
  ticks(600);
  EXPECT_EQ(mineM->getEnergy(), 10);
  // One in the past adds a point in the next tick and restarts the count.
  mineM->setEnergyState(10, serverNow(), serverNow(-5));
  ticks(1);
  EXPECT_EQ(mineM->getEnergy(), 11);
  // The hint is used up with its point; zero means the following points come from the ordinary
  // interval.
  EXPECT_EQ(mineM->getNERCD(), 0);
  EXPECT_EQ(count(MINE_ENERGY_UPDATE), updates + 1);
  // The count restarts within the tick that gave the point, so the next one comes after exactly
  // 1200 ticks: 1199 bring nothing, one more brings 12.
  ticks(1199);
  EXPECT_EQ(mineM->getEnergy(), 11);
  ticks(1);
  EXPECT_EQ(mineM->getEnergy(), 12);
  // One still ahead waits for its time.
  mineM->setEnergyState(12, serverNow(), serverNow(3));
  ticks(2);
  EXPECT_EQ(mineM->getEnergy(), 12);
  ticks(1);
  EXPECT_EQ(mineM->getEnergy(), 13);
}

TEST_F(MineModelTest, BeforeABlockTheTickOnlyChecksTheMarker) {
  // More ticks than the 1201 that bring a first point after a block, so energy still at 0 shows
  // that regeneration is not running rather than not yet due.
  ticks(1300);
  EXPECT_EQ(mineM->getEnergy(), 0);
  EXPECT_EQ(count(MINE_ENERGY_UPDATE), 0u);
  EXPECT_EQ(count(MINE_MARKER_CHECK), 1300u);
  EXPECT_FALSE(mineM->isShowMineMarker());
}

TEST_F(MineModelTest, AnEndedMineKeepsItsFormationButFreesItsHeroes) {
  Json b = block();
  b["MNum"] = 2;
  // Each pair is a hero and his zero-based grid position, while LineUp slots count from 1:
  // position 4 is read back from slot 5, and position 8 from slot 9. Mine 4 is a one-hour mine
  // started 3600 s ago, so it has just ended; mine 5 still runs.
  b["MLst"] = {perMine(4, 1, serverNow(-3600), heroes({{11, 0}, {12, 4}})),
               perMine(5, 2, serverNow(-60), heroes({{13, 8}}))};
  mineM->init(b);
  EXPECT_EQ(mineM->getMnum(), 2);
  // The list of busy heroes drops an ended mine at once, but the formation read below is kept
  // until the mine is cleared.
  EXPECT_TRUE(mineM->getMineHeroLstByIdx(4).empty());
  EXPECT_EQ(mineM->getMineHeroLstByIdx(5), heroes({{13, 8}}));
  const LineUp ended = mineM->getMineHeroFmt(4);
  ASSERT_NE(ended.slot(1).record(), nullptr);
  EXPECT_EQ(*ended.slot(1).record(), (SlotRecord{kMe, 11}));
  ASSERT_NE(ended.slot(5).record(), nullptr);
  EXPECT_EQ(ended.slot(5).record()->HeroID, 12);
  EXPECT_TRUE(mineM->getMineHeroFmt(5).slot(1).empty());
  EXPECT_EQ(mineM->getMineHeroFmt(5).slot(9).record()->HeroID, 13);
  // An index without a mine gives an empty line-up, so a caller need not check first.
  EXPECT_TRUE(mineM->getMineHeroFmt(99).allEmpty());
  // The tick sees the ended mine; collecting its reward lets it go.
  mineM->checkMineTime();
  EXPECT_TRUE(mineM->getMineFinishFlag());
  EXPECT_TRUE(mineM->isShowMineMarker());
  const size_t checks = count(MINE_MARKER_CHECK);
  // Clearing removes the record, lowers the mine count and asks for one marker check. The finish
  // flag is read again only after the next checkMineTime.
  mineM->clearMine(4);
  EXPECT_EQ(count(MINE_MARKER_CHECK), checks + 1);
  EXPECT_EQ(mineM->getMnum(), 1);
  ASSERT_EQ(mineM->getMLst().size(), 1u);
  EXPECT_EQ(mineM->getMLst()[0]["OwnIdx"], 5);
  mineM->checkMineTime();
  EXPECT_FALSE(mineM->getMineFinishFlag());
  EXPECT_FALSE(mineM->isShowMineMarker());
}

TEST_F(MineModelTest, TheDaysCountsAreTodaysOnly) {
  Json b = block();
  mineM->init(b);
  EXPECT_EQ(mineM->getBuyENum(), 2);
  EXPECT_EQ(mineM->getHuntNum(), 3);
  // Both times move back two full days, so they fall on another day whatever the hour of the test
  // clock; the counts in the block itself stay 2 and 3.
  b["LstBuyET"] = serverNow(-86400 * 2);
  b["LstHuntT"] = serverNow(-86400 * 2);
  mineM->clear();
  mineM->init(b);
  EXPECT_EQ(mineM->getBuyENum(), 0);
  EXPECT_EQ(mineM->getHuntNum(), 0);
}

TEST_F(MineModelTest, TwoInvitationsEndingInOneSecondLeaveInTwoTicks) {
  mineM->init(block());
  const int64_t start = serverNow(-3590);  // a one-hour mine with ten seconds left
  mineM->onOpenHm({{"Num", 2},
                   {"MineLst", {mineInfo(1, {position(0, 601, start)}), mineInfo(1, {position(0, 602, start)})}}});
  EXPECT_EQ(mineM->getAssistMineNum(), 2);
  EXPECT_TRUE(mineM->isShowMineMarker());
  ticks(9);
  EXPECT_EQ(mineM->getAssistMineNum(), 2);
  // Both invitations run out on the tenth tick, yet one tick removes only one of them; the second
  // goes on the eleventh, and the flag and marker hold until then.
  ticks(1);
  EXPECT_EQ(mineM->getAssistMineNum(), 1);
  EXPECT_TRUE(mineM->getAssistFlag());
  ticks(1);
  EXPECT_EQ(mineM->getAssistMineNum(), 0);
  EXPECT_FALSE(mineM->getAssistFlag());
  EXPECT_FALSE(mineM->isShowMineMarker());
}

TEST_F(MineModelTest, AtTheMineLimitTheMarkerIgnoresInvitations) {
  Json b = block();
  b["MNum"] = 2;
  b["MLst"] = {perMine(1, 3, serverNow(-60), heroes({{11, 0}})), perMine(2, 3, serverNow(-60), heroes({{12, 0}}))};
  mineM->init(b);
  EXPECT_EQ(mineM->getPlayerMineCount(), 2);
  EXPECT_TRUE(mineM->IsMaxMine());
  mineM->onOpenHm({{"Num", 1}, {"MineLst", Json::array({mineInfo(1, {position(0, 601, serverNow(-10))})})}});
  // The invitation is still stored at the limit; only the flag and the marker ignore it, which is
  // why it can show up later without being sent again.
  EXPECT_EQ(mineM->getAssistMineNum(), 1);
  EXPECT_FALSE(mineM->getAssistFlag());
  EXPECT_FALSE(mineM->isShowMineMarker());
  // A VIP level that allows a third mine shows it.
  Player->init({{"ID", kMe}, {"Lvl", 40}, {"VipLvl", 5}});
  EXPECT_FALSE(mineM->IsMaxMine());
  // The limit follows the player's VIP level at once; the check then works out the marker again
  // from the invitation already held.
  mineM->checkMineTime();
  EXPECT_TRUE(mineM->isShowMineMarker());
}

TEST_F(MineModelTest, ThePowerOfTheEditedFormationCountsOnlyOwnHeroes) {
  HeroM->addHero(Json{{"ID", 1}, {"Color", 10}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  HeroM->addHero(Json{{"ID", 2}, {"Color", 10}, {"Star", 2}, {"Lvl", 9}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  const int64_t one = HeroM->getHeroById(1)->getPower();
  const int64_t two = HeroM->getHeroById(2)->getPower();
  // Guards the sums below: with a power of zero, a hero left out or counted twice would go
  // unnoticed.
  ASSERT_GT(one, 0);
  ASSERT_GT(two, 0);
  LineUp fmt;
  fmt.set(1, SlotRecord{kMe, 1});
  fmt.set(5, SlotRecord{kMe, 2});
  // The lent hero has the same HeroID as an own one, so a sum that matched by HeroID alone would
  // add the power of hero 1 twice.
  fmt.set(9, SlotRecord{777, 1});  // lent by another player
  mineM->setFmt(fmt);
  EXPECT_EQ(mineM->getPower(), one + two);
  EXPECT_EQ(mineM->power(), one + two);
}

TEST_F(MineModelTest, TheDefendersCarriedRecordsAreCreatedForTheOneFought) {
  mineM->init(block());
  EXPECT_EQ(mineM->getEnergyHeroHm(), std::nullopt);
  mineM->setPlunderPlayerID(501);
  mineM->setEnergyHeroHm(Json::array({unit(1, 20), unit(2, 0)}));
  ASSERT_TRUE(mineM->getEnergyHeroHm());
  EXPECT_EQ(*mineM->getEnergyHeroHm(), Json::array({unit(1, 20), unit(2, 0)}));
  EXPECT_EQ(mineM->getRobRecord()["EnemyLst"][0]["EnemyHM"]["EnemyNum"], 2);
  // A defender without a record gives an empty list, unlike the nullopt read before a defender was
  // chosen.
  EXPECT_EQ(mineM->getEnergyHeroHm(502), Json::array());
  // The same defender again replaces his list; an unreadable unit is skipped.
  mineM->setEnergyHeroHm(Json::array({unit(1, 5), Json{{"Idx", 2}, {"CurHP", "x"}}}));
  EXPECT_EQ(*mineM->getEnergyHeroHm(), Json::array({unit(1, 5)}));
  EXPECT_EQ(mineM->getRobRecord()["EnemyLst"].size(), 1u);
  // The robber's own heroes: a known one takes HP and MP, a new one is added.
  mineM->setHeroIfByID(7, unit(7, 30, 100, 40));
  // Only HP and MP are taken over for a known hero: 10 and 50 replace 30 and 40, while the 999 is
  // ignored and the first record's 100 stays.
  mineM->setHeroIfByID(7, unit(7, 10, 999, 50));
  EXPECT_EQ(*mineM->getHeroIfByID(7), unit(7, 10, 100, 50));
  EXPECT_EQ(mineM->getHeroIfByID(8), nullptr);
}

TEST_F(MineModelTest, TheSelectedDefenderAndTheBattleServices) {
  Json b = block();
  b["StartBtT"] = serverNow(-10);
  // The list has two entries at positions 0 and 2, so place in the list and position differ; a
  // lookup by place would find 503 at index 1 instead of a gap.
  b["MineInfo"] = mineInfo(2, {position(0, 501, serverNow(-100), 7), position(2, 503, serverNow(-90), 9)}, 2);
  mineM->init(b);
  EXPECT_EQ(mineM->getPlayerID(), kMe);
  EXPECT_EQ(mineM->getRobPlayerType(), 2);
  EXPECT_EQ(mineM->getRobInstanceId(), luaDefine::EXP_MINE_ROB_INS_ID);
  EXPECT_EQ(mineM->getPlayerZoneId(), 4);
  EXPECT_EQ(mineM->getFoundUnionName(), "Oak");
  // Slot 1 is position 0; slot 2 (position 1) is empty.
  EXPECT_EQ(mineM->getMineIdx(), 7);
  EXPECT_EQ((*mineM->getPlayerIf())["PlayerID"], 501);
  EXPECT_EQ(mineM->getPlayerPower(), 5000);
  EXPECT_EQ(mineM->getReHeroIndex(), 1);
  // The index is a zero-based position. An empty one is a valid choice that yields a null player
  // and no mine index, so callers must handle both.
  mineM->setRobIndex(1);
  EXPECT_EQ(mineM->getPlayerIf(), nullptr);
  EXPECT_EQ(mineM->getMineIdx(), std::nullopt);
  mineM->setRobIndex(2);
  EXPECT_EQ(mineM->getMineIdx(), 9);
  // The live formation: what the comparison view writes stays.
  (*mineM->getPlayerFmt())["HeroLst"][0]["CurHP"] = 0;
  EXPECT_EQ((*mineM->getPlayerFmt())["HeroLst"][0]["CurHP"], 0);
}

TEST_F(MineModelTest, RecordsThatDoNotReadAreSkippedAndTheRestApplies) {
  orv::test::LogCapture logs;
  Json b = block();
  b["MNum"] = 4;
  b["MLst"] = {perMine(1, 1, serverNow(-60), heroes({{11, 0}})),
               {{"MineType", 1}, {"TimeType", 1}},                     // no OwnIdx
               perMine(3, 9, serverNow(-86400), heroes({{12, 3}})),  // a duration without a row
               perMine(4, 1, serverNow(-60), heroes({{13, 12}}))};   // a slot outside the grid
  b["Energy"] = "ten";
  b["MineInfo"] = mineInfo(1, {position(0, 501, 0), position(3, 504, 0)});
  b["StartBtT"] = serverNow(-5);
  mineM->init(b);
  // The announced 4 gives way to the records that could be read: only the one without OwnIdx is
  // dropped. Mine 4 stays and loses just the hero placed at 12, beyond the last grid position 8.
  EXPECT_EQ(mineM->getMnum(), 3);
  EXPECT_EQ(mineM->getEnergy(), 0);
  // Positions run from 0 to 2, so the entry at 3 is dropped and the count is brought down to match
  // the list.
  EXPECT_EQ(mineM->getPlunderMine().MineInfo["MinePNum"], 1);
  EXPECT_EQ(mineM->getMineHeroLstByIdx(3), heroes({{12, 3}}));  // counts as running
  EXPECT_TRUE(mineM->getMineHeroLstByIdx(4).empty());
  EXPECT_TRUE(logs.contains("OwnIdx"));
  EXPECT_TRUE(logs.contains("Energy"));
  EXPECT_TRUE(logs.contains("time type 9 without a row"));
  // The missing duration is logged once, however often the tick looks.
  ticks(3);
  size_t lines = 0;
  for (const auto& l : logs.lines()) lines += l.find("time type 9 without a row") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  // Without a known duration mine 3 has no end, so even a day after its start it is not taken as
  // finished; the other mines are only a minute old.
  EXPECT_FALSE(mineM->getMineFinishFlag());
}

TEST_F(MineModelTest, TheFirstMineOrRobEndsTheMineTutorialOnce) {
  // A fatal assertion inside a helper leaves only the helper, so this wrapper stops the test too.
  // The connection is needed because the finished tutorial is reported to the server.
  ASSERT_NO_FATAL_FAILURE(connect());
  mineM->init(block());
  pump();
  EXPECT_FALSE(GuideM->haveDoGuide(MineModel::kGuideMine));
  Json b = block();
  b["MNum"] = 1;
  b["MLst"] = Json::array({perMine(1, 1, serverNow(-60), heroes({{11, 0}}))});
  mineM->clear();
  mineM->init(b);
  EXPECT_TRUE(GuideM->haveDoGuide(MineModel::kGuideMine));
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_RCD_GUIDE_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_RCD_GUIDE_REQ")[0], (Json{{"GuideID", 24}, {"Flag", 1}}));
  // The same block without a clear in between: the tutorial is already marked as done, so no
  // second request may go out.
  mineM->init(b);
  // Gives a surplus request time to reach the server before the requests are counted; without it
  // the count could be right merely because it was taken too early.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(bodies("msgid_P_RCD_GUIDE_REQ").size(), 1u);
}

TEST_F(MineModelTest, TheAssistedMineCountdownEndsOnce) {
  mineM->setAssistTime(2);
  ticks(1);
  EXPECT_EQ(mineM->getAssistTime(), 1);
  ticks(1);
  EXPECT_EQ(mineM->getAssistTime(), std::nullopt);
  // The countdown ends as nullopt rather than 0, and further ticks pass it over, so the time-out
  // event is posted once.
  ticks(3);
  EXPECT_EQ(count(MINE_ASSIST_TIME_OUT), 1u);
}

TEST_F(MineModelTest, TheReturnToLoginForgetsTheAccountsMines) {
  Json b = block();
  b["MNum"] = 1;
  b["MLst"] = Json::array({perMine(1, 1, serverNow(-60), heroes({{11, 0}}))});
  b["StartBtT"] = serverNow(-10);
  b["MineInfo"] = mineInfo(1, {position(0, 501, 0)});
  mineM->init(b);
  // This and the next three calls fill state that does not come from the login block, so the clear
  // is checked on it as well.
  mineM->setMineReHeroLst(1, 11);
  mineM->setAssistInfo(MineModel::AssistInfo{501, 2, 1});
  mineM->setIsChangeFmt(true);
  mineM->onDefenseMlog({{"Num", 1}, {"LogLst", Json::array({defLog(1, 700, 0)})}});
  // Clears through ModM instead of mineM, so the test also fails if the mine model is not among
  // the models ModM resets.
  ModM->clear();
  EXPECT_FALSE(mineM->section());
  EXPECT_FALSE(mineM->filled());
  EXPECT_EQ(mineM->getMnum(), 0);
  EXPECT_TRUE(mineM->getMLst().empty());
  EXPECT_TRUE(mineM->getMineHeroLst().empty());
  EXPECT_EQ(mineM->getMineReHeo(1), std::nullopt);
  EXPECT_EQ(mineM->getEnergy(), 0);
  EXPECT_EQ(mineM->getLstRefreT(), 0);
  EXPECT_EQ(mineM->getBuyENum(), 0);
  EXPECT_EQ(mineM->getHuntNum(), 0);
  EXPECT_FALSE(mineM->getHasPlunderMine());
  EXPECT_EQ(mineM->getPlayerID(), std::nullopt);
  EXPECT_EQ(mineM->getAssistInfo(), std::nullopt);
  EXPECT_FALSE(mineM->getIsChangeFmt());
  EXPECT_EQ(mineM->getDefEnergy(), 0);
  EXPECT_TRUE(mineM->getDefRecordLst().empty());
  EXPECT_FALSE(mineM->isShowMineMarker());
}

}  // namespace
}  // namespace orv::app::models_test
