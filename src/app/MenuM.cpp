#include "app/MenuM.h"

#include "base/Log.h"

namespace orv::app {

void Menu::init() {}

void Menu::open(const std::string& entry) {
  auto it = openers_.find(entry);
  if (it == openers_.end() || !it->second) {
    logInfo("MenuM: the %s screen is not part of this build yet", entry.c_str());
    return;
  }
  auto fn = it->second;
  fn();
}

void Menu::clickLogin() { open("login"); }

}  // namespace orv::app
