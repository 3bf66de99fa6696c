// The stamina counter between two server values: points due by the server
// clock, the cap of the squad level, the catch-up after a time away, and the
// server's countdown taken over.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Orvane.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "native/QzTime.h"

namespace orv::app::models_test {
namespace {

class Stamina : public ModelsFixture {
 protected:
  // A record at squad level `lvl` (21: a cap of 80) with `vit` stamina and
  // the server countdown `cd`.
  VitM& start(int64_t vit, int64_t cd, int lvl = 21) {
    auto section = orv::test::testDataJson("entergame_minimal.json")["PlayerIf"];
    section["Lvl"] = lvl;
    section["VitIf"] = {{"CurVit", vit}, {"RefrCD", cd}};
    Player->init(section);
    record({ON_VIT_REFRESH_CHANGE});
    return *Player->getVitM();
  }
  // Moves the server clock without letting the counter's timer run.
  void pass(double seconds) { runtime.clock.advance(seconds); }
  int64_t vit() const { return Player->getData()->vit.value_or(-1); }
};

TEST_F(Stamina, APointFallsDueOnlyAfterTheCountdownHasRunOut) {
  VitM& v = start(50, 100);
  EXPECT_EQ(v.getMaxVit(), 80);
  EXPECT_EQ(v.getVitRefr(), 360);
  pass(100);
  v.countVit();
  EXPECT_EQ(v.getCurrVitRefrCD(), 0);
  EXPECT_EQ(vit(), 50);
  EXPECT_TRUE(posted.empty());
  pass(1);
  v.countVit();
  EXPECT_EQ(vit(), 51);
  EXPECT_EQ(v.getCurrVitRefrCD(), 359);
  EXPECT_EQ(posted.size(), 1u);
}

TEST_F(Stamina, TheReturnFromTheBackgroundCatchesUpEveryPointDue) {
  VitM& v = start(50, 100);
  pass(1000);
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT, EventData{{"backUseTime", 1000}});
  EXPECT_EQ(vit(), 53);  // one for the countdown, two whole intervals of the 900 s after it
  EXPECT_EQ(v.getCurrVitRefrCD(), 180);
  // A day away fills to the cap and no further.
  pass(86400);
  v.countVit();
  EXPECT_EQ(vit(), 80);
  EXPECT_EQ(v.getCurrVitRefrTotalCD(), 0);
}

TEST_F(Stamina, TheCapStopsTheCountButTakesNothingAway) {
  struct Case {
    int64_t vit;
    int64_t afterThreePoints;
  };
  for (Case c : {Case{79, 80}, Case{80, 80}, Case{90, 90}, Case{10, 13}}) {
    SCOPED_TRACE(c.vit);
    VitM& v = start(c.vit, 10);
    pass(10 + 2 * 360 + 1);
    v.countVit();
    EXPECT_EQ(vit(), c.afterThreePoints);
    if (c.afterThreePoints >= 80) {
      EXPECT_EQ(v.getCurrVitRefrTotalCD(), 0);
    }
  }
}

TEST_F(Stamina, TheTimeToFullCountsTheMissingPoints) {
  VitM& v = start(70, 200);
  EXPECT_EQ(v.getCurrVitRefrTotalCD(), 9 * 360 + 200);
  start(79, 1);
  EXPECT_EQ(Player->getVitM()->getCurrVitRefrTotalCD(), 1);
}

TEST_F(Stamina, TheCapFollowsTheSquadLevel) {
  VitM& v = start(50, 100);
  Player->setLvl(30);
  EXPECT_EQ(v.getMaxVit(), 89);
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE, EventData{{"coin", 1}});
  EXPECT_EQ(v.getMaxVit(), 89);
}

TEST_F(Stamina, TheServersCountdownIsTakenOverAtTheNextCount) {
  VitM& v = start(50, 100);
  Player->setVitRefrCD(30);
  pass(10);
  v.countVit();
  EXPECT_EQ(v.getCurrVitRefrCD(), 30);  // after the count's own 100 - 10
  EXPECT_EQ(v.getCurrVitRefrTotalCD(), 29 * 360 + 90);
  EXPECT_FALSE(Player->getData()->vitRefrCD);
}

TEST_F(Stamina, AClockThatMovesBackChangesNothingAndTwoCountsInOneSecondCountOnce) {
  VitM& v = start(50, 100);
  TimeEventM->syncSevTime(QzTimeSecs() + TimeEventM->difTime() - 20);  // the server clock goes back
  v.countVit();
  EXPECT_EQ(vit(), 50);
  EXPECT_EQ(v.getCurrVitRefrCD(), 100);
  pass(101);
  v.countVit();
  v.countVit();
  EXPECT_EQ(vit(), 51);
  EXPECT_EQ(posted.size(), 1u);
}

TEST_F(Stamina, TheCounterRunsEverySecondUntilItIsCleared) {
  VitM& v = start(50, 2);
  runFor(2.5);
  EXPECT_EQ(vit(), 50);  // the countdown reached 0; the point falls due at the next count
  runFor(1);
  EXPECT_EQ(vit(), 51);
  EXPECT_TRUE(v.running());
  v.doClear();
  EXPECT_FALSE(v.running());
  runFor(400);
  EXPECT_EQ(vit(), 51);
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT, EventData{{"backUseTime", 1}});
  EXPECT_EQ(vit(), 51);
}

}  // namespace
}  // namespace orv::app::models_test
