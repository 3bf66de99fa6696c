#pragma once
// Spreading attackers around their target: between two attacks a unit too
// close to its target, or too steeply above or below it, walks to a free
// cell beside it, so that the attackers of one target fan out in front of
// it. A unit reserves at most one cell and a cell belongs to at most one
// unit, until the unit lands on it or leaves the attack state.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/battle/BSceneUnit.h"
#include "app/battle/pos/BSceneGrid.h"

namespace orv::app::battle {

struct BattleContext;

class BAdustPos {
 public:
  // Units a battle may make before a reservation grows the list.
  static constexpr std::size_t kUnitRoom = 1024;

  explicit BAdustPos(BattleContext& battle) : battle_(battle) {}
  BAdustPos(const BAdustPos&) = delete;
  BAdustPos& operator=(const BAdustPos&) = delete;

  void clr();
  // One frame of spreading for the unit: true when it was given a goal.
  bool adjustPos(UnitHandle unit);
  // The unit left the attack state: its cell is free again.
  void onExitAttack(UnitHandle unit);

  std::optional<GridRC> reservedBy(UnitHandle unit) const;
  UnitHandle reserverOf(GridRC cell) const;

 private:
  std::optional<GridRC> findIdleGrid(const BSceneUnit& unit, const BPos& p, const BPos& t) const;
  void reserve(UnitHandle unit, GridRC cell);
  void release(UnitHandle unit);

  BattleContext& battle_;
  std::vector<int16_t> hero2Grid_;    // by unit handle; -1 for none
  std::vector<UnitHandle> grid2Hero_;  // by cell index; 0 for none
};

}  // namespace orv::app::battle
