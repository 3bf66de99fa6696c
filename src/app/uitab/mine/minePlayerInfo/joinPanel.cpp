/*
 * Logs the offer as JSON with the screen's name, or "(none)" for a null screen, and reports false
 * to the caller.
 */
#include "app/uitab/mine/minePlayerInfo/joinPanel.h"

#include "app/UIControl.h"
#include "base/Log.h"

namespace orv::app::mineUi {

bool openJoinPanel(const std::shared_ptr<UIControl>& screen, const nlohmann::json& offer) {
  logError("mine join board: screen %s has no hero selection panel for the offer %s",
           screen ? screen->getRealName().c_str() : "(none)", offer.dump().c_str());
  return false;
}

}  // namespace orv::app::mineUi
