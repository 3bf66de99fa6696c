/*
 * Checks that the features and stages named by the guide rows exist in their own tables. It reads
 * three tables of the set and returns one fault per broken reference, filed under the guide table;
 * a single row can yield two.
 */
#include "app/props/GuideTableRules.h"

#include <string>

#include "app/props/buildopenprop.h"
#include "app/props/core/TableSet.h"
#include "app/props/guideprop.h"
#include "app/props/instanceprop.h"

namespace orv::app::props {

std::vector<LoadError> checkGuideTables(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& guides = set.slot<GuideProp>()->table;
  const auto& builds = set.slot<BuildOpenProp>()->table;
  const auto& stages = set.slot<InstanceProp>()->table;
  const std::string file = set.source().fileFor(GuideProp::kName);
  int rowNo = 0;
  for (const GuideRow& row : guides.rows()) {
    ++rowNo;
    const std::string key = "ID " + std::to_string(row.ID);
    if (!builds.getProp(row.BuildID))
      faults.push_back(LoadError{file, rowNo, key, "BuildID", "expected a feature of the feature-unlock table"});
    // The battle test comes first because a guide that is no battle needs no stage, so its InsID
    // is ignored.
    if (row.isBattle() && !stages.getProp(row.InsID.id, row.InsID.sid))
      faults.push_back(LoadError{file, rowNo, key, "InsID",
                                 "expected a stage of the stage table, found " + std::to_string(row.InsID.id) + ", " +
                                     std::to_string(row.InsID.sid)});
  }
  return faults;
}

}  // namespace orv::app::props
