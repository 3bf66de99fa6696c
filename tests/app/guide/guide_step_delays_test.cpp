// Steps that wait: a number of seconds (a battle runs on meanwhile), or the
// next reply of a message id from a loopback game server, which gives up
// after 10 s; a guide closed while a step waits leaves nothing behind, and
// removing everything at once takes the fading layers too.
#include <gtest/gtest.h>

#include "app/MsgOwner.h"
#include "app/NetworkM.h"
#include "support/ModelsFixture.h"
#include "app/guide/GuideStepFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::guide_test {
namespace {

// The step's layers still on the scene.
int guideLayersOn(const engine::Node& scene) {
  int n = 0;
  for (auto& c : scene.getChildren())
    if (c->getName() == "guideLayer" || c->getName() == "guideLayerTmp" || c->getName() == "clippingNode") ++n;
  return n;
}

class GuideStepDelays : public GuideStepFixture {};

TEST_F(GuideStepDelays, ANumberDelayHidesTheStepAndABattleRunsOnMeanwhile) {
  struct Case {
    bool battle;
    bool target;
    std::vector<std::string> atOnce, after;
    bool dimsAfter;  // the spotlight takes the dimming over on a target
  };
  for (const Case& c : {Case{true, true, {"resume"}, {"resume", "pause"}, false},
                        Case{true, false, {"resume"}, {"resume", "pause"}, true}, Case{false, true, {}, {}, false},
                        Case{false, false, {}, {}, true}}) {
    SCOPED_TRACE(std::string(c.battle ? "battle " : "") + (c.target ? "target" : "message"));
    useScreenWidth(1136);
    owner = RecordingOwner();
    owner.battle = c.battle;
    handled.clear();
    control("BAuto");
    props::GuideStep step = c.target ? targetStep("BAuto") : messageStep(1, "wait");
    step.DelayTime = 2.0;
    ASSERT_TRUE(display->createGuide(step));
    EXPECT_EQ(owner.calls, c.atOnce);
    EXPECT_FALSE(display->mask()->isVisible());
    ASSERT_NE(display->delayBlocker(), nullptr);
    EXPECT_EQ(display->targetArea() != nullptr, c.target);  // the target is found at once
    stepFor(1.0);
    tap(568, 320);  // the blocker takes it
    EXPECT_TRUE(handled.empty());
    stepFor(0.99);
    EXPECT_EQ(owner.calls, c.atOnce);
    EXPECT_FALSE(display->mask()->isVisible());
    stepFor(0.02);
    EXPECT_EQ(owner.calls, c.after);
    EXPECT_TRUE(display->mask()->isVisible());
    EXPECT_EQ(display->delayBlocker(), nullptr);
    EXPECT_EQ(display->maskDims(), c.dimsAfter);
    stepFor(1.01);
    EXPECT_EQ(guideLayersOn(*scene), c.target ? 2 : 1);  // the blocker is gone
    tap(568, 320);
    EXPECT_EQ(owner.ends(), std::vector<std::string>{"stepDone"});
  }
}

TEST_F(GuideStepDelays, AGuideClosedWhileItsStepWaitsLeavesNothingBehind) {
  orv::test::LogCapture logs;
  ASSERT_TRUE(display->createGuide([] {
    props::GuideStep s = targetStep("never_registered");
    s.DelayTime = 5.0;
    return s;
  }()));
  stepFor(1);
  display->closeGuideLayers();
  EXPECT_FALSE(display->showing());
  EXPECT_FALSE(guide.cbNodeProp());
  stepFor(0.99);
  EXPECT_EQ(guideLayersOn(*scene), 2);  // hidden, going
  stepFor(0.02);
  EXPECT_EQ(guideLayersOn(*scene), 0);
  stepFor(6);  // neither the delay nor the target's polling is left to fire
  EXPECT_TRUE(owner.calls.empty());
  EXPECT_FALSE(logs.contains("not reg"));
}

TEST_F(GuideStepDelays, RemovingEverythingAtOnceTakesTheFadingLayersToo) {
  control("Fendohero");
  ASSERT_TRUE(display->createGuide(targetStep("Fendohero")));
  stepFor(0.5);
  display->removeCurGuideLayer();  // fading for a second
  props::GuideStep waiting = messageStep(1, "later");
  waiting.DelayTime = 3.0;
  ASSERT_TRUE(display->createGuide(waiting));
  EXPECT_EQ(guideLayersOn(*scene), 3);  // the old mask, the new mask and its blocker
  display->removeAllNow();
  EXPECT_EQ(guideLayersOn(*scene), 0);
  EXPECT_FALSE(display->showing());
  stepFor(4);
  EXPECT_TRUE(owner.calls.empty());
}

TEST_F(GuideStepDelays, AControlSwitchedOffByAPressComesBackWhenTheGuideCloses) {
  auto b = control("Fendohero");
  ASSERT_TRUE(display->createGuide(targetStep("Fendohero")));
  stepFor(0.35);
  touch(TouchPhase::Began, 568, 320);
  EXPECT_FALSE(b->isTouchEnabled());
  display->removeAllNow();  // back to the login screen mid-press
  EXPECT_TRUE(b->isTouchEnabled());
  touch(TouchPhase::Ended, 568, 320);
  EXPECT_EQ(handled.size(), 1u);
}

TEST_F(GuideStepDelays, ADisplayGoneWithItsStepWaitingLeavesNoTimerBehind) {
  auto b = control("Fendohero", {-1200, 300});  // off screen: a retry is due in a second
  ASSERT_TRUE(display->createGuide(targetStep("Fendohero")));
  display.reset();
  EXPECT_EQ(guideLayersOn(*scene), 0);
  b->setPosition(568, 320);
  props::GuideStep waiting = targetStep("missing");
  waiting.DelayTime = 1.0;
  display = std::make_unique<GuideStepDisplay>(guide, owner);
  ASSERT_TRUE(display->createGuide(waiting));
  display.reset();
  stepFor(4);
  EXPECT_TRUE(owner.calls.empty());
  EXPECT_TRUE(b->isTouchEnabled());
}

class ReplyOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

// The game server is a loopback peer; a step waits for the next reply of
// message 1102.
class GuideStepReply : public models_test::ModelsFixture {
 protected:
  static constexpr int kReply = 1102;
  void SetUp() override {
    ASSERT_TRUE(connectTo(peer, pump));
    NetworkM->registerMsg(
        kReply, [this](int32_t, uint32_t, int32_t, MsgData&) { ++replies; }, &msgOwner);
    auto b = engine::ui::Button::create("res/common/texture/button/btn_1.png");
    b->setPosition(568, 320);
    scene->addChild(b);
    guide.regGuidNodeClickEvent(b, "instance_fight_btn", nullptr);
  }
  void TearDown() override { display.reset(); }
  props::GuideStep waiting(double then) {
    props::GuideStep s = targetStep("instance_fight_btn");
    s.DelayTime = props::GuideReplyDelay{kReply, then};
    return s;
  }
  bool reply() {
    const int before = replies;
    peer.push("msgid_P_INSTP_ACK", R"({"ErrCode": 0})");
    return orv::test::pollUntil([&] { return replies > before; }, pump);
  }

  orv::test::ScriptedTcpPeer peer;
  std::function<void()> pump = [this] { models_test::pumpWith(peer); };
  ReplyOwner msgOwner;
  int replies = 0;
  Guide guide;
  RecordingOwner owner;
  std::unique_ptr<GuideStepDisplay> display = std::make_unique<GuideStepDisplay>(guide, owner);
};

TEST_F(GuideStepReply, TheStepShowsTheGivenTimeAfterTheReply) {
  owner.battle = true;
  ASSERT_TRUE(display->createGuide(waiting(0.5)));
  EXPECT_EQ(owner.calls, std::vector<std::string>{"resume"});  // the battle runs while the step waits
  ASSERT_NE(display->delayBlocker(), nullptr);
  EXPECT_TRUE(display->mask()->isVisible());
  runFor(3);
  EXPECT_EQ(display->targetArea(), nullptr);
  ASSERT_TRUE(reply());
  runFor(0.45);
  EXPECT_NE(display->delayBlocker(), nullptr);
  EXPECT_EQ(display->targetArea(), nullptr);
  runFor(0.1);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"resume", "pause"}));
  EXPECT_EQ(display->delayBlocker(), nullptr);
  ASSERT_NE(display->targetArea(), nullptr);
  runFor(12);  // the wait for the reply is over: nothing gives up later
  EXPECT_TRUE(owner.ends().empty());
  ASSERT_TRUE(reply());  // a second reply finds no callback
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"resume", "pause"}));
}

TEST_F(GuideStepReply, AReplyThatNeverComesEndsTheGuideAfterTenSeconds) {
  owner.engine = display.get();
  orv::test::LogCapture logs;
  ASSERT_TRUE(display->createGuide(waiting(0.5)));
  runFor(9.9);
  EXPECT_TRUE(owner.ends().empty());
  EXPECT_TRUE(display->showing());
  runFor(0.1);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"recordAndClose"});
  EXPECT_TRUE(logs.contains("no reply of message 1102"));
  EXPECT_FALSE(display->showing());
  // Late after all: the reply finds no step.
  ASSERT_TRUE(reply());
  runFor(2);
  EXPECT_EQ(owner.ends(), std::vector<std::string>{"recordAndClose"});
  EXPECT_EQ(display->mask(), nullptr);
}

TEST_F(GuideStepReply, AReplyForAStepThatWentTouchesNeitherItNorTheNextStep) {
  ASSERT_TRUE(display->createGuide(waiting(0)));
  display->closeGuideLayers();
  // The next step waits for another reply; the old one's must not open it.
  props::GuideStep next = waiting(0);
  std::get<props::GuideReplyDelay>(next.DelayTime).MID = 2000;
  ASSERT_TRUE(display->createGuide(next));
  ASSERT_TRUE(reply());
  runFor(1.5);
  EXPECT_NE(display->delayBlocker(), nullptr);
  EXPECT_EQ(display->targetArea(), nullptr);
  EXPECT_TRUE(owner.calls.empty());
}

TEST_F(GuideStepReply, AReplyAfterTheDisplayWentFindsNothingToRun) {
  ASSERT_TRUE(display->createGuide(waiting(0)));
  display.reset();
  ASSERT_TRUE(reply());
  runFor(11);
  EXPECT_TRUE(owner.calls.empty());
}

}  // namespace
}  // namespace orv::app::guide_test
