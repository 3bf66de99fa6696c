#include "app/props/laddersectiongradeprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<LadderSectionGradeProp> LadderSectionGradeProp::load(std::string_view text, const std::string& file) {
  using R = LadderSectionGradeRow;
  Schema<R> s("laddersectiongradeprop", {"Section", "Grade"});
  s.keyRange("Section", 1, 6, "a ladder section").keyRange("Grade", 1, 3, "a grade of a section");
  s.col("Section", &R::Section).col("Grade", &R::Grade).pair("Desc", &R::Desc, PairNaming::BareChinese);
  return loadTable<LadderSectionGradeProp>(s, text, file);
}

const LadderSectionGradeProp& laddersectiongradeprop() { return shippedTable<LadderSectionGradeProp>(); }

}  // namespace orv::app::props
