#pragma once
// Positions and times that the engine reports (and some it keeps) are rounded
// to three decimals exactly as formatting with "%.3f" and reading the text
// back would, without a locale, a buffer on the heap or the formatter's cost.
#include "app/battle/BPos.h"

namespace orv::app::battle {

double round3(double value);
inline BPos round3(const BPos& p) { return BPos{round3(p.x), round3(p.y)}; }

}  // namespace orv::app::battle
