#pragma once
// The goods catalogue: one row per item the player can hold, keyed by goods
// id. The item's kind (the `goodskindprop` key the bag sorts it by), its
// quality colour (its frame, and for equipment its number of gem holes), the
// team level needed to use it, its texts, prices and the source kinds that
// yield it. Goods ids run from 1 to SHENYUAN_MAX_ID, and the miscellaneous
// items from OTHER_GOODS_MIN_ID to OTHER_GOODS_MAX_ID.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// Source kinds are numbered 1 to this (the `Provenance` codes).
inline constexpr int kMaxSourceKind = 20;

struct GoodsRow {
  int ID = 0;
  int GoodsKind = 0;
  int Color = 0;   // quality colour, 0 upwards; the gem holes of equipment
  int UseLvl = 0;  // team level needed to use or wear it
  int GoodsLvl = 0;
  TextPair Name;
  TextPair Desc;
  TextPair Desc2;  // empty when none
  double Param1Val = 0;  // kind-specific; for experience books the experience one book gives
  std::string Param1Desc;
  double Param2Val = 0;
  std::string Param2Desc;
  int BuyCoin = 0, BuyGold = 0;
  int BuyAlCoin = 0, BuyFWMedal = 0, BuyHeroChip = 0, BuySkyCoin = 0, BuySunMoney = 0, BuyUnionMedal = 0, BuyTqMedal = 0;
  int SellCoin = 0, SellGold = 0;
  int DonateRept = 0;
  std::string Provenance;  // comma-separated source kinds, "2,3,5"
  int AltarCoinFlag = 0, AltarGoldFlag = 0, AltarSoulFlag = 0;  // carried, not read
  int UnionAppLvl = 0, UnionNeedLiveness = 0;

  // The source kinds of `Provenance`, in the order written (checked at load).
  std::vector<int> sources;
};

class GoodsProp : public KeyedTable<GoodsRow, 1> {
 public:
  static constexpr std::string_view kName = "goodsprop";
  static LoadResult<GoodsProp> load(std::string_view text, const std::string& file);
  // The row of an id that may come from outside (any 64-bit value); null without one.
  const GoodsRow* rowOf(int64_t goodsId) const;
  // The colour and use level of a goods id; nothing for an id without a row.
  std::optional<int> colorOf(int64_t goodsId) const;
  std::optional<int> useLvlOf(int64_t goodsId) const;
};

// The source kinds of a `Provenance` text: codes 1 to kMaxSourceKind separated
// by commas (an empty text is none). Nothing, with `error` set, for anything else.
std::optional<std::vector<int>> parseProvenance(std::string_view text, std::string& error);

const GoodsProp& goodsprop();

}  // namespace orv::app::props
