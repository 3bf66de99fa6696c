#pragma once
// How a quality colour scales a built unit: the rate applied to the HP,
// attacks and armours of monsters and summons of that colour.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MonsterColorAttrRow {
  int Color = 0;
  double AttrRate = 1;
};

class MonsterColorAttrProp : public KeyedTable<MonsterColorAttrRow, 1> {
 public:
  static constexpr std::string_view kName = "monstercolorattrprop";
  static LoadResult<MonsterColorAttrProp> load(std::string_view text, const std::string& file);

  // The colour's rate; 1 with the line "color:<colour> monstercolorattrprop
  // not cfg!" when the colour has no row.
  double attrRate(int colour) const;
};

const MonsterColorAttrProp& monstercolorattrprop();

}  // namespace orv::app::props
