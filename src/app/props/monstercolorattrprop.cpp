/*
 * Loads the rate for each quality colour and answers lookups by colour. Loading refuses rates that
 * could not scale a unit, while attrRate() covers colours without a row by returning 1, which
 * leaves the scaled values unchanged.
 */
#include "app/props/monstercolorattrprop.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "base/Log.h"

namespace orv::app::props {

LoadResult<MonsterColorAttrProp> MonsterColorAttrProp::load(std::string_view text, const std::string& file) {
  using R = MonsterColorAttrRow;
  Schema<R> s("monstercolorattrprop", {"Color"});
  // The codes have gaps between the groups: 21 is accepted, 22 is not.
  s.keyRanges("Color", {{10, 10}, {20, 21}, {30, 32}, {40, 44}, {50, 50}}, "a colour code");
  s.col("Color", &R::Color).col("AttrRate", &R::AttrRate);
  auto result = loadTable<MonsterColorAttrProp>(s, text, file);
  if (!result.ok()) return result;
  // A rate multiplies HP: 0 or less would build units that are dead at birth.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too. Infinity is above 0 and needs the second test.
    if (!(row.AttrRate > 0) || !std::isfinite(row.AttrRate))
      faults.push_back(LoadError{file, rowNo, "Color " + std::to_string(row.Color), "AttrRate",
                                 "expected a rate above 0, found " + std::to_string(row.AttrRate)});
  }
  if (!faults.empty()) return LoadResult<MonsterColorAttrProp>::failure(std::move(faults));
  return result;
}

double MonsterColorAttrProp::attrRate(int colour) const {
  if (const MonsterColorAttrRow* row = getProp(colour)) return row->AttrRate;
  // insert() reports true only when the colour was not yet in the set, so a repeated miss stays
  // silent. The set is mutable because this const lookup has to remember it.
  if (reportedColours_.insert(colour).second) orv::logError("color:%d monstercolorattrprop not cfg!", colour);
  return 1;
}

const MonsterColorAttrProp& monstercolorattrprop() { return shippedTable<MonsterColorAttrProp>(); }

}  // namespace orv::app::props
