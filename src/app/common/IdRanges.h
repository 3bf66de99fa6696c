#pragma once
// Id ranges (both ends included) by which an id tells its kind, and the goods
// kinds of the goods tables. The ranges overlap (10000 is both an equipment
// and a monster id): a caller tests the range of the kind it expects.
#include <cstdint>

namespace orv::app {

constexpr bool idInRange(int64_t id, int64_t first, int64_t last) { return id >= first && id <= last; }

inline constexpr int HERO_MIN_ID = 1, HERO_MAX_ID = 999;
inline constexpr int CALLER_MIN_ID = 1000, CALLER_MAX_ID = 9999;  // summoned units
inline constexpr int MONSTER_MIN_ID = 10000, MONSTER_MAX_ID = 99999;
inline constexpr int EQUIP_MIN_ID = 1, EQUIP_MAX_ID = 10000;
inline constexpr int GEM_MIN_ID = 10001, GEM_MAX_ID = 12000;
inline constexpr int COST_MIN_ID = 12001, COST_MAX_ID = 24000;  // consumables
inline constexpr int EXPBOOK_MIN_ID = 12001, EXPBOOK_MAX_ID = 14000;
inline constexpr int COINITEM_MIN_ID = 14001, COINITEM_MAX_ID = 16000;
inline constexpr int VITITEM_MIN_ID = 16001, VITITEM_MAX_ID = 16005;
inline constexpr int ACIVIVITY_GOODS_MIN_ID = 20001, ACIVIVITY_GOODS_MAX_ID = 20006;
inline constexpr int SWEEP_CARD_ID = 22001;
inline constexpr int MATERIAL_MIN_ID = 24001, MATERIAL_MAX_ID = 30000;
inline constexpr int MATE_MIN_TAG_ID = 24001, MATE_MAX_TAG_ID = 26000;
inline constexpr int SOUMATE_MIN_ID = 26001, SOUMATE_MAX_ID = 28000;
inline constexpr int STRAN_MIN_ID = SOUMATE_MIN_ID, STRAN_MAX_ID = SOUMATE_MAX_ID;
inline constexpr int SCROLL_MIN_ID = 28001, SCROLL_MAX_ID = 30000;
inline constexpr int CHIP_MIN_ID = 30001, CHIP_MAX_ID = 38000;
inline constexpr int HERO_CHIP_MIN_ID = 30001, HERO_CHIP_MAX_ID = 32000;
inline constexpr int EQUIP_CHIP_MIN_ID = 32001, EQUIP_CHIP_MAX_ID = 34000;
inline constexpr int SCROLL_CHIP_MIN_ID = 34001, SCROLL_CHIP_MAX_ID = 36000;
inline constexpr int GEM_CHIP_MIN_ID = 36001, GEM_CHIP_MAX_ID = 38000;
inline constexpr int SHENYUAN_MIN_ID = 38001, SHENYUAN_MAX_ID = 38050;  // artifact unlock stones
inline constexpr int OTHER_GOODS_MIN_ID = 65001, OTHER_GOODS_MAX_ID = 65530;  // miscellaneous items

// Goods kinds (the kind column of the goods tables).
inline constexpr int EQUIP_KIND_ID = 1;
inline constexpr int GEMS_KIND_ID = 2;
inline constexpr int CONS_MIN_KIND_ID = 3, CONS_MAX_KIND_ID = 8;  // consumables
inline constexpr int VIT_KIND_ID = 5;                             // stamina items
inline constexpr int BOX_KIND_ID = 7;
inline constexpr int MATE_MIN_KIND_ID = 9, MATE_MAX_KIND_ID = 11;  // materials
inline constexpr int MATE_SCROLL_KIND_ID = 11;
inline constexpr int CHIP_HERO_KIND_ID = 12;
inline constexpr int CHIP_MIN_KIND_ID = 13, CHIP_MAX_KIND_ID = 15;  // other shards
inline constexpr int SHENYUAN_KIND_ID = 16;
inline constexpr int OTHER_KIND_ID = 99;  // miscellaneous; also any kind without a row

}  // namespace orv::app
