#pragma once
// What a material sheet lists: each goods icon's id and count text, in order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"

namespace orv::app {

inline std::vector<std::pair<int64_t, std::string>> listedGoods(const EquipMaterialMsg& m) {
  std::vector<std::pair<int64_t, std::string>> out;
  if (!m.grid().node) return out;
  for (const auto& c : m.grid().node->getChildren())
    if (auto* e = dynamic_cast<EncImg*>(c.get()))
      out.emplace_back(e->itemId().value_or(0), e->countLabel() ? e->countLabel()->getString() : "");
  return out;
}

}  // namespace orv::app
