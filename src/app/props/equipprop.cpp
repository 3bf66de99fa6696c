/*
 * Loads equipment rows and works out the attributes a piece gives, both its base ones and those
 * from strengthening. Both sums walk the four slots, pair each attribute id with its value or
 * formula, and skip id 0. `load` tries every strengthening formula at each level up to
 * kMaxStrenLvl, so one that fails or falls is refused before `strenAttr` can use it.
 */
#include "app/props/equipprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

// Compares whole parts, not substrings: for kind 3, "1, 3" matches once the blank is cut from its
// second part, while "13" does not.
bool fitsCareerKind(const std::string& fitText, int careerKind) {
  if (fitText == "0") return true;
  const std::string want = std::to_string(careerKind);
  std::string_view rest = fitText;
  while (true) {
    size_t comma = rest.find(',');
    std::string_view part = rest.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (part == want) return true;
    // Must come before the prefix is removed: npos + 1 wraps to 0, which would remove nothing and
    // repeat the last part forever.
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

// Slots that share an attribute id add up: 5 and 7 on the same id give 12.
AttrAmounts EquipRow::baseAttr() const {
  AttrAmounts out;
  const std::pair<int, double> slots[] = {{AttrID1, AttrVal1}, {AttrID2, AttrVal2}, {AttrID3, AttrVal3}, {AttrID4, AttrVal4}};
  for (const auto& [id, v] : slots)
    if (id != 0) out[id] += v;
  return out;
}

// The formula is evaluated once, at `level` itself, so its result is the whole bonus at that level
// and not the gain of one step.
AttrAmounts EquipRow::strenAttr(int level, int maxLevel) const {
  AttrAmounts out;
  if (level <= 0 || level > maxLevel) return out;
  const std::pair<int, const FormulaText*> slots[] = {
      {AttrID1, &LvlUpAttrVal1}, {AttrID2, &LvlUpAttrVal2}, {AttrID3, &LvlUpAttrVal3}, {AttrID4, &LvlUpAttrVal4}};
  for (const auto& [id, f] : slots) {
    if (id == 0) continue;
    if (auto v = f->evaluate(level)) out[id] += *v;
  }
  return out;
}

LoadResult<EquipProp> EquipProp::load(std::string_view text, const std::string& file) {
  using R = EquipRow;
  Schema<R> s("equipprop", {"ID"});
  s.keyRange("ID", EQUIP_MIN_ID, EQUIP_MAX_ID, "an equipment id");
  s.col("ID", &R::ID)
      .col("SubKind", &R::SubKind)
      .col("Name_CN", &R::Name_CN)
      .col("EpCareerID", &R::EpCareerID)
      .col("FitHeroCareerKind", &R::FitHeroCareerKind)
      .col("AttrID1", &R::AttrID1)
      .col("AttrID2", &R::AttrID2)
      .col("AttrID3", &R::AttrID3)
      .col("AttrID4", &R::AttrID4)
      .col("AttrVal1", &R::AttrVal1)
      .col("AttrVal2", &R::AttrVal2)
      .col("AttrVal3", &R::AttrVal3)
      .col("AttrVal4", &R::AttrVal4)
      .formulaText("LvlUpAttrVal1", &R::LvlUpAttrVal1, "destLvl")
      .formulaText("LvlUpAttrVal2", &R::LvlUpAttrVal2, "destLvl")
      .formulaText("LvlUpAttrVal3", &R::LvlUpAttrVal3, "destLvl")
      .formulaText("LvlUpAttrVal4", &R::LvlUpAttrVal4, "destLvl");
  auto result = loadTable<EquipProp>(s, text, file);
  if (!result.ok()) return result;
  // Strengthening adds nothing at level 0 and never takes away with a level.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const EquipRow& row : result.table->rows()) {
    ++rowNo;
    const std::pair<const char*, const FormulaText*> slots[] = {{"LvlUpAttrVal1", &row.LvlUpAttrVal1},
                                                                {"LvlUpAttrVal2", &row.LvlUpAttrVal2},
                                                                {"LvlUpAttrVal3", &row.LvlUpAttrVal3},
                                                                {"LvlUpAttrVal4", &row.LvlUpAttrVal4}};
    // All four formulas are tested whatever the slot's AttrID, so an empty slot also needs a
    // formula that gives 0 at level 0 and never falls.
    for (const auto& [column, f] : slots) {
      std::optional<double> last;
      for (int level = 0; level <= kMaxStrenLvl; ++level) {
        const std::optional<double> v = f->evaluate(level);
        // The missing value is tested first because the later cases dereference it. Values 0, 5, 4
        // for levels 0, 1, 2 are reported at level 2; equal neighbours pass.
        const char* fault = !v                       ? "gives no value"
                            : level == 0 && *v != 0  ? "is not 0 at level 0"
                            : last && *v < *last     ? "decreases with the level"
                                                     : nullptr;
        if (fault) {
          faults.push_back(LoadError{file, rowNo, "ID " + std::to_string(row.ID), column,
                                     std::string(fault) + " (level " + std::to_string(level) + ")"});
          break;
        }
        last = v;
      }
    }
  }
  if (!faults.empty()) return LoadResult<EquipProp>::failure(std::move(faults));
  return result;
}

const EquipProp& equipprop() { return shippedTable<EquipProp>(); }

}  // namespace orv::app::props
