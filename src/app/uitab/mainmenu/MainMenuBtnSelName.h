#pragma once
// Which bar button led to the screen on show, so that the bars built on that
// screen show it grey and inert. One memory for the whole client: the city
// makes a new one each time it builds its bars, and any bars make the first
// one. A selection is a key, "" (nothing chosen yet) or none (cleared by a tap
// on the other bar).
#include <optional>
#include <string>

namespace orv::app {

class MainMenuBtnSelName {
 public:
  const std::optional<std::string>& getVerSelName() const { return ver_; }
  const std::optional<std::string>& getHorSelName() const { return hor_; }
  // Records the vertical key and clears the horizontal one to none.
  void setVerSelName(std::string key);
  // Records the horizontal key (none without one) and clears the vertical one to none.
  void setHorSelName(std::optional<std::string> key = std::nullopt);

 private:
  std::optional<std::string> ver_ = std::string();
  std::optional<std::string> hor_ = std::string();
};

// The memory in force, or null before any bars were built.
MainMenuBtnSelName* mainMenuBtnSelName();
// Replaces the memory by a new one (both selections "") and returns it.
MainMenuBtnSelName& renewMainMenuBtnSelName();
// The memory in force, made when there is none.
MainMenuBtnSelName& ensureMainMenuBtnSelName();
// Back to no memory (a return to login, and tests).
void resetMainMenuBtnSelName();

}  // namespace orv::app
