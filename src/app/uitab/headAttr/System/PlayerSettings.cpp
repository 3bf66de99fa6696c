/*
 * Keeps on/off switches in the current player's slot of the game data, and passes reminder
 * switches on to the push service. Reading and writing both go through select first, so the slot
 * follows the player's ID at the time of the call.
 */
#include "app/uitab/headAttr/System/PlayerSettings.h"

#include "app/GameDataM.h"
#include "app/MesPushM.h"
#include "app/models/Player.h"
#include "base/Log.h"

namespace orv::app::playerSettings {

namespace {
bool select() {
  if (!GameDataM || !Player) return false;
  return GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
}
}  // namespace

bool read(const std::string& key) {
  if (!select()) return false;
  auto v = GameDataM->getDataByKey(key);
  // A missing key is ordinary and reads as off without a log line; only a value of another type is
  // reported.
  if (v && !v->is_boolean()) {
    logError("settings: %s is no true or false; it reads as off", key.c_str());
    return false;
  }
  return v && v->get<bool>();
}

bool write(const std::string& key, bool on) {
  if (!select()) {
    logError("settings: no player file to keep %s in", key.c_str());
    return false;
  }
  return GameDataM->save(key, on);
}

void setMesOn(const std::string& key, bool on) {
  if (!MesPushM) return;
  if (key == MesPush::kShopSwitch) {
    for (const char* id : {"SHOP_1", "SHOP_2", "SHOP_3", "SHOP_4"}) MesPushM->setMesOn(id, on);
    return;
  }
  MesPushM->setMesOn(key, on);
}

}  // namespace orv::app::playerSettings
