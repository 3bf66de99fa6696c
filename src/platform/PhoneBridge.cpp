/*
 * Keeps two registries of functions, one looked up by class and method for calls to the phone, the
 * other by name for its reports back. In both, the stored function is copied before it runs, so it
 * may change its own entry.
 */
#include "platform/PhoneBridge.h"

#include "base/Log.h"

namespace orv::platform {

BridgeResult PhoneBridge::call(const std::string& className, const std::string& method,
                               const nlohmann::json& args) const {
  auto it = handlers_.find({className, method});
  // A handler can be registered empty, and calling an empty std::function throws, so it counts as
  // absent; the default result has ok = false.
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

void PhoneBridge::setCallback(const std::string& name, Callback callback) {
  // An empty callback removes the name, so hasCallback is true only for callbacks that can run.
  if (!callback) {
    callbacks_.erase(name);
    return;
  }
  callbacks_[name] = std::move(callback);
}

void PhoneBridge::removeCallback(const std::string& name) { callbacks_.erase(name); }

bool PhoneBridge::deliver(const std::string& name, const nlohmann::json& args) const {
  if (name.size() > kMaxCallbackNameBytes) {
    logError("phone callback: a name of %zu bytes is refused", name.size());
    return false;
  }
  auto it = callbacks_.find(name);
  if (it == callbacks_.end()) {
    logError("phone callback %s: nothing answers to this name; dropped", name.c_str());
    return false;
  }
  Callback callback = it->second;  // a callback may replace itself while it runs
  // A lone value 5 arrives as [5].
  callback(args.is_array() ? args : nlohmann::json::array({args}));
  return true;
}

}  // namespace orv::platform
