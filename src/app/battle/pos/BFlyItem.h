#pragma once
// Projectiles: one logic object per projectile, flying from its shooter
// towards a target unit or point one step a frame, testing the units it
// passes (piercing kinds 1, 4 and 6) and calling back its launcher on a hit
// and on arrival. The launcher applies everything; the projectile reports
// its launch, each move and its removal to the battle screen.
//
// The scene keeps the live projectiles in a pool reserved at set-up, in
// launch order; a projectile launched while the pool is being updated makes
// its first step in the next frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/skill/BSkillTable.h"

namespace orv::app::battle {

class BattleHash;
struct BattleContext;

// The length of a fly type, by which a steep launch is pulled back: 120 for
// a type without an entry, and never above 250.
double flyID2Len(int flyType);

// What a launching skill attaches to its projectile and hands on to every
// leg of a bounce.
struct FlyContext {
  int targetIdx = 0;
  double aRang = 0;
  BPos heroStartPos, flyHitPos;
  int startDir = 0;
};

struct FlyLaunch {
  int flyType = 0;
  double speed = 0;
  BPos offsetPos;
  int flyHurtType = 0;
  UnitHandle shooter = kNoUnit;
  UnitHandle targetUnit = kNoUnit;
  std::optional<BPos> targetPoint;
  SkillHandle launcher = kNoSkill;
  // A tower's shot: the tower (by its handle in the tower list) is the
  // launcher, and when it is also the shooter its point and body stand in
  // for a unit's.
  uint32_t towerLauncher = 0;
  std::optional<BPos> shooterPos{};
  std::optional<std::pair<double, double>> shooterSize{};
};

class BFlyItem {
 public:
  // Room for the units one projectile may hit before its list grows.
  static constexpr std::size_t kHitRoom = 128;

  BFlyItem();
  // Sets the projectile up and reports its launch.
  void init(BattleContext& battle, int id, const FlyLaunch& launch);
  void onUpdate();
  bool live() const { return live_; }
  // Out of the battle, silently (a new battle's pool).
  void clear();

  int getID() const { return id_; }
  BPos getPos() const { return startPos_; }
  // Asks the memory for what a frame of the projectile reads, so that it
  // arrives while the one before it flies. A hint only.
  void prefetchFrame() const {
    __builtin_prefetch(&battle_);
    __builtin_prefetch(&startPos_);
    __builtin_prefetch(&needCkHitFlag_);
  }
  BPos endPos() const { return endPos_; }
  BPos firstStartPos() const { return firstStartPos_; }
  int flyType() const { return flyType_; }
  int flyHurtType() const { return flyHurtType_; }
  double speed() const { return speed_; }
  int dir() const { return dir_; }
  double hitXRang() const { return hitXRang_; }
  double hitYRang() const { return hitYRang_; }
  UnitHandle shooter() const { return shooter_; }
  UnitHandle targetUnit() const { return targetUnit_; }
  SkillHandle launcher() const { return launcher_; }
  uint32_t towerLauncher() const { return towerLauncher_; }
  std::span<const UnitHandle> getHaveHitTarget() const { return hitTargetLst_; }
  bool haveHit(UnitHandle unit) const;
  void addHaveHitTarget(UnitHandle unit);
  int hitNum() const { return hitNum_; }
  // A bounce leg starts with the units its predecessor hit and its count.
  void copyHits(const BFlyItem& from);

  FlyContext ctx;

  void hashInto(BattleHash& h) const;

 private:
  void shiftStart(double w, double h);
  void hitTest();
  bool atAim() const;
  void arrive();
  void reach(UnitHandle unit);

  BattleContext* battle_ = nullptr;
  bool live_ = false;
  bool landsAtOnce_ = false;  // a speed that would never arrive
  int id_ = 0;
  int flyType_ = 0;
  int flyHurtType_ = 0;
  double speed_ = 0;
  UnitHandle shooter_ = kNoUnit;
  UnitHandle targetUnit_ = kNoUnit;
  BPos targetPos_;
  SkillHandle launcher_ = kNoSkill;
  uint32_t towerLauncher_ = 0;
  BPos offsetPos_;
  BPos startPos_, firstStartPos_, endPos_, nextPos_;
  int dir_ = 1;
  double targetSizeWidth_ = 50, targetSizeHeight_ = 50;
  double hitXRang_ = 0, hitYRang_ = 0;
  bool needCkHitFlag_ = false;
  std::vector<UnitHandle> hitTargetLst_;
  int hitNum_ = 0;
};

// The scene's projectiles.
class BFlyItemSet {
 public:
  explicit BFlyItemSet(BattleContext& battle) : battle_(battle) {}
  BFlyItemSet(const BFlyItemSet&) = delete;
  BFlyItemSet& operator=(const BFlyItemSet&) = delete;

  // A new battle: no projectile, the next id 1, and room for `room`.
  void reset(std::size_t room);
  // Launches a projectile with the next id; the projectile, so that its
  // launcher can attach its context.
  BFlyItem* addFlyItem(const FlyLaunch& launch);
  // One frame of every projectile live at its start, in launch order.
  void onUpdate();
  std::size_t liveCount() const;
  int nextID() const { return nextID_; }
  // The live projectile with that id, or none.
  BFlyItem* get(int id) const;
  template <class Fn>
  void forEachLive(Fn&& fn) const {
    for (uint16_t i : order_)
      if (items_[i]->live()) fn(*items_[i]);
  }

 private:
  BattleContext& battle_;
  std::vector<std::unique_ptr<BFlyItem>> items_;  // stable: a callback may launch more
  std::vector<uint16_t> order_;                   // live items by launch
  std::vector<uint16_t> free_;
  int nextID_ = 1;
};

}  // namespace orv::app::battle
