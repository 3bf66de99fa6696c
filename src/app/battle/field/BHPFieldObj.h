#pragma once
// An HP barrier: a block of grid cells that units cannot walk through and
// that they bring down with their normal attacks. It is a unit of the first
// side built from a record of its own (the slot as id and formation index,
// its hit points and nothing else), so it has a unit's attributes, status
// container and death, but it never moves, attacks or takes a frame. Every
// hit is told to the screen; when its hit points are gone its cells free
// up, the path finder is rebuilt and its slot's zone, trap or tower goes
// with it.
#include <map>
#include <vector>

#include "app/battle/hero/BHero.h"
#include "app/battle/pos/BSceneGrid.h"

namespace orv::app::battle {

class BHPFieldObj final : public BHero {
 public:
  BHPFieldObj(BattleContext& battle, BPlayer& side, BPlayer* enemy, int slot, double hp);
  // Stores the slot's rectangle and cells and runs the unit's set-up.
  void init2(const GridList& cells, int firstRow, int firstColumn, int rows, int columns);

  bool isHPBar() const override { return true; }
  int64_t getPID() const override;
  // The centre of its fixed cell.
  BPos getPos() const override;
  // The point of the barrier a unit standing at `point` aims at.
  BPos getPos(const BPos& point) const override;
  void move(const BPos&) override {}
  // Any hit: the hit points fall by the amount asked, the screen hears it,
  // and at 0 the barrier falls. A fallen barrier takes no more hits.
  void beHurt(BSkill* skill, double amount, bool crit, UnitHandle attacker, const PromptList& prompts) override;

  int idx() const { return getFIdx(); }
  bool fallen() const { return fallen_; }
  const std::vector<GridRC>& hpBarGridLst() const { return cells_; }
  GridRC firstBarGrid() const { return cells_.empty() ? GridRC{} : cells_.front(); }
  int minRowID() const { return minRow_; }
  int maxRowID() const { return maxRow_; }
  int minColID() const { return minCol_; }
  int maxColID() const { return maxCol_; }

 private:
  void onDead();
  const GridRC* cellAt(int row, int column) const;

  std::vector<GridRC> cells_;
  // Its cells by column then row, and by row then column.
  std::map<int, std::map<int, GridRC>> colRow2GridLst_, rowCol2GridLst_;
  int minRow_ = 0, maxRow_ = 0, minCol_ = 0, maxCol_ = 0;
  bool fallen_ = false;
};

}  // namespace orv::app::battle
