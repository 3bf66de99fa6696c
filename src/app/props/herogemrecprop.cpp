/*
 * Loads the gem recommendations under a key of hero and equipment sub-kind, and turns a row's ten
 * fixed columns into a list without gaps. The list is built anew for each call, so the caller may
 * change it freely.
 */
#include "app/props/herogemrecprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<HeroGemRecProp> HeroGemRecProp::load(std::string_view text, const std::string& file) {
  using R = HeroGemRecRow;
  Schema<R> s("herogemrecprop", {"HeroID", "EKind"});
  s.keyRange("HeroID", HERO_MIN_ID, HERO_MAX_ID, "a hero id").keyRange("EKind", 1, 3, "an equipment sub-kind");
  s.col("HeroID", &R::HeroID)
      .col("EKind", &R::EKind)
      .col("GemAttrID1", &R::GemAttrID1)
      .col("GemAttrID2", &R::GemAttrID2)
      .col("GemAttrID3", &R::GemAttrID3)
      .col("GemAttrID4", &R::GemAttrID4)
      .col("GemAttrID5", &R::GemAttrID5)
      .col("GemAttrID6", &R::GemAttrID6)
      .col("GemAttrID7", &R::GemAttrID7)
      .col("GemAttrID8", &R::GemAttrID8)
      .col("GemAttrID9", &R::GemAttrID9)
      .col("GemAttrID10", &R::GemAttrID10);
  return loadTable<HeroGemRecProp>(s, text, file);
}

std::vector<int> HeroGemRecProp::getRecommendGemAttrLst(int heroId, int equipSubKind) const {
  std::vector<int> out;
  // Zeros are dropped wherever they stand and do not end the scan: ids 7, 0, 9 and then zeros give
  // {7, 9}, with 9 in second place.
  if (const HeroGemRecRow* row = getProp(heroId, equipSubKind))
    for (int id : row->gemAttrIds())
      if (id != 0) out.push_back(id);
  return out;
}

const HeroGemRecProp& herogemrecprop() { return shippedTable<HeroGemRecProp>(); }

}  // namespace orv::app::props
