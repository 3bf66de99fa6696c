#pragma once
// Emblems consumed by quality-colour steps: the attributes one emblem adds.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct EmblemRow {
  int ID = 0;
  int SubKind = 0;  // emblem family 1 to 4
  int AddAttrID1 = 0;
  double AddAttrVal1 = 0;
  int AddAttrID2 = 0;  // 0 with AddAttrVal2 0: no second attribute
  double AddAttrVal2 = 0;
};

class EmblemProp : public KeyedTable<EmblemRow, 1> {
 public:
  static constexpr std::string_view kName = "emblemprop";
  static LoadResult<EmblemProp> load(std::string_view text, const std::string& file);
};

const EmblemProp& emblemprop();

}  // namespace orv::app::props
