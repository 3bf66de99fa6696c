#pragma once
// The goods catalogue, in the columns the hero models and the icons read:
// kind, quality colour (the number in the colour frame's file name), the
// team level needed to use an item, its name and its first kind-specific
// value (for experience books, the experience one book gives). Goods ids run
// from 1 to SHENYUAN_MAX_ID; the catalogue's other columns (prices, drops)
// arrive with the goods screens.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct GoodsRow {
  int ID = 0;
  int GoodsKind = 0;
  int Color = 0;   // quality colour: tier x 10 + grade, 0 for plain goods
  int UseLvl = 0;  // team level needed to use or wear it, 0 for any
  TextPair Name;
  double Param1Val = 0;
};

class GoodsProp : public KeyedTable<GoodsRow, 1> {
 public:
  static constexpr std::string_view kName = "goodsprop";
  static LoadResult<GoodsProp> load(std::string_view text, const std::string& file);
  // The colour and use level of a goods id; nothing for an id without a row.
  std::optional<int> colorOf(int64_t goodsId) const;
  std::optional<int> useLvlOf(int64_t goodsId) const;
};

const GoodsProp& goodsprop();

}  // namespace orv::app::props
