#pragma once
#include <map>

namespace orv::app::props {

// Attribute id -> amount (amounts may be fractional).
using AttrAmounts = std::map<int, double>;

}  // namespace orv::app::props
