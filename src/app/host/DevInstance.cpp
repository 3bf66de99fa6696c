/*
 * Opens the pre-battle screen of one instance once the main city is there. The pair is looked up
 * among the special instances first, and anything not found there goes to the ordinary pre-battle
 * screen on the city's layer.
 */
#include "app/host/DevInstance.h"

#include <memory>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/host/DevCityWait.h"
#include "app/models/Player.h"
#include "app/props/speinsprop.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleReadyNew/UISpeInsBattleReadyControllerNew.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

void scheduleDevInstance(std::pair<int, int> instance) {
  whenInMainCity(kDevInstancePoll, [instance](const UIControlPtr& city) {
    logInfo("dev instance: preparing instance %d (%d)", instance.first, instance.second);
    // A special instance's level opens its own pre-battle screen.
    for (const props::SpeInsRow& row : props::speinsprop().rows())
      if (row.InsID == instance.first && instance.second == 0) {
        // The row supplies the line and level this screen is opened by. The return below follows a
        // failure too, so the ordinary screen is not tried as a fallback.
        if (!UISpeInsBattleReadyControllerNew::open(row.Line, row.Level))
          logError("dev instance: the special instance %d did not open", instance.first);
        return;
      }
    if (!openBattleReady({instance.first, instance.second, 0}, city->getLayer()))
      logError("dev instance: the pre-battle screen of instance %d (%d) did not open", instance.first, instance.second);
  });
}

}  // namespace orv::app

