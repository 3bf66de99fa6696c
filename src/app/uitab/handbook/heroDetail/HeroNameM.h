#pragma once
// A hero's full name and name colour from its colour code: the tier (code /
// 10) picks the colour, and the codes with a rank inside their tier add
// "+1" to "+4" to the name. Codes outside the tables keep the plain name; a
// code below 10 or from 70 on has no tier colour (white is used).
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::app::HeroNameM {

struct FullName {
  std::string fullName;
  engine::Color3B color;
};

// The colour of a tier 1 to 6; nothing outside.
std::optional<engine::Color3B> tierColor(int tier);
// The suffix of a colour code ("" for codes without one or outside the list).
std::string suffixOf(int colourCode);
FullName getHeroFullName(const std::string& name, int colourCode);

}  // namespace orv::app::HeroNameM
