#include "app/uitab/privateShop/record/privateShopRecordItem.h"

#include "base/Random.h"

namespace orv::app::priShop {

std::optional<ShopRecordSides> shopRecordRow(const ShopLogEntry&, ShopLogKind, int64_t, const RecordPlayer&) {
  return std::nullopt;
}

privateShopRecordItem::privateShopRecordItem() = default;

bool privateShopRecordItem::setData(const ShopLogEntry&, ShopLogKind) { return false; }

void privateShopRecordItem::winOrLose(bool attackerWon) { paintOutcome(attackerWon); }

Random& privateShopRecordItem::noteRandom() {
  static Random random;
  return random;
}

}  // namespace orv::app::priShop
