/*
 * Answers two questions from the kept raw section, reading it afresh at each call and giving 0
 * without one.
 */
#include "app/models/RosterStandIns.h"

#include "platform/JsonFields.h"

namespace orv::app {

size_t HeroRoster::heroBlockCount() const {
  return section() && section()->is_array() ? section()->size() : 0;
}

int TalentModel::getReptLv() const {
  if (!section()) return 0;
  return static_cast<int>(platform::readInt(*section(), "ReptLvl", 0, 100000, "talentM ReptLvl").valueOr(0));
}

}  // namespace orv::app
