#pragma once
// A player's bag entries (BagIf.GoodsLst): how many of an item are held, and
// setting that count (0 removes the entry; counts stay within 0 to INT32_MAX).
#include <cstdint>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

int64_t bagCount(const PlayerRecord& p, int64_t goodsId);
// Sets the count through the record's edit and returns it.
int64_t setBagCount(PlayerRecord& p, int64_t goodsId, int64_t n);

}  // namespace orv::devserver::world
