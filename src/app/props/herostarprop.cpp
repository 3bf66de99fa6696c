/*
 * Loads the star steps under a key of hero and star, with one row type for both ordinary and
 * awakening stars. It builds no index of its own, so a row is reached through the base table's
 * lookup with both key parts.
 */
#include "app/props/herostarprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<HeroStarProp> HeroStarProp::load(std::string_view text, const std::string& file) {
  using R = HeroStarRow;
  Schema<R> s("herostarprop", {"ID", "Star"});
  // Awakening stars share this key range, so 10 is accepted while 0 and 11 are load faults.
  s.keyRange("ID", HERO_MIN_ID, HERO_MAX_ID, "a hero id").keyRange("Star", 1, 10, "a star");
  s.col("ID", &R::ID)
      .col("Star", &R::Star)
      .col("UpForza", &R::UpForza)
      .col("UpAgility", &R::UpAgility)
      .col("UpWit", &R::UpWit)
      .col("ClipNum", &R::ClipNum)
      .col("CostCoin", &R::CostCoin)
      .col("AwakenNeedColor", &R::AwakenNeedColor)
      .col("AwakenCostRune", &R::AwakenCostRune)
      .col("AwakenForzaMax", &R::AwakenForzaMax)
      .col("AwakenAgilityMax", &R::AwakenAgilityMax)
      .col("AwakenWitMax", &R::AwakenWitMax)
      .col("WashCostBSoul", &R::WashCostBSoul);
  return loadTable<HeroStarProp>(s, text, file);
}

const HeroStarProp& herostarprop() { return shippedTable<HeroStarProp>(); }

}  // namespace orv::app::props
