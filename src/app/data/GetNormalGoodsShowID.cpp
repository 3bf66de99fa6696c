/*
 * Maps a goods id to its picture number; an id outside int's range returns unchanged, since the
 * cast for the table lookup would alter it.
 */
#include "app/data/GetNormalGoodsShowID.h"

#include <limits>

#include "app/props/GetNormalGoodsShowID.h"

namespace orv::app {

int64_t getNorGoodsSID(int64_t goodsId) {
  if (goodsId < std::numeric_limits<int>::min() || goodsId > std::numeric_limits<int>::max()) return goodsId;
  const props::NormalGoodsShowRow* row = props::normalgoodsshowid().getProp(static_cast<int>(goodsId));
  return row ? row->ShowID : goodsId;
}

}  // namespace orv::app
