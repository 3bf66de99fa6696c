// A started headless client talking to a loopback game server: requests show
// the kit's spinner, replies close it, and an error reply plays the error
// sound and opens the kit's prompt instead of reaching the handler.
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/NetworkM.h"
#include "app/network/CliPrompt.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/QzNetModule.h"
#include "support/ClosedUserCentre.h"
#include "support/EngineFixture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

// Stands as the owner of the tests' message registrations and has none of its own to make, so
// registerMsg is empty. The tests pass its address, so it has to outlive the client that may still
// hold those registrations.
struct Owner : MsgOwner {
  void registerMsg(int) override {}
};

class ClientKitHooks : public orv::test::EngineFixture {
 protected:
  // Members are built before this body runs, so the client starts with the build config, the
  // writable directory and the recording audio already in place. The body then waits in turn for
  // the main scene, for quiet HTTP and for the game connection.
  ClientKitHooks() {
    std::vector<std::string> faults;
    client = ClientApp::start(*director, module, faults);
    EXPECT_TRUE(client);
    // Into the main scene, where the client stays.
    for (int i = 0; i < 200 && !(director->getRunningScene()->getName() == "MainScene" && !director->isInTransition()); ++i)
      frame();
    // The loop above gives up silently after 200 frames; this check is what reports a client that
    // did not arrive.
    EXPECT_EQ(director->getRunningScene()->getName(), "MainScene");
    EXPECT_TRUE(orv::test::httpSettled([&] { frame(); }));
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    // Both ends have to agree: a frame sent before the peer has accepted its client would have
    // nobody to go to.
    EXPECT_TRUE(orv::test::pollUntil([&] { return NetworkM->isConnect() && peer.hasClient(); }, [&] { pump(); }));
  }
  // This body runs before the members are destroyed. Left to the reverse member order, the owner,
  // declared after the client, would go first.
  ~ClientKitHooks() override { client.reset(); }
  // Polls both ends of the loopback by hand. It runs no frame, so waiting with it does not advance
  // the scene.
  void pump() {
    NetworkM->poll();
    peer.poll();
  }
  // Sends one frame and waits up to 2 seconds for the test's handler to set `answered`. The flag
  // is not cleared here, so a second call in the same test would return at once. It does not suit
  // error replies, which do not reach the handler.
  bool reply(int id, const std::string& body) {
    peer.sendFrame(id, 1, body);
    return orv::test::pollUntil([&] { return answered; }, [&] { pump(); }, 2.0);
  }
  // The cast holds because the scoped engine below is always made with a RecordingAudio.
  engine::RecordingAudio& sound() { return static_cast<engine::RecordingAudio&>(audio.engine()); }

  ScopedBuildConfig closedUserCentre{orv::test::withClosedUserCentre()};
  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  orv::test::ScriptedTcpPeer peer;
  CQzNetModule module;
  std::unique_ptr<ClientApp> client;
  Owner owner;
  bool answered = false;
};

TEST_F(ClientKitHooks, RequestShowsTheSpinnerAndItsReplyHidesIt) {
  int handled = 0;
  NetworkM->registerMsg(1008, [&](int32_t, uint32_t, int32_t, MsgData&) { ++handled; answered = true; }, &owner);
  NetworkM->sendMsg(1007, std::string(R"({"MID":3})"));
  ASSERT_TRUE(MumPanel::isShown());
  // The spinner remembers the request's number, 1007, while the handler is registered for the
  // reply's number, 1008.
  EXPECT_EQ(MumPanel::msgID(), 1007);
  EXPECT_EQ(MumPanel::current()->getScene(), director->getRunningScene());
  ASSERT_TRUE(reply(1008, R"({"ErrCode":0})"));
  EXPECT_EQ(handled, 1);
  EXPECT_FALSE(MumPanel::isShown());
}

TEST_F(ClientKitHooks, ErrorReplyPlaysTheSoundAndOpensThePromptInsteadOfTheHandler) {
  int handled = 0, confirmed = 0;
  NetworkM->registerMsg(1008, [&](int32_t, uint32_t, int32_t, MsgData&) { ++handled; }, &owner, false,
                        [&] { ++confirmed; });
  // Drops the calls recorded so far, so that a sound found below belongs to this reply.
  sound().takeCalls();
  NetworkM->sendMsg(1007, std::string(R"({"MID":3})"));
  peer.sendFrame(1008, 1, R"({"ErrCode":98})");
  // Waits on the prompt itself: the handler must not run here, so there is no flag of its own to
  // wait for.
  ASSERT_TRUE(orv::test::pollUntil([&] { return !PromptPanel::last().empty(); }, [&] { pump(); }, 2.0));
  EXPECT_EQ(handled, 0);
  EXPECT_FALSE(MumPanel::isShown());
  auto prompt = PromptPanel::last()[0];
  EXPECT_EQ(prompt->getParent(), director->getRunningScene());
  EXPECT_EQ(prompt->getLocalZOrder(), 101);
  EXPECT_EQ(prompt->text().getString(), *errorPromptText(98));
  bool played = false;
  // Matches the start of the recorded call, so whatever follows the file name does not matter.
  for (auto& c : sound().takeCalls())
    if (c.find("playSound res/common/sounds/effect/button/error_code.mp3") == 0) played = true;
  EXPECT_TRUE(played);

  // Gives the prompt time to finish opening before its button is tapped.
  runFor(0.35);
  auto* b = prompt->sBtn();
  tapNode(*b);
  EXPECT_EQ(confirmed, 1);  // the registration's prompt function
  EXPECT_TRUE(PromptPanel::last().empty());
}

TEST_F(ClientKitHooks, PromptTextFollowsTheReplysErrCode) {
  struct Case {
    const char* body;
    std::optional<std::string> text;  // nothing: no prompt at all
  };
  const Case cases[] = {
      {R"({"ErrCode":98})", *errorPromptText(98)},
      {R"({"ErrCode":987654})", "Unknown error"},  // a code the table does not name
      {R"({"ErrCode":"98"})", "Unknown error"},    // unreadable: an error, but no known one
      {R"({"ErrCode":1e300})", "Unknown error"},
      {R"({"ErrCode":-3})", std::nullopt},         // below 1: the prompt shows nothing
  };
  int handled = 0;
  NetworkM->registerMsg(1008, [&](int32_t, uint32_t, int32_t, MsgData&) { ++handled; }, &owner);
  for (const Case& c : cases) {
    // Closes the previous case's prompt; otherwise it would still be counted below, and the last
    // case, which expects none, would find one.
    PromptPanel::close();
    sound().takeCalls();
    peer.sendFrame(1008, 1, c.body);
    bool sounded = false;
    // The sound is the one sign that all the cases share, as -3 opens no prompt. `sounded` keeps
    // its value between polls because each poll takes the recorded calls away.
    orv::test::pollUntil(
        [&] {
          for (auto& call : sound().takeCalls())
            if (call.find("playSound res/common/sounds/effect/button/error_code.mp3") == 0) sounded = true;
          return sounded;
        },
        [&] { pump(); }, 2.0);
    EXPECT_TRUE(sounded) << c.body;
    auto open = PromptPanel::last();
    ASSERT_EQ(open.size(), c.text ? 1u : 0u) << c.body;
    if (c.text) {
      EXPECT_EQ(open[0]->text().getString(), *c.text) << c.body;
    }
  }
  EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace orv::app
