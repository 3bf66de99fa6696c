#pragma once
// The distribution-channel layer: one channel plug-in that every other part
// of the client talks to, chosen once when the layer loads. The layer is off
// (ZARFlag false, no plug-in) on the desktop; a phone build picks its plug-in
// from the package table (res/config/channels.json) and the build flags.
//
// This is the layer's port: the plug-in contract, the choice and the chosen
// plug-in. The plug-ins themselves (app/ZAR) register their factories at
// start (registerPlugin), so nothing here knows a particular channel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "platform/TargetPlatform.h"

namespace orv::platform {
class PhoneBridge;
}

namespace orv::app {

// What a channel login hands to the login screen: the channel's id text, the
// user-centre name of the channel account and the session token the login
// screen sends as the password of its user-centre login.
struct ChannelLoginRecord {
  std::string ChannelID;
  std::string UserName;
  std::string VerifySID;
};

// The login screen that asked for a login: its owner token. A result is
// handed on only while it lives.
using LoginControl = std::weak_ptr<void>;
using ChannelLoginSuccess = std::function<void(const ChannelLoginRecord& record)>;
using ChannelCallback = std::function<void()>;

// The four callbacks of a login; an empty one is "not given".
struct ChannelLoginCallbacks {
  ChannelLoginSuccess loginSuccess;
  ChannelCallback loginFail;
  ChannelCallback logoutSuccess;
  ChannelCallback logoutFail;
};

// What the role report tells the channel's SDK: entering the game, the first
// naming, or a later rename or level-up.
enum class RoleReportKind { EnterGame, FirstNaming, Update };

// The contract every plug-in fulfils, as its callers see it. The defaults do
// nothing (test doubles override what they need); the real plug-ins derive
// from ZARBase, which gives the shared behaviour.
class ChannelPlugin {
 public:
  virtual ~ChannelPlugin() = default;
  // The plug-in's module name ("app.ZAR.ZARSurno", ...).
  virtual std::string moduleName() const { return {}; }

  // Starts the channel SDK; the plug-in opens the login screen when it is ready.
  virtual void init4first() = 0;
  // The login screen's channel login: stores the callbacks given (an empty
  // one keeps the stored one), then the SDK's login and the user centre's.
  virtual void init4Login(LoginControl control, ChannelLoginCallbacks callbacks) {
    (void)control;
    (void)callbacks;
  }
  // The store edition's WeChat and QQ logins.
  virtual void init4Login_weixin(LoginControl control, ChannelLoginCallbacks callbacks) {
    (void)control;
    (void)callbacks;
  }
  virtual void init4Login_qq(LoginControl control, ChannelLoginCallbacks callbacks) {
    (void)control;
    (void)callbacks;
  }
  // Starts a channel login.
  virtual void login() {}
  // Logs the channel account out; false when this login cannot.
  virtual bool logout() { return false; }
  // Whether the account can log out (the zone panel hides its back arrow otherwise).
  virtual bool isSupportedLogout() const { return true; }
  virtual void showToolBar() {}
  virtual void hideToolBar() {}
  virtual bool accountSwitch() { return false; }
  // Replaces both login callbacks (an empty one is cleared).
  virtual void setLoginCB(ChannelLoginSuccess success = nullptr, ChannelCallback failure = nullptr) {
    (void)success;
    (void)failure;
  }
  virtual void setlogoutCB(ChannelCallback success = nullptr, ChannelCallback failure = nullptr) {
    (void)success;
    (void)failure;
  }
  // Whether the SDK has an exit page of its own.
  virtual bool isSupportExit() { return false; }
  // Ends the application: the SDK's exit page, or the exit message and the quit.
  virtual void exit(bool force = false) { (void)force; }
  // The store edition: forgets the login type and token and shows the buttons again.
  virtual void resetAppstoreLogin() {}
  virtual void saveAppstoreLoginType(const std::string& key, const std::string& value) {
    (void)key;
    (void)value;
  }
  // The role report: player id, nickname, level, zone id and name.
  virtual void submitExtendData(int64_t playerId, const std::string& nickname, int level, int zoneId,
                                const std::string& zoneName, RoleReportKind kind) {
    (void)playerId;
    (void)nickname;
    (void)level;
    (void)zoneId;
    (void)zoneName;
    (void)kind;
  }
  // The optional hooks of some plug-ins: the main city's text advert (at
  // the start of its entry) and its SDK buttons on its layer, the pop-up
  // advert at the end of a battle, the profile screen's SDK buttons on its
  // top bar (sized like its rename button).
  virtual void showTextAd() {}
  virtual void initSDKMainCityUI(engine::Node& layer) { (void)layer; }
  virtual void showPopupAd() {}
  virtual void initSDKHeadUI(engine::Node& topBar, engine::Size renameButtonSize) {
    (void)topBar;
    (void)renameButtonSize;
  }
  // The plug-in's phone callbacks, defined once when the layer loads.
  virtual void defineCallbacks(platform::PhoneBridge& phone) { (void)phone; }
  // Lifecycle hooks.
  virtual void onEnterMaincity() {}
  virtual void onEnterBackground() {}
  virtual void onEnterForeground() {}
  virtual void onAppStop() {}
};

// The module names of the plug-ins.
namespace zar_module {
inline constexpr const char* Logic = "app.ZAR.ZARLogic";
inline constexpr const char* Surno = "app.ZAR.ZARSurno";
inline constexpr const char* Tamblo = "app.ZAR.ZARTamblo";
inline constexpr const char* Pelk = "app.ZAR.ZARPelk";
inline constexpr const char* Drevane = "app.ZAR.ZARDrevane";
inline constexpr const char* Quisset = "app.ZAR.ZARQuisset";
}  // namespace zar_module

// What the choice of plug-in reads.
struct ChannelSelectionInputs {
  platform::TargetPlatform platform = platform::TargetPlatform::Windows;
  std::optional<std::string> packageId;
  bool AppStorePackge = false;
  bool TambloFlag = false;
  bool UseQSDK = false;
};

// The package table: res/config/channels.json, {"<package id>": "<module name>"}.
inline constexpr const char* kChannelTableFile = "res/config/channels.json";
// No package table comes near this; a larger one is refused unread.
inline constexpr size_t kMaxChannelTableBytes = 16 * 1024;

class ZARConfig {
 public:
  using PluginFactory = std::function<std::unique_ptr<ChannelPlugin>()>;

  // Makes the plug-ins of this build known by their module names; a second
  // registration of a name replaces the first.
  static void registerPlugin(const std::string& moduleName, PluginFactory factory);

  // Decides the channel layer on the first call; later calls do nothing.
  static void load();
  static bool ZARFlag();
  // The channel plug-in, or nullptr when the layer is off.
  static ChannelPlugin* channel();
  // The chosen plug-in's module name; empty with the layer off.
  static const std::string& ZARPluginName();
  // True on a device the channel SDK does not support (the device bridge's test).
  static bool unsupportedDevice();

  // Installs a channel layer (tests); nullptr turns it off and lets the next
  // load() choose again.
  static void install(std::unique_ptr<ChannelPlugin> plugin, std::function<bool()> unsupportedDeviceTest = nullptr);

  // The module the rules choose (nothing with the layer off). `table` is the
  // package table's text; a faulty table or entry is logged and the flags
  // decide.
  static std::optional<std::string> choose(const ChannelSelectionInputs& in, const std::string& table);
  // A new plug-in of that module name; nullptr for a name no plug-in registered.
  static std::unique_ptr<ChannelPlugin> make(const std::string& moduleName);
};

}  // namespace orv::app
