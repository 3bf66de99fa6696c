#pragma once
// The battle screen's globals: its view objects and the flags the views
// share while one battle screen is open. The controller makes them as it
// enters and clears them as it exits; everything is held weakly or by
// value, so a stale entry reads as none.
#include <cstdint>
#include <memory>

namespace orv::app {

class UIBNetHandler;
class UIBDps;
class UIBArmM;
class UIBField;
class UIBBurst;
class UIBSideView;
class UIBUnitView;
class UIBFunc;
class UIBHSkillView;
class UIBFace;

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
  // The player's selected unit, and the enemy last touched on its sprite.
  std::weak_ptr<UIBUnitView> SelectMyUIBHero, SelectEnemyUIBHero;
  // The wall-clock second of the latest accepted touch on the battlefield.
  int64_t MYHitMoveTime = 0;
  // The world boss of a world-boss battle.
  std::weak_ptr<UIBUnitView> BBossBHero;
  std::weak_ptr<UIBFunc> UIBFUNC;
  // The skill range display of the player's side and its switch (on at
  // every set-up).
  std::weak_ptr<UIBHSkillView> SKILLV;
  bool OPENSKILLVFLAG = true;
  // The battle's emotion faces.
  std::weak_ptr<UIBFace> UIBFACE;
};

UIBGlobals& uibGlobals();
void resetUIBGlobals();

}  // namespace orv::app
