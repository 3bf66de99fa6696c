#pragma once
// Hero attribute amounts by attribute id, over the three families a hero
// keeps: primaries 1 to 3, combat attributes 11 to 17 and secondaries 51 to
// 76. Every key exists and starts at 0; ids outside the families have no
// entry and are ignored. Entries are walked in ascending id.
#include <array>
#include <cstddef>
#include <optional>

#include "app/models/Decimal.h"

namespace orv::app {

class AttrTable {
 public:
  static constexpr std::size_t kSize = 36;
  static constexpr std::array<int, kSize> kIds = {1,  2,  3,  11, 12, 13, 14, 15, 16, 17, 51, 52,
                                                  53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,
                                                  65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76};

  // The slot of an attribute id; nothing outside the three families.
  static std::optional<std::size_t> slotOf(int attrId);
  static bool holds(int attrId) { return slotOf(attrId).has_value(); }
  static bool isPrimary(int attrId) { return attrId >= 1 && attrId <= 3; }

  // 0 for an id outside the families.
  Decimal get(int attrId) const;
  double number(int attrId) const { return get(attrId).toDouble(); }
  // No effect for an id outside the families.
  void add(int attrId, Decimal amount);
  void set(int attrId, Decimal amount);
  void clear() { values_.fill(Decimal()); }

  Decimal atSlot(std::size_t slot) const { return values_[slot]; }

  // fn(attrId, amount) in ascending id.
  template <class F>
  void forEach(F&& fn) const {
    for (std::size_t i = 0; i < kSize; ++i) fn(kIds[i], values_[i]);
  }

  bool operator==(const AttrTable&) const = default;

 private:
  std::array<Decimal, kSize> values_{};
};

// The four attribute groups of a hero.
struct HeroAttr {
  AttrTable up;     // growth of each primary per level (keys 1 to 3)
  AttrTable base;   // the hero's own attributes
  AttrTable equip;  // attributes from outside the hero: items, gems, strengthening, artifact
  AttrTable value;  // the totals the hero fights with

  bool operator==(const HeroAttr&) const = default;
};

}  // namespace orv::app
