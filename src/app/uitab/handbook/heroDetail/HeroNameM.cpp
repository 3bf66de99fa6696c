/*
 * Joins two independent lookups, an exact-code suffix and a tier tint, into a hero's displayed
 * name and colour, so a miss in one leaves the other intact: 45 has no suffix entry yet still
 * takes tier 4's tint.
 */
#include "app/uitab/handbook/heroDetail/HeroNameM.h"

#include <array>
#include <utility>

#include "app/common/HeroTierTints.h"

namespace orv::app::HeroNameM {
namespace {

constexpr std::array<std::pair<int, const char*>, 12> kSuffixes = {{
    {10, ""}, {20, ""}, {21, "+1"}, {30, ""}, {31, "+1"}, {32, "+2"},
    {40, ""}, {41, "+1"}, {42, "+2"}, {43, "+3"}, {44, "+4"}, {50, ""},
}};

}  // namespace

std::optional<engine::Color3B> tierColor(int tier) {
  if (tier < 1 || tier > static_cast<int>(kHeroTierTints.size())) return std::nullopt;
  const HeroTierRgb& tint = kHeroTierTints[static_cast<size_t>(tier - 1)];
  return engine::Color3B{tint.r, tint.g, tint.b};
}

std::string suffixOf(int colourCode) {
  for (const auto& [code, suffix] : kSuffixes)
    if (code == colourCode) return suffix;
  return "";
}

FullName getHeroFullName(const std::string& name, int colourCode) {
  // Code 43 gives tier 4, read from tint index 3; negative codes become tier 0, which ends as
  // white.
  const int tier = colourCode >= 0 ? colourCode / 10 : 0;
  return {name + suffixOf(colourCode), tierColor(tier).value_or(engine::Color3B::white())};
}

}  // namespace orv::app::HeroNameM
