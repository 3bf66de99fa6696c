#pragma once
// The cross-channel login SDK as the default plug-in uses it: an agent that
// starts with the application's credentials and reports the publisher's
// channel id, and a user plug-in with login, a logged-in test, named
// functions and one result listener. Phone builds link the SDK behind these
// interfaces; every other build (and every test) gets the scripted stand-in,
// which does what its script says and records what it was asked.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::app::channel_sdk {

// Result codes of the user plug-in (the SDK's published values).
enum UserActionResultCode : int {
  kInitSuccess = 0,
  kInitFail = 1,
  kLoginSuccess = 2,
  kLoginNetworkError = 3,
  kLoginNoNeed = 4,
  kLoginFail = 5,
  kLoginCancel = 6,
  kLogoutSuccess = 7,
  kLogoutFail = 8,
  kPlatformEnter = 9,
  kPlatformBack = 10,
  kPausePage = 11,
  kExitPage = 12,
  kAntiAddictionQuery = 13,
  kRealNameRegister = 14,
  kAccountSwitchSuccess = 15,
  kAccountSwitchFail = 16,
  kOpenShop = 17,
  kUserExtension = 50000,
};

// Where the SDK's floating tool bar stands.
enum ToolBarPlace : int {
  kToolBarTopLeft = 1,
  kToolBarTopRight = 2,
  kToolBarMidLeft = 3,
  kToolBarMidRight = 4,
  kToolBarBottomLeft = 5,
  kToolBarBottomRight = 6,
};

// The application's credentials (from the local settings, never the repository).
struct Credentials {
  std::string appKey, appSecret, privateKey, verifyUrl;
};

using ActionListener = std::function<void(int code, const std::string& message)>;

class UserPlugin {
 public:
  virtual ~UserPlugin() = default;
  virtual void setDebugMode(bool on) = 0;
  // One listener at a time: a new one replaces the old.
  virtual void setActionListener(ActionListener listener) = 0;
  virtual bool isFunctionSupported(const std::string& name) const = 0;
  // A named function with an optional parameter (a number or a record).
  virtual void callFuncWithParam(const std::string& name, const std::optional<nlohmann::json>& param) = 0;
  virtual void login(const std::string& serverId) = 0;
  virtual bool isLogined() const = 0;
};

class Agent {
 public:
  virtual ~Agent() = default;
  virtual void init(const Credentials& credentials) = 0;
  virtual std::string getChannelId() const = 0;
  virtual void loadAllPlugins() = 0;
  // Nothing when the SDK has no user plug-in.
  virtual UserPlugin* getUserPlugin() = 0;
  virtual void setIsAnaylticsEnabled(bool on) = 0;
};

// The stand-in: tests set the channel id, the supported functions and the
// logged-in state, and drive the one listener with any result code.
class ScriptedUserPlugin final : public UserPlugin {
 public:
  void setDebugMode(bool on) override { debug = on; }
  void setActionListener(ActionListener l) override { listener = std::move(l); }
  bool isFunctionSupported(const std::string& name) const override { return supported.count(name) > 0; }
  void callFuncWithParam(const std::string& name, const std::optional<nlohmann::json>& param) override {
    calls.push_back(param ? name + " " + param->dump() : name);
  }
  void login(const std::string& serverId) override { logins.push_back(serverId); }
  bool isLogined() const override { return loggedIn; }

  // Reports a result as the SDK would (nothing when no listener is installed).
  void fire(int code, const std::string& message = "") {
    auto l = listener;  // the listener may install another
    if (l) l(code, message);
  }

  std::set<std::string> supported;
  bool loggedIn = false;
  bool debug = true;
  ActionListener listener;
  std::vector<std::string> calls;   // "name" or "name <param JSON>"
  std::vector<std::string> logins;  // the server ids of the logins asked for
};

class ScriptedAgent final : public Agent {
 public:
  void init(const Credentials& c) override {
    ++starts;
    started = c;
  }
  std::string getChannelId() const override { return channelId; }
  void loadAllPlugins() override {}
  UserPlugin* getUserPlugin() override { return hasUserPlugin ? &user : nullptr; }
  void setIsAnaylticsEnabled(bool on) override { analytics = on; }

  std::string channelId = "000016";
  bool hasUserPlugin = true;
  bool analytics = false;
  int starts = 0;
  std::optional<Credentials> started;
  ScriptedUserPlugin user;
};

// The agent of this build: the stand-in unless a phone build provides its SDK.
std::unique_ptr<Agent> makeAgent();

}  // namespace orv::app::channel_sdk
