#pragma once
// The ground-effect container of one battle: effects laid on the field at a
// point rather than on a unit, by index (the first of a battle is 1; indexes
// are never reused). The kinds of ground effect are added with the effects;
// until a kind is known the container places nothing of it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"

namespace orv::app::battle {

struct BattleContext;

class BSceneEffect {
 public:
  virtual ~BSceneEffect() = default;
  virtual void onUpdate(BattleContext& battle) = 0;

  int kindId = 0;
  int index = 0;
  BPos pos;
  double keepTime = 1;
  double cd = 0;
  UnitHandle creator = kNoUnit;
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
                          std::optional<BPos> where, UnitHandle creator);
  void clrStatus(BattleContext& battle, BSceneEffect* effect);
  void onUpdate(BattleContext& battle);

  int curIdx() const { return curIdx_; }
  std::size_t size() const { return buffLst_.size(); }

 private:
  SceneEffectFactory factory_ = nullptr;
  int curIdx_ = 0;
  std::map<int, std::unique_ptr<BSceneEffect>> buffLst_;
};

}  // namespace orv::app::battle
