#pragma once
// One player's climb-tower run as the world keeps it: the enter-game
// section TowerIf, read and written in the client's own fields, so that the
// record the client gets at entry is the run itself.
//
//   {LstChlgLyr 1..15, LstLyrStat 1..6, SelSANum, SelSA [codes], ResetNum,
//    LstResetT, GetHBoxNum, HeroIf [{Idx, CurHP, MaxHP, MP, HirePID}],
//    BtHeroNum, MonsterIf [...], MonsterNum, BtTime, AvgDfsPIf {BaseIf
//    {PlayerID, Nickname, MID, Lvl}, HeroFmt {Num, HeroLst}, DefPower},
//    PvpData (while a defender team is chosen), McryFlag, McryIf}
//
// Steps of a floor: 1 fresh, 2 offered, 3 chosen, 4 fighting, 5 done (the
// box waits), 6 the top floor done.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "world/PlayerRecord.h"
#include "world/ServerClock.h"

namespace orv::devserver::world {

inline constexpr int64_t kTowerTopFloor = 15;
inline constexpr int64_t kTowerSweepTopFloor = 12;  // the highest floor a sweep passes
inline constexpr int kTowerHealPercent = 30;        // the abandoned camp brings the dead back at this share
inline constexpr int64_t kTowerStaminaMin = 35, kTowerStaminaMax = 50;  // the dwarf party's gift
inline constexpr std::size_t kTowerMaxUnits = 100;

enum TowerStep : int64_t {
  kTowerFresh = 1,
  kTowerOffered = 2,
  kTowerChosen = 3,
  kTowerFighting = 4,
  kTowerDone = 5,
  kTowerTopDone = 6,
};

// Kind of an area code: a code below 10 is its kind, else its tens.
constexpr int64_t towerKindOfCode(int64_t code) { return code < 10 ? code : code / 10; }
constexpr bool towerKindFights(int64_t kind) { return kind >= 1 && kind <= 5; }
inline constexpr int64_t kTowerDefenderKind = 4;
inline constexpr int64_t kTowerPortalKind = 6;

// What a floor's box gives, from the client's floor table: coins by the
// player's level (rounded, never cut), sun money, the box's grade (one item
// per grade). A floor without a row gives nothing.
struct TowerFloorPay {
  int64_t coins = 0;
  int64_t sunMoney = 0;
  int64_t boxType = 0;
};
TowerFloorPay towerFloorPay(int64_t floor, int64_t playerLevel);

class TowerRun {
 public:
  explicit TowerRun(PlayerRecord& p) : p_(p) {}

  int64_t floor() const;               // 1 when unset or out of range
  int64_t step() const;                // 1 when unset or out of range
  std::vector<int64_t> offer() const;  // SelSA as kept (codes 1..99)
  // The chosen code of the floor (the first of SelSA), 0 when none.
  int64_t chosen() const;
  int64_t boxesTaken() const;
  // Resets made today: ResetNum, or 0 when the last reset fell on an
  // earlier day (the day change clears the count too).
  int64_t resetsToday(const ServerClock& clock) const;
  const nlohmann::json& heroes() const;  // HeroIf (an empty list when absent)

  void setFloor(int64_t floor, int64_t step);
  void setStep(int64_t step);
  void setOffer(const std::vector<int64_t>& codes);
  // Own records (HirePID 0 with readable health) replace those of the same
  // hero or join the list; the rest of the list stays. Answers the kept ones.
  nlohmann::json mergeHeroes(const nlohmann::json& reported);
  // The enemies' records of the floor's fight, as reported.
  void keepMonsters(const nlohmann::json& reported, const nlohmann::json* fightTime);
  // Every own hero with no health left comes back at `percent` of his
  // maximum (rounded); answers the changed records.
  nlohmann::json reviveFallen(int percent);
  void setDefender(const nlohmann::json& baseIf, const nlohmann::json& heroFmt, int64_t defPower,
                   const nlohmann::json& pvpData);
  // The floor's fight data, offer and defender go (a climb).
  void clearFloor();
  void setBoxesTaken(int64_t n);
  // A new run from floor 1: everyone whole, no mercenary.
  void reset(int64_t resetNum, int64_t now);

  nlohmann::json& edit();  // the section, made an object when absent

 private:
  const nlohmann::json& kept() const;
  PlayerRecord& p_;
};

}  // namespace orv::devserver::world
