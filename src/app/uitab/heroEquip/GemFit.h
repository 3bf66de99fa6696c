#pragma once
// Whether a gem may go into a hole of a worn item, and the warning that says
// why not. A gem fits the slot's sub-kind and, on an item made for a damage
// type, that type or every type; an item may carry one gem per attribute,
// though a hole's gem may give way to another of its own attribute. Shared by
// the inlay page and the equipment screen.
#include <array>
#include <string>

namespace orv::app::gemFit {

// Whether a gem of sub-kind `gemKind` and damage type `gemCareer` (0 every
// type) fits a hole of an item of sub-kind `subKind` and damage type
// `itemCareer` (0 fits every gem of its kind).
bool fits(int gemKind, int gemCareer, int subKind, int itemCareer);

// Whether putting a gem of attribute `attr` into `hole` (from 1) of an item
// holding `gems` (0 for an empty hole) would give the item that attribute
// twice: another hole's gem has it and the hole's own gem has not. Gems
// without a gem row carry no attribute.
bool sameAttrElsewhere(const std::array<int, 4>& gems, int hole, int attr);

// The damage type's words in the warning, looked up: "全系" for 0 and any
// unknown type, "物理系或全系" and "法术系或全系" for 1 and 2, another known
// type's name followed by "系或全系".
std::string careerName(int itemCareer);

// The red warning of a gem that does not fit: "只可镶嵌" + the sub-kind's name
// + "类型" + the damage type's words + "宝石", each piece looked up.
std::string misfitWarning(int subKind, int itemCareer);

}  // namespace orv::app::gemFit
