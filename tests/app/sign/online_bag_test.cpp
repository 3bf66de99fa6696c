// The online-time gift on the server clock: the countdown to the next draw
// from the day's online time, the draws earned and left, the gift's button,
// the reset of an earlier day's draws, the last step, and counts the server
// sent out of range.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "app/TimeEventM.h"
#include "app/common/events/ActivityEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using Countdown = OnlineBagModel::Countdown;

// The fixture stops the server clock at noon on 10 March 2026, so small offsets from now() stay on
// the same day, and records the four gift events that the tests look up.
class OnlineBag : public ModelsFixture {
 protected:
  OnlineBag() {
    TimeEventM->syncSevTime(TimeEventM->time(2026, 3, 10, 12, 0, 0));
    record({ONLINE_BAG_SHOW, ONLINE_DRAW_CHANGE, ONLINEBAG_REENTEGS_RECONNECT, ONLINE_BAG_RECONNECT});
  }
  // Login and draw stamps are built in this base, the server time less the zone difference. A
  // login stamped now() adds nothing to the day's online time, so OnLineT alone decides it.
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // A record logged in now, `online` seconds online before it, `used` draws today.
  Json bag(int64_t online, int used, std::optional<int64_t> lastDraw = std::nullopt) const {
    // Without a lastDraw the last draw lies 30 seconds back, on the same day, so the used count
    // stands. A stamp 86400 seconds back falls on the day before and makes the model drop the
    // count.
    return {{"OnLineT", online},
            {"LstLoginT", now()},
            {"DrawNum", used},
            {"LstDrawT", lastDraw.value_or(now() - 30)},
            {"EncLst", {{"EncInfo", Json::array({{{"ID", 1}, {"Param1", 500}, {"Param2", 0}}})}}}};
  }
  // Searches from the newest post, so a test sees the state after its last call; an empty Posted
  // comes back when the name was never posted.
  Posted last(std::string_view name) const {
    for (auto it = posted.rbegin(); it != posted.rend(); ++it)
      if (it->name == name) return *it;
    return {};
  }
};

TEST_F(OnlineBag, TheFirstTickWorksOutTheStepTheDaysTimeIsIn) {
  struct Case {
    int64_t online;
    int used;
    Countdown tick;
    int left;
    bool shown;
  };
  // The expected ticks put the steps at 60, 300, 900, 1800 and 3600 seconds. At 400 seconds two
  // are reached and 500 seconds remain to 900, in a step of 600. Draws left are the earned less
  // the used: 2 - 1 = 1.
  const Case cases[] = {
      {0, 0, {60, 0, 1, 60}, 0, true},
      {400, 0, {500, 2, 3, 600}, 2, true},
      {400, 1, {500, 2, 3, 600}, 1, true},
      {3599, 4, {1, 4, 5, 1800}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.online);
    OnlineBagM->init(bag(c.online, c.used));
    auto tick = OnlineBagM->getNextDrawlastTimesObj();
    ASSERT_TRUE(tick);
    EXPECT_EQ(*tick, c.tick);
    EXPECT_EQ(OnlineBagM->getTotalDrawNum(), c.tick.curDrawNum);
    EXPECT_EQ(OnlineBagM->getLastDrawNum(), c.left);
    EXPECT_EQ(OnlineBagM->isShow(), c.shown);
    // The default of -1 is no valid count, so a payload without "num" fails.
    EXPECT_EQ(last(ONLINE_DRAW_CHANGE).payload.value("num", -1), c.left);
    // The next tick only counts down (the clock stands still here).
    if (c.tick.lastT > 1) {
      EXPECT_EQ(OnlineBagM->getNextDrawlastTimesObj()->lastT, c.tick.lastT - 1);
    }
  }
}

TEST_F(OnlineBag, AllStepsReachedShowsTheButtonWhileDrawsAreLeft) {
  // 3700 seconds lie past the fifth step at 3600, so five draws are earned: five used leave 0 and
  // hide the button, three used leave 2 and keep it.
  for (const auto& [used, shown, left] : {std::tuple{5, false, 0}, std::tuple{3, true, 2}}) {
    SCOPED_TRACE(used);
    OnlineBagM->init(bag(3700, used));
    // The tick that reaches the last step still answers, the next ones do not.
    auto tick = OnlineBagM->getNextDrawlastTimesObj();
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->lastT, 0);
    EXPECT_EQ(tick->nextDrawNum, 0);
    EXPECT_EQ(tick->curDrawNum, 5);
    EXPECT_TRUE(OnlineBagM->getAllDraws());
    EXPECT_FALSE(OnlineBagM->getNextDrawlastTimesObj());
    EXPECT_EQ(OnlineBagM->isShow(), shown);
    EXPECT_EQ(OnlineBagM->getLastDrawNum(), left);
    // The default is the opposite of the expected value, so a missing field fails in both cases.
    EXPECT_EQ(last(ONLINE_BAG_SHOW).payload.value("isShow", !shown), shown);
  }
}

TEST_F(OnlineBag, AnEarlierDaysDrawsAreResetAndADrawReplyRecounts) {
  OnlineBagM->init(bag(1000, 4, now() - 86400));
  EXPECT_EQ(OnlineBagM->getDrawNum(), 0);
  // Called for its effect: the tick works out the earned draws. 1000 seconds pass the steps at 60,
  // 300 and 900, and with the used count reset all three are left.
  OnlineBagM->getNextDrawlastTimesObj();
  EXPECT_EQ(OnlineBagM->getLastDrawNum(), 3);
  posted.clear();
  OnlineBagM->setDrawNum(3);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(ONLINE_BAG_SHOW), std::string(ONLINE_DRAW_CHANGE)}));
  EXPECT_EQ(last(ONLINE_DRAW_CHANGE).payload.value("num", -1), 0);
  EXPECT_TRUE(OnlineBagM->isShow());  // more draws come with more time
  ASSERT_EQ(OnlineBagM->getEncLst().size(), 1u);
  EXPECT_EQ(OnlineBagM->getEncLst()[0].Param1, 500);
}

TEST_F(OnlineBag, OnlineTimeCountsFromTheLastLoginAndTheReconnectsPost) {
  Json b = bag(240, 1);
  // A login 100 seconds back is added to the 240 stored seconds, which gives 340.
  b["LstLoginT"] = now() - 100;
  OnlineBagM->init(b);
  EXPECT_EQ(OnlineBagM->getOnLineTime(), 340);
  posted.clear();
  OnlineBagM->reEnterGsinit(&b);
  EXPECT_EQ(postedNames().back(), std::string(ONLINEBAG_REENTEGS_RECONNECT));
  OnlineBagM->passToday();
  EXPECT_EQ(postedNames().back(), std::string(ONLINE_BAG_RECONNECT));
  OnlineBagM->clear();
  EXPECT_EQ(OnlineBagM->getOnLineTime(), 0);
}

TEST_F(OnlineBag, CountsOutOfRangeReadAsZero) {
  orv::test::LogCapture log;
  Json b = bag(0, 0);
  // 90000 seconds are more than a day's 86400, and nine draws more than the five steps give. Both
  // read as zero rather than being cut to a limit.
  b["OnLineT"] = 90000;
  b["DrawNum"] = 9;
  // An entry that is no object is dropped alone; the readable one before it stays.
  b["EncLst"]["EncInfo"].push_back("x");
  OnlineBagM->init(b);
  EXPECT_EQ(OnlineBagM->getDrawNum(), 0);
  EXPECT_EQ(OnlineBagM->getOnLineTime(), 0);
  EXPECT_EQ(OnlineBagM->getEncLst().size(), 1u);
  EXPECT_TRUE(log.contains("online-bag section"));
  b["DrawNum"] = "2";
  b["OnLineT"] = -4;
  OnlineBagM->init(b);
  EXPECT_EQ(OnlineBagM->getDrawNum(), 0);
  EXPECT_EQ(OnlineBagM->getOnLineTime(), 0);
  // A section that is no object still replaces the record: the reward list kept by the init before
  // it is gone.
  OnlineBagM->init(Json(7));
  EXPECT_EQ(OnlineBagM->getDrawNum(), 0);
  EXPECT_TRUE(OnlineBagM->getEncLst().empty());
}

}  // namespace
}  // namespace orv::app::models_test
