/*
 * Maps effect ids to factory functions in a table indexed by id. The constructor fills it through
 * add and the group functions, and make looks an id up and calls its factory for a new effect,
 * giving a null pointer when there is none.
 */
#include "app/battle/buff/BBuffRegistry.h"

#include "app/battle/buff/BuffAttrKinds.h"
#include "app/battle/buff/BuffControlKinds.h"
#include "app/battle/buff/BuffKindList.h"
#include "app/battle/buff/BuffOverTime.h"
#include "app/battle/buff/BuffShield.h"
#include "app/battle/buff/BuffTrigger.h"
#include "app/battle/buff/Buff_102.h"

namespace orv::app::battle {
BBuffRegistry::BBuffRegistry() {
  // The unit's own life cycle needs the revive invulnerability.
  add(Buff_102::HStatusId, &makeBuffKind<Buff_102>);
  addControlKinds(*this);
  addAttrChangeKinds(*this);
  addOverTimeKinds(*this);
  addShieldKinds(*this);
  addTriggerKinds(*this);
}

bool BBuffRegistry::add(int id, BuffFactory factory) {
  if (id < 1 || id > kMaxId) return false;
  // A later add for the same id replaces the earlier factory.
  kinds_[static_cast<std::size_t>(id)] = factory;
  return true;
}

void BBuffRegistry::remove(int id) {
  if (id >= 1 && id <= kMaxId) kinds_[static_cast<std::size_t>(id)] = nullptr;
}

bool BBuffRegistry::has(int id) const { return id >= 1 && id <= kMaxId && kinds_[static_cast<std::size_t>(id)]; }

std::unique_ptr<BBuff> BBuffRegistry::make(int id) const {
  if (!has(id)) return nullptr;
  return kinds_[static_cast<std::size_t>(id)]();
}

}  // namespace orv::app::battle
