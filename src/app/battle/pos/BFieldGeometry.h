#pragma once
// The battlefield's extent in field units (px). Side 1 starts on the left at
// small x and side 2 on the right; y grows with the grid row. The twenty
// valid columns and six rows of the grid cover the field that units walk
// on; the visible field, as wide as the battle screen, ends just short of
// its right edge. Beyond both edges lie the off-field bands where units wait
// to walk in.
#include "app/battle/BDefine.h"
#include "app/battle/BPos.h"

namespace orv::app::battle {

// The visible field, x 0 to 1136: flights across the whole field span it.
inline constexpr double kFieldWidth = 1136;
// The field units walk on: x 0 to 1140, y 0 to 300.
inline constexpr double kWalkFieldWidth = 20 * SceneGridWidth;
inline constexpr double kFieldHeight = 6 * SceneGridHight;
inline constexpr double kFieldMiddleY = kFieldHeight / 2;
// The centre of the visible field.
inline constexpr BPos kFieldCentre{kFieldWidth / 2, kFieldMiddleY};

static_assert(kWalkFieldWidth == 1140 && kFieldHeight == 300, "the grid no longer covers the field");

}  // namespace orv::app::battle
