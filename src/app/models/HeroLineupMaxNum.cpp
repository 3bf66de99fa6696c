#include "app/models/HeroLineupMaxNum.h"

#include <array>
#include <utility>

#include "app/common/ClientConstants.h"
#include "app/props/buildopenprop.h"

namespace orv::app {

int heroLineupMaxNumProp::getMaxNum(int level, int /*mode*/) {
  static constexpr std::array<std::pair<int, int>, 3> kSteps{{{FMT5_OPEN, 6}, {FMT4_OPEN, 5}, {FMT3_OPEN, 4}}};
  for (const auto& [key, heroes] : kSteps) {
    const auto* row = props::buildopenprop().getProp(key);
    if (row && row->OpenLevel <= level) return heroes;
  }
  return kBelowEveryStep;
}

}  // namespace orv::app
