#pragma once
// Monster waves: the monsters that join the monster side (the side whose
// PlayerID is 0) during a campaign battle, when the living monsters fall to
// a count, when a monster of a given id dies, or at a second of the battle;
// and in the endless mode the line-up monsters reborn after each death.
//
// Trigger keys: a count or a monster id is its own key (monster ids start
// at 10000, above any count), a timed entry of second t has the key
// 9999999 + t; so in ascending order come counts, monster ids, then seconds.
#include <cstdint>
#include <map>
#include <vector>

#include "app/battle/BattleEntry.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/time/BTimeEvent.h"
#include "app/props/core/MonsterCfgRecord.h"

namespace orv::app::battle {

struct BattleContext;
class BHero;
class BPlayer;

inline constexpr int64_t kTimedWaveKeyBase = 9999999;
inline constexpr double kEndlessRebirthDelay = 0.6;

struct WaveItem {
  props::MonsterWaveEntry entry;
  int BIdx = 0;
};

class BMonsterWaves {
 public:
  explicit BMonsterWaves(BattleContext& battle) : battle_(battle) {}
  BMonsterWaves(const BMonsterWaves&) = delete;
  BMonsterWaves& operator=(const BMonsterWaves&) = delete;

  // Empties the tables (every reset of the session).
  void clr();
  // Registers the waves of an instance row for the monster side, after the
  // sides exist: the endless form when the session's endless flag is set,
  // else the normal one. Entries whose BIdx has a carried-over record were
  // met in an earlier fight and are left out.
  void regMonsterBirth(BPlayer& monsterSide, const InstanceRecord& row, double PTime,
                       const std::vector<UnitHpMp>& enemyHPMP);
  // A monster-side unit enters its death.
  void onMonsterDie(const BHero& unit);
  // Every logic frame, with the battle time.
  void onTimeCkBirth(double time);

  // Read by tests and the hash.
  const std::map<int64_t, std::vector<WaveItem>>& alive2BirthLst() const { return alive2BirthLst_; }
  const std::vector<int64_t>& alive2BirthSortKeyLst() const { return alive2BirthSortKeyLst_; }
  int birthNum() const { return birthNum_; }

 private:
  static void rebirth(BattleContext& battle, uint32_t owner, const TimerParams& params);
  bool normalMode() const;
  bool endless() const;
  // Creates monsters from the list under `key`, at most `max`; in the normal
  // mode each handled entry leaves the list and an emptied key both tables.
  void bornFromKey(int64_t key, int max);
  void monsterBirth(std::vector<WaveItem>& list, int max);
  void rmBirthKey(int64_t key);
  int livingMonsters() const;

  BattleContext& battle_;
  BPlayer* side_ = nullptr;
  std::map<int64_t, std::vector<WaveItem>> alive2BirthLst_;
  std::vector<int64_t> alive2BirthSortKeyLst_;
  double lassPassTime_ = 0;
  int monsterLvl_ = 1, monsterColor_ = 10, monsterStar_ = 1;
  int birthNum_ = 2;
};

}  // namespace orv::app::battle
