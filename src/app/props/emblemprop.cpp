/*
 * Reads emblem rows keyed by ID, with the ID bound to the material item range, and gives access to
 * the shipped table; the attribute columns get no further check here, so a loader result is
 * returned as it comes.
 */
#include "app/props/emblemprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<EmblemProp> EmblemProp::load(std::string_view text, const std::string& file) {
  using R = EmblemRow;
  Schema<R> s("emblemprop", {"ID"});
  s.keyRange("ID", MATERIAL_MIN_ID, MATERIAL_MAX_ID, "a material item id");
  s.col("ID", &R::ID)
      .col("SubKind", &R::SubKind)
      .col("AddAttrID1", &R::AddAttrID1)
      .col("AddAttrVal1", &R::AddAttrVal1)
      .col("AddAttrID2", &R::AddAttrID2)
      .col("AddAttrVal2", &R::AddAttrVal2);
  return loadTable<EmblemProp>(s, text, file);
}

const EmblemProp& emblemprop() { return shippedTable<EmblemProp>(); }

}  // namespace orv::app::props
