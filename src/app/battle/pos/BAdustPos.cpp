#include "app/battle/pos/BAdustPos.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/pos/BFmtCfg.h"

namespace orv::app::battle {
namespace {

int cellIndex(GridRC c) { return (c.row - BScene::rowIDMin) * BScene::kColumns + (c.col - BScene::columnIDMin); }

}  // namespace

void BAdustPos::clr() {
  // Sized for every unit of the battle so far, with room for the summons to
  // come, so that a frame's reservation allocates nothing.
  hero2Grid_.reserve(std::max<std::size_t>(battle_.units.size() + 1, kUnitRoom));
  hero2Grid_.assign(battle_.units.size() + 1, -1);
  grid2Hero_.assign(BScene::kCells, kNoUnit);
}

std::optional<GridRC> BAdustPos::reservedBy(UnitHandle unit) const {
  if (unit >= hero2Grid_.size() || hero2Grid_[unit] < 0) return std::nullopt;
  const int idx = hero2Grid_[unit];
  return GridRC{idx / BScene::kColumns + BScene::rowIDMin, idx % BScene::kColumns + BScene::columnIDMin};
}

UnitHandle BAdustPos::reserverOf(GridRC cell) const {
  if (grid2Hero_.empty()) return kNoUnit;
  const int idx = cellIndex(cell);
  return idx >= 0 && idx < BScene::kCells ? grid2Hero_[static_cast<std::size_t>(idx)] : kNoUnit;
}

void BAdustPos::reserve(UnitHandle unit, GridRC cell) {
  if (grid2Hero_.empty()) grid2Hero_.assign(BScene::kCells, kNoUnit);
  if (unit >= hero2Grid_.size()) hero2Grid_.resize(std::max<std::size_t>(unit + 1, battle_.units.size() + 1), -1);
  const int idx = cellIndex(cell);
  hero2Grid_[unit] = static_cast<int16_t>(idx);
  grid2Hero_[static_cast<std::size_t>(idx)] = unit;
}

void BAdustPos::release(UnitHandle unit) {
  if (unit >= hero2Grid_.size() || hero2Grid_[unit] < 0) return;
  grid2Hero_[static_cast<std::size_t>(hero2Grid_[unit])] = kNoUnit;
  hero2Grid_[unit] = -1;
}

void BAdustPos::onExitAttack(UnitHandle unit) { release(unit); }

std::optional<GridRC> BAdustPos::findIdleGrid(const BSceneUnit& unit, const BPos& p, const BPos& t) const {
  const double reach = unit.getARang();
  const double nearLimit = reach * (unit.aDisType() == ADisType_Close ? 0.3 : 0.5);
  // A place of its own is needed only too close to the target, or too
  // steeply above or below it.
  const bool needsPlace = getPointDis(p, t) <= nearLimit || std::fabs(getPointDeg(p, t)) > 30;
  if (!needsPlace) return std::nullopt;
  const bool rightward = p.x > t.x;
  const bool lowRowsFirst = p.y < t.y;
  for (bool side : {rightward, !rightward}) {
    const GridList cone = battle_.scene.get45RangGrid(t, reach, nearLimit, lowRowsFirst, side);
    for (const GridRC& c : cone) {
      const BSceneGrid* cell = battle_.scene.getGrid(c.row, c.col);
      if (cell && !cell->haveHero() && reserverOf(c) == kNoUnit) return c;
    }
  }
  // A crowd around the target is an ordinary moment of a battle: the unit
  // keeps its place and asks again next frame. It is not logged, as a line
  // each frame of every unit in the crowd would be.
  return std::nullopt;
}

bool BAdustPos::adjustPos(UnitHandle handle) {
  BSceneUnit* unit = battle_.units.get(handle);
  if (!unit) return false;
  BSceneUnit* target = battle_.units.get(unit->getTarget());
  if (!target) return false;
  const BPos p = unit->getPos();
  const BPos t = target->getPos();
  BPos goal = p;
  bool haveGoal = false;
  std::optional<GridRC> cell;
  switch (unit->closeType()) {
    case CloseType::Y:
      goal = BPos{p.x, t.y};
      haveGoal = true;
      break;
    case CloseType::XY:
      goal = t;
      haveGoal = true;
      break;
    case CloseType::Unset:
      cell = reservedBy(handle);
      if (!cell) cell = findIdleGrid(*unit, p, t);
      if (cell) {
        goal = battle_.scene.getGrid(cell->row, cell->col)->getPos();
        reserve(handle, *cell);
        haveGoal = true;
      }
      break;
  }
  if (!haveGoal) return false;
  const BPos next = BFmtCfg::getValidMovePos1140(battle_.pathFinder.getNextPosByBar(p, goal, unit->moveSpeed()).first);
  unit->move(next);
  if (cell && next == goal) release(handle);
  return true;
}

}  // namespace orv::app::battle
