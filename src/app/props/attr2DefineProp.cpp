/*
 * Serves the column names and ids from two constant arrays, so the returned spans stay valid for
 * the whole run; a name is found by an exact, case-sensitive scan.
 */
#include "app/props/attr2DefineProp.h"

namespace orv::app::props::attr2DefineProp {
namespace {

constexpr Entry kEntries[] = {
    {"HP", 11}, {"PAttack", 12}, {"MAttack", 13}, {"PArmor", 14}, {"MArmor", 15},
    {"PCrit", 51}, {"MCrit", 52}, {"PDeCrit", 53}, {"MDeCrit", 54},
};
// Must keep the order of kEntries: getAttr2ByAttr1 pairs these ids with its column values by
// position, so 51 at index 5 has to meet PCrit.
constexpr int kKeys[] = {11, 12, 13, 14, 15, 51, 52, 53, 54};

}  // namespace

std::span<const Entry> entries() { return kEntries; }

std::optional<int> getKeyByDefine(std::string_view column) {
  for (const auto& e : kEntries)
    if (e.column == column) return e.attrId;
  return std::nullopt;
}

std::span<const int> getKeys() { return kKeys; }

}  // namespace orv::app::props::attr2DefineProp
