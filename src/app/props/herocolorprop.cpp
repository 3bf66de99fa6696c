/*
 * Loads the colour steps, derives the emblem index from the rows and answers ladder queries for
 * one hero at a time. Rows are found by the pair of hero and colour. The index is filled during
 * load and only read afterwards, so the lookups need a finished load.
 */
#include "app/props/herocolorprop.h"

#include <algorithm>

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<HeroColorProp> HeroColorProp::load(std::string_view text, const std::string& file) {
  using R = HeroColorRow;
  Schema<R> s("herocolorprop", {"ID", "Color"});
  s.keyRange("ID", HERO_MIN_ID, HERO_MAX_ID, "a hero id")
      .keyRanges("Color", {{10, 10}, {20, 21}, {30, 32}, {40, 44}, {50, 50}}, "a colour code");
  s.col("ID", &R::ID)
      .col("Color", &R::Color)
      .col("NeedLvl", &R::NeedLvl)
      .col("CostCoin", &R::CostCoin)
      .col("Item1ID", &R::Item1ID)
      .col("Item2ID", &R::Item2ID)
      .col("Item3ID", &R::Item3ID)
      .col("Item4ID", &R::Item4ID)
      .col("Item1Num", &R::Item1Num)
      .col("Item2Num", &R::Item2Num)
      .col("Item3Num", &R::Item3Num)
      .col("Item4Num", &R::Item4Num);
  auto r = loadTable<HeroColorProp>(s, text, file);
  if (!r.table) return r;
  HeroColorProp& t = *r.table;
  for (const auto& row : t.rows_) {
    for (int id : {row.Item1ID, row.Item2ID, row.Item3ID, row.Item4ID}) {
      // An id of 0 is an empty slot and must not enter the index as an emblem.
      if (id == 0) continue;
      // A new entry starts at 0, so row order does not matter: colours 20, 30 and 21 leave 30.
      int& highest = t.emblemIndex_[id][row.ID];
      highest = std::max(highest, row.Color);
    }
  }
  return r;
}

std::optional<int> HeroColorProp::getNextHeroColorVal(int heroId, int colour) const {
  if (!keysUnder(heroId)) return std::nullopt;
  if (getProp(heroId, colour + 1)) return colour + 1;
  // Integer division drops the plus-steps: 21 gives 2 * 10 + 10 = 30, tried only when the hero has
  // no row 22.
  int nextTier = colour / 10 * 10 + 10;
  if (getProp(heroId, nextTier)) return nextTier;
  return std::nullopt;
}

std::optional<int> HeroColorProp::getUponHeroColorVal(int heroId, int colour) const {
  const std::vector<int>* codes = keysUnder(heroId);
  if (!codes) return std::nullopt;
  // Finds the first code not below the colour, so the one before it is the answer. The colour
  // needs no row itself: with codes 10, 20, 21 and 30, colour 25 gives 21. This relies on
  // ascending codes.
  auto it = std::lower_bound(codes->begin(), codes->end(), colour);
  if (it == codes->begin()) return std::nullopt;
  return *std::prev(it);
}

AttrAmounts HeroColorProp::getToCurColorRefAddAttrLst(int heroId, int colour, const EmblemProp& emblems) const {
  AttrAmounts out;
  const HeroColorRow* row = getProp(heroId, colour);
  if (!row) return out;
  const std::pair<int, int> items[] = {
      {row->Item1ID, row->Item1Num}, {row->Item2ID, row->Item2Num}, {row->Item3ID, row->Item3Num}, {row->Item4ID, row->Item4Num}};
  for (const auto& [id, count] : items) {
    const EmblemRow* e = emblems.getProp(id);
    if (!e) continue;
    // Amounts for the same attribute add up across items: 5 with count 2 and 3 with count 1 make
    // 13.
    if (e->AddAttrID1 != 0 && e->AddAttrVal1 != 0) out[e->AddAttrID1] += e->AddAttrVal1 * count;
    if (e->AddAttrID2 != 0 && e->AddAttrVal2 != 0) out[e->AddAttrID2] += e->AddAttrVal2 * count;
  }
  return out;
}

const std::map<int, int>& HeroColorProp::getEmblemID2HeroIDLst(int emblemId) const {
  static const std::map<int, int> kNone;
  auto it = emblemIndex_.find(emblemId);
  return it == emblemIndex_.end() ? kNone : it->second;
}

const HeroColorProp& herocolorprop() { return shippedTable<HeroColorProp>(); }

}  // namespace orv::app::props
