#pragma once
// The goods catalogue, in the columns the hero models read: kind, quality
// colour, the level needed to use an item, its name and its first
// kind-specific value (for experience books, the experience one book gives).
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct GoodsRow {
  int ID = 0;
  int GoodsKind = 0;
  int Color = 0;   // quality colour, 0 upwards
  int UseLvl = 0;  // team level needed to use or wear it
  TextPair Name;
  double Param1Val = 0;
};

class GoodsProp : public KeyedTable<GoodsRow, 1> {
 public:
  static constexpr std::string_view kName = "goodsprop";
  static LoadResult<GoodsProp> load(std::string_view text, const std::string& file);
};

const GoodsProp& goodsprop();

}  // namespace orv::app::props
