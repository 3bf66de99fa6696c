#pragma once
// Everything one battle shares: its clocks, its two random sequences, the
// notifier, both timer queues, the unit table, the battlefield, the path
// finder and the spreader, and the hooks through which the battle asks the
// client around it. Made once and reset by every battle; every object of the
// engine reaches the others through it.
#include <cstdint>
#include <functional>

#include "app/battle/BFunc.h"
#include "app/battle/BNotifier.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/BattleClocks.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/pos/BAdustPos.h"
#include "app/battle/pos/BPathFinder.h"
#include "app/battle/pos/BScene.h"
#include "app/battle/time/BTimeEvent.h"
#include "app/props/formula/RandomSource.h"
#include "base/Random.h"

namespace orv::app::battle {

// What the engine asks of the client around it. Every hook may be empty: an
// empty query answers false (or nothing) and an empty notice does nothing.
struct BattleHooks {
  // The tutorial: whether this battle has one, whether its end has been
  // reached, and the battle time for its timed steps.
  std::function<bool()> haveGuide;
  std::function<bool()> guideOver;
  std::function<void(double time)> onBattleTimeRun;
  // The battle screen: whether it plays a log back (its log entries are not
  // empty), and whether it is open at all.
  std::function<bool()> replayPlaying;
  std::function<bool()> playerInBattle;
  // The screen's view of a unit (side id, formation index): whether it is
  // one of the local player's units.
  std::function<bool(int64_t pid, int fmtIdx)> myFlag;
  // The client's frame scheduler: run the frame every `interval` seconds, or
  // stop running it. A headless runner leaves both empty and calls the frame.
  std::function<void(double interval)> scheduleFrame;
  std::function<void()> unscheduleFrame;
  // Model ids from the summon and monster tables.
  ModelLookups models;
  // The kinds of ground effect.
  SceneEffectFactory sceneEffects = nullptr;
};

struct BattleSeeds {
  uint32_t combat = 1;   // the combat rolls
  uint32_t general = 2;  // first side, random targets and points of areas
  bool operator==(const BattleSeeds&) const = default;
};

struct BattleContext {
  BattleContext() = default;
  BattleContext(const BattleContext&) = delete;
  BattleContext& operator=(const BattleContext&) = delete;

  BattleClocks clocks;
  // Two sequences of the battle's own: nothing else in the client draws from
  // them, and nothing in the battle draws from the client's shared one.
  Random combat;
  Random general;

  int pvpType = 0;
  InsKey insID;
  int64_t playerID1 = 0;
  int64_t playerID2 = 0;
  bool isPvpType() const { return pvpType > 0; }
  bool halfPvpType() const { return pvpType > 0 && pvpType != EPVP_Ladder; }
  bool wholePvpType() const { return pvpType == EPVP_Ladder; }

  BattleHooks hooks;

  BNotifier notifier{clocks};
  BTimeEvent timers{clocks.time};
  BPSTimeEvent psTimers{clocks.preSkillTime};
  BUnitTable units;
  BScene scene{*this};
  BPathFinder pathFinder{*this};
  BAdustPos adjustPos{*this};

  void seed(const BattleSeeds& seeds) {
    combat.seed(seeds.combat);
    general.seed(seeds.general);
  }
  // The spotlight test for a unit of this battle (or a screen view of one).
  bool isSkillStopOtherLogic(bool isCaller, bool transformed, bool ownSide) const {
    SpotlightQuery q;
    q.replayPlaying = hooks.replayPlaying && hooks.replayPlaying();
    q.pvpType = pvpType;
    q.battleInsID = insID.ID;
    q.isCaller = isCaller;
    q.transformed = transformed;
    q.ownSide = ownSide;
    return battle::isSkillStopOtherLogic(q);
  }
  // The same test for the battle screen's view of a unit, which knows its
  // side by the screen's myFlag.
  bool isViewSkillStopOtherLogic(int64_t pid, int fmtIdx, bool isCaller, bool transformed) const {
    return isSkillStopOtherLogic(isCaller, transformed, hooks.myFlag && hooks.myFlag(pid, fmtIdx));
  }
  // Skill and summon hooks run under this scope, so that their `rand` rolls
  // the battle's combat sequence.
  props::formula::ScopedRandomSource formulaRandomScope() { return props::formula::ScopedRandomSource(combat); }
};

}  // namespace orv::app::battle
