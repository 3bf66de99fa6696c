/*
 * Makes a grid block behave as a unit that can be hit. init2() stores the rectangle and the cells,
 * and getPos(point) uses them to give each attacker a nearby cell to aim at. beHurt() lowers the
 * hit points, reports the hit, and at 0 runs onDead(), which frees the cells and then leaves the
 * barrier list.
 */
#include "app/battle/field/BHPFieldObj.h"

#include "app/battle/BattleContext.h"
#include "app/battle/skill/BSkill.h"
#include "app/props/skilldataprop.h"

namespace orv::app::battle {
namespace {

// idx() reads the formation index back, so FmtIdx is what ties the barrier to its slot.
UnitBattleData barrierRecord(int slot, double hp) {
  UnitBattleData d;
  d.ID = slot;
  d.FmtIdx = slot;
  d.Lvl = 1;
  d.Star = 1;
  d.Color = 1;
  d.Attr2.HP = hp;
  return d;
}

}  // namespace

BHPFieldObj::BHPFieldObj(BattleContext& battle, BPlayer& side, BPlayer* enemy, int slot, double hp) :
    BHero(battle, side, enemy, barrierRecord(slot, hp), kNoUnit) {}

void BHPFieldObj::init2(const GridList& cells, int firstRow, int firstColumn, int rows, int columns) {
  minRow_ = firstRow;
  // Both bounds are inclusive: first row 2 with 3 rows gives 2 to 4.
  maxRow_ = firstRow + rows - 1;
  minCol_ = firstColumn;
  maxCol_ = firstColumn + columns - 1;
  // The bounds are set by now but the cells are not, so a getPos() during init() would answer (0,
  // 0).
  init();
  for (const GridRC& c : cells) {
    cells_.push_back(c);
    colRow2GridLst_[c.col][c.row] = c;
    rowCol2GridLst_[c.row][c.col] = c;
  }
}

int64_t BHPFieldObj::getPID() const { return FK_PID; }

const GridRC* BHPFieldObj::cellAt(int row, int column) const {
  auto r = rowCol2GridLst_.find(row);
  if (r == rowCol2GridLst_.end()) return nullptr;
  auto c = r->second.find(column);
  return c == r->second.end() ? nullptr : &c->second;
}

BPos BHPFieldObj::getPos() const {
  if (cells_.empty()) return BPos{0, 0};
  const GridRC f = firstBarGrid();
  return battle().scene.getGrid(f.row, f.col)->getPosTab();
}

// Rows are tried first, then columns. For rows 2 to 4 and columns 5 to 6, a unit at row 3, column
// 2 aims at cell (3, 5), and one at row 1, column 5 at (2, 5). One at row 1, column 1 shares
// neither and gets the fixed cell. A point off the grid gives (0, 0).
BPos BHPFieldObj::getPos(const BPos& point) const {
  const BSceneGrid* at = battle().scene.getGridByPos(point);
  if (!at) return BPos{0, 0};
  const int row = at->rowID(), column = at->columnID();
  const GridRC* chosen = nullptr;
  if (rowCol2GridLst_.count(row)) chosen = cellAt(row, column < minCol_ ? minCol_ : maxCol_);
  else if (colRow2GridLst_.count(column)) chosen = cellAt(row < minRow_ ? minRow_ : maxRow_, column);
  if (!chosen) return getPos();
  return battle().scene.getGrid(chosen->row, chosen->col)->getPosTab();
}

void BHPFieldObj::beHurt(BSkill* skill, double amount, bool crit, UnitHandle attacker, const PromptList&) {
  if (fallen_) return;
  // Read before the loss, because the report needs the hit points from before the hit.
  const double before = attr().getCurHP();
  // Rounded down and stopped at 0; at 0 the unit's death runs (the screen
  // hears the barrier's "die" state) and the attacker gains the kill energy.
  attr().decHP(amount, attacker);
  const BHero* a = heroOf(battle(), attacker);
  battle().notifier.beHurtBarNtf(a ? a->getPID() : 0, a ? a->getFIdx() : 0, skill ? skill->id() : 0, idx(),
                                 attr().getMaxHP(), before, amount, crit, skill ? skill->skillD().HitEType : 0,
                                 skill ? skill->skillD().IntType : 0);
  // Comes last, so the screen hears of the hit before it hears that the barrier is gone.
  if (isDead()) onDead();
}

void BHPFieldObj::onDead() {
  if (fallen_) return;
  // Set before the calls below, so a second call reached through them returns at once.
  fallen_ = true;
  // Its cells lose the slot's kind and the slot's other object goes; then
  // the paths through the freed cells open.
  battle().scene.onFieldObjectDead(idx());
  battle().hpField.onDead(*this);
}

}  // namespace orv::app::battle
