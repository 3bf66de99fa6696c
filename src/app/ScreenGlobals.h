#pragma once
// Globals of the screen stack that features read to find the screens that
// matter to them. Screens and controllers are held weakly: one that has been
// destroyed reads as none, so a stale global can never reach a dead object.
// The stack resets them when it is created.
#include <cstdint>
#include <memory>

namespace orv::engine::ui {
class Widget;
}

namespace orv::app {

class UIControl;
class UIController;

struct ScreenGlobals {
  // The controller of the root screen that entered or was resumed last.
  std::weak_ptr<UIController> CurUiControler;
  // The main city's wrapper, from the main city's onEnter to the return to login.
  std::weak_ptr<UIControl> MaincityUIC;
  // The battle screen's controller, from its creation to its onExit.
  std::weak_ptr<UIController> BATTLEUIC;
  // The open world-boss screen's wrapper.
  std::weak_ptr<UIControl> WORLDBOSSUIC;
  // True from the main city's first complete load until the return to login.
  bool LoadComplete = false;
  // Set when the player has returned from the game to the login screen.
  bool ReturnLoginFlag = false;
  // Set by a return that goes on to the zone choice: the login screen logs
  // the remembered account in again and shows its zones; cleared when read.
  bool ReturnToZoneChoice = false;
  // The open chapter map's wrapper, and the task screen's.
  std::weak_ptr<UIControl> UIChptSelectUIC;
  std::weak_ptr<UIControl> TaskUIC;
  // The layout the pre-warm cache handed out last (the altar and the main
  // city read it right after opening their screens).
  std::weak_ptr<engine::ui::Widget> uiWidget;
  // The open hero detail screen's wrapper; its panels put their dialogs and
  // toasts on its layer and register their replies with it as owner.
  std::weak_ptr<UIControl> HEROATTR_UIC;
  // The object id of the live hero detail controller, 0 once it has exited.
  int64_t UIHeroAttrController_objID = 0;
};

ScreenGlobals& screenGlobals();
// Back to the start-up state: nothing set.
void resetScreenGlobals();

}  // namespace orv::app
