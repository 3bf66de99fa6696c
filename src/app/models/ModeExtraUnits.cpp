#include "app/models/ModeExtraUnits.h"

#include "app/models/escort/EscortModel.h"

namespace orv::app {

using namespace battle;

namespace escortM {

void moduleChangeBData(SideBattleData& myData, SideBattleData& enemyData, const InsKey& insID) {
  // The escort model knows the target's grade and level; without one the
  // guard is of the first grade at level 1.
  if (EscortM) {
    EscortM->moduleChangeBData(myData, enemyData, insID);
    return;
  }
  const EscortModel fresh;
  fresh.moduleChangeBData(myData, enemyData, insID);
}

}  // namespace escortM

}  // namespace orv::app
