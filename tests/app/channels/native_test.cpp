// The plug-ins that reach their SDK through the phone's own code: a whole
// channel login through the phone bridge and the user centre, the
// authentication envelope, the contract's callbacks and delivery, and each
// plug-in's own rules (Pelk's start wait and role report, Tamblo's progress
// and adverts).
#include <gtest/gtest.h>

#include "app/GameDataM.h"
#include "app/TimeEventM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/ZAR/ZARDrevane.h"
#include "app/models/Player.h"
#include "app/ZAR/ZARPelk.h"
#include "app/ZAR/ZARSurno.h"
#include "app/ZAR/ZARTamblo.h"
#include "app/channels/ChannelFixture.h"
#include "app/common/UserCenterScramble.h"
#include "app/network/CliPrompt.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/login/noticePanel/noticePanel.h"

namespace orv::app::channel_test {
namespace {

using platform::TargetPlatform;

template <typename T>
T* findNode(engine::Node* root) {
  if (!root) return nullptr;
  if (auto* t = dynamic_cast<T*>(root)) return t;
  for (const auto& c : root->getChildren())
    if (auto* t = findNode<T>(c.get())) return t;
  return nullptr;
}

class NativeChannel : public ChannelClient {
 protected:
  // Drevane on an iPhone: the login screen asks for its SDK login.
  void startDrevane() {
    ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::IPhone, "com.orvane.drevane"));
    plugin = dynamic_cast<ZARDrevane*>(ZARConfig::channel());
    ASSERT_NE(plugin, nullptr);
    record("doLogin_Drevane");
    ASSERT_NO_FATAL_FAILURE(enterMainScene());
    ASSERT_TRUE(until([&] { return callsOf("doLogin_Drevane") == 1; }));
  }
  nlohmann::json loginRecord(const std::string& ticket) const {
    return {{"ErrCode", 0}, {"ChannelID", "com.orvane.drevane"}, {"UserName", "300001"}, {"VerifySID", ticket}};
  }
  std::string lastPrompt() const {
    auto prompts = PromptPanel::last();
    return prompts.empty() ? std::string("<none>") : prompts.back()->text().getString();
  }
  ZARDrevane* plugin = nullptr;
};

TEST_F(NativeChannel, ADrevaneLoginGoesThroughThePhoneAndTheUserCentreToTheLoginScreen) {
  ASSERT_NO_FATAL_FAILURE(startDrevane());
  // The record carries the handler by name; the phone calls it back so.
  EXPECT_EQ(callArgs["doLogin_Drevane"].at(0), (nlohmann::json{{"listener", "onLogin_Drevane"}}));
  uc.answer("/authDrevane", loginRecord("tok-drevane-secret"));
  uc.answer("/login", {{"ErrCode", 0}, {"UserID", 700001}, {"SID", "sid-drevane-secret"}});
  uc.answer("/getplayerlst", {{"ErrCode", 0}});
  ASSERT_TRUE(phone().deliver("onLogin_Drevane", nlohmann::json::array({"open-id-1"})));
  ASSERT_TRUE(until([&] { return login()->zoneEntryPanel() != nullptr; }));
  auto auth = uc.requests("/authDrevane").at(0);
  EXPECT_EQ(auth, (nlohmann::json{{"ChannelID", "com.orvane.drevane"}, {"OpenId", "open-id-1"},
                                  {"DeviceID", kDevice}, {"PackgeName", "com.orvane.drevane"}}));
  auto loginReq = uc.requests("/login").at(0);
  EXPECT_EQ(loginReq["UserName"], "300001");
  EXPECT_EQ(loginReq["Password"], "tok-drevane-secret");
  EXPECT_EQ(loginReq["ChannelID"], "com.orvane.drevane");
  expectLogsWithout({"tok-drevane-secret", "sid-drevane-secret"});
}

TEST_F(NativeChannel, TheEnvelopeCountsOnlyErrCodeZeroAsSuccess) {
  ASSERT_NO_FATAL_FAILURE(startDrevane());
  const std::string prompt53 = errorPromptText(53).value_or("?");
  struct Case {
    const char* label;
    std::function<void()> answer;
    bool success;
    double retryWait;  // the failures in a row wait 1, then 2 s
  } cases[] = {
      {"ErrCode 0", [&] { uc.answer("/authDrevane", loginRecord("tok-a")); }, true, 0},
      {"no ErrCode",
       [&] { uc.answer("/authDrevane", {{"ChannelID", "c"}, {"UserName", "300001"}, {"VerifySID", "tok-b"}}); }, false,
       1},
      {"not JSON", [&] { uc.answerRaw("/authDrevane", myencode("{not json")); }, false, 2},
  };
  uc.answer("/login", {{"ErrCode", 17}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.answer();
    const size_t logins = uc.requests("/login").size(), sdkLogins = callsOf("doLogin_Drevane");
    PromptPanel::close();
    ASSERT_TRUE(phone().deliver("onLogin_Drevane", nlohmann::json::array({"open-id-2"})));
    if (c.success) {
      ASSERT_TRUE(until([&] { return uc.requests("/login").size() == logins + 1; }));
      ASSERT_TRUE(until([&] { return !PromptPanel::last().empty(); }));  // the login's own answer
      continue;
    }
    ASSERT_TRUE(until([&] { return lastPrompt() == prompt53; }));
    EXPECT_EQ(uc.requests("/login").size(), logins);
    // onLoginFail: a new SDK login after its wait.
    runFor(c.retryWait - 0.1);
    EXPECT_EQ(callsOf("doLogin_Drevane"), sdkLogins);
    runFor(0.2);
    EXPECT_EQ(callsOf("doLogin_Drevane"), sdkLogins + 1);
  }
}

TEST_F(NativeChannel, AFailedTransferShowsTheNoticeWhoseRetrySendsTheSameRequest) {
  ASSERT_NO_FATAL_FAILURE(startDrevane());
  uc.route("/authDrevane", orv::test::HttpRoute().withStatus(500));
  ASSERT_TRUE(phone().deliver("onLogin_Drevane", nlohmann::json::array({"open-id-3"})));
  noticeConnectFail* notice = nullptr;
  ASSERT_TRUE(until([&] { return (notice = findNode<noticeConnectFail>(director->getRunningScene())) != nullptr; }));
  uc.answer("/authDrevane", loginRecord("tok-c"));
  uc.answer("/login", {{"ErrCode", 17}});
  notice->ok();
  runFor(0.5);
  ASSERT_TRUE(until([&] { return uc.requests("/login").size() == 1; }));
  auto bodies = uc.requests("/authDrevane");
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], bodies[1]);
}

TEST_F(NativeChannel, BadNativeResultsAreFailedLoginsWithinTheBound) {
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Android, "com.quarn.game"));
  auto* pelk = dynamic_cast<ZARPelk*>(ZARConfig::channel());
  ASSERT_NE(pelk, nullptr);
  record("doLogin_PELK");
  ASSERT_NO_FATAL_FAILURE(enterMainScene());
  ASSERT_TRUE(phone().deliver("onInit_PELK"));
  ASSERT_TRUE(until([&] { return callsOf("doLogin_PELK") == 1; }));
  for (const char* bad : {"not json", R"({"UserID":"u"})", R"([1,2])", R"({"UserID":"u","Token":7})"}) {
    SCOPED_TRACE(bad);
    const size_t before = callsOf("doLogin_PELK");
    ASSERT_TRUE(phone().deliver("onLogin_PELK", nlohmann::json::array({bad})));
    EXPECT_TRUE(uc.requests("/QAuth").empty());
    runFor(4.1);
    EXPECT_LE(callsOf("doLogin_PELK"), before + 1);
  }
  EXPECT_NE(box("channelLoginFailBox"), nullptr);  // the fourth failure in a row
  EXPECT_FALSE(phone().deliver("noSuchCallback"));
  EXPECT_TRUE(logs.contains("noSuchCallback: nothing answers"));
}

TEST_F(NativeChannel, TheContractKeepsOrClearsItsCallbacks) {
  ASSERT_NO_FATAL_FAILURE(startDrevane());
  std::vector<std::string> got;
  LifeToken screen;
  ChannelLoginCallbacks cb;
  cb.loginSuccess = [&](const ChannelLoginRecord& r) { got.push_back(r.UserName); };
  cb.loginFail = [&] { got.push_back("fail"); };
  plugin->init4Login(screen.watch(), cb);
  plugin->init4Login(screen.watch(), {});  // only a control: the callbacks stay
  plugin->onLoginSuccess(0, loginRecord("tok-d").dump());
  plugin->onLoginFail();
  EXPECT_EQ(got, (std::vector<std::string>{"300001", "fail"}));
  plugin->setLoginCB();  // both cleared
  plugin->onLoginSuccess(0, loginRecord("tok-e").dump());
  plugin->onLoginFail();
  EXPECT_EQ(got.size(), 2u);
  // A record that is no JSON is logged by its length only.
  plugin->onLoginSuccess(0, "tok-f-secret not json");
  EXPECT_TRUE(logs.contains("onLoginSuccess msg not json format, msg:"));
  // The login type steers the logout.
  plugin->setAppStoreLoginType("surno");
  EXPECT_FALSE(plugin->logout());
  expectLogsWithout({"tok-f-secret"});
}

TEST_F(NativeChannel, ALoginInTheGameReturnsAndIsDeliveredToTheNewScreenOrDropped) {
  ASSERT_NO_FATAL_FAILURE(startDrevane());
  uc.answer("/login", {{"ErrCode", 17}});
  MenuM->clickMainCity();
  ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
  // Logging out fails in the game: a new login, no return.
  const size_t before = callsOf("doLogin_Drevane");
  plugin->onLogoutFail();
  EXPECT_EQ(callsOf("doLogin_Drevane"), before + 1);
  EXPECT_FALSE(screenGlobals().MaincityUIC.expired());

  // A login result in the game: back to a new login screen, then 0.5 s later
  // to the callbacks that screen registered.
  plugin->onLoginSuccess(0, loginRecord("tok-g").dump());
  EXPECT_TRUE(screenGlobals().MaincityUIC.expired());
  EXPECT_TRUE(plugin->acccountSwitchCBFlag());
  ASSERT_TRUE(until([&] { return login() && callsOf("doLogin_Drevane") == before + 2; }));
  EXPECT_TRUE(uc.requests("/login").empty());
  runFor(0.6);
  EXPECT_FALSE(plugin->acccountSwitchCBFlag());
  ASSERT_TRUE(until([&] { return uc.requests("/login").size() == 1; }));
  EXPECT_EQ(uc.requests("/login")[0]["Password"], "tok-g");

  // When no new screen registered in time the result is dropped.
  MenuM->clickMainCity();
  uc.route("/getallzone", orv::test::HttpRoute().silent());
  plugin->onLoginSuccess(0, loginRecord("tok-h").dump());
  runFor(0.6);
  EXPECT_TRUE(logs.contains("has no login screen to go to; dropped"));
  EXPECT_EQ(uc.requests("/login").size(), 1u);
}

TEST_F(NativeChannel, PelkWaitsForItsStartAndReportsItsRole) {
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Android, "com.quarn.wexo"));
  auto* pelk = dynamic_cast<ZARPelk*>(ZARConfig::channel());
  ASSERT_NE(pelk, nullptr);
  EXPECT_EQ(sessionGlobals().ChannelID, "com.quarn.wexo");
  EXPECT_FALSE(pelk->isSupportedLogout());
  record("doLogin_PELK");
  ASSERT_NO_FATAL_FAILURE(enterMainScene());
  ASSERT_TRUE(until([&] { return login() != nullptr && logs.contains("sdk no init complete!"); }));
  runFor(2.5);
  EXPECT_EQ(callsOf("doLogin_PELK"), 0u);
  ASSERT_TRUE(phone().deliver("onInit_PELK"));
  EXPECT_EQ(callsOf("doLogin_PELK"), 1u);
  runFor(20);
  EXPECT_EQ(callsOf("doLogin_PELK"), 1u);  // once, after the start

  // Handler 1010: the exit message and the quit.
  ASSERT_TRUE(phone().deliver("onExit_PELK", nlohmann::json::array({"bye"})));
  EXPECT_EQ(exitMessages, 1);
  runFor(0.25);
  EXPECT_TRUE(exitRequested());

  client->ensureGameModels();
  Player->init({{"ID", 9001}, {"Nickname", "aster"}, {"Lvl", 1}, {"Exp", 0}});
  EXPECT_EQ(ZARPelk::roleValues(1, "Z5", RoleReportKind::FirstNaming).back(), "true");
  EXPECT_EQ(ZARPelk::roleValues(2, "Z5", RoleReportKind::FirstNaming).back(), "false");
  EXPECT_EQ(ZARPelk::roleValues(1, "Z5", RoleReportKind::Update).back(), "false");
  EXPECT_EQ(ZARPelk::roleValues(1, "Z5", RoleReportKind::FirstNaming).size(), 12u);
}

TEST_F(NativeChannel, PelkPackagesOtherThanOneCanLogOut) {
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Android, "com.quarn.other"));
  auto* pelk = dynamic_cast<ZARPelk*>(ZARConfig::channel());
  ASSERT_NE(pelk, nullptr);
  EXPECT_TRUE(pelk->isSupportedLogout());
}

TEST(TambloSteps, TheStepOfALevelAndWhetherItIsListed) {
  struct Case {
    int level, step;
    bool listed;
  } cases[] = {{0, 1, false}, {1, 1, true}, {3, 1, false}, {4, 2, true}, {5, 2, false}, {7, 2, false},
               {8, 3, true},  {9, 3, false}, {41, 8, false}, {42, 9, true}, {43, 9, false}, {1000, 9, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(ZARTamblo::getStepByLvl(c.level), std::make_pair(c.step, c.listed));
  }
}

TEST_F(NativeChannel, TambloHearsOfEntriesAndListedLevels) {
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Android, "com.orvane.tamblo.gp"));
  auto* tamblo = dynamic_cast<ZARTamblo*>(ZARConfig::channel());
  ASSERT_NE(tamblo, nullptr);
  record("doLoginGame_Tamblo");
  record("doRecordLevel_Tamblo");
  sessionGlobals().ZoneID = 5;
  tamblo->submitExtendData(9001, "aster", 5, 5, "Z5", RoleReportKind::EnterGame);
  EXPECT_EQ(calls, std::vector<std::string>{"doLoginGame_Tamblo"});
  EXPECT_EQ(callArgs["doLoginGame_Tamblo"].at(0), (nlohmann::json{"2", "5", "5", "aster"}));
  calls.clear();
  tamblo->submitExtendData(9001, "aster", 8, 5, "Z5", RoleReportKind::Update);
  EXPECT_EQ(calls, std::vector<std::string>{"doRecordLevel_Tamblo"});
  EXPECT_EQ(callArgs["doRecordLevel_Tamblo"].at(0)[0], "3");
  calls.clear();
  tamblo->submitExtendData(9001, "aster", 9, 5, "Z5", RoleReportKind::Update);
  tamblo->submitExtendData(9001, "", 8, 5, "Z5", RoleReportKind::EnterGame);
  EXPECT_TRUE(calls.empty());
  tamblo->submitExtendData(9001, "aster", 1, 5, "Z5", RoleReportKind::FirstNaming);
  EXPECT_EQ(calls, (std::vector<std::string>{"doLoginGame_Tamblo", "doRecordLevel_Tamblo"}));
}

}  // namespace
}  // namespace orv::app::channel_test

namespace orv::app::channel_test {
namespace {

class TambloAdverts : public ChannelClient {
 protected:
  void startTamblo(int64_t createdDaysAgo) {
    ASSERT_NO_FATAL_FAILURE(start(platform::TargetPlatform::Android, "com.orvane.tamblo.gp"));
    tamblo = dynamic_cast<ZARTamblo*>(ZARConfig::channel());
    ASSERT_NE(tamblo, nullptr);
    client->ensureGameModels();
    // Midday on the device, so the server's clock (a few hours off) is on
    // the same date: the stored advert times are server times read by the
    // device's calendar.
    runtime.clock.setDeviceMillis(1767225600000LL + 12 * 3600 * 1000LL);
    now = TimeEventM->getTimes();
    Player->init({{"ID", 9001}, {"Nickname", "aster"}, {"Lvl", 20}, {"CTime", now - createdDaysAgo * 86400}});
    record("doShowTextAd_Tamblo");
    record("doShowPopupAd_Tamblo");
  }
  void playerSettings(const nlohmann::json& last, const nlohmann::json& count) {
    ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_PLAYER, 9001));
    GameDataM->save("ShowTextAdTime", last);
    GameDataM->save("ShowTextAdNum", count);
  }
  nlohmann::json stored(const char* key) {
    EXPECT_TRUE(GameDataM->setState(GAMEDATA_SLOT_PLAYER, 9001));
    return GameDataM->getDataByKey(key).value_or(nullptr);
  }
  ZARTamblo* tamblo = nullptr;
  int64_t now = 0;
};

TEST_F(TambloAdverts, TextAdvertsComeByOnlineTimeOncePerHour) {
  ASSERT_NO_FATAL_FAILURE(startTamblo(10));
  const nlohmann::json today = now, earlier = now - 2 * 86400;
  struct Case {
    const char* label;
    nlohmann::json last, count;
    int64_t online;
    bool shown;
    int64_t countAfter;
  } cases[] = {
      {"599 s", earlier, 0, 599, false, 0},
      {"600 s: the first", earlier, 0, 600, true, 1},
      {"4,199 s: no second", today, 1, 4199, false, 1},
      {"4,200 s: the second", today, 1, 4200, true, 2},
      {"7,800 s with a count of 1: one advert", today, 1, 7800, true, 3},
      {"a count that is no number", earlier, "x", 600, true, 1},
      {"a time that is no number", "abc", 0, 600, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_NO_FATAL_FAILURE(playerSettings(c.last, c.count));
    OnlineBagM->init(nlohmann::json{{"OnLineT", c.online}});
    calls.clear();
    tamblo->showTextAd();
    EXPECT_EQ(callsOf("doShowTextAd_Tamblo"), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(stored("ShowTextAdNum"), c.countAfter);
      EXPECT_EQ(stored("ShowTextAdTime"), now);
    }
  }
}

TEST_F(TambloAdverts, AtMostOnePopupADayAndNoneOnTheFirstDay) {
  ASSERT_NO_FATAL_FAILURE(startTamblo(10));
  tamblo->showPopupAd();
  tamblo->showPopupAd();
  EXPECT_EQ(callsOf("doShowPopupAd_Tamblo"), 1u);
  EXPECT_EQ(stored("PopupAdTime"), now);

  client.reset();
  ZARConfig::install(nullptr);
  calls.clear();
  ASSERT_NO_FATAL_FAILURE(startTamblo(0));  // made today
  ASSERT_NO_FATAL_FAILURE(playerSettings(now - 2 * 86400, 0));
  OnlineBagM->init(nlohmann::json{{"OnLineT", 7800}});
  tamblo->showTextAd();
  tamblo->showPopupAd();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace orv::app::channel_test
