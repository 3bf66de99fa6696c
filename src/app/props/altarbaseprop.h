#pragma once
// The summoning altar's constants (one row): the prices of the coin, diamond
// and soul summons, the free summons' cooldowns and daily count, and the
// lengths of the pity runs. The row is immutable; the diamond ten price of
// the day's discount is kept by the altar model.
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct AltarBaseRow {
  int ID = 1;
  int CoinBuyOneCost = 0;      // coins for one coin summon
  int CoinBuyTenCost = 0;      // coins for ten: nine times the single price
  int CoinFreeBuyCD = 0;       // seconds between two free coin summons
  int MaxCoinFreeBuyNum = 0;   // free coin summons a server day
  int FirstFreeBuyCoinCD = 0;  // seconds before the first free coin summon, from FirstInTime
  int CoinBuyEncGoodsID = 0;   // the coin summon's bonus item (the reply reports it)
  int DmdBuyOneCost = 0;       // diamonds for one diamond summon
  int DmdBuyTenCost = 0;       // diamonds for ten before the day's discount
  int DmdByOneNum = 0;         // length of the diamond pity run
  int DmdFreeBuyCD = 0;        // seconds between two free diamond summons
  int FirstFreeBuyDmdCD = 0;   // seconds before the first free diamond summon, from FirstInTime
  int DmdBuyEncGoodsID = 0;    // the diamond summon's bonus item
  int DmdTenNum = 0;
  int SoulBuyCost = 0;        // diamonds for one soul summon
  int SoulOpenVipLvl = 0;     // the VIP level that opens soul summoning
  int SoulHeroNum = 0;        // length of the soul pity run
  int SoulBuyEncGoodsID = 0;  // the soul summon's bonus item
};

class AltarBaseProp : public SettingsTable<AltarBaseRow> {
 public:
  static constexpr std::string_view kName = "altarbaseprop";
  static constexpr int kHighestVipLvl = 15;
  static LoadResult<AltarBaseProp> load(std::string_view text, const std::string& file);
};

const AltarBaseProp& altarbaseprop();

}  // namespace orv::app::props
