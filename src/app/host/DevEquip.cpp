/*
 * Waits for the main city and then asks the menu for the equipment screen of one hero's slot,
 * logging the request and a failure to open.
 */
#include "app/host/DevEquip.h"

#include "app/MenuM.h"
#include "app/host/DevCityWait.h"
#include "base/Log.h"

namespace orv::app {

UIControlPtr runDevEquip(int heroId, int slot) {
  logInfo("dev equip: hero %d, slot %d", heroId, slot);
  // A missing menu manager and a refused screen both end as null, so one check covers both.
  UIControlPtr opened = MenuM ? MenuM->heroEquip(nlohmann::json{{"HeroID", heroId}, {"Pos", slot}}) : nullptr;
  if (!opened) logError("dev equip: the equipment screen of hero %d, slot %d did not open", heroId, slot);
  return opened;
}

void scheduleDevEquip(std::pair<int, int> heroAndSlot) {
  whenInMainCity(kDevEquipPoll,
                 [heroAndSlot](const UIControlPtr&) { runDevEquip(heroAndSlot.first, heroAndSlot.second); });
}

}  // namespace orv::app

