#pragma once
// The two glows of the header's star-up and quality-up buttons.
#include <memory>

namespace orv::engine::ui {
class Widget;
}

namespace orv::app {

class MyArm;

struct UpButtonGlows {
  static constexpr const char* kDir = "res/common/animations/effect/upStarAndGrade/";
  static constexpr const char* kName = "tab_6";
  std::shared_ptr<MyArm> front, back;

  // Shows or hides both, pausing them while hidden; nothing before they are laid.
  void show(bool on) const;
  bool laid() const { return front != nullptr; }
};

// Puts both glows at the button's centre less 1, the second behind it; they
// load `delay` seconds later, so building the header stays quick. The load is
// owned by the button and reaches the glows only weakly.
UpButtonGlows addUpButtonGlows(engine::ui::Widget& button, double delay);

}  // namespace orv::app
