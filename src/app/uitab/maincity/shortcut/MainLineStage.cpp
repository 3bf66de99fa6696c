#include "app/uitab/maincity/shortcut/MainLineStage.h"

#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/models/instance/InsM.h"
#include "app/props/instanceprop.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "base/Log.h"

namespace orv::app {

namespace {

MainLineStage namedStage(int id, int sid, bool elite) {
  MainLineStage s{id, sid, elite, {}};
  if (const props::InstanceRow* row = props::instanceprop().getProp(id, sid)) s.name = row->Name.pick();
  return s;
}

}  // namespace

std::optional<MainLineStage> findMainLineStage() {
  if (!InsM) return std::nullopt;
  if (auto next = InsM->getNextNormalIns(); next && next->id) return namedStage(*next->id, next->subStage, false);
  if (auto next = InsM->getNextEliteIns(); next && next->id) return namedStage(*next->id, 0, true);
  return std::nullopt;
}

void goToMainLineStage(const MainLineStage& stage) {
  auto city = screenGlobals().MaincityUIC.lock();
  if (!city) {
    // The stage is still the one to fight next.
    if (InsM) InsM->setInstp(stage.id, stage.sid);
    logInfo("TaskMainLineUI: no main city to open stage %d (%d) on", stage.id, stage.sid);
    return;
  }
  openBattleReady(BattleReadyRequest{stage.id, stage.sid, 0}, city->getLayer());
}

}  // namespace orv::app
