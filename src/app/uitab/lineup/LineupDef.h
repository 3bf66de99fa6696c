#pragma once
// What the open line-up screen shares with its grid, its hero list and its
// editing model. The screen owns the record and installs it when it opens;
// it is gone once the screen closes, so every reader checks for it: a
// flight or a load that ends after the close finds nothing and does nothing.
#include <memory>

#include "app/uitab/lineup/selectHero/sortHeroLst.h"
#include "base/ServiceRef.h"

namespace orv::app {

class inSideLineup;
class lineupHeroPos;
class listViewCtrl;

struct LineupDefRecord {
  // True while the player's own arrangement governs (no automatic placement).
  bool MANUAL_OPERATION = false;
  int TYPE = 0;
  LineupLimit limitData;
  std::shared_ptr<inSideLineup> FMT;
  std::shared_ptr<lineupHeroPos> HEROPOS;
  std::shared_ptr<listViewCtrl> SELHEROLSTCTRL;
  // An icon is in flight or the first figures are loading: taps on list
  // icons and on figures wait. It lives with the screen, so a flight of a
  // closed screen cannot lock the next one.
  bool LINEUP_ICON_MOVEING = false;
};

inline ServiceRef<LineupDefRecord> LINEUP_DEF{"LINEUP_DEF"};

// The screen-wide lock; false while no screen is open.
bool lineupIconMoving();
void setLineupIconMoving(bool moving);
// The open screen's editing model, or null.
inSideLineup* lineupModel();
// The manual flag; false while no screen is open.
bool lineupManual();
void setLineupManual(bool manual);

}  // namespace orv::app
