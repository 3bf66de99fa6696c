/*
 * Null-checked access to the shared line-up record: without one, getters return false or null and
 * setters drop the value, so a flag set before the record is installed is lost.
 */
#include "app/uitab/lineup/LineupDef.h"

#include "app/uitab/lineup/fmt/inSideLineup.h"

namespace orv::app {

bool lineupIconMoving() { return LINEUP_DEF && LINEUP_DEF->LINEUP_ICON_MOVEING; }

void setLineupIconMoving(bool moving) {
  if (LINEUP_DEF) LINEUP_DEF->LINEUP_ICON_MOVEING = moving;
}

inSideLineup* lineupModel() { return LINEUP_DEF ? LINEUP_DEF->FMT.get() : nullptr; }

bool lineupManual() { return LINEUP_DEF && LINEUP_DEF->MANUAL_OPERATION; }

void setLineupManual(bool manual) {
  if (LINEUP_DEF) LINEUP_DEF->MANUAL_OPERATION = manual;
}

}  // namespace orv::app
