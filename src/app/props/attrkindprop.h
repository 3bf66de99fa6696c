#pragma once
// Attribute kinds: the names shown for each attribute id, its explanation and
// its weight in battle power.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct AttrKindRow {
  int AttrID = 0;
  std::string Name;  // key word of the attribute (the battle-data field name)
  TextPair Desc;     // short name
  TextPair Desc2;    // one-sentence explanation
  std::string AttrLvlDesc;
  double ToPowerConvFactor = 0;
};

class AttrKindProp : public KeyedTable<AttrKindRow, 1> {
 public:
  static constexpr std::string_view kName = "attrkindprop";
  static LoadResult<AttrKindProp> load(std::string_view text, const std::string& file);
};

const AttrKindProp& attrkindprop();

}  // namespace orv::app::props
