#pragma once
// Both ways between the client and the phone's own code.
//
// Client to phone: calls by class and method name (the Android activity's
// static methods with text arguments, the iOS classes' class methods with one
// record of named values). The desktop has no phone side: every call fails
// unless a handler was registered for it, which is how tests script the phone.
//
// Phone to client: the phone reports results by calling named global
// callbacks. On Android it calls them by name; on iOS it calls the handlers a
// call's record carried, and the record carries them as callback names, so
// both arrive here the same way, through deliver(). Any part of the client
// may add its callbacks to the registry; an unknown name is logged and
// dropped.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace orv::platform {

struct BridgeResult {
  bool ok = false;                     // the call reached the phone side
  std::optional<nlohmann::json> value;  // its answer, absent for methods without one
};

class PhoneBridge {
 public:
  // args: a list of texts for Android methods, one record of named values for iOS.
  using Handler = std::function<BridgeResult(const nlohmann::json& args)>;
  // The phone's arguments: a list of values (an empty list when none).
  using Callback = std::function<void(const nlohmann::json& args)>;

  // No callback name comes near this; a longer one is refused unread.
  static constexpr size_t kMaxCallbackNameBytes = 64;

  BridgeResult call(const std::string& className, const std::string& method,
                    const nlohmann::json& args = nlohmann::json::array()) const;

  void setHandler(const std::string& className, const std::string& method, Handler handler);
  void removeHandler(const std::string& className, const std::string& method);
  void clearHandlers() { handlers_.clear(); }

  // The callbacks the phone can reach by name; a new one replaces the old.
  void setCallback(const std::string& name, Callback callback);
  void removeCallback(const std::string& name);
  bool hasCallback(const std::string& name) const { return callbacks_.count(name) > 0; }
  // Runs the named callback with the phone's arguments; false (with a log
  // line) when no callback has that name. `args` that is not a list is
  // handed on as a list of its one value.
  bool deliver(const std::string& name, const nlohmann::json& args = nlohmann::json::array()) const;

 private:
  std::map<std::pair<std::string, std::string>, Handler> handlers_;
  std::map<std::string, Callback, std::less<>> callbacks_;
};

}  // namespace orv::platform
