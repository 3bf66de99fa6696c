// The cross-channel SDK plug-in against the scripted SDK: the start and its
// bound, the result-code table, the login's server id and bound, the role
// report, the logout inside the game, and the credentials it needs.
#include <gtest/gtest.h>

#include "app/ZAR/ZARLogic.h"
#include "app/channels/ChannelFixture.h"
#include "app/uitab/common/MumPanel.h"

namespace orv::app::channel_test {
namespace {

using platform::TargetPlatform;
using namespace channel_sdk;

// The three pointers are borrowed from the plug-in that ZARConfig currently holds. After restart()
// they are stale until startLogic() sets them again.
class Logic : public ChannelClient {
 protected:
  void startLogic(const std::string& channel = "000016", std::set<std::string> supported = {},
                  const std::string& package = "com.orvane.plain") {
    ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Android, package));
    logic = dynamic_cast<ZARLogic*>(ZARConfig::channel());
    ASSERT_NE(logic, nullptr);
    agent = &dynamic_cast<ScriptedAgent&>(logic->agent());
    // The channel id and the supported functions go in after the plug-in exists and before the
    // main scene opens, because entering that scene is the plug-in's first step and may already
    // use them.
    agent->channelId = channel;
    agent->user.supported = std::move(supported);
    sdk = &agent->user;
    ASSERT_NO_FATAL_FAILURE(enterMainScene());
  }
  // The SDK starts, the login screen opens and asks for the first login.
  void toFirstLogin() {
    sdk->fire(kInitSuccess);
    // Waiting for the first login matters: the login screen installs the result listener with it,
    // so a result fired earlier would not be handled as these tests expect.
    ASSERT_TRUE(until([&] { return login() && !sdk->logins.empty(); }));
  }
  void restart() {
    // The client goes first, while its plug-in is still installed. The session is wiped too, so
    // that the next case does not start with an identity left by this one.
    client.reset();
    ZARConfig::install(nullptr);
    resetUiKitState();
    sessionGlobals() = SessionGlobals{};
  }
  static std::string loginText(const std::string& name, const std::string& ticket) {
    return nlohmann::json{{"ChannelID", "000016"}, {"UserName", name}, {"VerifySID", ticket}}.dump();
  }
  size_t sdkCalls(const std::string& name) const {
    size_t n = 0;
    // A prefix match, because a call is stored together with its arguments: "showToolBar 1" counts
    // for "showToolBar".
    for (const auto& c : sdk->calls) n += c.rfind(name, 0) == 0;
    return n;
  }

  ZARLogic* logic = nullptr;
  ScriptedAgent* agent = nullptr;
  ScriptedUserPlugin* sdk = nullptr;
};

TEST_F(Logic, EveryResultCodeHasItsActionAndItsSpinnerRule) {
  ASSERT_NO_FATAL_FAILURE(startLogic("000016", {"exit"}));
  ASSERT_NO_FATAL_FAILURE(toFirstLogin());
  // The delivered record names no user, so the login screen logs it and
  // sends nothing: the spinner shows what the result itself did.
  constexpr const char* kDelivered = "no user name was reported";
  enum Action { Nothing, Deliver, Retry, NewLogin, Exit };
  struct Case {
    int code;
    Action action;
    bool hidesSpinner;
  } cases[] = {
      {kInitSuccess, Nothing, false},       {kInitFail, Nothing, false},
      {kLoginSuccess, Deliver, true},       {kLoginNetworkError, Retry, true},
      {kLoginNoNeed, Deliver, true},        {kLoginFail, Retry, true},
      {kLoginCancel, NewLogin, true},       {kLogoutSuccess, NewLogin, false},
      {kLogoutFail, NewLogin, false},       {kPlatformEnter, Nothing, false},
      {kPlatformBack, Nothing, false},      {kPausePage, Nothing, false},
      {kExitPage, Exit, false},             {kAntiAddictionQuery, Nothing, false},
      {kRealNameRegister, Nothing, false},  {kAccountSwitchSuccess, Deliver, true},
      {kAccountSwitchFail, NewLogin, true}, {kOpenShop, Nothing, false},
      {kUserExtension, Nothing, false},     {99, Nothing, false},
      {-1, Nothing, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Shown again for every case, since a spinner that is already gone could not tell whether this
    // result hides it.
    MumPanel::show(std::nullopt, 9999);
    // The counts are taken just before the result is fired and compared as differences, so a case
    // does not depend on the totals left by earlier ones.
    const size_t logins = sdk->logins.size(), delivered = logCount(kDelivered);
    const size_t retries = logic->loginRetriesUsed();
    const int exits = exitMessages;
    const std::string ticket = "tok-secret-" + std::to_string(++n);
    sdk->fire(c.code, loginText("0", ticket));
    frame(0);
    EXPECT_EQ(!MumPanel::isShown(), c.hidesSpinner);
    EXPECT_EQ(logCount(kDelivered), delivered + (c.action == Deliver));
    // A delivered login starts the bound again.
    EXPECT_EQ(logic->loginRetriesUsed(), c.action == Deliver ? 0u : retries + (c.action == Retry));
    // A retry is not counted here because it waits at least a second and no virtual time passes in
    // this loop. A new login is asked for at once.
    EXPECT_EQ(sdk->logins.size(), logins + (c.action == NewLogin));
    EXPECT_EQ(exitMessages, exits + (c.action == Exit));
    MumPanel::hide();
    for (auto* b : boxes()) b->removeFromParent();
  }
  expectLogsWithout({"tok-secret-"});
}

TEST_F(Logic, TheServerIdNamesThePackageForSomeChannels) {
  struct Case {
    const char* channel;
    std::string serverId;
  } cases[] = {
      {"800003", std::string("com.orvane.plain__") + kDevice},
      {"160002", std::string("com.orvane.plain__") + kDevice},
      {"500026", std::string("com.orvane.plain__") + kDevice},
      {"000016", kDevice},
      {"070003", kDevice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    ASSERT_NO_FATAL_FAILURE(startLogic(c.channel));
    ASSERT_NO_FATAL_FAILURE(toFirstLogin());
    // Comparing the whole list also proves that there was exactly one login. For 800003 the id is
    // "com.orvane.plain__dev-77", for 000016 just "dev-77".
    EXPECT_EQ(sdk->logins, std::vector<std::string>{c.serverId});
    EXPECT_EQ(sessionGlobals().ChannelID, c.channel);
    restart();
  }
}

TEST_F(Logic, TheStartIsHeardOnceAndChannel001082TakesArial) {
  ASSERT_NO_FATAL_FAILURE(startLogic("001082", {"showToolBar", "getAnnouncementInfo"}));
  EXPECT_TRUE(agent->started.has_value());
  EXPECT_FALSE(sdk->debug);
  EXPECT_TRUE(agent->analytics);
  EXPECT_EQ(config().FONT_NAME, "Arial");
  ASSERT_NO_FATAL_FAILURE(toFirstLogin());
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"getAnnouncementInfo", "showToolBar 1"}));
  // A second start report reaches the result listener, which ignores it.
  sdk->fire(kInitSuccess);
  // Proving that nothing happens needs a stretch of real time in which a second login screen or
  // SDK call could still turn up.
  pumpFor();
  EXPECT_EQ(sdk->calls.size(), 2u);
  EXPECT_EQ(sdk->logins.size(), 1u);
}

TEST_F(Logic, TheRoleReportFillsWhatIsMissing) {
  ASSERT_NO_FATAL_FAILURE(startLogic("000016", {"submitLoginGameRole"}));
  // Zeros and empty texts stand for unknown values and must be replaced: role id 11000, level 1,
  // zone 1 and the word "empty" for both names. Both report kinds are sent as dataType "1" with
  // ext "login".
  logic->submitExtendData(0, "", 0, 0, "", RoleReportKind::EnterGame);
  logic->submitExtendData(9001, "aster", 12, 5, "Z5", RoleReportKind::Update);
  ASSERT_EQ(sdk->calls.size(), 2u);
  auto param = [&](size_t i) {
    return nlohmann::json::parse(sdk->calls[i].substr(std::string("submitLoginGameRole ").size()));
  };
  EXPECT_EQ(param(0), (nlohmann::json{{"dataType", "1"}, {"ext", "login"}, {"roleId", 11000}, {"roleName", "empty"},
                                      {"roleLevel", 1}, {"zoneId", 1}, {"zoneName", "empty"}, {"roleCTime", 0},
                                      {"roleLevelMTime", -1}}));
  EXPECT_EQ(param(1)["roleId"], 9001);
  EXPECT_EQ(param(1)["roleName"], "aster");
  EXPECT_EQ(param(1)["dataType"], "1");
  EXPECT_EQ(param(1)["ext"], "login");
  // Without the function nothing is reported.
  sdk->supported.clear();
  logic->submitExtendData(9001, "aster", 13, 5, "Z5", RoleReportKind::Update);
  EXPECT_EQ(sdk->calls.size(), 2u);
}

TEST_F(Logic, AnSdkLogoutInTheGameForgetsTheAccountAndTheNewScreenLogsInAtOnce) {
  ASSERT_NO_FATAL_FAILURE(startLogic("000016", {"logout"}));
  ASSERT_NO_FATAL_FAILURE(toFirstLogin());
  auto& g = sessionGlobals();
  g.UserID = 501;
  g.SID = "sid-old-secret";
  g_loginReqCache().set(LoginRequest{"10.0.0.1", "300001", "tok-old-secret", kDevice, "Android", 5, std::nullopt});
  // Leaves the login screen for the main city, so the login awaited below has to come from a
  // screen opened by the logout.
  MenuM->clickMainCity();
  ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
  sdk->fire(kLogoutSuccess);
  EXPECT_TRUE(g.UserID.empty());
  EXPECT_TRUE(g.SID.empty());
  EXPECT_FALSE(g_loginReqCache().has());
  ASSERT_TRUE(until([&] { return login() && sdk->logins.size() == 2; }));
  EXPECT_EQ(sdkCalls("logout"), 0u);  // not a second logout
  expectLogsWithout({"sid-old-secret", "tok-old-secret"});
}

TEST_F(Logic, WithoutALogoutTheReopenedScreenReusesTheIdentityOrLogsInAfterALogout) {
  ASSERT_NO_FATAL_FAILURE(startLogic());
  ASSERT_NO_FATAL_FAILURE(toFirstLogin());
  auto& g = sessionGlobals();
  std::vector<ChannelLoginRecord> got;
  LifeToken screen;
  ChannelLoginCallbacks cb;
  cb.loginSuccess = [&](const ChannelLoginRecord& r) { got.push_back(r); };
  g.UserID = 501;
  g.SID = "sid-kept";
  // With a user id and a session id present, the plug-in answers from them during this call: 501
  // is reported as the text "501" and the SDK is not asked again.
  logic->init4Login(screen.watch(), cb);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].UserName, "501");
  EXPECT_EQ(got[0].VerifySID, "sid-kept");
  EXPECT_EQ(sdk->logins.size(), 1u);
  forgetLoginIdentity();
  // The identity is gone, so the same call now turns to the SDK: the login count goes from 1 to 2
  // and no record is delivered.
  logic->init4Login(screen.watch(), {});
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(sdk->logins.size(), 2u);
}

TEST_F(Logic, AStartThatAlwaysFailsIsTriedFiveTimesThenThePlayerDecides) {
  ASSERT_NO_FATAL_FAILURE(startLogic());
  ASSERT_EQ(agent->starts, 1);
  // The wait doubles after each failure. The first start and four repeats make five; the fifth
  // failure opens the box instead of setting another wait.
  for (int wait : {1, 2, 4, 8}) {
    SCOPED_TRACE(wait);
    const int before = agent->starts;
    sdk->fire(kInitFail);
    // Stops 0.1 s short of the wait and then passes it by 0.1 s, so a repeat that comes too early
    // fails as surely as one that comes too late.
    runFor(wait - 0.1);
    EXPECT_EQ(agent->starts, before);
    runFor(0.2);
    EXPECT_EQ(agent->starts, before + 1);
  }
  sdk->fire(kInitFail);
  // Longer than the 16 s that a further doubling would give, so a sixth automatic start would show
  // up here.
  runFor(20);
  EXPECT_EQ(agent->starts, 5);
  // The local variable hides the fixture's method of the same name, even inside its own
  // initialiser, hence this->.
  UIMsg* box = this->box("channelStartFailBox");
  ASSERT_NE(box, nullptr);
  click(*box, 0);
  EXPECT_EQ(agent->starts, 6);
}

TEST_F(Logic, ALoginThatAlwaysFailsMakesThreeAttemptsThenShowsTheBox) {
  ASSERT_NO_FATAL_FAILURE(startLogic());
  ASSERT_NO_FATAL_FAILURE(toFirstLogin());
  for (int wait : {1, 2, 4}) {
    SCOPED_TRACE(wait);
    const size_t before = sdk->logins.size();
    sdk->fire(kLoginFail);
    runFor(wait - 0.1);
    EXPECT_EQ(sdk->logins.size(), before);
    runFor(0.2);
    EXPECT_EQ(sdk->logins.size(), before + 1);
  }
  sdk->fire(kLoginFail);
  runFor(20);
  // The first login and three repeats, after 1, 2 and 4 s. The fourth failure leads to the box.
  EXPECT_EQ(sdk->logins.size(), 4u);
  UIMsg* box = this->box("channelLoginFailBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->buttons().size(), 2u);
  click(*box, 0);
  EXPECT_EQ(sdk->logins.size(), 5u);
  // The player's choice logs in at once and sets the retry count back to zero, so the new attempt
  // has the full number of repeats again.
  EXPECT_EQ(logic->loginRetriesUsed(), 0u);
}

TEST_F(Logic, WithoutItsCredentialsThePluginSaysSoInsteadOfWaiting) {
  struct Case {
    const char* label;
    LocalSecrets secrets;
  } cases[] = {
      {"no settings", LocalSecrets()},
      {"a plain http address", testSecrets("http://verify.test.invalid/check")},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Has to be in place before startLogic(), because the plug-in decides during the start whether
    // it is configured. It covers the fixture's own settings for this round.
    ScopedLocalSecrets scoped(c.secrets);
    ASSERT_NO_FATAL_FAILURE(startLogic());
    EXPECT_FALSE(logic->configured());
    EXPECT_EQ(agent->starts, 0);
    EXPECT_TRUE(logs.contains("channel SDK keys not configured"));
    ASSERT_TRUE(until([&] { return box("channelNotConfiguredBox") != nullptr; }));
    EXPECT_TRUE(sdk->logins.empty());
    restart();
  }
}

}  // namespace
}  // namespace orv::app::channel_test
