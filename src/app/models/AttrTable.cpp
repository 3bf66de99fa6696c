/*
 * Maps the three id families onto one gapless array, so reads and writes share a single range
 * check.
 */
#include "app/models/AttrTable.h"

namespace orv::app {

std::optional<std::size_t> AttrTable::slotOf(int attrId) {
  if (attrId >= 1 && attrId <= 3) return static_cast<std::size_t>(attrId - 1);
  // Each family starts where the one before ends: id 11 lands in slot 3, 51 in slot 10, 76 in slot
  // 35.
  if (attrId >= 11 && attrId <= 17) return static_cast<std::size_t>(attrId - 11 + 3);
  if (attrId >= 51 && attrId <= 76) return static_cast<std::size_t>(attrId - 51 + 10);
  return std::nullopt;
}

Decimal AttrTable::get(int attrId) const {
  auto slot = slotOf(attrId);
  return slot ? values_[*slot] : Decimal();
}

void AttrTable::add(int attrId, Decimal amount) {
  if (auto slot = slotOf(attrId)) values_[*slot] += amount;
}

void AttrTable::set(int attrId, Decimal amount) {
  if (auto slot = slotOf(attrId)) values_[*slot] = amount;
}

}  // namespace orv::app
