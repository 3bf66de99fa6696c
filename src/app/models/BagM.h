#pragma once
// The bag: counts of goods by goods id. The goods side of the game (goods
// records, the compose table, the bag screen) builds on this; here the bag
// keeps the counts and posts the events its readers listen to.
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>

#include "base/ServiceRef.h"

namespace orv::app {

class Bag {
 public:
  // A bag section listing more entries than this is refused (logged).
  static constexpr size_t kMaxSectionEntries = 20000;

  // Fills the bag from the enter-game section BagIf {Num, GoodsLst [{ID, Num}]}:
  // each of the first Num entries with a goods id and a count above 0 is
  // added (with its events). Entries that cannot be read are skipped, with
  // one log line for the section.
  void init(const nlohmann::json& bagIf);
  // The count held; 0 when absent.
  int64_t getNumById(int goodsId) const;
  // Lowers the count when the entry holds at least `count`; otherwise nothing.
  void removeGoods(int goodsId, int64_t count);
  // Sets the count (0 removes the entry). Unless `showGain` is false, a rise
  // posts SHOW_ADD_GOODS {goodID, addedNum}; hero shards post
  // GOODS_ADD_HERO_CHIP; equipment and hero shards post NOTICE_VISIBLE; every
  // call posts BOX_MARKER_SHOW. A negative count is refused.
  void setGoodsNumByID(int goodsId, int64_t count, bool showGain = true);
  void clear() { counts_.clear(); }

  const std::map<int, int64_t>& counts() const { return counts_; }

 private:
  std::map<int, int64_t> counts_;
};

inline ServiceRef<Bag> BagM{"BagM"};

}  // namespace orv::app
