/*
 * Loads the skill text table in two stages and counts a unit's skills. The schema first binds the
 * columns and checks the keys, then a second pass over the finished rows checks the shape of both
 * language versions of each level description. A fault in either stage makes the whole load fail,
 * so a table that load returns has passed both.
 */
#include "app/props/skillprop.h"

#include <array>

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {
namespace {

// The columns a level description may show a value of; the power weight is
// no value of the skill's level and never stands in a description.
constexpr std::array<std::string_view, 5> kDescribedValues = {"V_Value", "V2_Value", "R_Rate", "L_Level", "S_Second"};
// The closing text comes on top of these, so a description has at most five segments.
constexpr std::size_t kMostValueSegments = 4;

// What is wrong with a level description's shape, or an empty text: zero to
// four segments of a text and one of the row's level values, then exactly
// one text alone.
std::string descriptionShapeFault(const SegmentTemplate& d) {
  const auto& segs = d.segments;
  if (segs.empty()) return "a level description needs at least its closing text";
  // The count in the message leaves the closing text out: six segments are reported as five value
  // segments.
  if (segs.size() > kMostValueSegments + 1)
    return "a level description has at most " + std::to_string(kMostValueSegments) + " value segments, found " +
           std::to_string(segs.size() - 1);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const auto& seg = segs[i];
    const bool last = i + 1 == segs.size();
    const std::string where = "segment " + std::to_string(i + 1);
    // The test for an empty segment must come first, since seg[0] is read right after it.
    if (seg.empty() || !std::holds_alternative<std::string>(seg[0])) return where + " must begin with a text";
    if (last) {
      if (seg.size() != 1) return "the last segment of a level description holds a value; it must be a text alone";
      continue;
    }
    if (seg.size() != 2) return where + " must be a text and one value (only the last segment is a text alone)";
    // get_if gives null when the second part is anything but a column reference, which is how a
    // plain number is caught.
    const auto* ref = std::get_if<FormulaRef>(&seg[1]);
    if (!ref) return where + ": a value must be a level value of the row, not a number";
    // Keys on a reference would pick a row of their own, while a description may show only values
    // of the row it stands in.
    if (!ref->keys.empty()) return where + ": a value must be of the same row";
    bool described = false;
    for (std::string_view c : kDescribedValues) described = described || ref->column == c;
    if (!described)
      return where + ": \"" + ref->column + "\" is no value a description shows (V_Value, V2_Value, R_Rate, L_Level, S_Second)";
  }
  return {};
}

}  // namespace

LoadResult<SkillProp> SkillProp::load(std::string_view text, const std::string& file) {
  using R = SkillRow;
  Schema<R> s("skillprop", {"HeroID", "SkillIdx"});
  s.keyRange("HeroID", HERO_MIN_ID, MONSTER_MAX_ID, "a unit id").keyRange("SkillIdx", 0, 4, "a skill index");
  s.col("HeroID", &R::HeroID)
      .col("SkillIdx", &R::SkillIdx)
      .col("AttrID1", &R::AttrID1)
      .col("AttrID2", &R::AttrID2)
      .col("IsPassive", &R::IsPassive)
      .pair("Name", &R::Name)
      .pair("Dsc", &R::Dsc)
      .pair("Rang", &R::Rang, PairNaming::BareChinese)
      .pair("L_Name", &R::L_Name, PairNaming::BareChinese)
      .pair("R_Name", &R::R_Name, PairNaming::BareChinese)
      .pair("S_Name", &R::S_Name, PairNaming::BareChinese)
      .pair("V2_Name", &R::V2_Name, PairNaming::BareChinese)
      .pair("V_Name", &R::V_Name, PairNaming::BareChinese)
      .level("Power", &R::Power, "level")
      .level("V_Value", &R::V_Value, "level")
      .level("V2_Value", &R::V2_Value, "level")
      .level("R_Rate", &R::R_Rate, "level")
      .level("L_Level", &R::L_Level, "level")
      .level("S_Second", &R::S_Second, "level")
      .pair("LvlDsc", &R::LvlDsc);
  LoadResult<SkillProp> loaded = loadTable<SkillProp>(s, text, file);
  // The shape check below reads loaded.table, so it may run only after a successful load.
  if (!loaded.ok()) return loaded;

  std::vector<LoadError> faults;
  const auto rows = loaded.table->rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SkillRow& row = rows[r];
    const std::string key = "HeroID " + std::to_string(row.HeroID) + ", SkillIdx " + std::to_string(row.SkillIdx);
    // Both languages are checked separately, so one row can yield two faults, each naming its own
    // column. Row numbers in the faults count from 1.
    for (const auto& [column, d] : {std::pair{"LvlDsc_CN", &row.LvlDsc.cn}, std::pair{"LvlDsc_EN", &row.LvlDsc.en}})
      if (std::string fault = descriptionShapeFault(*d); !fault.empty())
        addLoadError(faults, LoadError{file, static_cast<int>(r + 1), key, column, std::move(fault)});
  }
  // Faults are gathered over all rows before the load fails, so one attempt can report several.
  if (!faults.empty()) return LoadResult<SkillProp>::failure(std::move(faults));
  return loaded;
}

// Stops at the first gap: with rows at indices 1, 2 and 4 the result is 2. The bound is tested
// before the lookup, so index 5 is never asked for.
int SkillProp::skillRunFromOne(int unitId) const {
  int n = 0;
  while (n < 4 && getProp(unitId, n + 1)) ++n;
  return n;
}

const SkillProp& skillprop() { return shippedTable<SkillProp>(); }

}  // namespace orv::app::props
