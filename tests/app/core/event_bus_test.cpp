#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

class EventBus : public test::EngineFixture {
 protected:
  ObjNotification bus;
};

TEST_F(EventBus, NamesAreCaseBlindAndThePayloadGetsTheUpperCasedName) {
  std::string seen;
  bus.addEventListener("p0", [&](EventData* p) { seen = (*p)["name"].get<std::string>(); }, "k");
  EventData payload = EventData::object();
  bus.postEvent("P0", &payload);
  EXPECT_EQ(seen, "P0");
  EXPECT_EQ(payload["name"], "P0");  // the poster sees what the bus and listeners wrote

  EventData menu = {{"name", "uiBag"}};
  std::string menuName;
  bus.addEventListener("menu", [&](EventData* p) { menuName = (*p)["name"]; }, "router");
  bus.postEvent("menu", &menu);
  EXPECT_EQ(menuName, "uiBag");  // a payload's own name is kept
}

TEST_F(EventBus, KeysCollideByTheirTextForm) {
  test::LogCapture logs;
  EXPECT_TRUE(bus.addEventListener("e", [] {}, 5));
  EXPECT_FALSE(bus.addEventListener("e", [] {}, "5"));  // the number 5 and the text "5" are one key
  EXPECT_TRUE(logs.contains("handlerkey \"ObjNotificationM_LISTENER_HANDLE_5\" already exists"));
  EXPECT_TRUE(bus.addEventListener("e", [] {}, ListenerKey::object(this)));
  EXPECT_TRUE(bus.addEventListener("e", [] {}));  // unkeyed: a key of its own every time
  EXPECT_TRUE(bus.addEventListener("e", [] {}));
  EXPECT_EQ(bus.listenerCount("E"), 4u);
  bus.removeEventListener("e", std::nullopt);  // no key removes nothing
  EXPECT_EQ(bus.listenerCount("e"), 4u);
  bus.removeEventListener("e", 5);
  EXPECT_EQ(bus.listenerCount("e"), 3u);
}

TEST_F(EventBus, FalseStopsOnlyThatDelivery) {
  std::vector<int> calls;
  bus.addEventListener("x", [&] {
    calls.push_back(1);
    return false;
  }, "a");
  bus.addEventListener("x", [&] { calls.push_back(2); }, "b");
  bus.addEventListener("x", [&] {
    calls.push_back(3);
    return true;
  }, "c");
  bus.postEvent("x");
  EXPECT_EQ(calls, (std::vector<int>{1}));
  bus.removeEventListener("x", "a");
  bus.postEvent("x");
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventBus, KeyedPostReachesOnlyThatSubscription) {
  std::vector<std::string> hit;
  for (int hero : {11, 12}) bus.addEventListener("EQUIP_STREN", [&, hero] { hit.push_back(std::to_string(hero)); }, hero);
  bus.postEvent("equip_stren", nullptr, 12);
  bus.postEvent("equip_stren", nullptr, 99);  // nobody under that key
  EXPECT_EQ(hit, (std::vector<std::string>{"12"}));
}

TEST_F(EventBus, RemovalDuringDeliverySkipsHandlersNotYetReached) {
  std::vector<std::string> calls;
  bus.addEventListener("x", [&] {
    calls.push_back("a");
    bus.removeEventListener("x", "b");
    bus.addEventListener("x", [&] { calls.push_back("late"); }, "d");
  }, "a");
  bus.addEventListener("x", [&] { calls.push_back("b"); }, "b");
  bus.addEventListener("x", [&] {
    calls.push_back("c");
    bus.postEvent("y");  // re-entrant posting
  }, "c");
  bus.addEventListener("y", [&] { calls.push_back("y"); }, "y");
  bus.postEvent("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "y"}));
}

// A handler whose subscription ends while it runs keeps its own state (the
// captured text) until it returns, whichever way the subscriptions end.
TEST_F(EventBus, AHandlerOutlivesTheEndOfItsOwnSubscription) {
  enum class Ending { Own, Event, Everything, OwnKeyed };
  for (Ending ending : {Ending::Own, Ending::Event, Ending::Everything, Ending::OwnKeyed}) {
    SCOPED_TRACE(static_cast<int>(ending));
    std::vector<std::string> calls;
    const std::string label(40, 'h');  // long enough to live on the heap
    bus.addEventListener("x", [&, label] {
      switch (ending) {
        case Ending::Own:
        case Ending::OwnKeyed: bus.removeEventListener("x", "a"); break;
        case Ending::Event: bus.removeAllEventListenersForEvent("x"); break;
        case Ending::Everything: bus.removeAllEventListener(); break;
      }
      bus.postEvent("x");  // a nested delivery after the end reaches nobody ended
      calls.push_back(label);
    }, "a");
    bus.addEventListener("x", [&] { calls.push_back("b"); }, "b");
    if (ending == Ending::OwnKeyed)
      bus.postEvent("x", nullptr, "a");
    else
      bus.postEvent("x");
    const bool bStays = ending == Ending::Own || ending == Ending::OwnKeyed;
    // Ending its own subscription leaves b to this delivery (when not keyed)
    // and to the nested one.
    std::vector<std::string> want = bStays ? std::vector<std::string>{"b", label} : std::vector<std::string>{label};
    if (ending == Ending::Own) want.push_back("b");
    EXPECT_EQ(calls, want);
    bus.removeAllEventListener();
  }
}

// Posting from a handler nests deliveries; each keeps the subscribers it
// began with, and a subscription made during a delivery hears the next post.
TEST_F(EventBus, NestedDeliveriesOfOneEventKeepTheirOwnSnapshots) {
  std::vector<std::string> calls;
  int depth = 0;
  bus.addEventListener("TICK", [&] {
    calls.push_back("a" + std::to_string(depth));
    if (depth++ == 0) {
      bus.addEventListener("tick", [&] { calls.push_back("new"); }, "n");
      bus.postEvent("TICK");
    }
  }, "a");
  bus.addEventListener("TICK", [&] { calls.push_back("b"); }, "b");
  bus.postEvent("Tick");
  EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b", "new", "b"}));
}

TEST_F(EventBus, NodeTiedSubscriptionsEndWithTheNode) {
  int calls = 0;
  auto screen = engine::Node::create();
  scene->addChild(screen);
  bus.addEventListener("x", [&] { ++calls; }, "screen", screen.get());
  auto offScene = engine::Node::create();
  bus.addEventListener("x", [&] { ++calls; }, "orphan", offScene.get());
  bus.postEvent("x");
  EXPECT_EQ(calls, 2);
  screen->removeFromParent();
  offScene.reset();  // destroyed without ever leaving a scene
  bus.postEvent("x");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(bus.listenerCount("x"), 0u);
}

TEST_F(EventBus, ClearingEverythingMakesPostsNoOps) {
  int calls = 0;
  auto node = engine::Node::create();
  scene->addChild(node);
  bus.addEventListener("a", [&] { ++calls; }, "1", node.get());
  bus.addEventListener("b", [&] { ++calls; }, "2");
  bus.removeAllEventListener();
  bus.postEvent("a");
  bus.postEvent("b");
  node->removeFromParent();  // its observer was detached with the subscription
  EXPECT_EQ(calls, 0);
}

TEST_F(EventBus, BusGoingFirstLeavesWatchedNodesSafe) {
  auto node = engine::Node::create();
  scene->addChild(node);
  {
    ObjNotification shortLived;
    shortLived.addEventListener("a", [] {}, "k", node.get());
  }
  node->removeFromParent();  // must not reach the destroyed bus
  SUCCEED();
}

}  // namespace
}  // namespace orv::app
