/*
 * Reads the feature-unlock rows by BuildID and answers at which level a feature opens, from the
 * one shipped copy of the table.
 */
#include "app/props/buildopenprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<BuildOpenProp> BuildOpenProp::load(std::string_view text, const std::string& file) {
  using R = BuildOpenRow;
  Schema<R> s("buildopenprop", {"BuildID"});
  s.col("BuildID", &R::BuildID)
      .col("OpenLevel", &R::OpenLevel)
      .col("EqualLvlIdx", &R::EqualLvlIdx)
      .col("IID", &R::IID)
      .col("ISID", &R::ISID)
      .col("IconID", &R::IconID)
      .pair("Name", &R::Name)
      .pair("Dsc", &R::Dsc);
  return loadTable<BuildOpenProp>(s, text, file);
}

// The optional keeps a feature without a row apart from one whose stored level is 0, so callers
// must decide what a missing row means.
std::optional<int> BuildOpenProp::openLevel(int buildId) const {
  const BuildOpenRow* row = getProp(buildId);
  if (!row) return std::nullopt;
  return row->OpenLevel;
}

const BuildOpenProp& buildopenprop() { return shippedTable<BuildOpenProp>(); }

}  // namespace orv::app::props
