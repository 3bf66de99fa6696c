/*
 * Loads four small union tables: logos, log texts, mercenary sites and shop grids. They share one
 * pattern: a schema names the key and its range, binds the columns to row fields, and loadTable
 * does the reading and reports any faults. No checks follow, so rules that span several rows are
 * not tested here.
 */
#include "app/props/unionlistprops.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<UnionIconProp> UnionIconProp::load(std::string_view text, const std::string& file) {
  using R = UnionIconRow;
  Schema<R> s("unioniconprop", {"IconID"});
  // Bounds the logo ids at 1 and 12. A new logo numbered 13 needs this limit raised as well as a
  // row.
  s.keyRange("IconID", 1, 12, "a union logo");
  s.col("IconID", &R::IconID).col("IconName_CN", &R::IconName_CN);
  return loadTable<UnionIconProp>(s, text, file);
}
const UnionIconProp& unioniconprop() { return shippedTable<UnionIconProp>(); }

LoadResult<UnionLogProp> UnionLogProp::load(std::string_view text, const std::string& file) {
  using R = UnionLogRow;
  Schema<R> s("unionlogprop", {"LogType"});
  s.keyRange("LogType", 1, 8, "a union log kind");
  // The two contents are bound as separate columns, not as a language pair, so code that shows a
  // log entry has to choose between them itself.
  s.col("LogType", &R::LogType).col("Title", &R::Title).col("Content", &R::Content).col("Content_EN", &R::Content_EN);
  return loadTable<UnionLogProp>(s, text, file);
}
const UnionLogProp& unionlogprop() { return shippedTable<UnionLogProp>(); }

LoadResult<UnionMcrySiteProp> UnionMcrySiteProp::load(std::string_view text, const std::string& file) {
  using R = UnionMcrySiteRow;
  Schema<R> s("unionmcrysiteprop", {"Site"});
  s.keyRange("Site", 1, 3, "a mercenary site");
  // The unlock condition and level are taken as read; no range is set for either.
  s.col("Site", &R::Site).col("UnlockCdt", &R::UnlockCdt).col("UnlockLvl", &R::UnlockLvl);
  return loadTable<UnionMcrySiteProp>(s, text, file);
}
const UnionMcrySiteProp& unionmcrysiteprop() { return shippedTable<UnionMcrySiteProp>(); }

LoadResult<ShopUnionGridProp> ShopUnionGridProp::load(std::string_view text, const std::string& file) {
  using R = ShopUnionGridRow;
  Schema<R> s("shopuniongridprop", {"GridIdx"});
  // The range bounds the grid numbers but does not ask for all twelve, so a grid left out of the
  // table is not reported by this function.
  s.keyRange("GridIdx", 1, 12, "a union shop grid");
  s.col("GridIdx", &R::GridIdx).col("NeedUnionLvl", &R::NeedUnionLvl);
  return loadTable<ShopUnionGridProp>(s, text, file);
}
const ShopUnionGridProp& shopuniongridprop() { return shippedTable<ShopUnionGridProp>(); }

}  // namespace orv::app::props
