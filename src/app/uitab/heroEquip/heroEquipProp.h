#pragma once
// The equipment screens' career data as item headers read it: the career an
// equipment item is made for, and each career's name and colour.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::app::heroEquipProp {

struct CareerConfig {
  std::string name_cn;  // already looked up
  engine::Color3B txt_color;
};

// The equipment row's career (1 physical, 2 spell, 3 holy); 0 for any other
// value or an id without a row.
int getEquipEpCareerID(int64_t equipId);
// The career's name and colour; nothing outside 1 to 3.
std::optional<CareerConfig> equipCareerConfig(int career);

}  // namespace orv::app::heroEquipProp
