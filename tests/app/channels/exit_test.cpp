// The exit path and the Android back key, with the channel layer off and on:
// the exit message and the quit 0.2 s later, the SDK's own exit page, our
// own exit dialog (one at a time), and the key going back out of what is
// open on top before it asks anything.
#include <gtest/gtest.h>

#include "app/ZAR/ZARLogic.h"
#include "app/channels/ChannelFixture.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app::channel_test {
namespace {

using platform::TargetPlatform;

class ChannelExit : public ChannelClient {
 protected:
  dialogBoxNew* exitBox() const {
    for (auto& child : director->getRunningScene()->getChildren())
      if (child->getName() == "GlobalExitBox") return dynamic_cast<dialogBoxNew*>(child.get());
    return nullptr;
  }
  size_t exitBoxes() const {
    size_t n = 0;
    for (auto& child : director->getRunningScene()->getChildren()) n += child->getName() == "GlobalExitBox";
    return n;
  }
  void backKey() {
    director->injectBackKey();
    frame(0);
  }
  // Starts ZARLogic on Android with the SDK's channel id and functions.
  void startLogic(const std::string& channel, std::set<std::string> supported) {
    ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Android, "com.orvane.plain"));
    auto* logic = dynamic_cast<ZARLogic*>(ZARConfig::channel());
    ASSERT_NE(logic, nullptr);
    auto& agent = dynamic_cast<channel_sdk::ScriptedAgent&>(logic->agent());
    agent.channelId = channel;
    agent.user.supported = std::move(supported);
    sdk = &agent.user;
    ASSERT_NO_FATAL_FAILURE(enterMainScene());
    sdk->fire(channel_sdk::kInitSuccess);
    // The login screen installs the result listener with its first login.
    ASSERT_TRUE(until([&] { return login() && !sdk->logins.empty(); }));
  }
  size_t sdkCalls(const std::string& name) const {
    size_t n = 0;
    for (const auto& c : sdk->calls) n += c == name;
    return n;
  }
  channel_sdk::ScriptedUserPlugin* sdk = nullptr;
};

TEST_F(ChannelExit, WithTheLayerOffTheBackKeyDoesNothingAndTheExitQuitsAfterItsMessage) {
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Windows, "com.orvane.plain"));
  ASSERT_NO_FATAL_FAILURE(enterMainScene());
  backKey();
  EXPECT_TRUE(phone().deliver("javaCallLua4BackKey", nlohmann::json::array({"x"})));
  frame(0);
  EXPECT_EQ(exitBox(), nullptr);
  EXPECT_EQ(exitMessages, 0);
  EXPECT_FALSE(exitRequested());

  exitGame();
  EXPECT_EQ(exitMessages, 1);
  frame(0.19);
  EXPECT_FALSE(exitRequested());
  frame(0.02);
  EXPECT_TRUE(exitRequested());
}

TEST_F(ChannelExit, WithTheLayerOnTheExitGoesThroughThePluginAndItsSdkPage) {
  ASSERT_NO_FATAL_FAILURE(startLogic("000016", {"exit"}));
  // The SDK has an exit page: the back key and exitGame both open it.
  backKey();
  EXPECT_EQ(exitBox(), nullptr);
  EXPECT_EQ(sdkCalls("exit"), 1u);
  exitGame();
  EXPECT_EQ(sdkCalls("exit"), 2u);
  EXPECT_EQ(exitMessages, 0);
  // The player confirms on the SDK's page.
  sdk->fire(channel_sdk::kExitPage, "bye");
  EXPECT_EQ(exitMessages, 1);
  runFor(0.25);
  EXPECT_TRUE(exitRequested());
}

TEST_F(ChannelExit, OurOwnDialogOpensOnceAndAgainAfterCancel) {
  struct Case {
    const char* label;
    const char* channel;
    std::set<std::string> supported;
  } cases[] = {
      {"no SDK exit page", "000016", {}},
      {"channel 001082 even with an SDK exit page", "001082", {"exit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_NO_FATAL_FAILURE(startLogic(c.channel, c.supported));
    backKey();
    ASSERT_NE(exitBox(), nullptr);
    backKey();  // a second press while it is open does nothing
    EXPECT_EQ(exitBoxes(), 1u);
    EXPECT_EQ(sdkCalls("exit"), 0u);
    runFor(0.5);
    tapNode(*exitBox()->cBtn());
    runFor(0.5);
    EXPECT_EQ(exitBox(), nullptr);
    backKey();  // after cancel the next press opens a new one
    ASSERT_NE(exitBox(), nullptr);
    runFor(0.5);
    tapNode(*exitBox()->sBtn());
    runFor(0.5);
    EXPECT_EQ(exitBox(), nullptr);
    // The confirm runs the plug-in's exit: its SDK page, or our message and quit.
    if (c.supported.count("exit")) {
      EXPECT_EQ(sdkCalls("exit"), 1u);
      EXPECT_EQ(exitMessages, 0);
    } else {
      EXPECT_EQ(exitMessages, 1);
      EXPECT_TRUE(exitRequested());
    }
    client.reset();
    ZARConfig::install(nullptr);
    clearExitRequest();
    exitMessages = 0;
    resetUiKitState();
  }
}

// A view of the kit over the whole screen that swallows touches, as a
// window or a pop-up's veil does, named so a case can look for it.
std::shared_ptr<engine::ui::Layout> fullScreenView(engine::Node& parent, const char* name) {
  auto v = engine::ui::Layout::create();
  v->setName(name);
  v->setContentSize(screenSize());
  v->setTouchEnabled(true);
  v->setSwallowTouches(true);
  parent.addChild(v);
  return v;
}

TEST_F(ChannelExit, TheBackKeyClosesWhatIsOnTopThroughItsOwnWayBackAndAsksOnlyWhereNoneIs) {
  ASSERT_NO_FATAL_FAILURE(startLogic("000016", {}));
  auto& scene = *director->getRunningScene();
  auto has = [&](const char* name) { return scene.getChildByName(name) != nullptr; };
  auto closeOnTap = [](engine::ui::Widget& w, engine::ui::TouchEventType t) {
    if (t == engine::ui::TouchEventType::Ended) w.getParent()->removeFromParent();
  };
  // A window with the kit's back arrow, whose action closes it.
  auto window = fullScreenView(scene, "window");
  PanelBackButton::create(window.get(), [](engine::ui::Widget& area, engine::ui::TouchEventType) {
    area.getParent()->getParent()->removeFromParent();
  });
  // Over it a pop-up whose close button is known by its picture alone.
  auto popup = fullScreenView(scene, "popup");
  auto close = engine::ui::Button::create(kit::kCloseBtn, kit::kCloseBtn);
  close->addTouchEventListener(closeOnTap);
  popup->addChild(close);
  // Over that a notice that offers no way back: nothing under it is reached.
  auto notice = fullScreenView(scene, "notice");
  auto ok = engine::ui::Button::create("res/common/texture/button/btn_1.png", "res/common/texture/button/btn_1.png");
  ok->setName("Button_ok");
  notice->addChild(ok);

  struct Step {
    const char* what;
    std::function<void()> before;
    std::vector<const char*> open;
    bool asks;
  };
  const Step steps[] = {
      {"a notice without a way back over the pop-up: it asks, the pop-up under it stays", [] {}, {"window", "popup", "notice"}, true},
      {"the pop-up on top: its close button closes it", [&] {
         tapNode(*exitBox()->cBtn());
         runFor(0.5);
         notice->removeFromParent();
       },
       {"window"}, false},
      {"the full-screen window: its back arrow closes it", [] {}, {}, false},
      {"nothing left open: the key asks whether to quit", [] {}, {}, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.before();
    backKey();
    runFor(0.5);
    for (const char* name : {"window", "popup", "notice"}) {
      const bool expected = std::find_if(s.open.begin(), s.open.end(), [&](const char* n) {
                              return std::string_view(n) == name;
                            }) != s.open.end();
      EXPECT_EQ(has(name), expected) << name;
    }
    EXPECT_EQ(exitBox() != nullptr, s.asks);
  }
}

TEST_F(ChannelExit, UnderTambloTheBackKeyReportsOfflineThenQuits) {
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Android, "com.orvane.tamblo.gp"));
  ASSERT_EQ(ZARConfig::ZARPluginName(), zar_module::Tamblo);
  record("doOffLine_Tamblo");
  backKey();
  EXPECT_EQ(exitBox(), nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"doOffLine_Tamblo"});
  EXPECT_EQ(exitMessages, 1);
  frame(0.19);
  EXPECT_FALSE(exitRequested());
  frame(0.02);
  EXPECT_TRUE(exitRequested());
}

}  // namespace
}  // namespace orv::app::channel_test
