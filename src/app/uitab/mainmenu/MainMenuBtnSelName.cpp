/*
 * Keeps the one selection record in a function-local static owned by a unique_ptr, so a renew or
 * reset destroys the record that earlier pointers and references refer to.
 */
#include "app/uitab/mainmenu/MainMenuBtnSelName.h"

#include <memory>

namespace orv::app {

namespace {
std::unique_ptr<MainMenuBtnSelName>& slot() {
  static std::unique_ptr<MainMenuBtnSelName> memory;
  return memory;
}
}  // namespace

void MainMenuBtnSelName::setVerSelName(std::string key) {
  ver_ = std::move(key);
  hor_.reset();
}

void MainMenuBtnSelName::setHorSelName(std::optional<std::string> key) {
  hor_ = std::move(key);
  ver_.reset();
}

MainMenuBtnSelName* mainMenuBtnSelName() { return slot().get(); }

MainMenuBtnSelName& renewMainMenuBtnSelName() {
  slot() = std::make_unique<MainMenuBtnSelName>();
  return *slot();
}

// Leaves an existing record and its keys untouched.
MainMenuBtnSelName& ensureMainMenuBtnSelName() { return slot() ? *slot() : renewMainMenuBtnSelName(); }

void resetMainMenuBtnSelName() { slot().reset(); }

}  // namespace orv::app
