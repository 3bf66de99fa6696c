#pragma once
// Items that share a picture: the picture number under
// "res/common/texture/head/goods/" of a goods id whose icon is another
// item's (every compose scroll is drawn as the first). An id without a row
// is drawn by the picture of its own id.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct NormalGoodsShowRow {
  int ID = 0;
  int ShowID = 0;
};

class GetNormalGoodsShowID : public KeyedTable<NormalGoodsShowRow, 1> {
 public:
  static constexpr std::string_view kName = "GetNormalGoodsShowID";
  static LoadResult<GetNormalGoodsShowID> load(std::string_view text, const std::string& file);
};

const GetNormalGoodsShowID& normalgoodsshowid();

}  // namespace orv::app::props
