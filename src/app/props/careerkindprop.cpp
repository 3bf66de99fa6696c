/*
 * Binds the career-kind codes and their two texts to rows keyed by ID, and serves the shipped
 * copy.
 */
#include "app/props/careerkindprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<CareerKindProp> CareerKindProp::load(std::string_view text, const std::string& file) {
  using R = CareerKindRow;
  Schema<R> s("careerkindprop", {"ID"});
  s.keyRange("ID", 0, 10, "a career kind");
  // Both texts are single plain columns, not language pairs as in other tables.
  s.col("ID", &R::ID).col("Name_CN", &R::Name_CN).col("Desc_CN", &R::Desc_CN);
  return loadTable<CareerKindProp>(s, text, file);
}

const CareerKindProp& careerkindprop() { return shippedTable<CareerKindProp>(); }

}  // namespace orv::app::props
