// A dropped session against the built server, as a phone meets it when the
// network goes away: the world closes the city account's connection without
// a word, the client shows its reconnect prompt, and the player's tap on
// "Reconnect" logs in again at the world's user centre, re-enters the game
// and leaves the player in the city, whose next request is answered.
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/NetworkM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/network/Reconnect.h"
#include "app/uitab/common/UIMsg.h"

namespace orv::app {
namespace {

class ReconnectRoad : public DevServerClient {
 protected:
  // How many entries into the game the server's log has let in.
  size_t entries() const {
    static constexpr std::string_view kEntered = "enter game -> ErrCode 0";
    const std::string log = server->log();
    size_t n = 0;
    for (size_t at = log.find(kEntered); at != std::string::npos; at = log.find(kEntered, at + 1)) ++n;
    return n;
  }
};

TEST_F(ReconnectRoad, TheReconnectPromptLogsInAgainAndTheCityGoesOn) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_TRUE(server->started());
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([] { return screenGlobals().LoadComplete; }, 30.0, 1.0 / 32));
  const int64_t player = Player->getID();
  ASSERT_GT(player, 0);
  const size_t entered = entries();
  ASSERT_GT(entered, 0u);

  std::string out;
  ASSERT_EQ(server->ctl({"kick", "12345"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return client->reconnect().reconnectPromptPanel() != nullptr; }, 30.0, 1.0 / 32));
  auto* prompt = dynamic_cast<UIMsg*>(client->reconnect().reconnectPromptPanel());
  ASSERT_TRUE(prompt);
  ASSERT_FALSE(prompt->buttons().empty());
  EXPECT_EQ(prompt->buttons()[0].label, getLangTxt(" 重连网络 "));
  auto button = prompt->buttons()[0].target.lock();
  ASSERT_TRUE(button);
  tapNode(*button);

  ASSERT_TRUE(until([&] { return client->reconnect().reconnectPromptPanel() == nullptr && entries() > entered; },
                    30.0, 1.0 / 32))
      << "the prompt is " << (client->reconnect().reconnectPromptPanel() ? "still open" : "gone")
      << "; entries " << entries() << " of " << entered;
  EXPECT_EQ(Player->getID(), player);
  EXPECT_FALSE(screenGlobals().MaincityUIC.expired());
  // The session is whole again: a request from the city is answered.
  bool answered = false;
  NetworkM->regExtCB(MsgID::msgid_P_HEARTBEAT_ACK, [&answered](MsgData&) { answered = true; });
  NetworkM->sendMsg(MsgID::msgid_P_HEARTBEAT_REQ, std::string(R"({"Ext":0})"));
  EXPECT_TRUE(until([&] { return answered; }, 30.0, 1.0 / 32));
  EXPECT_EQ(client->reconnect().reEntriesInARow(), 0);
}

}  // namespace
}  // namespace orv::app
