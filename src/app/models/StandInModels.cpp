/*
 * Keeps the climb tower's hired-hero state and reads what the server section says about the tower.
 * A list passed to setMcryIf takes precedence over the section's own, which getMcryIf falls back
 * to. Storing a list also fills the owner, hero and block members that setRunMercenary writes
 * directly, so the later of the two calls decides them. onClear drops all of this together with
 * the fight record.
 */
#include "app/models/StandInModels.h"

#include "app/models/ModelViews.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/EventNames.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/props/buildopenprop.h"
#include "app/tools/DeviceBridge.h"
#include "native/QzDateTime.h"
#include "native/SaturatingInt.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

#include <algorithm>

namespace orv::app {

int64_t ClimbTowerModel::getGetHBoxNum() const {
  if (!section() || !section()->is_object()) return 0;
  return platform::readInt(*section(), "GetHBoxNum", 0, INT32_MAX, "ClimbTowerM GetHBoxNum").valueOr(0);
}

void ClimbTowerModel::setRunMercenary(int64_t ownerId, int heroId, bool fixed, std::optional<nlohmann::json> block) {
  mcryOwner_ = ownerId;
  mcryHero_ = heroId;
  mcryFixed_ = fixed;
  mcryBlock_ = std::move(block);
}

// The pointer is borrowed from the model: replacing the list or clearing the model ends its use.
const nlohmann::json* ClimbTowerModel::getMcryIf() const {
  if (mcryIf_) return &*mcryIf_;
  if (!section() || !section()->is_object()) return nullptr;
  auto it = section()->find("McryIf");
  return it != section()->end() && it->is_array() ? &*it : nullptr;
}

void ClimbTowerModel::setMcryIf(nlohmann::json list) {
  if (!list.is_array()) {
    logError("ClimbTowerM: a hired-hero list that is no list is not kept");
    return;
  }
  // The list is kept even when its first entry is unusable; owner, hero and block then stay as
  // they were.
  mcryIf_ = std::move(list);
  if (mcryIf_->empty() || !(*mcryIf_)[0].is_object()) return;
  const nlohmann::json& first = (*mcryIf_)[0];
  const auto player = first.find("PlayerIf");
  const auto hero = first.find("HeroIf");
  if (player == first.end() || hero == first.end() || !hero->is_object()) return;
  ServerFieldReader r("tower hired hero");
  auto owner = r.whole(*player, "PlayerID", 0, int64_t{1} << 53);
  auto id = r.whole(*hero, "ID", 1, INT32_MAX);
  r.logFaults();
  // Both ids must be readable before any member is written, so a new owner is never paired with
  // the previous hero.
  if (!owner.present() || !id.present()) return;
  mcryOwner_ = *owner.value;
  mcryHero_ = static_cast<int>(*id.value);
  mcryBlock_ = *hero;
}

void ClimbTowerModel::onClear() {
  mcryIf_.reset();
  start_ = FightStart{};
  mcryFixed_ = false;
  mcryOwner_.reset();
  mcryHero_ = 0;
  mcryBlock_.reset();
  resetNum_.reset();
  fight_ = TowerFightRecord{};
}

}  // namespace orv::app
