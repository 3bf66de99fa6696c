// The chat poll reports the main city's arena-power tracker: its power once
// after a change and its achievement flag once after a new maximum.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/FmtM.h"
#include "app/models/GameModels.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/achieve/AchievementForPower.h"
#include "app/session/SessionFixture.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Gives the chat scheduler a consumer to poll for, so the tests can read the arena power that
// travels with each poll. PowerPoll sets up the models and the scheduler; the test prepares a
// tracker, registers this consumer, starts the loop and reads the requests at the loopback peer.
struct PollTicker : ChatConsumer {
  std::string_view consumerName() const override { return kTickerName; }
  int chatMenuIndex() const override { return 1; }
};

class PowerPoll : public session_test::SessionFixture {
 protected:
  PowerPoll() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
    // The hook stands in for a real screen and names the main city as the newest one.
    ChatScheduler->hooks().newestScreenName = [] { return std::optional<std::string>("uiMainCity"); };
    ChatScheduler->doInit();
  }
  // Releases the models before the ticker. Left to the member order, the ticker, declared last,
  // would go first.
  ~PowerPoll() override { models.reset(); }
  std::vector<json> polls() const {
    std::vector<json> out;
    for (const auto& f : peer.framesNamed("msgid_P_GETONEMSG_REQ")) out.push_back(json::parse(f.body));
    return out;
  }
  // The count is the total of polls so far, not the number expected from this call, so successive
  // calls pass 1, 2 and 3.
  void pollOnce(size_t count) {
    for (int i = 0; i < 10; ++i) frame(1.0);
    ASSERT_TRUE(until([&] { return polls().size() == count; }));
  }
  std::unique_ptr<GameModels> models;
  std::shared_ptr<PollTicker> ticker = std::make_shared<PollTicker>();
};

TEST_F(PowerPoll, PowerAndFlagGoOutOnceEachAndStayOutWithoutATracker) {
  ASSERT_TRUE(connect());
  HeroM->addHero(json{{"ID", 1}, {"Color", 10}, {"Star", 1}, {"Lvl", 20}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  Hero* hero = HeroM->getHeroById(1);
  ASSERT_NE(hero, nullptr);
  LineUp des;
  des.set(1, SlotRecord{1001, 1});
  FmtM->setArenaDes(des);
  auto tracker = std::make_shared<AchievementForPower>();
  hero->addPower(Decimal::fromInt(1000) - hero->getExactPower());
  // The first check takes 1000 as the starting value. The second, at 1250, is both a change and a
  // new maximum, so one poll has a power and a flag to carry.
  tracker->doCheckPowers();
  hero->addPower(Decimal::fromInt(1250) - hero->getExactPower());
  tracker->doCheckPowers();

  ChatScheduler->setArenaPowerTracker(tracker);
  ChatScheduler->regDealMsg(ticker);
  ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatMenu);
  ASSERT_NO_FATAL_FAILURE(pollOnce(1));
  // Sending the poll also clears both marks on the tracker, which is why the next one carries
  // zeros.
  EXPECT_EQ(polls()[0], (json{{"MsgIdx", 0}, {"Power", 1250}, {"AFlag", 1}}));
  EXPECT_FALSE(tracker->getArenaPowerChange());
  EXPECT_EQ(tracker->getArenaAchiFlay(), 0);
  ASSERT_NO_FATAL_FAILURE(pollOnce(2));
  EXPECT_EQ(polls()[1], (json{{"MsgIdx", 0}, {"Power", 0}, {"AFlag", 0}}));

  // The scheduler must not keep the tracker alive. Once this last pointer is dropped, Power and
  // AFlag are absent from the poll, unlike the zeros sent while a tracker exists with nothing new.
  tracker.reset();  // the main city has gone
  ASSERT_NO_FATAL_FAILURE(pollOnce(3));
  EXPECT_EQ(polls()[2], (json{{"MsgIdx", 0}}));
}

}  // namespace
}  // namespace orv::app
