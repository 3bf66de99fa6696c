#include "platform/PhoneBridge.h"

namespace orv::platform {

BridgeResult PhoneBridge::call(const std::string& className, const std::string& method,
                               const nlohmann::json& args) const {
  auto it = handlers_.find({className, method});
  if (it == handlers_.end() || !it->second) return {};
  Handler handler = it->second;  // a handler may replace itself while it runs
  return handler(args);
}

void PhoneBridge::setHandler(const std::string& className, const std::string& method, Handler handler) {
  handlers_[{className, method}] = std::move(handler);
}

void PhoneBridge::removeHandler(const std::string& className, const std::string& method) {
  handlers_.erase({className, method});
}

}  // namespace orv::platform
