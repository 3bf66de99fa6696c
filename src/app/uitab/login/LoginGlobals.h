#pragma once
// What the login screen shares with its panels, the notices and the channel
// plug-ins while it lives: its wrapper (LOGIN_UIC), the placements of its
// panels, and the flags of the store edition and the hot update. The
// wrapper is held weakly, so a closed login screen reads as none.
#include <memory>

namespace orv::engine {
class Node;
}

namespace orv::app {

class UIControl;
class UILoginController;

struct LoginGlobals {
  // The login screen's wrapper from its onEnter to its onExit.
  std::weak_ptr<UIControl> LOGIN_UIC;
  // Where the zone entry, registration and password panels stand on the
  // login screen's panel holder, and the account panel's corner.
  float BG_W = 480, BG_Y = 230, PANEL_X = 240, PANEL_Y = 100;
  // The store edition offers its three login buttons.
  bool AppStorePackgeAndSWQ = false;
  // The tester panel forces a resource update at the next version decision.
  bool TESTUPFLAG = false;
};

LoginGlobals& loginGlobals();

// The login screen's controller while the screen lives, or nullptr.
UILoginController* loginController();

// Where the login's notices and prompts go: the login screen's layer, or the
// running scene when no login screen lives. Nullptr without either.
engine::Node* loginLayer();

}  // namespace orv::app
