#pragma once
// The names and colours the resonance grids and the ceiling box write a
// partner's counted star with, the colours of the four grids, and the short
// form of a big bag count.
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::app::resonate {

inline constexpr engine::Color3B kWhite{255, 255, 255}, kGreen{0, 255, 0}, kCyan{0, 255, 255},
    kMagenta{255, 0, 255}, kYellow{255, 255, 0}, kRed{255, 0, 0}, kGrey{150, 150, 150};

// "一星" to "觉醒五阶" for stars 1 to 10, in the build's language; a star
// outside them is clamped.
std::string starName(int realStar);
engine::Color3B starColour(int realStar);
// Grid 1 white, 2 green, 3 cyan, 4 magenta.
engine::Color3B gridColour(int grid);
// In full below 100000; from there the whole thousands and "K" in English,
// the whole ten-thousands and "万" otherwise.
std::string shortCount(int64_t count);

}  // namespace orv::app::resonate
