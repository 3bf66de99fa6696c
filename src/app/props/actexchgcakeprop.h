#pragma once
// A goods exchange of the activities: so many of a goods for so many of
// another. Keyed by the goods given.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ActExchgCakeRow {
  int GoodsID = 0;
  int GoodsNum = 0;
  int DestGoodsID = 0;
  int DestGoodsNum = 0;
};

class ActExchgCakeProp : public KeyedTable<ActExchgCakeRow, 1> {
 public:
  static constexpr std::string_view kName = "actexchgcakeprop";
  static LoadResult<ActExchgCakeProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const ActExchgCakeProp& actexchgcakeprop();

}  // namespace orv::app::props
