/*
 * Registers the lock, displacement, forced-target and wandering kinds in one call, with each
 * group's classes coming from its own header.
 */
#include "app/battle/buff/BuffControlKinds.h"

#include "app/battle/buff/BuffKindList.h"
#include "app/battle/buff/BuffControlLocks.h"
#include "app/battle/buff/BuffControlMove.h"
#include "app/battle/buff/BuffControlTarget.h"
#include "app/battle/buff/BuffControlWander.h"

namespace orv::app::battle {

// Defining a control kind in one of those headers does not register it; it must be named here too.
void addControlKinds(BBuffRegistry& registry) {
  addBuffKinds<Buff_1, Buff_3, Buff_12, Buff_13, Buff_16, Buff_21, Buff_23, Buff_38, Buff_43, Buff_75, Buff_76, Buff_101,
         Buff_2, Buff_4, Buff_69, Buff_20, Buff_25, Buff_70, Buff_114, Buff_26, Buff_63>(registry);
}

}  // namespace orv::app::battle
