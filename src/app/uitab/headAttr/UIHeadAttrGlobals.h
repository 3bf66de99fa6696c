#pragma once
// The open profile screen's controller, as the tester panel and the channel
// plug-ins reach it. Held weakly: none until the profile screen exists and
// enters, and none again once it is gone.
#include <memory>

namespace orv::app {

class UIController;

inline std::weak_ptr<UIController>& UIHEAdATTEC() {
  static std::weak_ptr<UIController> controller;
  return controller;
}

}  // namespace orv::app
