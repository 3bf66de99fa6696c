#pragma once
// Owner tokens for deferred callbacks. An object that hands a callback to a
// timer, an action, an HTTP request or the event bus keeps a LifeToken; the
// callback is wrapped with guarded() and does nothing once the owner is gone.
#include <memory>
#include <utility>

namespace orv {

class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<char>(0)) {}
  // A copied or moved-from owner is a different object: it gets its own token.
  LifeToken(const LifeToken&) : LifeToken() {}
  LifeToken& operator=(const LifeToken&) { return *this; }

  std::weak_ptr<void> watch() const { return alive_; }
  // Drops every callback issued so far (used when an object is reset in place).
  void reset() { alive_ = std::make_shared<char>(0); }

 private:
  std::shared_ptr<char> alive_;
};

template <typename F>
auto guarded(const LifeToken& token, F fn) {
  return [w = token.watch(), fn = std::move(fn)](auto&&... args) mutable {
    if (!w.expired()) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace orv
