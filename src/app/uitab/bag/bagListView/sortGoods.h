#pragma once
// The bag tabs' sorters: for a left tab (1 equipment, 2 gems, 3 consumables,
// 4 shards, 5 materials) and a top tab, the held entries that tab lists, in
// its order. Sort type 1 (the bag) puts high keys first, sort type 2 (the
// soul-stone break-down screen) low keys first; the consumables and the hero
// shards keep one order for both. Entries equal on every key fall back to
// the goods id, ascending, so a list never reshuffles between rebuilds.
#include <vector>

#include "app/models/BagM.h"

namespace orv::app {

namespace sortGoods {
// The entries of a tab pair; empty for tabs outside the table (or no bag).
std::vector<BagEntry> getSortLstByType(int rig, int top, int sortType);
}  // namespace sortGoods

namespace sortEquip {
std::vector<BagEntry> getSortLstByType(int top, int sortType);
}
namespace sortGem {
std::vector<BagEntry> getSortLstByType(int top, int sortType);
}
namespace sortCons {
std::vector<BagEntry> getSortLstByType();
}
namespace sortChip {
std::vector<BagEntry> getSortLstByType(int top, int sortType);
}
namespace sortMater {
std::vector<BagEntry> getSortLstByType(int top, int sortType);
}

}  // namespace orv::app
