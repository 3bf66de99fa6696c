#pragma once
// Formation slots and position clamps. A slot of the 3 by 3 line-up is a
// place on the field: slots 1 to 9 are side 1's standing places (1 to 3 the
// front), 11 to 19 side 2's, and the negative slots the entry places off the
// field edges where units wait before they walk in. A slot column is two
// cells wide and a slot row two cells high.
#include <optional>

#include "app/battle/BPos.h"

namespace orv::app::battle {

struct FmtSlot {
  int columnID = 0;
  int rowID = 0;
};

namespace BFmtCfg {

// The slot's column and row, or none for 0, 10, 20 and every number outside
// the table.
std::optional<FmtSlot> slot(int fmtIdx);
// The point of a slot (a corner shared by four cells); (0, 0) without one.
BPos getPosByFmtIdx(int fmtIdx);
// The standing slot a line-up unit walks to from its entry slot: its own
// row in the column nearest its own edge (1-3 and 4-6 to 7-9), plus 10 on
// side 2; none for an index outside 1 to 9.
std::optional<int> walkInFmtIdx(int fmtIdx, bool challenger);

struct Range {
  double min, max;
};
Range getMinMaxX();  // -6 cells to 1136 + 6 cells
Range getMinMaxY();  // 0 to 300

// A new point inside the rectangle (inclusive). A missing or non-numeric
// coordinate becomes 0 and is not clamped further.
BPos getValidPosByLimit(std::optional<double> x, std::optional<double> y, double minX, double maxX, double minY,
                        double maxY);
BPos getValidPos(const BPos& p);          // projectile targets, ground effects, effect positions
BPos getValidMovePos1140(const BPos& p);  // where units are moved to: 0-1140 x 0-300
BPos getValidFlyItemPos(const BPos& p);   // projectile starts: -50-1190 x -200-500

// The centre of a cell, or its lower-left corner.
BPos getGridPos(int row, int column, bool corner = false);

}  // namespace BFmtCfg
}  // namespace orv::app::battle
