#pragma once
// How much stronger the built-in arena opponents are, by band of their rank.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArenaNpcRow {
  int MinRank = 0;
  int MaxRank = 0;
  double AddAttrTimes = 1;
};

class ArenaNpcProp : public KeyedTable<ArenaNpcRow, 1> {
 public:
  static constexpr std::string_view kName = "arenanpcprop";
  static LoadResult<ArenaNpcProp> load(std::string_view text, const std::string& file);

  // AddAttrTimes of the band holding the rank (both ends included); 1 when
  // no band holds it.
  double getAddAttrTimes(int64_t rank) const;
};

const ArenaNpcProp& arenanpcprop();

}  // namespace orv::app::props
