/*
 * Turns raw login, logout and account-switch results from a channel SDK or the phone into a record
 * for the login screen, and decides what follows a failure. A login proof is stored in pending_,
 * getUserIDF sends it to the user centre, and the reply returns through onLoginSuccess to be
 * decoded and handed to the stored callback. loginType_ steers the public operations: "weixin" or
 * "qq" takes the store path, while an unset type leads to the *_sdk hooks. Failures draw waits
 * from loginRetry_ until none is left, then the player is asked. A control and callbacks must be
 * stored before a result arrives, or deliverLogin drops it.
 */
#include "app/ZAR/ZARBase.h"

#include "app/GameDataM.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/network/UserCenter.h"
#include "app/uitab/common/PanelStandIns.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginUserCenter.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/core/Director.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"

namespace orv::app {

bool childNeedRewrite() {
  logError("ZARBase, child need rewrite");
  return false;
}

std::optional<int64_t> phoneArgInt(const nlohmann::json& args, size_t i) {
  if (!args.is_array() || i >= args.size()) return std::nullopt;
  const auto& v = args[i];
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_string()) {
    const std::string& t = v.get_ref<const std::string&>();
    // At most 18 characters reach std::stoll, so it cannot overflow: 18 nines are below 10^18,
    // while int64_t holds about 9.2 * 10^18. A 19-character text is refused even when its value
    // would fit.
    if (t.empty() || t.size() > 18) return std::nullopt;
    // k is the index of the first digit. "-12" starts at 1 and gives -12; a lone "-" has k equal
    // to its size and is refused here, because std::stoll would throw on it. A leading "+" or a
    // space fails the digit test below.
    size_t k = t[0] == '-' ? 1 : 0;
    if (k == t.size()) return std::nullopt;
    for (size_t j = k; j < t.size(); ++j)
      if (t[j] < '0' || t[j] > '9') return std::nullopt;
    return std::stoll(t);
  }
  return std::nullopt;
}

std::optional<std::string> phoneArgText(const nlohmann::json& args, size_t i) {
  if (!args.is_array() || i >= args.size()) return std::nullopt;
  const auto& v = args[i];
  if (v.is_string()) return v.get<std::string>();
  // dump() of an integer is its plain digits, so 42 becomes "42". Fractions, booleans and null
  // give nullopt.
  if (v.is_number_integer()) return v.dump();
  return std::nullopt;
}

ZARBase::ZARBase() = default;

void ZARBase::defineCallbacks(platform::PhoneBridge& phone) {
  phone.setCallback("weixinLoginCB", [](const nlohmann::json& args) {
    // dynamic_cast of a null pointer is null, so the one test covers both an empty channel layer
    // and a plug-in that does not derive from ZARBase.
    auto* p = dynamic_cast<ZARBase*>(ZARConfig::channel());
    if (!p) return;
    // A missing or malformed code becomes -1, which nativeLoginResult takes as a failure, so a
    // broken reply cannot pass for code 0. An absent refresh token stays nullopt instead of
    // turning into empty text.
    p->weixinLoginCB(phoneArgInt(args, 0).value_or(-1), phoneArgText(args, 1).value_or(""), phoneArgText(args, 2));
  });
  phone.setCallback("qqLoginCB", [](const nlohmann::json& args) {
    auto* p = dynamic_cast<ZARBase*>(ZARConfig::channel());
    if (!p) return;
    p->qqLoginCB(phoneArgInt(args, 0).value_or(-1), phoneArgText(args, 1).value_or(""));
  });
}

// The boxes are held weakly: one that is already gone locks to null and is skipped. One still open
// is taken off the screen, because its retry button acts on this object.
ZARBase::~ZARBase() {
  for (auto* b : {&loginFailBox_, &notConfiguredBox_})
    if (auto box = b->lock()) box->removeFromParent();
}

// ---- the SDK hooks a plug-in leaves out ----

void ZARBase::init4first() { childNeedRewrite(); }
void ZARBase::init4Login_sdk() { childNeedRewrite(); }
void ZARBase::login_sdk() { childNeedRewrite(); }
void ZARBase::logout_sdk() { childNeedRewrite(); }
bool ZARBase::isSupportedLogout_sdk() const { return childNeedRewrite(); }
void ZARBase::showToolBar_sdk() { childNeedRewrite(); }
void ZARBase::hideToolBar_sdk() { childNeedRewrite(); }
void ZARBase::accountSwitch_sdk() { childNeedRewrite(); }
// With false, exit() skips exit_sdk and quits directly, and the back key opens the game's own
// confirmation box.
bool ZARBase::isSupportExit() { return childNeedRewrite(); }
// False means that the SDK did not take over the exit, so exit() goes on to sendExitAndQuit.
bool ZARBase::exit_sdk() { return childNeedRewrite(); }
void ZARBase::submitExtendData_sdk(int64_t, const std::string&, int, int, const std::string&, RoleReportKind) {
  childNeedRewrite();
}
void ZARBase::onEnterMaincity() { childNeedRewrite(); }

// ---- helpers ----

bool ZARBase::isAndroid() const {
  return DeviceBridgeM && DeviceBridgeM->platform() == platform::TargetPlatform::Android;
}

bool ZARBase::isIos() const {
  if (!DeviceBridgeM) return false;
  auto p = DeviceBridgeM->platform();
  return p == platform::TargetPlatform::IPhone || p == platform::TargetPlatform::IPad;
}

// Both platform tests are false without a device bridge, so the bridge is dereferenced only inside
// a branch that has proved it exists. On other platforms the default result returns without a log
// line.
platform::BridgeResult ZARBase::nativeCall(const std::string& method, const nlohmann::json& androidArgs,
                                           const nlohmann::json& iosRecord) {
  platform::BridgeResult r;
  if (isAndroid()) r = DeviceBridgeM->phone().call(DeviceBridge::kAndroidClass, method, androidArgs);
  else if (isIos()) r = DeviceBridgeM->phone().call(DeviceBridge::kIosAppClass, method, iosRecord);
  else return r;  // no phone side: nothing is called
  if (!r.ok) logError("%s not ok", method.c_str());
  return r;
}

bool ZARBase::onLoginScreen() {
  if (!ScenesM) return false;
  auto top = ScenesM->getCurCCSUI();
  return top && Scenes::screenNameOf(top->getRealName()) == Menu::kLoginName;
}

void ZARBase::openLoginScreen() {
  if (MenuM) MenuM->clickLogin();
}

void ZARBase::returnToLogin() {
  if (MenuM) MenuM->returnLogin(true);
}

// guarded ties the step to alive_, which is what lets callers capture `this`. Without a Director
// there is no scheduler and fn runs before runAfter returns, so a caller must have its own state
// in order before calling.
void ZARBase::runAfter(double seconds, std::function<void()> fn) {
  auto* d = engine::Director::current();
  if (!d) {
    logError("channel: no frame loop to wait on; the step runs now");
    fn();
    return;
  }
  d->scheduler().scheduleOnce(guarded(alive_, [fn = std::move(fn)](float) { fn(); }), seconds);
}

void ZARBase::sendExitAndQuit() {
  if (DeviceBridgeM) DeviceBridgeM->sendExitAndQuit();
}

std::optional<ChannelLoginRecord> ZARBase::decodeLoginRecord(const std::string& text) {
  auto j = CJson::decode(text);
  if (!j || !j->is_object()) {
    // The text may hold a token: only its length goes to the log.
    logError("onLoginSuccess msg not json format, msg: (%zu bytes)", text.size());
    return std::nullopt;
  }
  // A field that is absent or neither text nor integer becomes empty text; it does not reject the
  // record. {"ChannelID": 12, "UserName": "a"} gives "12", "a" and an empty third field.
  auto field = [&](const char* key) {
    auto it = j->find(key);
    if (it == j->end()) return std::string();
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return std::string();
  };
  return ChannelLoginRecord{field("ChannelID"), field("UserName"), field("VerifySID")};
}

void ZARBase::deliverLogin(const ChannelLoginRecord& record) {
  // Checked at delivery time, because the login screen may have closed while the request was under
  // way.
  if (control_.expired() || !callbacks_.loginSuccess) {
    logInfo("channel: a login result has no login screen to go to; dropped");
    return;
  }
  // A delivered login ends the run of failures. The count is cleared before the callback, so a
  // failure that the callback sets off starts with the full set of waits.
  loginRetry_.reset();
  auto callback = callbacks_.loginSuccess;  // the callback may store new ones
  callback(record);
}

// Off the login screen the account changed during play, so the game first returns to login and the
// text waits for kLoginDeliveryDelay. control_ and the callbacks are read after that wait, so a
// screen that stored new ones in the meantime gets the result.
void ZARBase::deliverOrReturn(const std::string& text) {
  if (onLoginScreen()) {
    if (auto record = decodeLoginRecord(text)) deliverLogin(*record);
    return;
  }
  acccountSwitchCBFlag_ = true;
  returnToLogin();
  // `text` is captured by value, since the caller's string may be gone when the step runs.
  runAfter(kLoginDeliveryDelay, [this, text] {
    // Cleared before the delivery, so the callback already sees that no result is waiting.
    acccountSwitchCBFlag_ = false;
    if (auto record = decodeLoginRecord(text)) deliverLogin(*record);
  });
}

void ZARBase::retryLogin() {
  // next() gives a wait while one is left and nothing once the bound is used up. The new attempt
  // goes through login(), so it follows whatever loginType_ holds when the wait ends, not when the
  // failure came.
  if (auto wait = loginRetry_.next()) {
    logInfo("channel: login attempt %zu of %zu in %.0f s", loginRetry_.used(), loginRetryDelays().size(), *wait);
    runAfter(*wait, [this] { login(); });
    return;
  }
  showLoginFailBox();
}

void ZARBase::showLoginFailBox() {
  if (!loginFailBox_.expired()) return;
  // used() counts the retries only; the 1 adds the first attempt. After 3 retries the line reports
  // 4 failures.
  logError("channel: the login failed %zu times in a row; the player decides", loginRetry_.used() + 1);
  showRetryOrLeaveBox(loginFailBox_, "channelLoginFailBox", [this] {
    // The player's own retry gets a fresh set of automatic waits. Without the reset the next
    // failure would lead straight back to this box.
    loginRetry_.reset();
    login();
  });
}

void ZARBase::showRetryOrLeaveBox(std::weak_ptr<UIMsg>& held, const char* name, std::function<void()> retry) {
  if (!held.expired()) return;
  std::vector<MsgButton> buttons = {
      {getLangTxt(" 重新登录 "), guarded(alive_, std::move(retry)), {}},
      {getLangTxt(" 退出游戏 "), [] { exitGame(); }, {}},
  };
  auto box = UIMsg::create(nullptr, std::move(buttons));
  box->setName(name);
  box->setString(getLangTxt("登录失败"));
  // The local shared pointer ends with this function, so `held` expires once nothing else owns the
  // box, and a later failure can then open a new one.
  if (standin::addToRunningScene(box, MAXPRIORITY)) held = box;
}

void ZARBase::showNotConfiguredBox() {
  if (!notConfiguredBox_.expired()) return;
  std::vector<MsgButton> buttons = {{getLangTxt(" 退出游戏 "), [] { exitGame(); }, {}}};
  auto box = UIMsg::create(nullptr, std::move(buttons));
  box->setName("channelNotConfiguredBox");
  box->setString(getLangTxt("登录服务暂不可用"));
  if (standin::addToRunningScene(box, MAXPRIORITY)) notConfiguredBox_ = box;
}

void ZARBase::failAndRetry() {
  if (callbacks_.loginFail) {
    // Called through a copy: the callback may replace callbacks_, and a std::function must not be
    // destroyed while it runs.
    auto cb = callbacks_.loginFail;
    cb();
  }
  // This comes after the callback and before the retry. The base reset clears loginType_, so the
  // delayed login() no longer goes to WeChat or QQ unless a type is set again by then.
  if (loginGlobals().AppStorePackgeAndSWQ) resetAppstoreLogin();
  retryLogin();
}

// ---- the contract ----

void ZARBase::takeLogin(LoginControl control, ChannelLoginCallbacks callbacks) {
  control_ = std::move(control);
  if (callbacks.loginSuccess) callbacks_.loginSuccess = std::move(callbacks.loginSuccess);
  if (callbacks.loginFail) callbacks_.loginFail = std::move(callbacks.loginFail);
  if (callbacks.logoutSuccess) callbacks_.logoutSuccess = std::move(callbacks.logoutSuccess);
  if (callbacks.logoutFail) callbacks_.logoutFail = std::move(callbacks.logoutFail);
}

void ZARBase::init4Login(LoginControl control, ChannelLoginCallbacks callbacks) {
  takeLogin(std::move(control), std::move(callbacks));
  init4Login_sdk();
}

void ZARBase::login() {
  // An empty optional compares unequal to any string, so an unset type falls through both tests
  // without a has_value check.
  if (loginType_ == std::string("weixin")) {
    login_weixin();
    return;
  }
  if (loginType_ == std::string("qq")) {
    login_qq();
    return;
  }
  // No type has been chosen, so there is nothing to log in with. The store login is reset, which
  // in the base shows the login buttons again if the login screen lives, and no attempt starts.
  if (!loginType_ && config().AppStorePackge && storeLoginWithoutType()) {
    resetAppstoreLogin();
    return;
  }
  login_sdk();
}

bool ZARBase::logout() {
  if (storeType()) return logout_weixinqq();
  // A type other than "weixin" and "qq" has no logout of its own: nothing is called and the caller
  // gets false.
  if (loginType_) return false;
  logout_sdk();
  return true;
}

bool ZARBase::isSupportedLogout() const { return storeType() || isSupportedLogout_sdk(); }

void ZARBase::showToolBar() {
  if (!storeType()) showToolBar_sdk();
}

void ZARBase::hideToolBar() {
  if (!storeType()) hideToolBar_sdk();
}

// True means that the SDK hook was called, not that the account changed; the outcome is handled by
// onAccountSwitchSuccess or onAccountSwitchFail.
bool ZARBase::accountSwitch() {
  if (storeType()) return false;
  accountSwitch_sdk();
  return true;
}

// Unlike takeLogin, an empty argument clears the stored callback, so setLoginCB() with no
// arguments removes both. Otherwise the plug-in's own token becomes the control; it lives as long
// as the plug-in, so deliverLogin's check passes without a login screen.
void ZARBase::setLoginCB(ChannelLoginSuccess success, ChannelCallback failure) {
  callbacks_.loginSuccess = std::move(success);
  callbacks_.loginFail = std::move(failure);
  // The silent re-login's callbacks answer whatever screen is open.
  if (callbacks_.loginSuccess || callbacks_.loginFail) control_ = alive_.watch();
}

void ZARBase::setlogoutCB(ChannelCallback success, ChannelCallback failure) {
  callbacks_.logoutSuccess = std::move(success);
  callbacks_.logoutFail = std::move(failure);
}

void ZARBase::exit(bool force) {
  // The order matters: a forced exit asks the SDK nothing, and exit_sdk runs only when the plug-in
  // supports it. True from exit_sdk leaves the rest to the SDK.
  if (!force && isSupportExit() && exit_sdk()) return;
  sendExitAndQuit();
}

void ZARBase::submitExtendData(int64_t playerId, const std::string& nickname, int level, int zoneId,
                               const std::string& zoneName, RoleReportKind kind) {
  logInfo("channel role report: %lld %s %d %d %s %d", static_cast<long long>(playerId), nickname.c_str(), level,
          zoneId, zoneName.c_str(), static_cast<int>(kind));
  submitExtendData_sdk(playerId, nickname, level, zoneId, zoneName, kind);
  if (DeviceBridgeM) onPlayerUp_AD(playerId, sessionGlobals().ChannelID, nickname, level, zoneName);
}

// ---- results ----

void ZARBase::onLoginSuccess(int64_t, const std::string& text) {
  showToolBar();
  deliverOrReturn(text);
}

void ZARBase::onLoginFail(int64_t) { failAndRetry(); }

// A cancel starts the next login at once and draws no wait from loginRetry_, so cancelling alone
// does not lead to the fail box.
void ZARBase::onLoginCancel(int64_t) { login(); }

void ZARBase::onLogoutSuccess(int64_t) {
  // During play the only step is the return to the login screen; neither the logoutSuccess
  // callback nor a new login runs from here.
  if (!onLoginScreen()) {
    returnToLogin();
    return;
  }
  // The old ids go before the callback and the new login, so neither of them works with the former
  // account.
  forgetLoginIdentity();
  if (callbacks_.logoutSuccess) {
    auto cb = callbacks_.logoutSuccess;
    cb();
  }
  login();
}

void ZARBase::onLogoutFail(int64_t) {
  if (callbacks_.logoutFail) {
    auto cb = callbacks_.logoutFail;
    cb();
  }
  login();
}

// Same path as a login success, except that the tool bar is left as it is.
void ZARBase::onAccountSwitchSuccess(int64_t, const std::string& text) { deliverOrReturn(text); }

// A failed switch counts as a failed logout: the logoutFail callback runs, then a new login
// starts.
void ZARBase::onAccountSwitchFail(int64_t) { onLogoutFail(); }

void ZARBase::onExit(int64_t code, const std::string& message) {
  if (!message.empty()) logInfo("ZARLogic:onExit %.200s", message.c_str());
  // Forced, because the SDK has already reported its exit; an unforced call would ask it again.
  if (code == 0) exit(true);
}

// ---- authentication ----

void ZARBase::loginhttpreq_base(nlohmann::json record, std::string path, bool anyFmt) {
  logInfo("channel authentication: %s", path.c_str());
  // Kept as a member so that the request can be sent again. There is one slot: a new request
  // replaces the old, and a later retry sends the newer one.
  pending_ = PendingRequest{std::move(record), std::move(path), anyFmt};
  getUserIDF();
}

void ZARBase::getUserIDF() {
  if (!pending_) return;
  login::UserCenterCall call;
  call.path = pending_->path;
  // Copied, not moved, since pending_ must stay whole for a repeated send.
  call.body = pending_->record;
  call.timeoutSeconds = kAuthTimeoutSeconds;
  // Taken by value, so a reply is read in the format of its own request even if pending_ has been
  // replaced since.
  const bool anyFmt = pending_->anyFmt;
  call.onSuccess = [this, anyFmt](const nlohmann::json& reply) {
    if (storeType() && GameDataM && GameDataM->setState(GAMEDATA_SLOT_COMMON)) {
      auto rf = platform::readString(reply, "rftoken", "authentication reply");
      // A missing or empty refresh token is saved as "empty", which storedText reads back as
      // absent, so an older token does not linger.
      GameDataM->save("WeixinQQRfToken", rf.present() && !rf.value->empty() ? *rf.value : std::string("empty"));
    }
    std::string text;
    // With anyFmt only the "ext" part goes on: {"ext": {"UserName": "a"}, "x": 1} passes on
    // {"UserName":"a"}. Otherwise the whole reply is the record.
    if (anyFmt) {
      auto it = reply.find("ext");
      text = it == reply.end() ? std::string() : it->dump();
    } else {
      text = reply.dump();
    }
    onLoginSuccess(0, text);
  };
  call.onError = [this](int64_t) { onLoginFail(); };
  // The retry may be asked for after the plug-in is gone, so the token is tested before `this` is
  // used.
  call.retry = [w = alive_.watch(), this] {
    if (!w.expired()) getUserIDF();
  };
  login::callUserCenter(alive_.watch(), std::move(call));
}

std::string channelDeviceId() {
  std::string device = DeviceBridgeM ? getDeviceQID() : std::string();
  return device.empty() ? std::string("empty") : device;
}

std::string channelPackageId() {
  auto package = DeviceBridgeM ? getPackgeName() : std::nullopt;
  return package && !package->empty() ? *package : std::string("empty");
}

namespace {
// Neither half is ever blank: package "a.b" without a device id gives "a.b__empty".
std::string serverIdOfDevice() { return channelPackageId() + "__" + channelDeviceId(); }
void putIf(nlohmann::json& j, const char* key, const std::optional<std::string>& v) {
  if (v) j[key] = *v;
}
}  // namespace

void ZARBase::loginhttpreq(const std::string& channelId, const std::optional<std::string>& token,
                           const std::optional<std::string>& refreshToken, const std::optional<std::string>& sign,
                           const std::optional<std::string>& userId, const std::optional<std::string>& sdkToken,
                           const std::optional<std::string>& tokenExpire) {
  nlohmann::json record;
  nlohmann::json common = {{"channel", channelId}, {"server_id", serverIdOfDevice()}};
  // The two forms read different arguments. The Tamblo form sends sdkToken as "token" and ignores
  // `token` and `refreshToken`; the other ignores sign, userId, sdkToken and tokenExpire.
  if (config().TambloFlag) {
    // Must come before the record is built, because the record takes a copy of `common`.
    putIf(common, "uid", userId);
    record = {{"tambla", true}, {"status", "ok"}, {"common", common}, {"user_sdk", nlohmann::json::array({"zdy"})}};
    putIf(record, "sign", sign);
    putIf(record, "userId", userId);
    putIf(record, "token", sdkToken);
    putIf(record, "tokenExpire", tokenExpire);
  } else {
    record = {{"status", "ok"}, {"common", common}, {"user_sdk", nlohmann::json::array({"zdy"})}};
    putIf(record, "appstore", loginType_);
    putIf(record, "token", token);
    putIf(record, "rftoken", refreshToken);
  }
  loginhttpreq_base(std::move(record), "/authA", true);
}

// ---- the store edition's WeChat and QQ logins ----

namespace {
// The common slot must be selected before the read. Saved values use "empty" for nothing, so that
// word, a blank text, a non-text value and a missing store all give nullopt.
std::optional<std::string> storedText(const char* key) {
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_COMMON)) return std::nullopt;
  auto v = GameDataM->getDataByKey(key);
  if (!v || !v->is_string()) return std::nullopt;
  std::string s = v->get<std::string>();
  if (s.empty() || s == "empty") return std::nullopt;
  return s;
}
void showStoreButtons(bool show) {
  if (auto* c = loginController()) c->shwoAppstoreLoginButton(show);
}
int64_t deviceSeconds() { return static_cast<int64_t>(clock().deviceSeconds()); }
}  // namespace

void ZARBase::init4Login_weixin(LoginControl control, ChannelLoginCallbacks callbacks) {
  showStoreButtons(false);
  takeLogin(std::move(control), std::move(callbacks));
  // A token already in memory wins over the stored one.
  if (!weixinQQToken_) weixinQQToken_ = storedText("WeixinQQToken");
  auto refresh = storedText("WeixinQQRfToken");
  // With both tokens at hand the native login is skipped: they are fed in with code 0, as if the
  // phone had just answered, and go on to the user centre.
  if (weixinQQToken_ && refresh) {
    weixinLoginCB(0, *weixinQQToken_, refresh);
    return;
  }
  login_weixin();
}

void ZARBase::init4Login_qq(LoginControl control, ChannelLoginCallbacks callbacks) {
  showStoreButtons(false);
  takeLogin(std::move(control), std::move(callbacks));
  if (!weixinQQToken_) weixinQQToken_ = storedText("WeixinQQToken");
  // The access token alone is enough here, since the QQ path carries no refresh token.
  if (weixinQQToken_) {
    qqLoginCB(0, *weixinQQToken_);
    return;
  }
  login_qq();
}

void ZARBase::login_weixin() {
  // On other platforms nothing is called, so no callback follows.
  if (!isIos()) return;
  // The listener must match the name registered in defineCallbacks, or the result finds no
  // handler.
  nativeCall("webchatLogin", nlohmann::json::array(), {{"listener", "weixinLoginCB"}});
}

void ZARBase::login_qq() {
  if (!isIos()) return;
  nativeCall("qqLogin", nlohmann::json::array(), {{"listener", "qqLoginCB"}});
}

void ZARBase::weixinLoginCB(int64_t code, const std::string& token, const std::optional<std::string>& refreshToken) {
  nativeLoginResult(code, token, refreshToken, kWeixinChannelID);
}

void ZARBase::qqLoginCB(int64_t code, const std::string& token) {
  nativeLoginResult(code, token, std::nullopt, kQQChannelID);
}

void ZARBase::nativeLoginResult(int64_t code, const std::string& token, const std::optional<std::string>& refreshToken,
                                const char* channelId) {
  MumPanel::hide();
  if (code != 0 || token.empty()) {
    // Cleared before onLoginFail, because that may lead to resetAppstoreLogin, which writes this
    // member to the store; the refused token would otherwise be saved again.
    weixinQQToken_.reset();
    onLoginFail();
    return;
  }
  weixinQQToken_ = token;
  // Type and token are stored before the request goes out, so the token is there for a later
  // init4Login even if this run ends before the reply.
  saveAppstoreLoginType("AppstoreLoginType", loginType_.value_or("empty"));
  saveAppstoreLoginType("WeixinQQToken", token);
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_COMMON)) GameDataM->save("LoginTime", deviceSeconds());
  loginhttpreq(channelId, token, refreshToken);
}

void ZARBase::resetAppstoreLogin() {
  if (!loginGlobals().LOGIN_UIC.expired()) showStoreButtons(true);
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_COMMON)) {
    // The members are saved before they are cleared below; in the other order "empty" would always
    // be written.
    GameDataM->save("AppstoreLoginType", loginType_.value_or("empty"));
    GameDataM->save("WeixinQQToken", weixinQQToken_.value_or("empty"));
    GameDataM->save("LoginTime", deviceSeconds());
  }
  loginType_.reset();
  weixinQQToken_.reset();
}

// Done locally and at once: no native call is made and no logoutSuccess callback runs. The base
// reset unsets loginType_, so afterwards the tool bar and account switch go to the SDK hooks
// again.
bool ZARBase::logout_weixinqq() {
  resetAppstoreLogin();
  forgetLoginIdentity();
  return true;
}

void ZARBase::saveAppstoreLoginType(const std::string& key, const std::string& value) {
  // Only this key also changes memory, and it does so even when no store is available. Saving
  // "WeixinQQToken" leaves weixinQQToken_ as it was.
  if (key == "AppstoreLoginType") loginType_ = value.empty() || value == "empty" ? std::nullopt
                                                                                 : std::optional<std::string>(value);
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_COMMON)) return;
  GameDataM->save(key, value.empty() ? std::string("empty") : value);
}

}  // namespace orv::app
