#pragma once
// Everything one battle shares: its clocks, its two random sequences, the
// notifier, both timer queues, the unit table, the battlefield, the path
// finder and the spreader, and the hooks through which the battle asks the
// client around it. Made once and reset by every battle; every object of the
// engine reaches the others through it.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/battle/BFunc.h"
#include "app/battle/BNotifier.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/BattleClocks.h"
#include "app/battle/BattleEntry.h"
#include "app/battle/BattleLookups.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "app/battle/buff/BGroundEffects.h"
#include "app/battle/field/BFieldBuff.h"
#include "app/battle/field/BFieldTower.h"
#include "app/battle/field/BFieldTrap.h"
#include "app/battle/field/BHPField.h"
#include "app/battle/pos/BAdustPos.h"
#include "app/battle/pos/BPathFinder.h"
#include "app/battle/pos/BScene.h"
#include "app/battle/skill/BSkillTable.h"
#include "app/battle/time/BTimeEvent.h"
#include "app/battle/wave/BMonsterWaves.h"
#include "app/props/formula/RandomSource.h"
#include "app/props/mpgetprop.h"
#include "base/Random.h"

namespace orv::app::battle {

class BHero;
struct GuideItem;
struct BattleSkillTables;

// The tutorial as the battle sees it. Every hook may be empty.
struct BattleGuideHooks {
  // A unit was made in a tutorial battle: the tutorial may attach items.
  std::function<void(BHero& unit)> onHeroInit;
  // A unit reached an item's point, or met an item's enemy.
  std::function<void(const GuideItem& item)> onBattleGuideEvent;
  // The battle time, each frame of a tutorial battle not yet at its end.
  std::function<void(double time)> onBattleTimeRun;
  // The end of a tutorial battle: true when the tutorial has an item for
  // the event and runs `finish` itself once that item is done.
  std::function<bool(int event, std::function<void()> finish)> battleOver;
};

// What the engine asks of the client around it. Every hook may be empty: an
// empty query answers false (or nothing) and an empty notice does nothing.
struct BattleHooks {
  BattleGuideHooks guide;
  // The battle screen: whether it plays a log back (its log entries are not
  // empty).
  std::function<bool()> replayPlaying;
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
  SceneEffectFactory sceneEffects = &makeGroundEffect;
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
  // The entry's inputs (instance row, tutorial values, boss list, player
  // level, screen open); the tutorial's OverFlag changes
  // during the battle.
  BattleEntry entry;
  BattleGuideValues& guide() { return entry.guide; }
  const BattleGuideValues& guide() const { return entry.guide; }
  // HP and energy carried over from an earlier fight, by BIdx.
  std::vector<UnitHpMp> myHPMP, enemyHPMP;
  BKEYDAF evidence;
  // The prompts and the crit flag of the hit being resolved.
  PromptList attackPrompts;
  bool critHurtFlag = false;
  // Status-effect kinds and data rows; kept across battles.
  BBuffRegistry buffKinds;
  BattleLookups lookups = BattleLookups::shipped();
  // The energy economy's row, read once: a frame never loads a table.
  props::MPGetRow MPgetprop = props::mpgetprop().getProp();
  // Serial of the next status effect made in this battle.
  uint64_t nextBuffUid = 1;
  // The battle's own skill rows (a fixture's or a record's), else none: the
  // lookups' rows are read.
  std::shared_ptr<const BattleSkillTables> skillTables;
  // Every skill object of the battle.
  BSkillTable skills;
  // Rows whose hook faulted at run time: each is reported once.
  std::vector<const void*> hookFaultRows;

  BNotifier notifier{clocks};
  BTimeEvent timers{clocks.time};
  BPSTimeEvent psTimers{clocks.preSkillTime};
  BUnitTable units;
  BScene scene{*this};
  BPathFinder pathFinder{*this};
  BAdustPos adjustPos{*this};
  // The field objects of the stage, by slot (field/BFieldObjects.h).
  BFieldBuff fieldBuff{*this};
  BFieldTrap fieldTrap{*this};
  BHPField hpField{*this};
  BFieldTower fieldTower{*this};
  BMonsterWaves waves{*this};

  // The skill rows of a model's skill index: the battle's own, else the lookups'.
  const props::SkillRow* skillTextRow(int modelId, int skillIdx) const;
  const props::SkillDataRow* skillDataRow(int modelId, int skillIdx) const;
  // True the first time a row's hook is reported as faulting in this battle.
  bool firstHookFault(const void* row);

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

// The battle unit or skill behind a handle, or none: the lookups of almost
// every rule, some hundred thousand a battle, so they are inline.
inline BHero* heroOf(const BattleContext& battle, UnitHandle h) { return battle.units.hero(h); }
inline BSkill* skillOf(const BattleContext& battle, SkillHandle h) { return battle.skills.get(h); }

}  // namespace orv::app::battle
