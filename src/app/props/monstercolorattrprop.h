#pragma once
// How a quality colour scales a built unit: the rate applied to the HP,
// attacks and armours of monsters and summons of that colour.
#include <set>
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

  // The colour's rate; 1 when the colour has no row, with the line
  // "color:<colour> monstercolorattrprop not cfg!" the first time that colour
  // is asked of this table (a wave of one colour builds many units).
  double attrRate(int colour) const;

 private:
  mutable std::set<int> reportedColours_;
};

const MonsterColorAttrProp& monstercolorattrprop();

}  // namespace orv::app::props
