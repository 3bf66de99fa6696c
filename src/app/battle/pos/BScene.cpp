#include "app/battle/pos/BScene.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/field/BFieldObjects.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

// ceil for a positive value, floor for a negative one; 0 becomes 1. Only
// finite values within the grid's reach come here, so the quotient fits an
// int: truncation towards 0 and one step away from it give the same whole
// number as ceil and floor, which as library calls cost most of a lookup.
int gridIndex(double v, double size) {
  const double q = v / size;
  int i = static_cast<int>(q);
  if (v < 0) {
    if (i > q) --i;
  } else if (i < q) {
    ++i;
  }
  return i == 0 ? 1 : i;
}

}  // namespace

BScene::BScene(BattleContext& battle) : battle_(battle), flyItems_(battle) {
  for (int r = rowIDMin; r <= rowIDMax; ++r)
    for (int c = columnIDMin; c <= columnIDMax; ++c) cells_[static_cast<std::size_t>(cellIndex(r, c))].init(r, c);
}

void BScene::clr() {
  for (int r = rowIDMin; r <= rowIDMax; ++r)
    for (int c = columnIDMin; c <= columnIDMax; ++c) cells_[static_cast<std::size_t>(cellIndex(r, c))].init(r, c);
  unitCell_.clear();
  sideMaps_.clear();
  listenDeadBuff_.clear();
  flyItems_.reset(kFlyItemRoom);
  player1_ = player2_ = nullptr;
  // Which side acts first is the general sequence's, not the combat rolls'.
  chalUpFlag_ = battle_.general.below(100) + 1 >= 50;
}

void BScene::init(const InsKey& insID, const FieldSceneLayout& layout) {
  clr();
  insID_ = insID;
  sceneData_ = layout;
  for (int i = 0; i < 4; ++i) {
    const FieldSlot& f = layout.slots[static_cast<std::size_t>(i)];
    if (f.FieldID == 0) continue;
    for (int r = f.StartRowID; r < f.StartRowID + f.HeightRowNum; ++r)
      for (int c = f.StartColumnID; c < f.StartColumnID + f.WidthColNum; ++c)
        if (BSceneGrid* cell = getGrid(r, c)) cell->addFieldKind(f.FieldKind, i + 1);
  }
  buff_.reset(battle_.hooks.sceneEffects);
}

BSceneGrid* BScene::getGrid(int row, int column) {
  if (row < rowIDMin || row > rowIDMax || column < columnIDMin || column > columnIDMax) return nullptr;
  return &cells_[static_cast<std::size_t>(cellIndex(row, column))];
}

const BSceneGrid* BScene::getGrid(int row, int column) const { return const_cast<BScene*>(this)->getGrid(row, column); }

std::optional<GridRC> BScene::gridRCByPos(const BPos& point) {
  // Outside these bounds no cell exists; checking first keeps the
  // arithmetic within int and refuses non-finite points.
  if (!(point.x >= columnIDMin * SceneGridWidth && point.x <= columnIDMax * SceneGridWidth)) return std::nullopt;
  if (!(point.y >= -SceneGridHight && point.y <= rowIDMax * SceneGridHight)) return std::nullopt;
  const int row = gridIndex(point.y, SceneGridHight);
  const int column = gridIndex(point.x, SceneGridWidth);
  if (row < rowIDMin || row > rowIDMax || column < columnIDMin || column > columnIDMax) return std::nullopt;
  return GridRC{row, column};
}

BSceneGrid* BScene::getGridByPos(const BPos& point) {
  auto rc = gridRCByPos(point);
  return rc ? getGrid(rc->row, rc->col) : nullptr;
}

const BSceneGrid* BScene::getGridByPos(const BPos& point) const { return const_cast<BScene*>(this)->getGridByPos(point); }

bool BScene::hasSideMap(int64_t playerId) const {
  return std::find(sideMaps_.begin(), sideMaps_.end(), playerId) != sideMaps_.end();
}

bool BScene::addHero(int64_t playerId, UnitHandle unit) {
  if (!hasSideMap(playerId)) sideMaps_.push_back(playerId);
  BSceneUnit* u = battle_.units.get(unit);
  if (!u) return false;
  BSceneGrid* cell = getGridByPos(u->getPos());
  if (!cell) {
    logInfo("hero pos not in scene, hero id%d", u->getHID());
    return false;
  }
  if (unitCell_.size() <= unit) unitCell_.resize(std::max<std::size_t>(unit + 1, battle_.units.size() + 1), -1);
  cell->onEnter(unit);
  unitCell_[unit] = static_cast<int16_t>(cellIndex(cell->rowID(), cell->columnID()));
  fieldCellEnter(battle_, *cell, unit);
  return true;
}

bool BScene::move(UnitHandle unit, const BPos& point) {
  BSceneUnit* u = battle_.units.get(unit);
  if (!u || !hasSideMap(u->getPID())) return false;
  if (unit >= unitCell_.size() || unitCell_[unit] < 0) {
    logInfo("hero not in scene, hero id:%d", u->getHID());
    return false;
  }
  BSceneGrid* next = getGridByPos(point);
  if (!next) return false;
  BSceneGrid& current = cells_[static_cast<std::size_t>(unitCell_[unit])];
  if (next != &current) {
    current.onLeave(unit);
    next->onEnter(unit);
    unitCell_[unit] = static_cast<int16_t>(cellIndex(next->rowID(), next->columnID()));
    // A step between two cells of one zone leaves it and enters it again.
    fieldCellLeave(battle_, current, unit);
    fieldCellEnter(battle_, *next, unit);
  }
  return true;
}

bool BScene::enterScene(BSceneSide* side1, BSceneSide* side2) {
  player1_ = side1;
  player2_ = side2;
  if (player1_) player1_->initHate();
  if (player2_) player2_->initHate();
  // The session sets up the field-object managers (buff zones, traps, HP
  // barriers, towers) from sceneData right after this.
  battle_.pathFinder.init();
  return true;
}

void BScene::onUpdate() {
  // Side 1 is tested first: when both are wiped out in the same frame, only
  // side 1's end step runs.
  if (player1_ && player1_->isDead()) {
    player1_->onDead();
    return;
  }
  if (player2_ && player2_->isDead()) {
    player2_->onDead();
    return;
  }
  BSceneSide* first = chalUpFlag_ ? player1_ : player2_;
  BSceneSide* second = chalUpFlag_ ? player2_ : player1_;
  if (first) first->onUpdate();
  if (second) second->onUpdate();
  chalUpFlag_ = !chalUpFlag_;
  flyItems_.onUpdate();
  // Then buff zones, traps and towers in that order, and last the ground
  // effects.
  updateFieldObjects(battle_);
  buff_.onUpdate(battle_);
}

GridList BScene::cone45Walk(const BPos& p, double maxD, double minD, bool lowRowsFirst, bool rightward) const {
  GridList out;
  auto origin = gridRCByPos(p);
  if (!origin || !std::isfinite(maxD) || !std::isfinite(minD)) return out;
  const int r0 = origin->row, c0 = origin->col;
  // Whole cells of reach, at least one; bounded by the grid's width.
  auto cellsOf = [](double d) {
    const double n = std::floor(d / SceneGridWidth);
    return n < 1 ? 1 : n > kColumns ? kColumns : static_cast<int>(n);
  };
  const int nMin = cellsOf(minD), nMax = cellsOf(maxD);
  const int step = rightward ? 1 : -1;
  for (int n = nMin; n <= nMax; ++n) {
    const int col = c0 + n * step;
    if (col < columnIDMinInvald || col > columnIDMaxInvald) continue;
    // floor((col - c0) / 2) towards minus infinity: the left side widens one
    // column sooner than the right.
    const int offset = col - c0;
    const int half = offset >= 0 ? offset / 2 : -((-offset + 1) / 2);
    const int k = half < 0 ? -half : half;
    for (int i = 0; i <= 2 * k; ++i) {
      const int r = lowRowsFirst ? r0 - k + i : r0 + k - i;
      if (r < rowIDMin || r > rowIDMax) continue;
      out.push(GridRC{r, col});
    }
  }
  return out;
}

GridList BScene::get45RangGrid(const BPos& p, double maxD, double minD, bool lowRowsFirst, bool rightward) const {
  GridList out;
  for (const GridRC& c : cone45Walk(p, maxD, minD, lowRowsFirst, rightward)) {
    const double d = getPointDis(p, getGrid(c.row, c.col)->getPos());
    if (d >= minD && d <= maxD) out.push(c);
  }
  return out;
}

GridList BScene::getStartGridRangGrid(int startRow, int startColumn, int rowCount, int columnCount) const {
  GridList out;
  for (int r = startRow; r < startRow + rowCount && r <= rowIDMax; ++r)
    for (int c = startColumn; c < startColumn + columnCount && c <= columnIDMax; ++c)
      if (getGrid(r, c)) out.push(GridRC{r, c});
  return out;
}

void BScene::addOnDeadBuff(BDeadListener* effect) {
  if (effect && std::find(listenDeadBuff_.begin(), listenDeadBuff_.end(), effect) == listenDeadBuff_.end())
    listenDeadBuff_.push_back(effect);
}

void BScene::clrOnDeadBuff(BDeadListener* effect) {
  // Nulled rather than erased: a listener may leave while the others are
  // being called.
  auto it = std::find(listenDeadBuff_.begin(), listenDeadBuff_.end(), effect);
  if (it != listenDeadBuff_.end()) *it = nullptr;
}

void BScene::onDeadBuff(UnitHandle deadUnit) {
  const std::size_t count = listenDeadBuff_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (BDeadListener* l = listenDeadBuff_[i]) l->effect(deadUnit);
  listenDeadBuff_.erase(std::remove(listenDeadBuff_.begin(), listenDeadBuff_.end(), nullptr), listenDeadBuff_.end());
}

void BScene::onFieldObjectDead(int index) {
  for (auto& cell : cells_) cell.onDead(index);
  removeFieldSlotObjects(battle_, index);
  battle_.pathFinder.init();
}

}  // namespace orv::app::battle
