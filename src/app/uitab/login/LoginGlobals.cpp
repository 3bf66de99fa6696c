/*
 * Reaches the login screen through one shared static, locking its weak wrapper on each lookup; the
 * raw pointers returned must not be kept.
 */
#include "app/uitab/login/LoginGlobals.h"

#include "app/UIControl.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/login/UILoginController.h"

namespace orv::app {

LoginGlobals& loginGlobals() {
  static LoginGlobals g;
  return g;
}

UILoginController* loginController() {
  auto uic = loginGlobals().LOGIN_UIC.lock();
  return uic ? dynamic_cast<UILoginController*>(uic->getControler()) : nullptr;
}

// A wrapper without a layer also falls through to the running scene.
engine::Node* loginLayer() {
  if (auto uic = loginGlobals().LOGIN_UIC.lock())
    if (auto layer = uic->getLayer()) return layer.get();
  return runningScene();
}

}  // namespace orv::app
