#pragma once
// The black shop's constants (one row, key 1): how long a visit lasts and
// the VIP level from which the shop stays open for good.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ShopBaseRow {
  int ID = 0;
  int BShopStayT = 0;         // seconds a visit lasts
  int BShopUnlockVipLvl = 0;  // the VIP level that keeps the shop open
};

class ShopBaseProp : public KeyedTable<ShopBaseRow, 1> {
 public:
  static constexpr std::string_view kName = "shopbaseprop";
  static LoadResult<ShopBaseProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const ShopBaseProp& shopbaseprop();

// What the black-shop button of the discount activity does.
enum class BlackShopButton {
  Open,             // opens the shop
  LevelTooLow,      // a toast naming the shop's unlock level
  NotVisiting,      // a toast naming the VIP level that keeps it open
};
// From the unlock VIP level on the shop is open once the team level reaches
// its unlock level; below it, only while the shop visits.
BlackShopButton blackShopButtonRule(int vipLvl, int teamLvl, int shopOpenLvl, bool visiting);

}  // namespace orv::app::props
