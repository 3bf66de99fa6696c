// The card-flip hero activity's object between the server's replies: the
// games left today, progress of an earlier run, bought games not undone by
// older progress, the end of a game and the day change.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/TimeEventM.h"
#include "app/common/events/ActivityEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityHeroCard.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
constexpr int64_t kDayH = 86400;

// Rows and replies are all stamped from the one `now` taken at construction, so a test decides by
// subtraction alone whether a reply falls inside the run. progress() wraps the given conditions as
// a reply for type 54.
class HeroCardKind : public ModelsFixture {
 protected:
  // Takes the time zone difference off getTimes(); the row's StartTime and EndTime and the stamps
  // in the replies are all built on this base.
  HeroCardKind() { now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // By default the run began three days ago and ends in three, so a stamp of `now - 60` belongs to
  // it and one of `now - 10 * kDayH` lies before its start.
  std::vector<ActivityDataRow> rows(int64_t startAgo = 3 * kDayH, int64_t endIn = 3 * kDayH) const {
    ServerFieldReader r("card row");
    auto d = readActivityRow(r, {{"ActID", 9}, {"Idx", 4}, {"ActType", 54}, {"StartTime", now - startAgo},
                                 {"EndTime", now + endIn}, {"Target_P1", 7}});
    EXPECT_TRUE(d) << r.faults();
    // Set by hand after reading: PropIdx 4 differs from Idx 1, so getPropIdx() returning 4 cannot
    // come from Idx.
    d->PropIdx = 4;
    d->IdxDis = 3;
    d->Idx = 1;
    return {*d};
  }
  Json progress(Json cond) const { return {{"ActType", 54}, {"ActCond", std::move(cond)}}; }
  int64_t now = 0;
};

TEST_F(HeroCardKind, TheGamesLeftCountTheFreeAndTheBoughtOnes) {
  ActivityObjHeroCard card(rows());
  ASSERT_EQ(card.maxFreeOpenNum(), 5);
  EXPECT_EQ(card.getLeftOpenNum(), 5);
  EXPECT_EQ(card.getPropIdx(), 4);
  EXPECT_EQ(card.getActHeroID(), 7);
  struct Case {
    int64_t started, bought;
    int64_t left;
  };
  // Left = free games not yet started, never below zero, plus ExOHCNum in full. Six started with
  // one bought gives 0 + 1 = 1, not 5 + 1 - 6 = 0; three started with one bought gives 2 + 1 = 3.
  for (const Case c : {Case{0, 2, 7}, Case{6, 1, 1}, Case{5, 0, 0}, Case{3, 1, 3}}) {
    SCOPED_TRACE(c.started);
    card.setReceivedData(
        progress({{"LstOpenT", now - 60}, {"CurOpenNum", c.started}, {"LstBuyOHCT", now - 120}, {"ExOHCNum", c.bought}}));
    EXPECT_FALSE(card.checkCanReceived());  // never a red dot
    EXPECT_EQ(card.getLeftOpenNum(), c.left);
  }
}

TEST_F(HeroCardKind, ProgressOfAnEarlierRunResetsTheGame) {
  ActivityObjHeroCard card(rows());
  card.setReceivedData(progress({{"LstOpenT", now - 60}, {"CurOpenNum", 2}, {"IniHCNum", 1}, {"PrayNum", 1}}));
  card.checkCanReceived();
  EXPECT_EQ(card.getCurOpenNum(), 2);
  // The same counts again; only LstOpenT moves to before the start, so the stamp alone causes the
  // reset.
  card.setReceivedData(progress({{"LstOpenT", now - 10 * kDayH}, {"CurOpenNum", 2}, {"IniHCNum", 1}, {"PrayNum", 1}}));
  card.checkCanReceived();
  EXPECT_EQ(card.getIniHCNum(), 0);
  EXPECT_EQ(card.getPrayCount(), 0);
  EXPECT_EQ(card.getCurOpenNum(), 0);
}

TEST_F(HeroCardKind, ABoughtGameIsNotUndoneByOlderProgress) {
  // Bought games of another run are gone.
  ActivityObjHeroCard old(rows());
  // Were these two still counted, the games left would be 5 + 2 = 7 instead of 5.
  old.setReceivedData(progress({{"LstBuyOHCT", now - 10 * kDayH}, {"CurBuyOHCNum", 2}, {"ExOHCNum", 2}}));
  old.checkCanReceived();
  EXPECT_EQ(old.getExOHCNum(), 0);
  EXPECT_EQ(old.getLeftOpenNum(), 5);

  ActivityObjHeroCard card(rows());
  // The larger count wins: a local 3 outlasts a reply of 2, and a reply of 4 then raises it.
  card.setCurBuyOHCNum(3);
  card.setReceivedData(progress({{"LstBuyOHCT", now - 60}, {"CurBuyOHCNum", 2}, {"ExOHCNum", 1}}));
  card.checkCanReceived();
  EXPECT_EQ(card.getCurBuyOHCNum(), 3);
  card.setReceivedData(progress({{"LstBuyOHCT", now - 60}, {"CurBuyOHCNum", 4}, {"ExOHCNum", 1}}));
  card.checkCanReceived();
  EXPECT_EQ(card.getCurBuyOHCNum(), 4);
}

TEST_F(HeroCardKind, ThreeOpenedCardsOfTheHeroEndTheGame) {
  ActivityObjHeroCard card(rows());
  const Json end = Json::array({7, 3, 7, 4, 5, 7, 6, 8, 9});  // the hero at 1, 3 and 6
  card.setReceivedData(progress({{"LstOpenT", now - 60}, {"EndHCLst", end}, {"EIdxLst", Json::array()}}));
  card.checkCanReceived();
  // Seven open cards include the hero only at 1 and 3, so the number of cards does not end the
  // game; the third hero does.
  card.setOpenCardLst(Json::array({1, 2, 4, 5, 7, 8, 3}));
  EXPECT_FALSE(card.getIsEnd());
  EXPECT_EQ(card.getOpenCardCount(), 7);
  // The new list replaces the seven earlier indexes and is also written into the stored reply, as
  // the EIdxLst check shows.
  card.setOpenCardLst(Json::array({1, 3, 6}));
  EXPECT_TRUE(card.getIsEnd());
  EXPECT_EQ((*card.receivedData())["ActCond"]["EIdxLst"], Json::array({1, 3, 6}));
  card.clear();
  EXPECT_EQ(card.getOpenCardCount(), 0);
  EXPECT_TRUE(card.getOpenCardLst().empty());
}

TEST_F(HeroCardKind, TheDayChangeBringsTheFreeGamesBack) {
  ActivityObjHeroCard card(rows());
  int redraws = 0;
  card.setPassTodayCallback([&] { ++redraws; });
  card.setReceivedData(progress({{"LstOpenT", now - 60}, {"CurOpenNum", 5}, {"LstBuyOHCT", now - 120}, {"ExOHCNum", 1}}));
  card.checkCanReceived();
  EXPECT_EQ(card.getLeftOpenNum(), 1);
  // No new reply arrives: the five started games are forgotten and the bought one stays, so 0 + 1
  // becomes 5 + 1.
  card.passToday();
  EXPECT_EQ(card.getLeftOpenNum(), 6);
  EXPECT_EQ(redraws, 1);
}

TEST_F(HeroCardKind, AnEndedActivityAsksForARecountEachCheck) {
  record({ACTIVITY_MARKER_UPDATE});
  ActivityObjHeroCard running(rows());
  running.checkTime();
  EXPECT_TRUE(posted.empty());
  // This run ended a minute ago. Two checks must post twice, so the object may not remember that
  // it has already asked.
  ActivityObjHeroCard ended(rows(5 * kDayH, -60));
  ended.checkTime();
  ended.checkTime();
  EXPECT_EQ(posted.size(), 2u);
}

}  // namespace
}  // namespace orv::app::models_test
