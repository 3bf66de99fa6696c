#pragma once
// The in-process event bus. Event names are compared upper-cased; a
// subscription is named by its key (a text, a number or an object); a
// handler may stop the rest of a delivery by returning false; a subscription
// tied to a node ends when that node leaves the scene (or is destroyed).
//
// Payloads are JSON objects passed by pointer: every listener of a delivery
// sees the changes of the listeners before it, and the poster sees them after.
//
// A delivery calls the subscriptions that existed when it began. One that
// ends meanwhile is not called, and is kept alive until the outermost
// delivery is over, so that a handler may end its own subscription (or all
// of them) while it runs.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

using EventData = nlohmann::json;

// What names a subscription. A number key and a text key with the same text
// are the same key, as the bus compares keys by their text form.
class ListenerKey {
 public:
  ListenerKey(std::string_view text) : text_(text) {}  // NOLINT: keys read naturally at call sites
  ListenerKey(const char* text) : text_(text) {}       // NOLINT
  ListenerKey(const std::string& text) : text_(text) {}  // NOLINT
  ListenerKey(int64_t number) : text_(std::to_string(number)) {}  // NOLINT
  ListenerKey(int number) : text_(std::to_string(number)) {}      // NOLINT
  // An object: its identity while it lives.
  static ListenerKey object(const void* p);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class ObjNotification {
 public:
  // Handlers get the payload (or nullptr when the post carried none) and
  // return false to stop the delivery; a handler returning void never stops it.
  using Handler = std::function<bool(EventData* payload)>;

  static constexpr std::string_view kHandlePrefix = "ObjNotificationM_LISTENER_HANDLE_";

  ObjNotification() = default;
  // Detaches from every node it watches, so no node reaches a dead bus.
  ~ObjNotification() { removeAllEventListener(); }
  ObjNotification(const ObjNotification&) = delete;
  ObjNotification& operator=(const ObjNotification&) = delete;

  void init();

  // Returns the handle, or nothing when the handle exists already for this
  // event (the first subscription stays). Without a key each call makes its
  // own unique key. With a node, the subscription ends when the node exits.
  std::optional<std::string> addEventListener(std::string_view name, Handler handler,
                                              std::optional<ListenerKey> key = std::nullopt,
                                              engine::Node* node = nullptr);
  template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Handler>)
  std::optional<std::string> addEventListener(std::string_view name, F fn,
                                              std::optional<ListenerKey> key = std::nullopt,
                                              engine::Node* node = nullptr) {
    return addEventListener(name, adapt(std::move(fn)), std::move(key), node);
  }

  // Removes the subscription made under `key`; no key removes nothing.
  void removeEventListener(std::string_view name, std::optional<ListenerKey> key);
  // Removes the subscription with that handle (as addEventListener returned it).
  void removeEventListenerNoToString(std::string_view name, const std::string& handle);
  void removeAllEventListenersForEvent(std::string_view name);
  void removeAllEventListener();

  // Delivers at once. With a key, only that subscription is called.
  void postEvent(std::string_view name, EventData* payload = nullptr, std::optional<ListenerKey> key = std::nullopt);
  // Convenience: posts a payload built in place (listeners may change it).
  void postEvent(std::string_view name, EventData payload);

  size_t listenerCount(std::string_view name) const;
  static std::string upper(std::string_view name);
  static std::string handleFor(const ListenerKey& key);

 private:
  template <typename F>
  static Handler adapt(F fn) {
    if constexpr (std::is_invocable_v<F, EventData*>) {
      using R = std::invoke_result_t<F, EventData*>;
      if constexpr (std::is_void_v<R>) {
        return [fn = std::move(fn)](EventData* p) mutable {
          fn(p);
          return true;
        };
      } else {
        return [fn = std::move(fn)](EventData* p) mutable { return static_cast<bool>(fn(p)); };
      }
    } else {
      using R = std::invoke_result_t<F>;
      if constexpr (std::is_void_v<R>) {
        return [fn = std::move(fn)](EventData*) mutable {
          fn();
          return true;
        };
      } else {
        return [fn = std::move(fn)](EventData*) mutable { return static_cast<bool>(fn()); };
      }
    }
  }

  struct Subscription {
    std::string handle;
    Handler handler;
    std::weak_ptr<engine::Node> node;
    bool tiedToNode = false;
    uint64_t observer = 0;
    bool removed = false;
  };
  using SubPtr = std::shared_ptr<Subscription>;
  void drop(std::string_view upperName, Subscription* sub);
  void detachObserver(Subscription& sub);
  // Keeps an ended subscription alive while a delivery may still hold it.
  void retire(SubPtr sub);
  void deliver(std::string_view upperName, const std::vector<SubPtr>& subs, EventData* payload);

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<SubPtr>, NameHash, std::equal_to<>> events_;
  uint64_t anonymous_ = 0;
  // Deliveries in progress (posts from handlers nest), the subscriptions
  // ended during them, and one reusable snapshot per nesting level: a deque,
  // so that a nested post adding a level leaves the outer snapshots in place.
  int delivering_ = 0;
  std::vector<SubPtr> retired_;
  std::deque<std::vector<Subscription*>> snapshots_;
};

inline ServiceRef<ObjNotification> ObjNotificationM{"ObjNotificationM"};

}  // namespace orv::app
