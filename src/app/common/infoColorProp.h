#pragma once
// The text colour of an item's name by its quality: the goods table's
// `Color` (0 white, 1 green, 2 blue, 3 purple, 4 orange, 5 red) plus one.
// The equipment screens' name colours are the first five of these, so every
// screen draws a quality in the same colour.
#include <array>

#include "engine/core/Geometry.h"

namespace orv::app::infoColorProp {

// By goods colour + 1, from 1 (white) to 6 (red).
inline constexpr std::array<engine::Color3B, 6> kNameColors = {{
    {217, 217, 219},  // white
    {109, 216, 98},   // green
    {60, 165, 255},   // blue
    {232, 79, 226},   // purple
    {254, 183, 58},   // orange
    {255, 10, 10},    // red
}};

// The name colour at `index` (goods colour + 1); an index without a colour
// (0, negative, above 6: a quality the client does not know) takes the first,
// white, so such a name still reads.
engine::Color3B getNameColor(int index);

}  // namespace orv::app::infoColorProp
