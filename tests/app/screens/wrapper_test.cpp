/*
 * Runs screen wrappers on a simulated clock and checks what their timers, layers and end of life
 * do to the rest of the client. A test opens screens, moves time on with frame or runFor, and
 * reads the counters its probes keep. The active layer decides who is updated; dealActivityLayer
 * chooses it again and resumes its screens. The collection tests also share sessionGlobals, whose
 * GameUPTime and CollectgarbageTime add up to the time of the next full collection.
 */
#include <gtest/gtest.h>

#include "app/NetworkM.h"
#include "app/common/FullCollection.h"
#include "app/guide/GuideM.h"
#include "app/network/MsgID.h"
#include "app/props/formula/Formula.h"
#include "app/tools/DeviceBridge.h"
#include "app/screens/ScreenFixture.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/LayoutLoader.h"
#include "platform/Device.h"
#include "platform/PhoneBridge.h"
#include "support/LogCapture.h"

namespace orv::app::screens_test {
namespace {

class ScreenWrapper : public ScreenFixture {
 protected:
  // The reclaimer's callback writes to collections through this, so it must be removed before the
  // members go. The bridge is uninstalled after every test, also after those that never installed
  // it.
  ~ScreenWrapper() override {
    if (collector) removeReclaimer(collector);
    DeviceBridgeM.uninstall(&bridge);
  }
  // Records the process time of every full collection.
  void recordCollections() {
    collector = addReclaimer([this] { collections.push_back(clock().processSeconds()); });
  }
  ReclaimerId collector = 0;
  std::vector<double> collections;
  platform::Device device;
  platform::PhoneBridge phone;
  DeviceBridge bridge{device, phone};
};

TEST_F(ScreenWrapper, ControllersOfTheActiveLayerAreUpdatedEvery24thOfASecondAndTheOverlayAlways) {
  auto covered = open("covered");
  auto coveredChild = open("coveredChild", covered->getLayer());
  auto top = open("top");
  auto topChild = open("topChild", top->getLayer());
  // An overlay-named wrapper on a layer of its own, never the active one.
  auto overlayLayer = ScreenLayer::create("uiLoading");
  scene->addChild(overlayLayer);
  auto overlayLayout = engine::ui::loadLayout(kScreenLayout);
  overlayLayer->addChild(overlayLayout);
  auto overlay = UIControl::create(overlayLayout, probe("overlay"), "uiLoading", "uiLoading", overlayLayer, true);

  // One second in 48 steps: a step of 1/48 is half the period, so every second frame ticks, which
  // gives 24 updates of 1/24 each.
  for (int i = 0; i < 48; ++i) frame(1.0 / 48);
  EXPECT_EQ(P("top")->updates, 24);
  EXPECT_NEAR(P("top")->lastDt, 1.0 / 24, 1e-6);
  EXPECT_EQ(P("topChild")->updates, 24);
  EXPECT_EQ(P("overlay")->updates, 24);
  EXPECT_EQ(P("covered")->updates, 0);
  EXPECT_EQ(P("coveredChild")->updates, 0);
  // A child added onto a covered layer keeps its timer (for the collection
  // check) but its controller waits for the layer's turn.
  auto late = open("late", covered->getLayer());
  EXPECT_TRUE(late->isUpdateScheduled());
  EXPECT_FALSE(covered->isUpdateScheduled());
  runFor(0.5);
  EXPECT_EQ(P("late")->updates, 0);
  ScenesM->destroyCCSUI(top->getRealName());
  runFor(0.5);
  EXPECT_GT(P("late")->updates, 0);
  EXPECT_GT(P("covered")->updates, 0);
}

TEST_F(ScreenWrapper, TheTutorialIsAskedOnceOnARootScreensFirstUpdateButNeverForTheBattle) {
  struct Case {
    const char* cls;
    bool child;
    int checks;
  };
  // A null parent layer makes the screen a root. Only the first case is a root that is not the
  // battle, so it alone raises the count, by one.
  for (Case k : {Case{"Probe", false, 1}, Case{UIController::kBattleClassName, false, 0}, Case{"Probe", true, 0}}) {
    SCOPED_TRACE(std::string(k.cls) + (k.child ? " child" : " root"));
    auto host = k.child ? open("host") : nullptr;
    runFor(0.2);  // the host has had its own check
    int before = GuideM->checks();
    auto ui = ScenesM->addCCSUI(probe("screen", k.cls), kScreenLayout, "screen", host ? host->getLayer() : nullptr);
    EXPECT_EQ(GuideM->checks(), before);  // not before the first update
    runFor(1.0);
    EXPECT_GT(P("screen")->updates, 20);
    EXPECT_EQ(GuideM->checks() - before, k.checks);
    // A pause and a resume do not start the count again.
    ScenesM->dealActivityLayer();
    runFor(0.5);
    EXPECT_EQ(GuideM->checks() - before, k.checks);
    // Half a second after the resume gives about 12 updates, so a count that had started again
    // would fail here.
    EXPECT_GT(ui->updateNum(), 20);
    ScenesM->destroyAllUI();
  }
}

TEST_F(ScreenWrapper, TheMainCitysMusicIsAskedOncePerScreenOfAResumedLayer) {
  enum class Current { Plain, BattleIsCurrent, WorldBossOpen, NoMainCity };
  struct Case {
    Current current;
    int asks;
  };
  // Two asks in the plain case, one for battle and one for battleHud; the city's own layer is not
  // resumed and adds none.
  for (Case k : {Case{Current::Plain, 2}, Case{Current::BattleIsCurrent, 0}, Case{Current::WorldBossOpen, 0},
                 Case{Current::NoMainCity, 0}}) {
    SCOPED_TRACE(static_cast<int>(k.current));
    auto cityProbe = probe("city");
    auto city = ScenesM->addCCSUI(cityProbe, kScreenLayout, "uiMainCity");
    if (k.current != Current::NoMainCity) screenGlobals().MaincityUIC = city;
    auto battle = open("battle");
    open("battleHud", battle->getLayer());
    if (k.current == Current::BattleIsCurrent) screenGlobals().BATTLEUIC = P("battle");
    if (k.current == Current::WorldBossOpen) screenGlobals().WORLDBOSSUIC = battle;
    int before = cityProbe->musicAsks;
    ScenesM->dealActivityLayer();  // the battle layer is chosen again: two screens resume
    EXPECT_EQ(cityProbe->musicAsks - before, k.asks);
    ScenesM->destroyAllUI();
    resetScreenGlobals();
  }
}

TEST_F(ScreenWrapper, AScreensMessagesGoWithItUnlessAnotherOwnerTookTheIdOver) {
  const int shared = MsgID::msgid_P_CROSS_DAY_ACK;
  const int own = 4321;
  auto noop = [](int32_t, uint32_t, int32_t, MsgData&) {};
  auto screen = open("screen");
  NetworkM->registerMsg(shared, noop, screen.get());
  NetworkM->registerMsg(own, noop, screen.get());
  EXPECT_EQ(screen->tabMsgIDLst().count(shared), 1u);
  auto city = open("city");
  NetworkM->registerMsg(shared, noop, city.get());  // the main city re-registers the id
  // The screen had listed the shared id, but the handler now belongs to city. Its end may take
  // away only handlers that are still its own, or the city would lose its replies.
  ScenesM->destroyCCSUI(screen->getRealName());
  EXPECT_TRUE(NetworkM->hasHandler(shared));
  EXPECT_FALSE(NetworkM->hasHandler(own));
  ScenesM->destroyCCSUI(city->getRealName());
  EXPECT_FALSE(NetworkM->hasHandler(shared));
}

TEST_F(ScreenWrapper, FullCollectionsComeFirstAtTenSecondsThenEveryFiveToTenWhileAWrapperRuns) {
  collectionIntervalRandom().seed(20260101);
  // A copy taken right after the seeding, so it draws the same intervals without using up the real
  // sequence.
  Random expected = collectionIntervalRandom();
  recordCollections();
  auto screen = open("screen");
  open("child1", screen->getLayer());
  open("child2", screen->getLayer());  // three running wrappers share one schedule
  std::vector<double> want = {10.0};
  while (want.size() < 6) want.push_back(want.back() + static_cast<double>(5 + expected.below(6)));
  while (runtime.clock.processSeconds() < want.back() + 0.1) frame(0.25);
  // Steps of 0.25 reach whole seconds exactly in a double, so the times can be compared without a
  // tolerance. A separate schedule for each wrapper would show up here as extra entries.
  EXPECT_EQ(collections, want);
  EXPECT_GE(sessionGlobals().CollectgarbageTime, 5);
  EXPECT_LE(sessionGlobals().CollectgarbageTime, 10);

  // Every screen paused or gone: no wrapper runs, so no collection either.
  ScenesM->destroyAllUI();
  size_t count = collections.size();
  // Thirty seconds is three times the longest interval, so a schedule still alive would have
  // collected.
  runFor(30, 0.25);
  EXPECT_EQ(collections.size(), count);
}

TEST_F(ScreenWrapper, TheFirstCollectionIsAtTheFirstTickAtOrAfterTenSeconds) {
  recordCollections();
  open("screen");
  for (double edge : {9.99, 10.0}) {
    SCOPED_TRACE(edge);
    collections.clear();
    sessionGlobals().GameUPTime = 0;
    sessionGlobals().CollectgarbageTime = 10;
    // Stops 0.125 short of the edge so that the frame below lands on it: for 10.0 the clock goes
    // to 9.875 and then to 10.0, for 9.99 to 9.865 and then 9.99.
    runtime.clock.advanceProcess(edge - runtime.clock.processSeconds() - 0.125);
    frame(0.125);  // longer than the wrapper's period: this frame ticks
    EXPECT_EQ(collections.size(), edge >= 10.0 ? 1u : 0u);
    runtime.clock.advanceProcess(-runtime.clock.processSeconds());
  }
}

TEST_F(ScreenWrapper, TheMemoryWarningPurgeRunsOnlyAtACollection) {
  bridge.setPlatform(platform::TargetPlatform::Windows);
  DeviceBridgeM.install(&bridge);
  writePng("res/t/loose.png");
  open("screen");
  for (bool warning : {true, false}) {
    SCOPED_TRACE(warning);
    test::LogCapture logs;
    device.setMemoryWarning(warning);
    ASSERT_TRUE(director->textureCache().addImage("res/t/loose.png"));
    double next = sessionGlobals().GameUPTime + sessionGlobals().CollectgarbageTime;
    // Stops 0.2 before the collection is due, where the texture must still be cached; the 0.3 that
    // follow go 0.1 past it.
    runFor(next - runtime.clock.processSeconds() - 0.2);
    EXPECT_NE(director->textureCache().getTextureForKey("res/t/loose.png"), nullptr);
    runFor(0.3);
    EXPECT_EQ(director->textureCache().getTextureForKey("res/t/loose.png") == nullptr, warning);
    EXPECT_EQ(logs.contains(UIControl::kMemWarningLine), warning);
  }
}

TEST_F(ScreenWrapper, CollectionsLeaveTheSharedRandomSequenceOfTheFormulasAlone) {
  auto roll = [] { return props::evaluateFormula("return rand(1000000)", "L", 1); };
  runtime.random.seed(777);
  auto plain = roll();
  ASSERT_TRUE(plain);
  // The same seed again: if choosing an interval drew from runtime.random, twenty collections
  // would shift the sequence and the second roll would differ.
  runtime.random.seed(777);
  recordCollections();
  open("screen");
  for (int i = 0; i < 20; ++i) {
    // Eleven seconds exceed the longest interval of ten, so each pass finds a collection due.
    runtime.clock.advanceProcess(11);
    frame(0.125);  // longer than the wrapper's period: every frame ticks
  }
  ASSERT_EQ(collections.size(), 20u);
  EXPECT_EQ(roll(), plain);
}

TEST_F(ScreenWrapper, AWrapperDestroyedOffTheSceneLeavesNoTimerThatReachesIt) {
  auto screen = open("screen");
  std::weak_ptr<UIControl> watched = screen;
  auto layer = screen->getLayer();
  layer->removeFromParent();  // off the scene: it exits, its timer stops
  EXPECT_FALSE(screen->isUpdateScheduled());
  ScenesM->dealActivityLayer();  // still registered: the stack resumes it off the scene
  EXPECT_TRUE(screen->isUpdateScheduled());
  screen.reset();
  layer.reset();  // the last hold on the layer goes, and the wrapper with it
  EXPECT_TRUE(watched.expired());
  runFor(0.5);  // no tick reaches the destroyed wrapper
  EXPECT_EQ(ScenesM->getCurCCSUI(), nullptr);
  // The stack has to cope with an entry whose wrapper is gone: choosing again leaves no active
  // layer.
  ScenesM->dealActivityLayer();
  EXPECT_EQ(ScenesM->activityLayer(), nullptr);
}

}  // namespace
}  // namespace orv::app::screens_test
