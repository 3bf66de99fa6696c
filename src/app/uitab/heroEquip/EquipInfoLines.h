#pragma once
// The attribute lines of the equipment and gem card, as data: the plain view
// of a table row, the comparison of a candidate with the current item, the
// worn item with its strengthening and gems, and the strengthening view with
// the growth of the next level. The card turns each line into a row; tests
// read the lines directly.
#include <optional>
#include <string>
#include <vector>

#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "engine/core/Geometry.h"

namespace orv::app {

class HeroEquip;

namespace equipInfoColours {
inline constexpr engine::Color3B kBlack{0, 0, 0}, kBetter{0, 90, 220}, kNew{0, 40, 140}, kLost{140, 80, 30},
    kGreen{0, 150, 0}, kOrange{230, 120, 0}, kCyan{0, 150, 170}, kGold{255, 200, 40}, kDark{60, 50, 40},
    kRed{220, 40, 40}, kYellow{255, 230, 0};
}  // namespace equipInfoColours

enum class EquipInfoMark { None, Up, Down };

struct EquipInfoLine {
  std::string left;  // the attribute's name, "+" and its value
  engine::Color3B leftColour = equipInfoColours::kBlack;
  std::string gain;  // a green "+" and the strengthening bonus, empty when none
  std::string right; // the difference or growth column, empty when blank
  engine::Color3B rightColour = equipInfoColours::kBlack;
  EquipInfoMark mark = EquipInfoMark::None;
  bool operator==(const EquipInfoLine&) const = default;
};

// A value as the number it is, fractions kept and float noise trimmed ("0.4", "12").
std::string equipValueText(double v);
// The attribute's short name in the build's language; empty for an unknown id.
std::string equipAttrName(int attrId);

namespace equipInfoLines {
// One black line per attribute slot above 0, ascending attribute id.
std::vector<EquipInfoLine> plain(const props::EquipRow& row);
// The gem's one line.
std::vector<EquipInfoLine> gem(const props::GemRow& row);
// The candidate against the current item: shared attributes, then the
// candidate's own, then what the current item has and the candidate lacks.
std::vector<EquipInfoLine> compare(const props::EquipRow& candidate, const props::EquipRow& current);
// The worn item: each base attribute with its bonus rounded up, then one
// orange line per gem in hole order.
std::vector<EquipInfoLine> worn(const HeroEquip& item);
// The strengthening view: base attributes by id with the next level's growth
// (blank with `noGrowth`), then the gems' lines by attribute id.
std::vector<EquipInfoLine> stren(const HeroEquip& item, bool noGrowth);
}  // namespace equipInfoLines

}  // namespace orv::app
