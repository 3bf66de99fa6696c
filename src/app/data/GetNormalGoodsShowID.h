#pragma once
// The picture number of an ordinary goods id (30000 and below) under
// "res/common/texture/head/goods/". Until the goods catalogue brings its own
// picture map, every item is drawn by the picture of its own id.
#include <cstdint>

namespace orv::app {

int64_t getNorGoodsSID(int64_t goodsId);

}  // namespace orv::app
