/*
 * Registers the table-driven attribute kinds together with 65, 112, 115 and 119, which bring their
 * own classes.
 */
#include "app/battle/buff/BuffAttrKinds.h"

#include "app/battle/buff/BuffAttrChange.h"
#include "app/battle/buff/BuffAttrOwnRules.h"
#include "app/battle/buff/BuffKindList.h"

namespace orv::app::battle {

// An alias in the header registers nothing by itself; the kind must also be listed here.
void addAttrChangeKinds(BBuffRegistry& registry) {
  addBuffKinds<Buff_5, Buff_28, Buff_29, Buff_30, Buff_31, Buff_32, Buff_39, Buff_40, Buff_48, Buff_74, Buff_41, Buff_33,
         Buff_56, Buff_49, Buff_57, Buff_59, Buff_116, Buff_117, Buff_109, Buff_113, Buff_9, Buff_27, Buff_11, Buff_72,
         Buff_37, Buff_65, Buff_112, Buff_115, Buff_119>(registry);
}

}  // namespace orv::app::battle
