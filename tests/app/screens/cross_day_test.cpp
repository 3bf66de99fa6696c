// The main city's watch on the server date, against a loopback game server:
// the day-change request when the server's midnight passes, one request at a
// time, the reply's sections, and the models' day change it starts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/TaskEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/altar/AltarM.h"
#include "app/models/cost/CostM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/task/TaskM.h"
#include "app/battle/net/BRequests.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::models_test {
namespace {

constexpr const char* kReq = "msgid_P_CROSS_DAY_REQ";
constexpr const char* kAck = "msgid_P_CROSS_DAY_ACK";

class CrossDay : public ModelsFixture {
 protected:
  CrossDay() {
    auto& h = NetworkM->hooks();
    h.openErrorPrompt = [this](std::optional<int> code, std::function<void()>) { prompts.push_back(code.value_or(-1)); };
    h.playSound = [this](const std::string& file, const MsgOwner*) { sounds.push_back(file); };
    // The scripted server never answers a heartbeat, and these cases wait
    // far longer than the session gives a silent server: the session keeps
    // the connection here (answers would also stand in for the replies the
    // cases hold back).
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    record({PASS_TODAY_EVENT, TASK_PASSTODAY_UPDATE});
  }
  ~CrossDay() override {
    if (auto h = NetworkM.tryGet()) {
      h->hooks().openErrorPrompt = nullptr;
      h->hooks().playSound = nullptr;
    }
  }
  void pump() { models_test::pumpWith(peer); }
  // The server clock at that moment of 14 March 2026 in the server's zone.
  void serverAt(int h, int m, int s, int day = 14) { TimeEventM->syncSevTime(TimeEventM->time(2026, 3, day, h, m, s)); }
  void openCity() {
    closeCity();
    city = ScenesM->addCCSUI(std::make_shared<UIMainCityController>(), Menu::kMainCityLayout, Menu::kMainCityName);
    ASSERT_TRUE(city);
  }
  void closeCity() {
    if (city) ScenesM->destroyCCSUI(city->getRealName());
    city.reset();
    frame(0);
  }
  CrossDayCheck* check() const {
    auto* c = city ? dynamic_cast<UIMainCityController*>(city->getControler()) : nullptr;
    return c ? c->crossDayCheck() : nullptr;
  }
  // Virtual seconds in frames of a quarter second, the loopback traffic
  // carried along after each.
  void live(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
      frame(0.25);
      pump();
    }
  }
  // Frames until the server has seen `n` requests, at most `limit` virtual seconds.
  bool liveUntilRequests(size_t n, double limit) {
    const double start = now();
    while (requests() < n && now() - start < limit) live(0.25);
    return requests() >= n;
  }
  double now() const { return runtime.clock.deviceSeconds(); }
  // Real time for the loopback traffic, the virtual clock standing still.
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [&] { pump(); }, 5.0); }
  size_t requests() const { return peer.framesNamed(kReq).size(); }
  int daysPassed() const { return CostM->counts().passToday; }

  orv::test::ScriptedTcpPeer peer;
  UIControlPtr city;
  std::vector<int> prompts;
  std::vector<std::string> sounds;
};

TEST_F(CrossDay, TheServersMidnightSendsOneRequestAndItsReplyPassesTheDayOnce) {
  // The reply at once, after the next comparisons, and after a reconnect
  // would long have been needed; one request all the same.
  for (double replyDelay : {0.0, 12.0, 29.0}) {
    SCOPED_TRACE(replyDelay);
    peer.clearFrames();
    posted.clear();
    const int before = daysPassed();
    peer.answer(kReq, kAck, R"({"ErrCode":0,"TaskFlag":0})", replyDelay);
    serverAt(23, 59, 50);
    ASSERT_NO_FATAL_FAILURE(openCity());
    live(8);  // the first call notes the day; a comparison at 23:59:56 finds it the same
    EXPECT_EQ(requests(), 0u);
    ASSERT_NE(check(), nullptr);
    EXPECT_EQ(check()->notedDate(), "2026-03-14");
    live(3);  // the next comparison, at 00:00:01, straddled midnight
    ASSERT_TRUE(until([&] { return requests() == 1; }));
    EXPECT_EQ(MsgData::parse(peer.framesNamed(kReq)[0].body), (MsgData{{"Ext", 0}}));
    if (replyDelay > 0) {
      EXPECT_EQ(daysPassed(), before);
    }
    live(replyDelay + 1);
    ASSERT_TRUE(until([&] { return daysPassed() == before + 1; }));
    live(20);  // the new day is the noted one now
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(daysPassed(), before + 1);
    EXPECT_EQ(check()->notedDate(), "2026-03-15");
    EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(TASK_PASSTODAY_UPDATE), std::string(PASS_TODAY_EVENT)}));
    EXPECT_FALSE(check()->requestOut());
  }
  EXPECT_TRUE(prompts.empty());

  // The next day turns over once more, once.
  posted.clear();
  peer.answer(kReq, kAck, R"({"ErrCode":0})");
  serverAt(23, 59, 58, 15);
  live(10);
  ASSERT_TRUE(until([&] { return requests() == 2; }));
  ASSERT_TRUE(until([&] { return posted.size() == 2; }));
  live(10);
  EXPECT_EQ(requests(), 2u);
  EXPECT_EQ(check()->notedDate(), "2026-03-16");
}

TEST_F(CrossDay, AnErrorReplyIsShownAndAskedAgainAndALostOneAfterItsWait) {
  struct Case {
    const char* label;
    std::function<void()> firstAnswer;
    double nextAfter;  // server seconds from the first request to the second
  };
  const Case cases[] = {
      {"error reply", [this] { peer.answer(kReq, kAck, R"({"ErrCode":40})"); }, CrossDayCheck::kCompareSecs},
      {"no reply", [this] { peer.drop(kReq); }, CrossDayCheck::kReplyWaitSecs},
      // Given up for lost, asked again and answered; then the first reply comes after all.
      {"a late reply", [this] { peer.answer(kReq, kAck, R"({"ErrCode":0})", 40); }, CrossDayCheck::kReplyWaitSecs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    peer.clearFrames();
    posted.clear();
    prompts.clear();
    const int before = daysPassed();
    c.firstAnswer();
    serverAt(23, 59, 55);
    ASSERT_NO_FATAL_FAILURE(openCity());
    ASSERT_TRUE(liveUntilRequests(1, 10));  // 23:59:56 noted, 00:00:01 compared
    const double sentAt = now();
    peer.answer(kReq, kAck, R"({"ErrCode":0})");
    ASSERT_TRUE(liveUntilRequests(2, 60));
    const double gap = now() - sentAt;
    EXPECT_GE(gap, c.nextAfter);
    EXPECT_LE(gap, c.nextAfter + 5);  // on the first comparison that may send it
    ASSERT_TRUE(until([&] { return daysPassed() == before + 1; }));
    live(12);  // past the late reply
    EXPECT_EQ(peer.pendingReplies(), 0u);
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(daysPassed(), before + 1);
    EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(TASK_PASSTODAY_UPDATE), std::string(PASS_TODAY_EVENT)}));
    if (c.nextAfter == CrossDayCheck::kCompareSecs) {
      EXPECT_EQ(prompts, std::vector<int>{40});
      EXPECT_EQ(sounds.back(), Network::kErrorSound);
    } else {
      EXPECT_TRUE(prompts.empty());
    }
  }
}

TEST_F(CrossDay, TheReplysSectionsRenewTasksAltarAndOnlineBagBeforeTheModelsPassTheDay) {
  struct Case {
    const char* label;
    const char* reply;
    int taskInits, taskDays, altarInits, bagInits, bagDays;  // bag days: its own and the models' fan-out
  };
  const Case cases[] = {
      {"nothing new", R"({"ErrCode":0,"TaskFlag":0})", 0, 1, 0, 0, 1},
      {"new tasks, altar and bag",
       R"({"ErrCode":0,"TaskFlag":1,"TaskIf":[{"TaskLst":[]}],"AltarIf":{"CnFreeNum":0},"OLBagIf":{"OnlineTime":0}})", 1,
       0, 1, 1, 2},
      {"a task flag without tasks", R"({"ErrCode":0,"TaskFlag":1,"TaskIf":[]})", 0, 1, 0, 0, 1},
      {"sections of the wrong type", R"({"ErrCode":0,"TaskFlag":"1","AltarIf":[1],"OLBagIf":3})", 0, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto task = TaskM->counts(), altar = altarM->counts(), bag = OnlineBagM->counts();
    const int before = daysPassed();
    peer.answer(kReq, kAck, c.reply);
    serverAt(23, 59, 55);
    ASSERT_NO_FATAL_FAILURE(openCity());
    live(7);
    ASSERT_TRUE(until([&] { return daysPassed() == before + 1; }));
    EXPECT_EQ(TaskM->counts().init - task.init, c.taskInits);
    EXPECT_EQ(TaskM->counts().clear - task.clear, c.taskInits);
    EXPECT_EQ(TaskM->counts().passToday - task.passToday, c.taskDays);
    EXPECT_EQ(altarM->counts().init - altar.init, c.altarInits);
    EXPECT_EQ(altarM->counts().passToday - altar.passToday, 1);
    EXPECT_EQ(OnlineBagM->counts().init - bag.init, c.bagInits);
    EXPECT_EQ(OnlineBagM->counts().passToday - bag.passToday, c.bagDays);
    if (c.taskInits) {
      ASSERT_TRUE(TaskM->section());
      EXPECT_EQ(*TaskM->section(), (nlohmann::json{{"TaskLst", nlohmann::json::array()}}));
    }
  }
}

TEST_F(CrossDay, AClockSetBackOverMidnightDoesNotPassTheSameDayAgain) {
  peer.answer(kReq, kAck, R"({"ErrCode":0})");
  serverAt(23, 59, 55);
  ASSERT_NO_FATAL_FAILURE(openCity());
  live(7);
  ASSERT_TRUE(until([&] { return daysPassed() == 1; }));
  // A new server time puts the clock back before midnight, then on again.
  serverAt(23, 59, 40);
  live(30);
  EXPECT_EQ(requests(), 1u);
  EXPECT_EQ(daysPassed(), 1);
  // Leaving the city stops the watch: another midnight sends nothing.
  closeCity();
  serverAt(23, 59, 55, 15);
  live(12);
  EXPECT_EQ(requests(), 1u);
}

}  // namespace
}  // namespace orv::app::models_test
