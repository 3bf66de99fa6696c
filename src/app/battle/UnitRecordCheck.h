#pragma once
// The check of a side's unit records at battle entry. The records come from
// the hero model, the monster builders or the server; anything the battle
// cannot compute with is refused here with one line naming the side, the
// unit and the field, before any unit exists.
#include "app/battle/BattleRecords.h"

namespace orv::app::battle {

// False (and the line logged) when a record is refused. A negative
// attribute other than HP is kept (it reads as 0 unless harmful rises may
// go below 0) with one line for the unit.
bool checkSideAtEntry(const SideBattleData& side, int sideNo);

}  // namespace orv::app::battle
