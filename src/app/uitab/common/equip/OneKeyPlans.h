#pragma once
// The plans the one-key previews and sheets show: the dress plan by slot
// (the goods model's planner's entries) and the strengthening list, one
// entry per worn item that can rise.
#include <array>
#include <map>
#include <vector>

#include "app/models/goods/HeroOneKeyDress.h"
#include "app/uitab/common/equip/EquipComparePopup.h"

namespace orv::app {

// Slot (1 to 6) -> the planner's entry for it.
using ReplacePlan = std::map<int, HeroOneKeyDress::PositionPlan>;

struct StrenPlanEntry {
  int ID = 0;        // the worn item
  int DressPos = 0;  // its slot
  int orignLvl = 0;  // its level now
  int susLvl = 0;    // its level after
  std::array<int, 4> gems{};
  EquipCompareCost costData;  // "强化花费", this item's coins and stones
};
using StrenPlan = std::vector<StrenPlanEntry>;

}  // namespace orv::app
