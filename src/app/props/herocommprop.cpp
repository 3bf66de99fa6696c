/*
 * Binds the two cap columns to the row and hands them to the shared loader; the key list is empty
 * because no column serves as a key.
 */
#include "app/props/herocommprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<HeroCommProp> HeroCommProp::load(std::string_view text, const std::string& file) {
  using R = HeroCommRow;
  Schema<R> s("herocommprop", {});
  s.col("MaxHeroColor", &R::MaxHeroColor).col("MaxHeroStar", &R::MaxHeroStar);
  return loadTable<HeroCommProp>(s, text, file);
}

const HeroCommProp& herocommprop() { return shippedTable<HeroCommProp>(); }

}  // namespace orv::app::props
