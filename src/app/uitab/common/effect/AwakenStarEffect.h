#pragma once
// The sparkle that runs over an awakened hero's star: a small light that
// spins while it travels a fixed path over the star, grows, vanishes and
// waits, for ever (one loop lasts 3.9 s).
#include <array>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/ui/Layout.h"

namespace orv::app::AwakenStarEffect {

// The design size of a star and the sparkle's path in that size.
inline constexpr engine::Size markSize{21, 21};
inline constexpr std::array<engine::Vec2, 5> markPoints{
    {{3.8f, 0}, {3.8f, 6.4f}, {0, 12.7f}, {6.4f, 16}, {10.5f, 21}}};

// The path scaled to a star `starWidth` wide.
std::array<engine::Vec2, 5> pathFor(float starWidth);

// Adds the sparkle to `star` on a hidden layer of the star's size and
// returns that layer (the star's `effect`); callers show and hide it.
std::shared_ptr<engine::ui::Layout> addEffect(engine::Node& star);

}  // namespace orv::app::AwakenStarEffect
