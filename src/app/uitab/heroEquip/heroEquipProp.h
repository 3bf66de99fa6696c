#pragma once
// The equipment screens' display constants: the name colour of each goods
// colour, the names of the three equipment sub-kinds, and each damage type's
// name, colour and description, with the damage type an item is made for.
// The record is built on first use and its texts are looked up then: they
// keep the language in force at that moment.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::app::heroEquipProp {

struct CareerConfig {
  std::string name_cn;  // already looked up
  engine::Color3B txt_color;
  std::string desc_cn;  // looked up, with its full stop
};

struct Constants {
  // By goods colour + 1 (1 white ... 5 orange); see nameColor() for the fallback.
  std::array<engine::Color3B, 5> nameColor;
  // By sub-kind: 1 accessory, 2 weapon, 3 armour.
  std::array<std::string, 3> equipType;
  // By damage type: 1 physical, 2 spell, 3 holy.
  std::array<CareerConfig, 3> equipCareerConfig;
};

// The record, built at the first call.
const Constants& constants();

// The name colour of a goods colour; a colour without an entry (below 0, 5
// and above) takes the first, white.
engine::Color3B nameColor(int goodsColour);
// The sub-kind's name; nothing outside 1 to 3.
std::optional<std::string> equipType(int subKind);
// The damage type's name, colour and description; nothing outside 1 to 3.
std::optional<CareerConfig> equipCareerConfig(int career);
// The damage type an equipment item is made for (1 physical, 2 spell, 3
// holy); 0 (fits every hero) for any other value and for an id without an
// equipment row.
int getEquipEpCareerID(int64_t equipId);

}  // namespace orv::app::heroEquipProp
