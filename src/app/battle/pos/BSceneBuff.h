#pragma once
// The ground-effect container of one battle: effects laid on the field at a
// point rather than on a unit, by index (the first of a battle is 1; indexes
// are never reused). A kind without a factory entry is not placed.
//
// An effect cleared while it updates is retired, not destroyed, until the
// container's next pass: the code that cleared it may still be running on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

struct BattleContext;
class BattleHash;

class BSceneEffect : public BPooled {
 public:
  virtual ~BSceneEffect() = default;
  virtual void onUpdate(BattleContext& battle) = 0;
  // Called once when it has been placed (its fields are set).
  virtual void onPlaced(BattleContext&) {}
  // What the battle hash reads beyond the placement.
  virtual void hashInto(BattleHash&) const {}

  int kindId = 0;
  int index = 0;
  BPos pos;
  double keepTime = 1;
  double cd = 0;
  UnitHandle creator = kNoUnit;
  // As the placing record resolved them.
  EffectParams params;
  double startTime = 0;
  bool cleared = false;
};

// Makes the ground effect of a kind, or nothing for a kind without one.
using SceneEffectFactory = std::unique_ptr<BSceneEffect> (*)(int kindId);

class BSceneBuff {
 public:
  void reset(SceneEffectFactory factory);

  // The fixed place of a kind that is always laid at one point (73: the
  // centre of the field), or none.
  static std::optional<BPos> speBuffPos(int kindId);

  // Lays a ground effect of `kindId` at `where` (a skill's hit point, or its
  // target's start position): a kind of 0 or less, or no position, logs
  // "BSceneBuff addStatus failed" and places nothing. A missing keep time is
  // 1 s, a missing interval MaxCD; the point is kept inside the field.
  BSceneEffect* addStatus(BattleContext& battle, int kindId, std::optional<double> keepTime, std::optional<double> cd,
                          std::optional<BPos> where, UnitHandle creator, const EffectParams& params = {});
  // Tells the screen and drops the effect; a second call does nothing.
  void clrStatus(BattleContext& battle, BSceneEffect* effect);
  void onUpdate(BattleContext& battle);

  static constexpr std::size_t kGroundRoom = 32;
  int curIdx() const { return curIdx_; }
  std::size_t size() const { return buffLst_.size(); }
  // Every live effect by index, with the battle time now: the battle hash.
  void hashInto(BattleHash& h, double now) const;

 private:
  SceneEffectFactory factory_ = nullptr;
  int curIdx_ = 0;
  // The live effects by index, ascending: a new one always has the highest.
  PoolVector<std::unique_ptr<BSceneEffect>> buffLst_;
  PoolVector<std::unique_ptr<BSceneEffect>> retired_;
  // The first live effect of an index above `index`.
  PoolVector<std::unique_ptr<BSceneEffect>>::iterator after(int index);
  int passDepth_ = 0;
};

}  // namespace orv::app::battle
