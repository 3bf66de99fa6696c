#pragma once
// The nine conversion columns of attr1to2prop with their attribute ids, in a
// fixed order. Code, not a data file: the columns are fixed by the row type.
#include <optional>
#include <span>
#include <string_view>

namespace orv::app::props::attr2DefineProp {

struct Entry {
  std::string_view column;
  int attrId;
};

// "HP" 11, "PAttack" 12, "MAttack" 13, "PArmor" 14, "MArmor" 15, "PCrit" 51,
// "MCrit" 52, "PDeCrit" 53, "MDeCrit" 54.
std::span<const Entry> entries();
// The attribute id of a conversion column name; nothing for any other text.
std::optional<int> getKeyByDefine(std::string_view column);
// The nine ids in the order above.
std::span<const int> getKeys();

}  // namespace orv::app::props::attr2DefineProp
