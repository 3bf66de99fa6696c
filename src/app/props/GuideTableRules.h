#pragma once
// The guide script against the tables it names: every guide is offered under
// a feature of the feature-unlock table, and every battle guide scripts a
// stage of the stage table.
#include <vector>

#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;

std::vector<LoadError> checkGuideTables(TableSet& set);

}  // namespace orv::app::props
