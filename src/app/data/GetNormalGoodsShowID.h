#pragma once
// The picture number of an ordinary goods id (anything but a shard) under
// "res/common/texture/head/goods/": the number the picture table gives it,
// else the id itself.
#include <cstdint>

namespace orv::app {

int64_t getNorGoodsSID(int64_t goodsId);

}  // namespace orv::app
