// The Quisset plug-in (its signed login, guest binding, news marker, role
// report and account switch) and the store edition's WeChat and QQ logins
// with their remembered type and tokens.
#include <gtest/gtest.h>

#include "app/GameDataM.h"
#include "app/ScreenGlobals.h"
#include "app/ZAR/ZARQuisset.h"
#include "app/ZAR/ZARSurno.h"
#include "app/channels/ChannelFixture.h"
#include "engine/ui/Button.h"
#include "platform/Md5.h"

namespace orv::app::channel_test {
namespace {

using platform::TargetPlatform;

std::tm date(int year, int yday0) {
  std::tm d{};
  d.tm_year = year - 1900;
  d.tm_yday = yday0;
  return d;
}

class Quisset : public ChannelClient {
 protected:
  void startQuisset(TargetPlatform p) {
    ASSERT_NO_FATAL_FAILURE(start(p, "com.orvane.quisset"));
    plugin = dynamic_cast<ZARQuisset*>(ZARConfig::channel());
    ASSERT_NE(plugin, nullptr);
    plugin->setLocalDateSource([] { return date(2026, 353); });  // 20 December 2026
    record("doLogin_Quisset");
    record("doSwitchAccount_Quisset");
    ASSERT_NO_FATAL_FAILURE(enterMainScene());
    ASSERT_TRUE(until([&] { return callsOf("doLogin_Quisset") == 1; }));
  }
  ZARQuisset* plugin = nullptr;
};

TEST(QuissetDayTag, IsTheDayOfTheYearPlusTheYear) {
  EXPECT_EQ(ZARQuisset::DT(date(2026, 353)), 2380);
  EXPECT_EQ(ZARQuisset::DT(date(2027, 0)), 2028);
  EXPECT_EQ(ZARQuisset::DT(date(2024, 365)), 366 + 2024);
}

TEST_F(Quisset, TheSignedLoginCarriesTheDigestOfItsFields) {
  struct Case {
    TargetPlatform platform;
    nlohmann::json first, second;
    std::string device;
    bool bound;
  } cases[] = {
      {TargetPlatform::IPhone, "false", "open-ios", std::string(kDevice) + "_", false},
      {TargetPlatform::IPhone, "true", "open-ios", std::string(kDevice) + "_", true},
      {TargetPlatform::IPhone, "1", "open-ios", std::string(kDevice) + "_", true},
      {TargetPlatform::Android,
       R"({"IsBound":0,"UserName":"open-and","UserChan":"gp","AndroidId":"a1"})", nullptr,
       std::string(kDevice) + "_a1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.dump());
    ASSERT_NO_FATAL_FAILURE(startQuisset(c.platform));
    uc.answer("/quissetAuth", {{"ErrCode", 17}});
    const size_t before = uc.requests("/quissetAuth").size();
    ASSERT_TRUE(phone().deliver("onLogin_Quisset", nlohmann::json::array({c.first, c.second})));
    ASSERT_TRUE(until([&] { return uc.requests("/quissetAuth").size() == before + 1; }));
    auto r = uc.requests("/quissetAuth").back();
    const std::string open = c.platform == TargetPlatform::Android ? "open-and" : "open-ios";
    EXPECT_EQ(r["ChannelID"], "com.orvane.quisset");
    EXPECT_EQ(r["DeviceID"], c.device);
    EXPECT_EQ(r["OpenId"], open);
    EXPECT_EQ(r["DT"], 2380);
    EXPECT_EQ(r["Sign"], platform::md5Hex("com.orvane.quisset" + c.device + "salt-one!" + "salt-two-22" +
                                          "com.orvane.quisset" + "2380" + open));
    EXPECT_EQ(plugin->isBound(), c.bound);
    client.reset();
    ZARConfig::install(nullptr);
    resetUiKitState();
    calls.clear();
  }
  expectLogsWithout({"salt-one!", "salt-two-22"});
}

TEST_F(Quisset, WithoutItsSaltsNothingSignedLeaves) {
  ScopedLocalSecrets none{LocalSecrets()};
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Android, "com.orvane.quisset"));
  record("doLogin_Quisset");
  ASSERT_NO_FATAL_FAILURE(enterMainScene());
  ASSERT_TRUE(until([&] { return box("channelNotConfiguredBox") != nullptr; }));
  EXPECT_TRUE(logs.contains("Quisset signing salts not configured"));
  EXPECT_EQ(callsOf("doLogin_Quisset"), 0u);
  EXPECT_TRUE(uc.requests("/quissetAuth").empty());
}

TEST_F(Quisset, TheBindButtonFollowsTheBoundState) {
  ASSERT_NO_FATAL_FAILURE(startQuisset(TargetPlatform::Android));
  uc.answer("/quissetAuth", {{"ErrCode", 17}});
  phone().deliver("onLogin_Quisset", nlohmann::json::array({R"({"IsBound":0,"UserName":"u"})"}));
  auto bar = engine::Node::create();
  plugin->initSDKHeadUI(*bar, {120, 50});
  ASSERT_NE(plugin->bindGuestButton(), nullptr);
  EXPECT_TRUE(plugin->bindGuestButton()->isVisible());
  phone().deliver("onBindGuest_Quisset", nlohmann::json::array({R"({"IsBound":1})"}));
  EXPECT_FALSE(plugin->bindGuestButton()->isVisible());
  // Bound already: the button starts hidden.
  auto bar2 = engine::Node::create();
  plugin->initSDKHeadUI(*bar2, {120, 50});
  EXPECT_FALSE(plugin->bindGuestButton()->isVisible());
}

TEST_F(Quisset, TheNewsMarkerShowsTheUnreadCountAlsoWhenItCameEarly) {
  ASSERT_NO_FATAL_FAILURE(startQuisset(TargetPlatform::Android));
  phone().deliver("onNews_Quisset", nlohmann::json::array({"3"}));  // before the main city
  auto layer = engine::Node::create();
  plugin->initSDKMainCityUI(*layer);
  ASSERT_NE(plugin->newsMarker(), nullptr);
  EXPECT_TRUE(plugin->newsMarker()->isVisible());
  struct Case {
    nlohmann::json count;
    bool shown;
  } cases[] = {{"0", false}, {"3", true}, {"x", false}, {5, true}, {nullptr, false}, {-2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count.dump());
    phone().deliver("onNews_Quisset", nlohmann::json::array({c.count}));
    EXPECT_EQ(plugin->newsMarker()->isVisible(), c.shown);
  }
}

TEST_F(Quisset, TheLevelReportIsForAndroidAtItsLevelsAndAReturnOpensTheSwitch) {
  for (auto p : {TargetPlatform::Android, TargetPlatform::IPhone}) {
    SCOPED_TRACE(static_cast<int>(p));
    ASSERT_NO_FATAL_FAILURE(startQuisset(p));
    record("submitExtendData_Quisset");
    for (int level : {16, 17, 18}) plugin->submitExtendData(9001, "aster", level, 5, "Z5", RoleReportKind::Update);
    EXPECT_EQ(callsOf("submitExtendData_Quisset"), p == TargetPlatform::Android ? 1u : 0u);
    if (p == TargetPlatform::Android) {
      EXPECT_EQ(callArgs["submitExtendData_Quisset"].at(0), nlohmann::json::array({"17"}));
    }
    client.reset();
    ZARConfig::install(nullptr);
    resetUiKitState();
    calls.clear();
    callArgs.clear();
  }
  ASSERT_NO_FATAL_FAILURE(startQuisset(TargetPlatform::Android));
  screenGlobals().ReturnLoginFlag = true;
  plugin->init4Login(LoginControl(), {});
  EXPECT_EQ(callsOf("doSwitchAccount_Quisset"), 1u);
  EXPECT_EQ(callsOf("doLogin_Quisset"), 1u);
  EXPECT_FALSE(plugin->isSupportedLogout());
  screenGlobals().ReturnLoginFlag = false;
}

class StoreEdition : public ChannelClient {
 protected:
  void startStore(TargetPlatform p = TargetPlatform::IPhone) {
    ASSERT_NO_FATAL_FAILURE(start(p, "com.orvane.store", [](BuildConfig& b) { b.AppStorePackge = true; }));
    plugin = dynamic_cast<ZARSurno*>(ZARConfig::channel());
    ASSERT_NE(plugin, nullptr);
    record("webchatLogin");
    record("qqLogin");
    ASSERT_NO_FATAL_FAILURE(enterMainScene());
  }
  std::string stored(const char* key) {
    if (!GameDataM->setState(GAMEDATA_SLOT_COMMON)) return "<no file>";
    auto v = GameDataM->getDataByKey(key);
    return v && v->is_string() ? v->get<std::string>() : "<none>";
  }
  void store(const char* key, const std::string& value) {
    ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_COMMON));
    GameDataM->save(key, value);
  }
  ZARSurno* plugin = nullptr;
};

TEST_F(StoreEdition, SavedTokensLogInSilentlyOnlyWhenTheyAreEnough) {
  ASSERT_NO_FATAL_FAILURE(startStore());
  uc.answer("/authA", {{"ErrCode", 17}});
  struct Case {
    const char* label;
    const char* type;
    std::string token, refresh;
    bool silent;
  } cases[] = {
      {"WeChat without a refresh token", "weixin", "wx-tok-secret", "empty", false},
      {"WeChat with both", "weixin", "wx-tok-secret", "wx-rf-secret", true},
      {"QQ with its token", "qq", "qq-tok-secret", "empty", true},
      {"QQ with an empty token", "qq", "empty", "empty", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    store("WeixinQQToken", c.token);
    store("WeixinQQRfToken", c.refresh);
    plugin->setWeixinQQToken(std::nullopt);
    plugin->saveAppstoreLoginType("AppstoreLoginType", c.type);
    const size_t native = calls.size(), auths = uc.requests("/authA").size();
    if (std::string(c.type) == "weixin") plugin->init4Login_weixin(LoginControl(), {});
    else plugin->init4Login_qq(LoginControl(), {});
    if (c.silent) {
      ASSERT_TRUE(until([&] { return uc.requests("/authA").size() == auths + 1; }));
      auto r = uc.requests("/authA").back();
      EXPECT_EQ(r["token"], c.token);
      EXPECT_EQ(r["appstore"], c.type);
      EXPECT_EQ(r["common"]["channel"], std::string(c.type) == "weixin" ? kWeixinChannelID : kQQChannelID);
      EXPECT_EQ(calls.size(), native);
    } else {
      EXPECT_EQ(calls.size(), native + 1);
      EXPECT_EQ(calls.back(), std::string(c.type) == "weixin" ? "webchatLogin" : "qqLogin");
    }
    pumpFor();
  }
  expectLogsWithout({"wx-tok-secret", "wx-rf-secret", "qq-tok-secret"});
}

TEST_F(StoreEdition, ALogoutForgetsTheTypeInMemoryAndAFailureLeavesNoToken) {
  ASSERT_NO_FATAL_FAILURE(startStore());
  plugin->saveAppstoreLoginType("AppstoreLoginType", "weixin");
  plugin->setWeixinQQToken(std::string("wx-tok-secret"));
  EXPECT_TRUE(plugin->isSupportedLogout());
  EXPECT_TRUE(plugin->logout());
  EXPECT_FALSE(plugin->AppStoreLoginType().has_value());
  EXPECT_EQ(stored("AppstoreLoginType"), "weixin");

  // A native login that fails forgets the token; the file then holds "empty".
  plugin->saveAppstoreLoginType("AppstoreLoginType", "weixin");
  ASSERT_TRUE(phone().deliver("weixinLoginCB", nlohmann::json::array({-2, "", ""})));
  EXPECT_FALSE(plugin->hasWeixinQQToken());
  EXPECT_EQ(stored("WeixinQQToken"), "empty");
}

TEST_F(StoreEdition, OnAndroidTheWeChatAndQQLoginsDoNothing) {
  ASSERT_NO_FATAL_FAILURE(startStore(TargetPlatform::Android));
  plugin->login_weixin();
  plugin->login_qq();
  EXPECT_EQ(callsOf("webchatLogin") + callsOf("qqLogin"), 0u);
}

}  // namespace
}  // namespace orv::app::channel_test

namespace orv::app::channel_test {
namespace {

TEST_F(StoreEdition, AnAuthReplyWhoseRecordNamesNoUserIsIgnoredByTheScreen) {
  ASSERT_NO_FATAL_FAILURE(startStore());
  ASSERT_TRUE(until([&] { return login() != nullptr; }));
  uc.answer("/authA", {{"ErrCode", 0}, {"ext", {{"ChannelID", kQQChannelID}}}, {"rftoken", "rf-secret"}});
  plugin->saveAppstoreLoginType("AppstoreLoginType", "qq");
  LifeToken control;
  plugin->init4Login_qq(control.watch(), login()->channelCallbacks());
  ASSERT_TRUE(phone().deliver("qqLoginCB", nlohmann::json::array({0, "qq-tok-secret"})));
  ASSERT_TRUE(until([&] { return logs.contains("no user name was reported"); }));
  EXPECT_TRUE(uc.requests("/login").empty());
  expectLogsWithout({"qq-tok-secret", "rf-secret"});
}

}  // namespace
}  // namespace orv::app::channel_test
