#pragma once
// The distribution-channel layer. On the desktop build no channel SDK exists,
// so the layer is off (ZARFlag false) and there is no channel plug-in; other
// builds (and tests) install a plug-in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orv::app {

// A channel login's outcome: success carries the channel's user text and a
// JSON text holding the session token VerifySID.
using ChannelLoginSuccess = std::function<void(const std::string& user, const std::string& verifyJson)>;
using ChannelLoginFailure = std::function<void()>;

// What a channel login hands to the login screen: the channel's id text, the
// user-centre name of the channel account and the session token the login
// screen sends as the password of its user-centre login.
struct ChannelLoginRecord {
  std::string ChannelID;
  std::string UserName;
  std::string VerifySID;
};
using ChannelScreenLogin = std::function<void(const ChannelLoginRecord& record)>;

// What the role report tells the channel's SDK: entering the game, the first
// naming, or a later rename or level-up.
enum class RoleReportKind { EnterGame, FirstNaming, Update };

class ChannelPlugin {
 public:
  virtual ~ChannelPlugin() = default;
  // Starts the channel SDK; the plug-in opens the login screen when it is ready.
  virtual void init4first() = 0;
  virtual void onEnterBackground() {}
  virtual void onEnterForeground() {}
  // Logs the channel account out.
  virtual void logout() {}
  // The callbacks of the next channel login (each plug-in calls one of them once).
  virtual void setLoginCB(ChannelLoginSuccess success, ChannelLoginFailure failure) {
    (void)success;
    (void)failure;
  }
  // Starts a channel login.
  virtual void login() {}
  // The plug-in's module name ("app.ZAR.ZARSurno", ...): the store edition
  // offers its own login buttons for two of them.
  virtual std::string moduleName() const { return {}; }
  // The login screen's channel login: the SDK's login and the user centre's,
  // then one of the two callbacks.
  virtual void init4Login(ChannelScreenLogin success, ChannelLoginFailure failure) {
    (void)success;
    (void)failure;
  }
  // The store edition's WeChat and QQ logins.
  virtual void init4Login_weixin(ChannelScreenLogin success, ChannelLoginFailure failure) {
    (void)success;
    (void)failure;
  }
  virtual void init4Login_qq(ChannelScreenLogin success, ChannelLoginFailure failure) {
    (void)success;
    (void)failure;
  }
  // Whether the account can log out (the zone panel hides its back arrow otherwise).
  virtual bool isSupportedLogout() const { return true; }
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
};

class ZARConfig {
 public:
  // Decides the channel layer on the first call; later calls do nothing.
  static void load();
  static bool ZARFlag();
  // The channel plug-in, or nullptr when the layer is off.
  static ChannelPlugin* channel();
  // True on a device the channel SDK does not support (the device bridge's test).
  static bool unsupportedDevice();

  // Installs a channel layer (channel builds, tests); nullptr turns it off.
  static void install(std::unique_ptr<ChannelPlugin> plugin, std::function<bool()> unsupportedDeviceTest = nullptr);
};

}  // namespace orv::app
