// The login road against the development server program: the test starts
// the built orvane-devserver on its own copy of the fixtures, reads its
// ready file, points the client at it (its run-time CA trusted for loopback
// only) and stops it by its PID. The fixture account enters the zone of its
// latest player and the main city opens; no log line carries the password or
// the session id.
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/ModM.h"
#include "app/network/LoginReqCache.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "app/uitab/login/loginSever/severGame.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "app/login/DevServerClient.h"

namespace orv::app {
namespace {

class DevServerRoad : public DevServerClient {};

TEST_F(DevServerRoad, TheFixtureAccountEntersZoneFourAndTheMainCityOpens) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_TRUE(server->started());
  auto ready = server->waitReady();
  ASSERT_EQ(ready.count("ORVANE_USER_CENTER"), 1u);
  BuildConfig b;
  applyRunTimeSettings(b, ready["ORVANE_USER_CENTER"].c_str(), ready["ORVANE_CA_FILE"].c_str());
  EXPECT_TRUE(b.HTTP_CA_FILE_LOOPBACK_ONLY);
  ScopedBuildConfig cfg(b);
  const int gamePort = std::stoi(ready["ORVANE_GAME_PORT"]);

  std::vector<std::string> faults;
  client = ClientApp::start(*director, module, faults);
  ASSERT_TRUE(client);
  runFor(3.0);
  ASSERT_TRUE(until([&] { return c() && c()->loginPanel(); }));
  EXPECT_EQ(c()->allZone().size(), 4u);
  EXPECT_EQ(c()->newZone().size(), 1u);
  EXPECT_EQ(c()->severID(), 5);
  c()->loginPanel()->setAccount("12345");
  c()->loginPanel()->setPassword("pw");
  c()->loginGame(*c()->loginPanel());
  ASSERT_TRUE(until([&] { return c()->zoneEntryPanel() != nullptr; }));
  ASSERT_TRUE(g_loginReqCache().get());
  const auto login = g_loginReqCache().get()->toJson();
  EXPECT_EQ(login["ZoneID"], 5);
  EXPECT_TRUE(login["ChannelID"].is_number_integer());
  EXPECT_EQ(c()->severID(), 4);  // the zone of the latest player

  c()->selZone();
  ASSERT_TRUE(until([&] { return ModM && !ModM->lastInitSteps().empty(); }));
  EXPECT_EQ(c()->playerID(), 9001);
  EXPECT_EQ(NetworkM->ipGS(), "127.0.0.1");
  EXPECT_EQ(NetworkM->portGs(), gamePort);
  runFor(2.0);
  EXPECT_FALSE(screenGlobals().MaincityUIC.expired());

  const std::string sid = sessionGlobals().SID;
  ASSERT_FALSE(sid.empty());
  // "pw" as a word of its own (not inside another word).
  auto holdsPassword = [](const std::string& line) {
    auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    for (size_t at = line.find("pw"); at != std::string::npos; at = line.find("pw", at + 1))
      if ((at == 0 || !word(line[at - 1])) && (at + 2 >= line.size() || !word(line[at + 2]))) return true;
    return false;
  };
  for (const auto& line : logs.lines()) {
    EXPECT_EQ(line.find(sid), std::string::npos) << line;
    EXPECT_FALSE(holdsPassword(line)) << line;
  }
}

}  // namespace
}  // namespace orv::app
