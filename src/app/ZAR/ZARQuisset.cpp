/*
 * Connects the game to the publisher's SDK by passing named calls to the phone and taking the
 * answers through callbacks registered by name. A login goes from login_sdk to the phone, comes
 * back into onLogin and leaves from there as a signed request to the user centre. The answers
 * leave their state in isBound_ and newsNum_, which the profile and main city buttons read when
 * they are built. The screens own those buttons and the plug-in holds weak references, so an
 * answer may arrive before a button exists or after it is gone.
 */
#include "app/ZAR/ZARQuisset.h"

#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "app/config/LocalSecrets.h"
#include "app/models/Player.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/CJson.h"
#include "platform/Md5.h"

namespace orv::app {
namespace {

// The cast gives null when the current channel is another plug-in or none, and the callbacks below
// then do nothing.
ZARQuisset* quisset() { return dynamic_cast<ZARQuisset*>(ZARConfig::channel()); }

// A bound state as the SDK reports it: 0, "0" and "false" mean a guest.
bool boundState(const nlohmann::json& v) {
  if (v.is_number_integer()) return v.get<int64_t>() != 0;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) return v != "0" && v != "false";
  // Null is what the callbacks pass for an argument the phone left out, so a missing state counts
  // as a guest.
  return !v.is_null();
}

std::string text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  // A number is accepted as well, so 42 becomes "42". A missing key or any other type gives an
  // empty string, which onLogin takes as a failed login when it is the user name.
  if (it->is_number_integer()) return it->dump();
  return {};
}

std::tm localNow() {
  std::time_t t = static_cast<std::time_t>(clock().deviceSeconds());
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

constexpr int kReportedLevels[] = {10, 17, 25};

}  // namespace

// localNow is the default date source until setLocalDateSource replaces it. The channel id set
// here is the one onLogin later signs and sends.
ZARQuisset::ZARQuisset() : localDate_(localNow) { sessionGlobals().ChannelID = channelPackageId(); }

ZARQuisset::~ZARQuisset() {
  // The share function installed by init4Login_sdk captures this object, so it is taken out of the
  // bridge before the object goes.
  if (DeviceBridgeM) DeviceBridgeM->setShareFunction(nullptr);
}

void ZARQuisset::defineCallbacks(platform::PhoneBridge& phone) {
  ZARBase::defineCallbacks(phone);
  // The lambdas look the plug-in up when called and capture nothing, so they may stay registered
  // after the plug-in has been replaced.
  phone.setCallback("onLogin_Quisset", [](const nlohmann::json& args) {
    if (auto* p = quisset()) p->onLogin(args.size() > 0 ? args[0] : nullptr, args.size() > 1 ? args[1] : nullptr);
  });
  phone.setCallback("onLogOut_Quisset", [](const nlohmann::json&) {
    if (auto* p = quisset()) p->doLogout_Quisset();
  });
  phone.setCallback("onBindGuest_Quisset", [](const nlohmann::json& args) {
    if (auto* p = quisset()) p->onBindGuest(args.empty() ? nlohmann::json() : args[0]);
  });
  phone.setCallback("onNews_Quisset", [](const nlohmann::json& args) {
    if (auto* p = quisset()) p->onNews(args.empty() ? nlohmann::json() : args[0]);
  });
}

// tm_yday counts from 0 and tm_year from 1900. For 1 March 2023 this gives (59 + 1) + (123 + 1900)
// = 2083.
int64_t ZARQuisset::DT(const std::tm& d) { return (d.tm_yday + 1) + (d.tm_year + 1900); }

std::optional<std::string> ZARQuisset::sign(const std::string& channelId, const std::string& deviceId,
                                            const std::string& packageId, int64_t dt, const std::string& openId) {
  auto salt1 = localSecrets().get(secret_key::QuissetSignSalt1);
  auto salt2 = localSecrets().get(secret_key::QuissetSignSalt2);
  // A salt that is present but empty counts as missing.
  if (!salt1 || !salt2 || salt1->empty() || salt2->empty()) {
    logError("Quisset signing salts not configured");
    return std::nullopt;
  }
  // The parts are joined without separators in this fixed order, so the digest changes with the
  // order as well as with the values.
  return platform::md5Hex(channelId + deviceId + *salt1 + *salt2 + packageId + std::to_string(dt) + openId);
}

void ZARQuisset::init4Login_sdk() {
  // Forgets the main city widgets built before this login; showMarker finds nothing until
  // initSDKMainCityUI builds new ones.
  newsButton_.reset();
  newsMarker_.reset();
  // Checked before the SDK's login opens, because onLogin could not sign its request without both
  // salts.
  if (!localSecrets().has(secret_key::QuissetSignSalt1) || !localSecrets().has(secret_key::QuissetSignSalt2)) {
    logError("Quisset signing salts not configured");
    showNotConfiguredBox();
    return;
  }
  // With the flag set no login is opened here, but the share function below is still installed.
  if (!acccountSwitchCBFlag_) login_sdk();
  // The bridge may call this much later, so the watch is tested before the plug-in is touched;
  // once it is gone the answer is false.
  if (DeviceBridgeM)
    DeviceBridgeM->setShareFunction([w = alive_.watch(), this](int, const std::string&, const std::string&,
                                                               const std::string&, DeviceBridge::ShareCallback) {
      return !w.expired() && shareFB_Quisset();
    });
}

void ZARQuisset::login_sdk() {
  if (screenGlobals().ReturnLoginFlag) doLogout_Quisset();
  else doLogin_Quisset();
}

void ZARQuisset::doLogin_Quisset() {
  // Gives the phone the names to answer with; the login and logout names must match those set in
  // defineCallbacks.
  nativeCall("doLogin_Quisset", nlohmann::json::array(),
             {{"login", "onLogin_Quisset"}, {"logout", "onLogOut_Quisset"}, {"stop", "onAppStop"}});
}

void ZARQuisset::doLogout_Quisset() {
  nativeCall("doSwitchAccount_Quisset", nlohmann::json::array(), nlohmann::json::object());
}

void ZARQuisset::onLogin(const nlohmann::json& first, const nlohmann::json& second) {
  if (isAndroid()) {
    // An argument that is not text is treated like text that cannot be decoded: the login fails
    // and the stored account fields stay as they were.
    auto j = first.is_string() ? CJson::decode(first.get<std::string>()) : std::nullopt;
    if (!j || !j->is_object()) {
      logError("onLogin_Quisset: the result is no record; the login failed");
      onLoginFail();
      return;
    }
    auto bound = j->find("IsBound");
    isBound_ = bound != j->end() && boundState(*bound);
    userName_ = text(*j, "UserName");
    userChan_ = text(*j, "UserChan");
    androidId_ = text(*j, "AndroidId");
  } else {
    isBound_ = boundState(first);
    userName_ = second.is_string() ? second.get<std::string>() : std::string();
    userChan_.clear();
    // The Android id is part of the device id signed below, so a value from an earlier login must
    // not remain.
    androidId_.clear();
  }
  if (userName_.empty()) {
    logError("onLogin_Quisset: no user name; the login failed");
    onLoginFail();
    return;
  }
  const std::string& channel = sessionGlobals().ChannelID;
  // Device "abc" with Android id "77" gives "abc_77". On iOS the id is empty and the result keeps
  // the bare underscore, "abc_".
  const std::string device = channelDeviceId() + "_" + androidId_;
  const std::string package = channelPackageId();
  // Read once, so the signature and the request carry the same tag even when midnight passes
  // between them.
  const int64_t dt = DT(localDate_());
  auto signature = sign(channel, device, package, dt, userName_);
  if (!signature) {
    showNotConfiguredBox();
    return;
  }
  // These must be the very values that were signed, including the joined device id.
  loginhttpreq_base({{"ChannelID", channel},
                     {"DeviceID", device},
                     {"OpenId", userName_},
                     {"PackgeName", package},
                     {"DT", dt},
                     {"Sign", *signature}},
                    "/quissetAuth", false);
}

void ZARQuisset::doBindGuest() {
  nativeCall("doBindGuest_Quisset", nlohmann::json::array(), {{"listener", "onBindGuest_Quisset"}});
}

void ZARQuisset::onBindGuest(const nlohmann::json& result) {
  if (isAndroid()) {
    auto j = result.is_string() ? CJson::decode(result.get<std::string>()) : std::nullopt;
    // Bound unless the record says IsBound 0.
    bool guest = false;
    if (j && j->is_object()) {
      auto bound = j->find("IsBound");
      guest = bound != j->end() && bound->is_number() && *bound == 0;
    }
    isBound_ = !guest;
  } else {
    isBound_ = boundState(result);
  }
  // The button is only hidden here, never shown again. The lock fails when no profile screen holds
  // one.
  if (auto b = bindGuestButton_.lock(); b && isBound_) b->setVisible(false);
}

void ZARQuisset::onNews(const nlohmann::json& count) {
  int64_t n = 0;
  if (count.is_number_integer()) n = count.get<int64_t>();
  else if (count.is_string()) n = phoneArgInt(nlohmann::json::array({count}), 0).value_or(0);
  // Kept even while there is no marker, so a count that arrives early is not lost.
  newsNum_ = n;
  showMarker();
}

void ZARQuisset::showMarker() {
  if (auto m = newsMarker_.lock()) m->setVisible(newsNum() > 0);
}

void ZARQuisset::initSDKHeadUI(engine::Node& topBar, engine::Size renameButtonSize) {
  auto button = makeButton(kit::kBindButton.withSize(renameButtonSize), "账号绑定");
  button->setTouchEnabled(true);
  button->setSwallowTouches(true);
  button->setPosition(520, 26);
  // The top bar owns the button, which may outlive the plug-in, so the watch is tested before
  // doBindGuest runs.
  engine::ui::Widget::TouchEventListener onTouch = [w = alive_.watch(), this](engine::ui::Widget&,
                                                                               engine::ui::TouchEventType t) {
    if (!w.expired() && t == engine::ui::TouchEventType::Ended) doBindGuest();
  };
  button->addTouchEventListener(std::move(onTouch));
  topBar.addChild(button, MAXPRIORITY);
  // A bound account gets the button too, but hidden.
  if (isBound_) button->setVisible(false);
  bindGuestButton_ = button;
}

void ZARQuisset::initSDKMainCityUI(engine::Node& layer) {
  auto button = engine::ui::Button::create("res/only4sdk/quisset_news.png");
  button->setPosition(950, 590);
  button->setTouchEnabled(true);
  button->setSwallowTouches(true);
  engine::ui::Widget::TouchEventListener onTouch = [w = alive_.watch(), this](engine::ui::Widget&,
                                                                               engine::ui::TouchEventType t) {
    if (!w.expired() && t == engine::ui::TouchEventType::Ended)
      nativeCall("openNews_Quisset", nlohmann::json::array(), nlohmann::json::object());
  };
  button->addTouchEventListener(std::move(onTouch));
  auto marker = engine::Sprite::create("res/common/texture/decorate/marker_2.png");
  marker->setScale(0.75f);
  const auto size = button->getContentSize();
  // Placed from the button's own size: a button of 100 by 80 puts the marker at (80, 62).
  marker->setPosition(size.width / 2 + 30, size.height - 18);
  button->addChild(marker);
  layer.addChild(button);
  button->setVisible(true);
  newsButton_ = button;
  newsMarker_ = marker;
  // Must come after newsMarker_ is set; it applies a count received before the button was built.
  showMarker();
}

void ZARQuisset::submitExtendData_sdk(int64_t playerId, const std::string&, int level, int, const std::string&,
                                      RoleReportKind kind) {
  const std::string zone = std::to_string(sessionGlobals().ZoneID);
  const std::string player = std::to_string(playerId);
  // Any report other than an update is sent as an entry into the zone. It names onNews_Quisset as
  // listener, through which the unread count comes back.
  if (kind != RoleReportKind::Update) {
    nativeCall("enterGS_Quisset", nlohmann::json::array({zone, player}),
               {{"listener", "onNews_Quisset"},
                {"serverId", zone},
                {"roleID", player},
                {"userID", sessionGlobals().UserID.text()}});
    return;
  }
  if (!isAndroid()) return;
  // The level must match exactly: an update at 17 is reported, one at 18 is not.
  for (int l : kReportedLevels)
    if (level == l) nativeCall("submitExtendData_Quisset", nlohmann::json::array({std::to_string(level)}), {});
}

bool ZARQuisset::shareFB_Quisset() {
  // Without a user id or a player the share still goes out, with 0 in that place.
  const std::string user = sessionGlobals().UserID.empty() ? "0" : sessionGlobals().UserID.text();
  nativeCall("shareFB_Quisset", nlohmann::json::array(),
             {{"listener", "onShareWeixin"},
              {"serverId", std::to_string(sessionGlobals().ZoneID)},
              {"roleID", std::to_string(Player ? Player->getID() : 0)},
              {"userID", user}});
  return true;
}

}  // namespace orv::app
