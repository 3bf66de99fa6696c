#pragma once
// The battle screen's globals: its view objects and the flags the views
// share while one battle screen is open. The controller makes them as it
// enters and clears them as it exits; everything is held weakly or by
// value, so a stale entry reads as none.
#include <memory>

namespace orv::app {

class UIBNetHandler;
class UIBDps;
class UIBArmM;
class UIBField;
class UIBBurst;
class UIBSideView;

struct UIBGlobals {
  std::weak_ptr<UIBNetHandler> UIBNET;
  std::weak_ptr<UIBDps> UIBDPS;
  std::weak_ptr<UIBArmM> ARMM;
  std::weak_ptr<UIBField> UIBFIELD;
  std::weak_ptr<UIBBurst> UIBBURSTB;
  // The player's own side and the other one.
  std::weak_ptr<UIBSideView> MyBPlayer, EnemyBPlayer;
  // The battle is over (the views take no more touches).
  bool BATTLEOVERFLAG = false;
  // The special boss of the instance died; extra coins counted in the
  // demon invasion.
  int SpeBossDead = 0;
  int EncExtCoinNum = 0;
};

UIBGlobals& uibGlobals();
void resetUIBGlobals();

}  // namespace orv::app
