#pragma once
// A process-wide service reached by its name (NetworkM->sendMsg(...)). The
// object itself is owned elsewhere (the core-service set, the model set);
// install() points the name at it and uninstall() lets go, so tests can build
// a fresh set for every case.
#include <cstdlib>

#include "base/Log.h"

namespace orv {

template <typename T>
class ServiceRef {
 public:
  constexpr explicit ServiceRef(const char* name) : name_(name) {}
  ServiceRef(const ServiceRef&) = delete;
  ServiceRef& operator=(const ServiceRef&) = delete;

  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }
  T& get() const {
    if (!object_) {
      // Reaching a service before it exists is a programming error that no
      // input can cause; stop loudly rather than run on with a null object.
      logError("service %s used before it was created", name_);
      std::abort();
    }
    return *object_;
  }
  T* tryGet() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  const char* name() const { return name_; }

  void install(T* object) { object_ = object; }
  void uninstall(T* object) {
    if (object_ == object) object_ = nullptr;
  }

 private:
  const char* name_;
  T* object_ = nullptr;
};

}  // namespace orv
