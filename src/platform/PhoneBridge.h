#pragma once
// Calls into the phone's own code by class and method name (the Android
// activity's static methods, the iOS classes' class methods). The desktop has
// no phone side: every call fails unless a handler was registered for it,
// which is how tests script the phone.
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

  BridgeResult call(const std::string& className, const std::string& method,
                    const nlohmann::json& args = nlohmann::json::array()) const;

  void setHandler(const std::string& className, const std::string& method, Handler handler);
  void removeHandler(const std::string& className, const std::string& method);
  void clearHandlers() { handlers_.clear(); }

 private:
  std::map<std::pair<std::string, std::string>, Handler> handlers_;
};

}  // namespace orv::platform
