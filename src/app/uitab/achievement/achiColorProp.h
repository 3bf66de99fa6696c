#pragma once
// The monument's colours by index: the condition's runs use their colour
// code (0 plain, 1 the highlighted value), then the title's and the date's.
#include "engine/core/Geometry.h"

namespace orv::app {

namespace achiColorProp {

inline constexpr int kPlain = 0;
inline constexpr int kValue = 1;
inline constexpr int kTitle = 2;
inline constexpr int kDate = 3;

// An index without a colour reads as plain text.
engine::Color3B getColor(int index);

}  // namespace achiColorProp

}  // namespace orv::app
