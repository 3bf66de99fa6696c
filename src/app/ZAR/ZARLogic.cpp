/*
 * Drives the cross-channel SDK through two phases that share one listener slot on the user
 * plug-in. First init4first starts the SDK and onStartResult waits for its report, retrying until
 * the login screen can open. The first init4Login then replaces that listener with onResult, which
 * turns each later code into a login, logout, switch or exit handler. Requests such as login and
 * logout only go out here; their outcomes come back through that listener, and logoutCBFlag_
 * remembers a finished logout between the two.
 */
#include "app/ZAR/ZARLogic.h"

#include "app/MenuM.h"
#include "app/config/BuildConfig.h"
#include "app/config/LocalSecrets.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/uitab/common/PanelStandIns.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "base/Log.h"
#include "platform/LoopbackHost.h"

namespace orv::app {
namespace {

// Channels whose server id names the package as well as the device.
bool serverIdWithPackage(const std::string& channel) {
  // The first two ids must match whole, while "8000" may stand anywhere in the id, so "180003"
  // matches too.
  return channel == "160002" || channel == "500026" || channel.find("8000") != std::string::npos;
}

// The channel that asks for the system font.
constexpr const char* kArialChannel = "001082";

// All four values or none: a single missing one leaves the plug-in unconfigured, so the SDK never
// starts with half its keys.
std::optional<channel_sdk::Credentials> readCredentials() {
  const auto& s = localSecrets();
  auto key = s.get(secret_key::CrossChannelAppKey);
  auto secret = s.get(secret_key::CrossChannelAppSecret);
  auto priv = s.get(secret_key::CrossChannelPrivateKey);
  auto url = s.get(secret_key::CrossChannelVerifyUrl);
  if (!key || !secret || !priv || !url || key->empty() || secret->empty() || priv->empty()) {
    logError("channel SDK keys not configured");
    return std::nullopt;
  }
  if (!platform::httpsHostOf(*url)) {
    logError("channel SDK keys not configured: the verification address must be https");
    return std::nullopt;
  }
  return channel_sdk::Credentials{*key, *secret, *priv, *url};
}

}  // namespace

ZARLogic::ZARLogic(std::unique_ptr<channel_sdk::Agent> agent)
    : agent_(agent ? std::move(agent) : channel_sdk::makeAgent()) {}

ZARLogic::~ZARLogic() {
  // The SDK must not call into a plug-in that is gone.
  if (user_) user_->setActionListener(nullptr);
  // The scene holds the box and this class only a weak reference, so an open box would otherwise
  // stay on screen after the plug-in.
  if (auto b = box_.lock()) b->removeFromParent();
}

// Runs again for every start retry, so the agent is initialised and its plug-ins loaded anew, and
// user_ is fetched afresh each time.
void ZARLogic::init4first() {
  auto credentials = readCredentials();
  configured_ = credentials.has_value();
  if (!configured_) {
    // The login screen opens and says so instead of waiting for an SDK.
    openLoginScreen();
    return;
  }
  agent_->init(*credentials);
  channelID_ = agent_->getChannelId();
  sessionGlobals().ChannelID = channelID_;
  if (channelID_ == kArialChannel) setUiFont("Arial");
  agent_->loadAllPlugins();
  user_ = agent_->getUserPlugin();
  if (user_) user_->setDebugMode(false);
  agent_->setIsAnaylticsEnabled(true);
  if (!user_) {
    logError("ZARLogic: the SDK has no user plug-in; its start cannot be heard");
    return;
  }
  // Once init4Login has installed onResult, a repeated start must not put the start listener back,
  // or login results would go unheard.
  if (!initSuccess_)
    user_->setActionListener(guarded(alive_, [this](int code, const std::string&) { onStartResult(code); }));
}

void ZARLogic::onStartResult(int code) {
  if (code == channel_sdk::kInitSuccess) {
    // A repeated success report must not open the login screen a second time.
    if (initSdkSuccess_) return;
    initSdkSuccess_ = true;
    startRetry_.reset();
    if (supports("getAnnouncementInfo")) user_->callFuncWithParam("getAnnouncementInfo", std::nullopt);
    showToolBar();
    openLoginScreen();
    return;
  }
  // A failure reported after a success is ignored, since the login screen is already open.
  if (code == channel_sdk::kInitFail && !initSdkSuccess_) retryStart();
}

void ZARLogic::retryStart() {
  // With waits of 1, 2, 4 and 8 s, the first failure logs "try 2 of 5 in 1 s"; the fifth failed
  // try finds no wait left and goes on to the box.
  if (auto wait = startRetry_.next()) {
    logInfo("ZARLogic: the SDK did not start; try %zu of %zu in %.0f s", startRetry_.used() + 1,
            sdkStartRetryDelays().size() + 1, *wait);
    runAfter(*wait, [this] { init4first(); });
    return;
  }
  // One box at a time: a further failure report while the player decides adds nothing.
  if (!box_.expired()) return;
  logError("ZARLogic: the SDK did not start after %zu tries; the player decides", startRetry_.used() + 1);
  showRetryOrLeaveBox(box_, "channelStartFailBox", [this] {
    // Gives the player's retry a full new series of waits.
    startRetry_.reset();
    init4first();
  });
}

// Stores the control and callbacks first, because every branch below may report through them. The
// order of the tests matters: not configured, first login, a switch or logout just finished, a
// session the SDK can end, and last the stored identity.
void ZARLogic::init4Login(LoginControl control, ChannelLoginCallbacks callbacks) {
  takeLogin(std::move(control), std::move(callbacks));
  if (!configured_) {
    showNotConfiguredBox();
    return;
  }
  if (!initSuccess_) {
    // The listener has to be in place before login() below, or the result could arrive unheard.
    if (user_)
      user_->setActionListener(
          guarded(alive_, [this](int code, const std::string& message) { onResult(code, message); }));
    initSuccess_ = true;
    login();
    return;
  }
  if (acccountSwitchCBFlag_) return;  // a result is about to be delivered
  if (logoutCBFlag_) {
    login();
    logoutCBFlag_ = false;
    return;
  }
  // The SDK may still hold a session, so that is ended first; should the logout fail on the login
  // screen, onLogoutFail starts the login.
  if (supports("logout") || supports("accountSwitch")) {
    logout();
    return;
  }
  if (config().AppStorePackge) {
    // With this type login() neither stops at the store buttons nor at an account that is already
    // logged in.
    loginType_ = "surno";
    login();
    return;
  }
  const auto& g = sessionGlobals();
  // After a logout the old identity is gone: a new SDK login instead.
  if (g.UserID.empty() || g.SID.empty()) {
    login();
    return;
  }
  // The SDK cannot end its session and the identity is still known, so it is handed over again
  // without a new SDK login.
  deliverLogin({g.ChannelID, g.UserID.text(), g.SID});
}

void ZARLogic::login() {
  logoutCBFlag_ = false;
  if (config().AppStorePackge && !loginType_) {
    resetAppstoreLogin();
    return;
  }
  if (loginType_ == std::string("weixin")) {
    login_weixin();
    return;
  }
  if (loginType_ == std::string("qq")) {
    login_qq();
    return;
  }
  if (!user_) return;
  // An unset loginType_ also differs from "surno", so an account already logged in gets no second
  // SDK login unless the type is exactly "surno".
  if (user_->isLogined() && loginType_ != std::string("surno")) return;
  std::string serverId = channelDeviceId();
  // Package "a.b" on device "42" gives "a.b__42".
  if (serverIdWithPackage(sessionGlobals().ChannelID)) serverId = channelPackageId() + "__" + serverId;
  user_->login(serverId);
}

// On the SDK path true means that a request went out, not that the account is logged out; the
// outcome reaches onResult. An SDK without "logout" is asked to switch accounts instead.
bool ZARLogic::logout() {
  if (storeType()) return logout_weixinqq();
  if (loginType_ || !user_) return false;
  if (supports("logout")) {
    user_->callFuncWithParam("logout", std::nullopt);
    return true;
  }
  return accountSwitch();
}

bool ZARLogic::isSupportedLogout() const { return storeType() || supports("logout") || supports("accountSwitch"); }

void ZARLogic::showToolBar() {
  if (!storeType() && supports("showToolBar"))
    user_->callFuncWithParam("showToolBar", nlohmann::json(static_cast<int>(channel_sdk::kToolBarTopLeft)));
}

void ZARLogic::hideToolBar() {
  if (!storeType() && supports("hideToolBar")) user_->callFuncWithParam("hideToolBar", std::nullopt);
}

bool ZARLogic::accountSwitch() {
  if (storeType() || !supports("accountSwitch")) return false;
  user_->callFuncWithParam("accountSwitch", std::nullopt);
  return true;
}

bool ZARLogic::isSupportExit() { return supports("exit"); }

// With an SDK exit page the game goes on until kExitPage brings onExit; without one it quits at
// once.
void ZARLogic::exit(bool) {
  if (supports("exit")) {
    user_->callFuncWithParam("exit", std::nullopt);
    return;
  }
  sendExitAndQuit();
}

void ZARLogic::onExit(int64_t code, const std::string& message) {
  logInfo("ZARLogic:onExit %lld (%zu bytes)", static_cast<long long>(code), message.size());
  sendExitAndQuit();
}

void ZARLogic::submitExtendData(int64_t playerId, const std::string& nickname, int level, int zoneId,
                                const std::string& zoneName, RoleReportKind) {
  if (!user_) return;
  if (supports("submitLoginGameRole")) {
    // Zero and empty values are replaced before they reach the SDK: level 0 goes out as 1 and an
    // empty nickname as "empty". The onPlayerUp_AD call below gets the values unchanged.
    nlohmann::json role = {{"dataType", "1"},
                           {"ext", "login"},
                           {"roleId", playerId ? playerId : int64_t{11000}},
                           {"roleName", nickname.empty() ? std::string("empty") : nickname},
                           {"roleLevel", level ? level : 1},
                           {"zoneId", zoneId ? zoneId : 1},
                           {"zoneName", zoneName.empty() ? std::string("empty") : zoneName},
                           {"roleCTime", Player ? Player->getCTime().value_or(0) : 0},
                           {"roleLevelMTime", -1}};
    user_->callFuncWithParam("submitLoginGameRole", role);
  }
  if (DeviceBridgeM) onPlayerUp_AD(playerId, sessionGlobals().ChannelID, nickname, level, zoneName);
}

void ZARLogic::onLoginFail(int64_t) {
  if (sessionGlobals().ChannelID == "160116") return;
  if (callbacks_.loginFail) {
    // Called through a copy, because the callback may ask for a new login, which replaces
    // callbacks_ while the function is still running.
    auto cb = callbacks_.loginFail;
    cb();
  }
  resetAppstoreLogin();
  retryLogin();
}

void ZARLogic::onLogoutSuccess(int64_t code) {
  // Raised before the base runs, so that an init4Login made from there goes straight to login()
  // and does not ask for another logout.
  logoutCBFlag_ = true;
  ZARBase::onLogoutSuccess(code);
}

// A failed logout counts as finished too: with the flag raised, the next init4Login logs in
// instead of asking for the same logout again. Away from the login screen the menu leads back
// there, and no login starts here.
void ZARLogic::onLogoutFail(int64_t) {
  logoutCBFlag_ = true;
  if (!onLoginScreen()) {
    if (MenuM) MenuM->returnLogin(false);
    return;
  }
  if (callbacks_.logoutFail) {
    auto cb = callbacks_.logoutFail;
    cb();
  }
  login();
}

// Two channels differ: "000054" ignores the failure and "000466" tries a logout; for the others it
// is handled like a failed logout.
void ZARLogic::onAccountSwitchFail(int64_t) {
  const std::string& channel = sessionGlobals().ChannelID;
  if (channel == "000054") return;
  if (channel == "000466") {
    logout();
    return;
  }
  onLogoutFail();
}

void ZARLogic::onResult(int code, const std::string& message) {
  // The message may carry the login ticket: only its length is logged.
  logInfo("ZARLogic result %d (%zu bytes)", code, message.size());
  using namespace channel_sdk;
  // Login and switch results take the waiting panel down before their handler runs, so a panel the
  // handler opens stays up. Logout and exit results leave the panel alone. A login reported as not
  // needed counts as a success.
  switch (code) {
    case kLoginSuccess:
    case kLoginNoNeed:
      MumPanel::hide();
      onLoginSuccess(code, message);
      return;
    case kLoginNetworkError:
    case kLoginFail:
      MumPanel::hide();
      onLoginFail(code);
      return;
    case kLoginCancel:
      MumPanel::hide();
      onLoginCancel(code);
      return;
    case kLogoutSuccess: onLogoutSuccess(code); return;
    case kLogoutFail: onLogoutFail(code); return;
    case kExitPage: onExit(code, message); return;
    case kAccountSwitchSuccess:
      MumPanel::hide();
      onAccountSwitchSuccess(code, message);
      return;
    case kAccountSwitchFail:
      MumPanel::hide();
      onAccountSwitchFail(code);
      return;
    default: return;  // the SDK's other reports ask nothing of the client
  }
}

}  // namespace orv::app
