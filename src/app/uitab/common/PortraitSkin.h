#pragma once
// A portrait whose picture is not shipped still says whose it is: the skin
// is filled with the colour of the hero's main attribute and carries the
// first letter (or character) of the hero's name in the build's language.
// With the picture present the portrait is left as it is drawn.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/ImageView.h"

namespace orv::app {

// The name of the child label that holds the initial.
inline constexpr std::string_view kPortraitInitialName = "portraitInitial";

// The first character of `name` (one UTF-8 code point; an ASCII letter in
// capitals); empty for an empty name or one that is no valid UTF-8.
std::string nameInitial(std::string_view name);

// The fill of a missing portrait by the hero's main attribute (1 strength,
// 2 intelligence, 3 agility); a neutral colour for anything else.
engine::Color3B portraitColour(int careerID);

// Dresses `portrait` for the picture id `pictureId` after its texture was
// loaded: when the picture is missing, the hero's colour and initial (none
// for an id no hero has); otherwise the plain picture.
void dressPortrait(engine::ui::ImageView& portrait, int64_t pictureId);

}  // namespace orv::app
