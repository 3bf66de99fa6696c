#pragma once
// The tints of the six hero tiers (white to red), lowest first: a hero's
// name and his leaderboard entry take the same tint.
#include <array>
#include <cstdint>

namespace orv::app {

struct HeroTierRgb {
  uint8_t r, g, b;
};

inline constexpr std::array<HeroTierRgb, 6> kHeroTierTints = {{
    {255, 255, 255},  // white
    {99, 239, 61},    // green
    {0, 255, 255},    // cyan
    {233, 80, 227},   // purple
    {244, 161, 71},   // orange
    {255, 10, 10},    // red
}};

}  // namespace orv::app
