#include "app/data/GetNormalGoodsShowID.h"

namespace orv::app {

int64_t getNorGoodsSID(int64_t goodsId) { return goodsId; }

}  // namespace orv::app
