#include "app/uitab/mine/minePlayerInfo/joinPanel.h"

#include "app/UIControl.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/assist/UIAssistMineController.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"
#include "base/Log.h"

namespace orv::app::mineUi {

bool openJoinPanel(const std::shared_ptr<UIControl>& screen, const nlohmann::json& offer) {
  // The assist screen holds the join boards; the mine screen's own panel
  // serves as well should a join board stand there.
  selectMineHero* panel = nullptr;
  if (screen)
    if (auto* assist = dynamic_cast<UIAssistMineController*>(screen->getControler())) panel = assist->heroPanel();
  if (!panel)
    if (auto mine = mineScreenOf(screen.get())) panel = mine->selectHeroPanel();
  if (!panel) {
    logError("mine join board: screen %s has no hero selection panel; the free slot's offer is not shown",
             screen ? screen->getRealName().c_str() : "(none)");
    return false;
  }
  panel->initHeroInfo(selectMineHero::kFreeSlotOffer, offer);
  panel->show();
  return true;
}

}  // namespace orv::app::mineUi
