/*
 * Reaches the open battle through a weak reference and has the screen stack destroy it by its
 * wrapper's name.
 */
#include "app/uitab/uiBattle/BattleScreenExit.h"

#include <memory>

#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"

namespace orv::app::battleScreenExit {

bool isOpen() { return !screenGlobals().BATTLEUIC.expired(); }

bool close(bool reported) {
  auto controller = screenGlobals().BATTLEUIC.lock();
  if (!controller) return false;
  // This has to come before the destroy call, or the screen would leave without knowing that its
  // result was already reported.
  if (reported)
    if (auto* battle = dynamic_cast<UIBattleController*>(controller.get())) battle->escapeReportedElsewhere();
  auto wrapper = controller->uiCPtr();
  if (!wrapper || !ScenesM) {
    logError("battle screen exit: the open battle screen has no wrapper on the screen stack");
    return false;
  }
  ScenesM->destroyCCSUI(wrapper->getRealName());
  return true;
}

}  // namespace orv::app::battleScreenExit
