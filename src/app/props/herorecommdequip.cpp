/*
 * Loads the equipment bands and regroups them by hero and starting level, with the empty item
 * slots removed. Both lookups read that regrouped index, not the rows, and return references into
 * it, so their results live only as long as the table.
 */
#include "app/props/herorecommdequip.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/heroupgradeprop.h"

namespace orv::app::props {

LoadResult<HeroRecommdEquip> HeroRecommdEquip::load(std::string_view text, const std::string& file) {
  using R = HeroRecommdEquipRow;
  Schema<R> s("herorecommdequip", {"HeroID", "BeginLvl", "EndLvl"});
  s.keyRange("HeroID", HERO_MIN_ID, HERO_MAX_ID, "a hero id")
      .keyRange("BeginLvl", 1, HeroUpgradeProp::kHighestLevel, "a level")
      .keyRange("EndLvl", 1, HeroUpgradeProp::kHighestLevel, "a level");
  s.col("HeroID", &R::HeroID)
      .col("BeginLvl", &R::BeginLvl)
      .col("EndLvl", &R::EndLvl)
      .col("ItemID1", &R::ItemID1)
      .col("ItemID2", &R::ItemID2)
      .col("ItemID3", &R::ItemID3)
      .col("ItemID4", &R::ItemID4)
      .col("ItemID5", &R::ItemID5)
      .col("ItemID6", &R::ItemID6);
  auto r = loadTable<HeroRecommdEquip>(s, text, file);
  if (!r.table) return r;
  HeroRecommdEquip& t = *r.table;
  for (std::size_t i = 0; i < t.rows_.size(); ++i) {
    const R& row = t.rows_[i];
    RecommendBand band;
    band.EndLvl = row.EndLvl;
    for (int id : row.itemIds())
      if (id != 0) band.Items.push_back(id);
    // The index knows a band by its start alone, while the table key also includes the end. Rows
    // for levels 1 to 10 and 1 to 20 therefore pass as different keys but clash here, and the load
    // fails.
    if (!t.bands_[row.HeroID].emplace(row.BeginLvl, std::move(band)).second)
      return LoadResult<HeroRecommdEquip>::failure(
          {LoadError{file, static_cast<int>(i + 1), "HeroID " + std::to_string(row.HeroID), "BeginLvl",
                     "two bands of the hero start at level " + std::to_string(row.BeginLvl)}});
  }
  return r;
}

const std::vector<int>& HeroRecommdEquip::getRecommendEquipLst(int heroId, int level) const {
  // The result is a reference, so the empty list has to outlive the call.
  static const std::vector<int> kNone;
  auto hero = bands_.find(heroId);
  if (hero == bands_.end() || level == 0) return kNone;
  // Bands are tried by ascending start, both ends included, and the first that holds the level
  // wins. With bands 1 to 20 and 15 to 30, level 16 gets the items of the first.
  for (const auto& [begin, band] : hero->second)
    if (begin <= level && level <= band.EndLvl) return band.Items;
  return kNone;
}

const std::map<int, RecommendBand>& HeroRecommdEquip::getAllRecommendEquiLstById(int heroId) const {
  static const std::map<int, RecommendBand> kNone;
  auto hero = bands_.find(heroId);
  return hero == bands_.end() ? kNone : hero->second;
}

const HeroRecommdEquip& herorecommdequip() { return shippedTable<HeroRecommdEquip>(); }

}  // namespace orv::app::props
