#pragma once
// The event subscriptions a screen makes while it is shown, each tied to a
// node of the screen and removed together when the screen leaves, so that
// no event reaches a screen that has gone.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ObjNotificationM.h"
#include "engine/core/Node.h"

namespace orv::app {

class ScreenListeners {
 public:
  ScreenListeners() = default;
  ScreenListeners(const ScreenListeners&) = delete;
  ScreenListeners& operator=(const ScreenListeners&) = delete;

  // Subscribes `fn` to `event` under `key`, tied to `node`; nothing without
  // the bus.
  void listen(std::string_view event, const ListenerKey& key, std::function<void(EventData*)> fn, engine::Node* node) {
    if (!ObjNotificationM) return;
    ObjNotificationM->addEventListener(event, std::move(fn), key, node);
    made_.emplace_back(std::string(event), key);
  }
  // Removes every subscription made; a second call removes nothing.
  void removeAll() {
    if (ObjNotificationM)
      for (const auto& [event, key] : made_) ObjNotificationM->removeEventListener(event, key);
    made_.clear();
  }
  bool empty() const { return made_.empty(); }

 private:
  std::vector<std::pair<std::string, ListenerKey>> made_;
};

}  // namespace orv::app
