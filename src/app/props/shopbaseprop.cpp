/*
 * Loads the single settings row of the black shop and decides from it, the player's levels and the
 * current visit what the shop's button does.
 */
#include "app/props/shopbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ShopBaseProp> ShopBaseProp::load(std::string_view text, const std::string& file) {
  using R = ShopBaseRow;
  Schema<R> s("shopbaseprop", {"ID"});
  s.keyRange("ID", 1, 1, "the black shop's row");
  s.col("ID", &R::ID).col("BShopStayT", &R::BShopStayT).col("BShopUnlockVipLvl", &R::BShopUnlockVipLvl);
  return loadTable<ShopBaseProp>(s, text, file);
}

const ShopBaseProp& shopbaseprop() { return shippedTable<ShopBaseProp>(); }

BlackShopButton blackShopButtonRule(int vipLvl, int teamLvl, int shopOpenLvl, bool visiting) {
  const ShopBaseRow* row = shopbaseprop().getProp(1);
  const int unlockVip = row ? row->BShopUnlockVipLvl : 0;
  // From the unlock VIP level on, `visiting` is not consulted: team level 20 against an opening
  // level of 30 gives LevelTooLow even during a visit. Without a row, the visit alone decides.
  if (row && vipLvl >= unlockVip) return teamLvl >= shopOpenLvl ? BlackShopButton::Open : BlackShopButton::LevelTooLow;
  return visiting ? BlackShopButton::Open : BlackShopButton::NotVisiting;
}

}  // namespace orv::app::props
