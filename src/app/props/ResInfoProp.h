#pragma once
// The player's resources as goods lists show them: for each resource kind
// (the ERK_ kinds, keyed "prop_" + the kind's number) the goods id that
// stands for it in item lists and icons (0 for none), and its Chinese name and
// description, shown through the text table.
#include <string>
#include <string_view>

#include "app/props/core/LoadError.h"
#include "app/props/core/NamedTable.h"

namespace orv::app::props {

struct ResInfoRow {
  std::string Key;  // "prop_1"
  int ID = 0;       // the goods id standing for the resource; 0 for none
  std::string NAME_CN;
  std::string Desc;
};

class ResInfoProp : public NamedTable<ResInfoRow> {
 public:
  static constexpr std::string_view kName = "ResInfoProp";
  static LoadResult<ResInfoProp> load(std::string_view text, const std::string& file);
  // The row of a resource kind; null for a kind without one.
  const ResInfoRow* ofKind(int kind) const { return getProp("prop_" + std::to_string(kind)); }
  // The row whose goods id is `goodsId`; null when no resource stands for it.
  const ResInfoRow* ofGoodsId(int64_t goodsId) const;
};

const ResInfoProp& resinfoprop();

}  // namespace orv::app::props
