#include "app/uitab/handbook/heroDetail/HeroNameM.h"

#include <array>
#include <utility>

namespace orv::app::HeroNameM {
namespace {

constexpr std::array<engine::Color3B, 6> kTierColors = {{
    {255, 255, 255},  // white
    {99, 239, 61},    // green
    {0, 255, 255},    // cyan
    {233, 80, 227},   // purple
    {244, 161, 71},   // orange
    {255, 10, 10},    // red
}};

constexpr std::array<std::pair<int, const char*>, 12> kSuffixes = {{
    {10, ""}, {20, ""}, {21, "+1"}, {30, ""}, {31, "+1"}, {32, "+2"},
    {40, ""}, {41, "+1"}, {42, "+2"}, {43, "+3"}, {44, "+4"}, {50, ""},
}};

}  // namespace

std::optional<engine::Color3B> tierColor(int tier) {
  if (tier < 1 || tier > static_cast<int>(kTierColors.size())) return std::nullopt;
  return kTierColors[static_cast<size_t>(tier - 1)];
}

std::string suffixOf(int colourCode) {
  for (const auto& [code, suffix] : kSuffixes)
    if (code == colourCode) return suffix;
  return "";
}

FullName getHeroFullName(const std::string& name, int colourCode) {
  const int tier = colourCode >= 0 ? colourCode / 10 : 0;
  return {name + suffixOf(colourCode), tierColor(tier).value_or(engine::Color3B::white())};
}

}  // namespace orv::app::HeroNameM
