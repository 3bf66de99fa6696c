// The achievements model: the table rebuilt at enter-game, the server's list
// and its order, the broadcast with its chat line, the player's own holders,
// and the arena-power tracker with the chat poll that reports it.
#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/LuaDefine.h"
#include "app/common/events/TaskEvents.h"
#include "app/models/ChatScheduler.h"
#include "app/models/ModM.h"
#include "app/models/achieve/AchievementForPower.h"
#include "app/models/achieve/achieveM.h"
#include "app/props/core/LangPair.h"
#include "app/roster/RosterFixture.h"
#include "support/LogCapture.h"

namespace orv::app::roster_test {
namespace {

// Builds one won achievement in the server's shape, the input that drives these tests. A list of
// them under AchieveLst goes to init(), the load, which marks the table's records and posts the
// update event; a single one goes to NTFData(), the broadcast, which marks its record and adds a
// chat line. The marked records then decide the order of each category, the player's own holders
// and whether the power tracker may raise its flag.
json achieveWon(int id, int64_t pid, const std::string& nick, int64_t t = 1767000000, int mid = 3, int mstar = 4) {
  return {{"Achieve", {{"AchieveID", id}, {"AchieveT", t}}},
          {"BaseIf", {{"PlayerID", pid}, {"Nickname", nick}, {"MID", mid}, {"MStar", mstar}}}};
}

// Keeps the order getData gives, so a comparison checks the sorting as well as the contents.
std::vector<int> achieveIdsOf(int category) {
  std::vector<int> out;
  for (const auto& r : AchieveM->getData(category)) out.push_back(r.id());
  return out;
}

class AchieveModelTest : public RosterFixture {
 protected:
  // Recording starts before any load, so the load's event is caught. initPorp fills the categories
  // from the table, which lets a test work without an enter-game.
  AchieveModelTest() {
    record({ACHIEVE_UPDATA_SUCCESS});
    AchieveM->initPorp();
  }
  // Sets the hero's power to exactly `power`.
  static void powerOf(Hero& hero, int64_t power) { hero.addPower(Decimal::fromInt(power) - hero.getExactPower()); }
};

TEST_F(AchieveModelTest, TheEnterGameRebuildsEveryCategoryFreeFromTheTable) {
  AchieveM->init(json{{"AchieveLst", {achieveWon(12, 77, "Rook")}}});
  ASSERT_NE(AchieveM->find(12)->playerData, std::nullopt);
  // Achievement 12 was marked just before, so finding every record free afterwards proves that the
  // enter-game rebuilt the lists instead of keeping them.
  ModM->init(orv::test::testDataJson("entergame_minimal.json"));
  EXPECT_TRUE(AchieveM->isInit());  // only the return to login forgets the load
  for (int c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_GE(AchieveM->getData(c).size(), 3u);
    for (const auto& r : AchieveM->getData(c)) {
      EXPECT_EQ(r.row.Type, c);
      EXPECT_EQ(r.lockState, 0);
      EXPECT_FALSE(r.playerData);
    }
  }
  // Categories run from 1 to 6; a number outside them gives an empty list.
  for (int c : {0, 7, -1}) EXPECT_TRUE(AchieveM->getData(c).empty()) << c;
  ModM->clear();
  EXPECT_FALSE(AchieveM->isInit());
}

TEST_F(AchieveModelTest, AfterTheLoadWonAchievementsComeFirstEachGroupByIdAndTheEventIsPosted) {
  EXPECT_EQ(achieveIdsOf(1), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
  // The entries come as 17, 13, 11 and must end as 11, 13, 17 ahead of the free ones. Number 33
  // belongs to category 3 and leads that list instead.
  AchieveM->init(json{{"AchieveLst", {achieveWon(17, 5, "Moss"), achieveWon(13, 6, "Fern", 1767100000), achieveWon(11, 7, "Ivy"),
                                      achieveWon(33, 8, "Reed")}}});
  EXPECT_TRUE(AchieveM->isInit());
  EXPECT_EQ(achieveIdsOf(1), (std::vector<int>{11, 13, 17, 10, 12, 14, 15, 16, 18}));
  EXPECT_EQ(achieveIdsOf(3).front(), 33);
  const AchieveRecord* fern = AchieveM->find(13);
  EXPECT_EQ(fern->lockState, 1);
  EXPECT_EQ(fern->playerData, (AchieveHolder{6, "Fern", 3, 4, 1767100000}));
  // The event is posted once for the whole list, not once per entry.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(ACHIEVE_UPDATA_SUCCESS)}));
}

TEST_F(AchieveModelTest, EntriesWithoutAchieveOrWithUnknownIdsAreSkippedAndTheRestMarked) {
  orv::test::LogCapture logs;
  // The bad entries are, in order: no Achieve at all, Achieve as a string, an entry that is not an
  // object, an id the table lacks and an id given as text. They stand before the good ones, so
  // stopping at the first bad entry would lose 14 and 10.
  AchieveM->init(json{{"AchieveLst",
                       {json{{"BaseIf", {{"PlayerID", 5}}}}, json{{"Achieve", "12"}}, "junk", achieveWon(9999, 5, "Nobody"),
                        json{{"Achieve", {{"AchieveID", "14"}}}}, achieveWon(14, 5, std::string(65, 'x')), achieveWon(10, 5, "Moss")}}});
  EXPECT_TRUE(logs.contains("Achieve"));
  EXPECT_TRUE(logs.contains("achievement 9999 is not in the table"));
  EXPECT_EQ(achieveIdsOf(1), (std::vector<int>{10, 14, 11, 12, 13, 15, 16, 17, 18}));
  // The name has 65 characters. It is dropped, but the achievement still counts as won.
  EXPECT_EQ(AchieveM->find(14)->playerData->Nickname, "");  // too long a name is not shown
  EXPECT_TRUE(AchieveM->isInit());
}

TEST_F(AchieveModelTest, ABroadcastMarksItsAchievementAndAnnouncesItInTheChat) {
  AchieveM->init(json{{"AchieveLst", {achieveWon(11, 7, "Ivy"), achieveWon(13, 6, "Fern")}}});
  const size_t before = ChatScheduler->sysMsgList().size();
  // The broadcast wraps a whole entry in a further Achieve key, so Achieve appears twice on the
  // way to the id.
  AchieveM->NTFData(json{{"Achieve", achieveWon(12, 42, "Rook", 1767200000, 9, 5)}});
  // The broadcast sorts again: 12 leaves the free group and takes its place by id between 11 and
  // 13.
  EXPECT_EQ(achieveIdsOf(1), (std::vector<int>{11, 12, 13, 10, 14, 15, 16, 17, 18}));
  EXPECT_EQ(AchieveM->find(12)->playerData, (AchieveHolder{42, "Rook", 9, 5, 1767200000}));
  EXPECT_EQ(postedNames().size(), 1u);  // the load's post only

  ASSERT_EQ(ChatScheduler->sysMsgList().size(), before + 1);
  const ChatChannelMsg& line = *ChatScheduler->sysMsgList().back();
  EXPECT_EQ(line.ChnlID, kChatChannelSystem);
  EXPECT_EQ(line.SysChatType, luaDefine::SC_GetAchieve);
  // The runs are the name, a joining text, the n pieces of the content, another run and then the
  // title. The pieces start at index 2 and the title stands at 3 + n, so even one piece needs five
  // runs.
  ASSERT_GE(line.runs.size(), 5u);
  EXPECT_EQ(line.runs[0].str, "Rook");
  EXPECT_EQ(line.runs[0].playerID, 42);
  EXPECT_TRUE(line.runs[0].underline);
  const auto* row = props::achievementprop().getProp(12);
  const auto& pieces = row->AchieveMentContent.pick().runs;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(line.runs[2 + i].str, pieces[i].txt);
    EXPECT_EQ(line.runs[2 + i].color, (std::array<int, 3>{0, 255, 255}));  // whatever the piece's own colour
  }
  EXPECT_EQ(line.runs[3 + pieces.size()].str, row->AchieveMentTitle.pick());
  EXPECT_EQ(line.runs[3 + pieces.size()].color, (std::array<int, 3>{255, 0, 0}));
}

TEST_F(AchieveModelTest, ABroadcastBeforeTheLoadMarksTheFreshListsAndAnUnknownIdStillReachesTheChat) {
  // A broadcast may come before the load. It marks and sorts its record but must not count as the
  // load, so isInit stays false.
  AchieveM->NTFData(json{{"Achieve", achieveWon(15, 42, "Rook")}});
  EXPECT_FALSE(AchieveM->isInit());
  EXPECT_EQ(achieveIdsOf(1).front(), 15);
  orv::test::LogCapture logs;
  const size_t before = ChatScheduler->sysMsgList().size();
  AchieveM->NTFData(json{{"Achieve", achieveWon(777, 42, "Rook")}});
  EXPECT_TRUE(logs.contains("achievement 777 is not in the table"));
  EXPECT_TRUE(logs.contains("ChatScheduler: achievement 777 has no table row"));
  // The unknown id is passed on to the chat, which logs it too and adds no line.
  EXPECT_EQ(ChatScheduler->sysMsgList().size(), before);
  // A null payload, an Achieve that is a number and an entry under another key must each leave
  // record 12 free.
  for (const json& bad : {json(), json{{"Achieve", 5}}, json{{"Other", achieveWon(12, 1, "x")}}}) {
    AchieveM->NTFData(bad);
    EXPECT_FALSE(AchieveM->find(12)->playerData) << bad.dump();
  }
}

TEST_F(AchieveModelTest, ThePlayersOwnHoldersTakeItsAvatarAndThatHerosStarOnlyOnceLoaded) {
  // Hero 2 with star 6 becomes the player's avatar below, so a refreshed holder must show MID 2
  // and MStar 6.
  own(heroBlock(2, 10, 6, 20));
  Player->setMid(2);
  AchieveM->NTFData(json{{"Achieve", achieveWon(20, kOwnId, "Aster", 1767000000, 1, 1)}});
  AchieveM->refreshItemData();  // before the load: nothing
  // The broadcast's avatar 1 is still there, because refreshItemData does nothing until init has
  // run.
  EXPECT_EQ(AchieveM->find(20)->playerData->MID, 1);
  AchieveM->init(json{{"AchieveLst", {achieveWon(20, kOwnId, "Aster", 1767000000, 1, 1), achieveWon(21, 77, "Rook", 1, 2, 2)}}});
  AchieveM->refreshItemData();
  EXPECT_EQ(AchieveM->find(20)->playerData->MID, 2);
  EXPECT_EQ(AchieveM->find(20)->playerData->MStar, 6);
  EXPECT_EQ(AchieveM->find(21)->playerData->MID, 2);  // another holder's stays
  EXPECT_EQ(AchieveM->find(21)->playerData->MStar, 2);
  Player->setMid(5);  // a hero the player does not own
  AchieveM->refreshItemData();
  EXPECT_EQ(AchieveM->find(20)->playerData->MID, 5);
  // The avatar is taken over even without such a hero, and the star then falls to 0 instead of
  // keeping the old 6.
  EXPECT_EQ(AchieveM->find(20)->playerData->MStar, 0);
}

TEST_F(AchieveModelTest, TheTrackerFollowsTheArenaDefenceAndRaisesTheFlagOnANewMaximum) {
  Hero& a = own(heroBlock(1, 10, 1, 20));
  Hero& b = own(heroBlock(2, 10, 1, 20));
  // The power is summed over the slots of the defence line-up. Hero 33 adds 0, so the expected
  // sums come from heroes 1 and 2 alone.
  FmtM->setArenaDes(lineUp({{1, mine(1)}, {5, mine(2)}, {9, mine(33)}}));  // hero 33 is not owned: 0
  AchievementForPower tracker;
  EXPECT_EQ(tracker.getArenaPower(), 0);
  EXPECT_FALSE(tracker.getArenaPowerChange());
  EXPECT_EQ(tracker.getArenaAchiFlay(), 0);
  struct Step {
    int64_t power;
    bool change;
    int flag;
  };
  // The first reading, 0 to 1000, is a starting value and reports nothing. 1200 is a new maximum
  // and sets both marks; the same 1200 again leaves them set, since nothing has been sent. 900 is
  // a change but no maximum, so the flag keeps its 1 and the maximum stays 1200.
  for (const Step& s : {Step{1000, false, 0}, Step{1200, true, 1}, Step{1200, false, 1}, Step{900, true, 1}}) {
    SCOPED_TRACE(s.power);
    // Hero 2 holds 400 and hero 1 the rest, so a step of 1200 is 800 + 400.
    powerOf(a, s.power - 400);
    powerOf(b, 400);
    tracker.doCheckPowers();
    EXPECT_EQ(tracker.getArenaPower(), s.power);
    EXPECT_EQ(tracker.getArenaPowerChange(), s.change);
    EXPECT_EQ(tracker.getArenaAchiFlay(), s.flag);
  }
  EXPECT_EQ(tracker.getMaxArenaPower(), 1200);
  // The change and the flag have separate calls that clear them after sending; until then they
  // stay set across further checks.
  tracker.afterSendPowerChange();
  tracker.afterSendAchi();
  EXPECT_FALSE(tracker.getArenaPowerChange());
  EXPECT_EQ(tracker.getArenaAchiFlay(), 0);
  std::vector<int> power;
  for (const auto& p : tracker.getAchievementPropByPower()) power.push_back(p.AchieveMentID);
  EXPECT_EQ(power, (std::vector<int>{15, 16, 17, 18}));
}

TEST_F(AchieveModelTest, WithEveryPowerAchievementWonANewMaximumGivesFlagZero) {
  Hero& a = own(heroBlock(1, 10, 1, 20));
  FmtM->setArenaDes(lineUp({{2, mine(1)}}));
  // Three of the four power achievements are won, and 18 is the one that still lets a new maximum
  // raise the flag.
  AchieveM->init(json{{"AchieveLst", {achieveWon(15, 1, "A"), achieveWon(16, 2, "B"), achieveWon(17, 3, "C")}}});
  AchievementForPower tracker;
  powerOf(a, 500);
  // The reading of 500 is the tracker's starting value, so that 800 can count as a new maximum.
  tracker.doCheckPowers();
  powerOf(a, 800);
  tracker.doCheckPowers();
  EXPECT_EQ(tracker.getArenaAchiFlay(), 1);  // 18 is still free
  // Clears the 1 raised at 800, so the next maximum starts from an empty flag.
  tracker.afterSendAchi();
  AchieveM->NTFData(json{{"Achieve", achieveWon(18, 4, "D")}});
  powerOf(a, 900);
  tracker.doCheckPowers();
  EXPECT_TRUE(tracker.getArenaPowerChange());
  // 900 is again a new maximum and is reported as a change, but with 15 to 18 all won there is
  // nothing left to flag.
  EXPECT_EQ(tracker.getArenaAchiFlay(), 0);
}

}  // namespace
}  // namespace orv::app::roster_test
