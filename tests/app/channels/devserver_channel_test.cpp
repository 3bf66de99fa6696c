// A whole channel login against the development server program: the
// scripted phone's Drevane SDK hands over an open id, the server's channel
// path turns it into a user-centre account with a fresh ticket, and the road
// goes on through the zone choice to the main city. No log line carries the
// ticket or the session id.
#include <gtest/gtest.h>

#include "app/ZAR/ZARDrevane.h"
#include "app/channels/ChannelFixture.h"
#include "app/login/DevServerProcess.h"
#include "app/models/ModM.h"

namespace orv::app::channel_test {
namespace {

class DevServerChannel : public ChannelClient {
 protected:
  orv::test::TempDir serverDir;
};

TEST_F(DevServerChannel, ADrevaneLoginReachesTheMainCity) {
  DevServerProcess server(serverDir);
  ASSERT_TRUE(server.started());
  auto ready = server.waitReady();
  ASSERT_EQ(ready.count("ORVANE_USER_CENTER"), 1u);
  ASSERT_NO_FATAL_FAILURE(start(platform::TargetPlatform::IPhone, "com.orvane.drevane", [&](BuildConfig& b) {
    b = BuildConfig{};
    applyRunTimeSettings(b, ready["ORVANE_USER_CENTER"].c_str(), ready["ORVANE_CA_FILE"].c_str());
  }));
  ASSERT_EQ(ZARConfig::ZARPluginName(), zar_module::Drevane);
  record("doLogin_Drevane");
  ASSERT_NO_FATAL_FAILURE(enterMainScene());
  ASSERT_TRUE(until([&] { return callsOf("doLogin_Drevane") == 1; }, 15.0));
  ASSERT_TRUE(phone().deliver("onLogin_Drevane", nlohmann::json::array({"open-id-dev"})));
  ASSERT_TRUE(until([&] { return login() && login()->zoneEntryPanel() != nullptr; }, 15.0));
  ASSERT_TRUE(g_loginReqCache().get());
  const auto cached = g_loginReqCache().get()->toJson();
  EXPECT_EQ(cached["ChannelID"], "com.orvane.drevane");
  const std::string ticket = cached["Password"];
  login()->selZone();
  ASSERT_TRUE(until([&] { return ModM && !ModM->lastInitSteps().empty(); }, 15.0));
  runFor(2.0);
  EXPECT_FALSE(screenGlobals().MaincityUIC.expired());
  const std::string sid = sessionGlobals().SID;
  ASSERT_FALSE(sid.empty());
  expectLogsWithout({sid, ticket});
}

}  // namespace
}  // namespace orv::app::channel_test
