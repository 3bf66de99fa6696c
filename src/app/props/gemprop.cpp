/*
 * Reads the gem table through a schema that ties columns to row fields and declares the gem id
 * range for the key; load() adds no check of its own across columns or rows, so the result of
 * loadTable goes straight to the caller.
 */
#include "app/props/gemprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<GemProp> GemProp::load(std::string_view text, const std::string& file) {
  using R = GemRow;
  Schema<R> s("gemprop", {"ID"});
  s.keyRange("ID", GEM_MIN_ID, GEM_MAX_ID, "a gem id");
  s.col("ID", &R::ID)
      .col("AddAttrID", &R::AddAttrID)
      .col("AddAttrVal", &R::AddAttrVal)
      .col("AddValOrRate", &R::AddValOrRate)
      .col("EpCareerID", &R::EpCareerID)
      .col("FitInlayEquipKind", &R::FitInlayEquipKind)
      .col("InlayCoin", &R::InlayCoin)
      .col("OffloadRetCoin", &R::OffloadRetCoin)
      .col("SkinColor", &R::SkinColor);
  return loadTable<GemProp>(s, text, file);
}

const GemProp& gemprop() { return shippedTable<GemProp>(); }

}  // namespace orv::app::props
