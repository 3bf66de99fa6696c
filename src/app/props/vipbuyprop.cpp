/*
 * Loads the recharge catalogue by giving loadTable a schema that ties each column to a field of
 * the row, and hands out the shipped table.
 */
#include "app/props/vipbuyprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<VipBuyProp> VipBuyProp::load(std::string_view text, const std::string& file) {
  using R = VipBuyRow;
  Schema<R> s("vipbuyprop", {"PID"});
  // The four texts ask for PairNaming::BareChinese, whereas the pairs of the union tables leave
  // the naming at its default.
  s.col("PID", &R::PID)
      .col("RcType", &R::RcType)
      .col("RMB", &R::RMB)
      .col("VipExp", &R::VipExp)
      .col("EncGold", &R::EncGold)
      .col("FirstEncExtGold", &R::FirstEncExtGold)
      .col("Recommend", &R::Recommend)
      .col("FirstRecommend", &R::FirstRecommend)
      .col("OrderIdx", &R::OrderIdx)
      .pair("RcSubject", &R::RcSubject, PairNaming::BareChinese)
      .pair("RcDesc", &R::RcDesc, PairNaming::BareChinese)
      .pair("EncDesc", &R::EncDesc, PairNaming::BareChinese)
      .pair("FirstEncExtDesc", &R::FirstEncExtDesc, PairNaming::BareChinese);
  // Must be set before loadTable, which takes the finished schema.
  s.keyRange("PID", 1, 10, "a recharge item id");
  return loadTable<VipBuyProp>(s, text, file);
}

const VipBuyProp& vipbuyprop() { return shippedTable<VipBuyProp>(); }

}  // namespace orv::app::props
