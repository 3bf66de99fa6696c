#pragma once
// The screen router: each feature has a click function that checks its
// unlock gate and opens its screen. Screens register their openers here as
// they are built; a click whose screen does not exist yet says so in the log.
#include <functional>
#include <map>
#include <string>

#include "base/ServiceRef.h"

namespace orv::app {

class Menu {
 public:
  void init();
  // Opens the login screen.
  void clickLogin();

  // A screen's opener, under its router entry ("login", ...).
  void setOpener(const std::string& entry, std::function<void()> open) { openers_[entry] = std::move(open); }

 private:
  void open(const std::string& entry);
  std::map<std::string, std::function<void()>> openers_;
};

inline ServiceRef<Menu> MenuM{"MenuM"};

}  // namespace orv::app
