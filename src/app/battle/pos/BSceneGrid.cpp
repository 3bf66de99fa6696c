/*
 * Keeps one cell's state: the kinds covering it by field index, with a reverse map from kind to
 * index, a slot bitmask per object family, and the units inside in order of entry. Indexes and
 * slots run from 1 to 4, and the methods taking one ignore others or answer false.
 */
#include "app/battle/pos/BSceneGrid.h"

#include <algorithm>

namespace orv::app::battle {

void BSceneGrid::init(int row, int column) {
  row_ = row;
  column_ = column;
  fieldKindLst_.fill(FK_None);
  fieldKind2IdxLst_.fill(0);
  fieldObjSlots_.fill(0);
  heroMap_.clear();
  // Room for every unit two full sides can field, so that crowding into one
  // cell never allocates inside a frame.
  heroMap_.reserve(2 * MaxSideUnits);
}

void BSceneGrid::addFieldKind(int kind, int index) {
  if (index < 1 || index > 4 || kind < 0 || kind > FK_Max) return;
  fieldKindLst_[index] = kind;
  fieldKind2IdxLst_[kind] = index;
}

bool BSceneGrid::hasKind(int kind) const {
  for (int i = 1; i <= 4; ++i)
    if (fieldKindLst_[i] == kind) return true;
  return false;
}

// Scans the kinds by index, not the reverse map, so a barrier still blocks after onDead removed
// another of the same kind.
int BSceneGrid::getBlockFieldKind() const {
  if (hasKind(FK_HightBar)) return FK_HightBar;
  if (hasKind(FK_Tower)) return FK_Tower;
  if (hasKind(FK_LowerBar)) return FK_LowerBar;
  return FK_None;
}

void BSceneGrid::onDead(int index) {
  if (index < 1 || index > 4) return;
  const int kind = fieldKindLst_[index];
  fieldKindLst_[index] = FK_None;
  if (kind != FK_None) fieldKind2IdxLst_[kind] = 0;
}

void BSceneGrid::addFieldObj(FieldFamily family, int slot) {
  // Slots 1 and 3 together give 2 | 8 = 10; clearing slot 3 leaves 2.
  if (slot >= 1 && slot <= 4) fieldObjSlots_[family] = static_cast<uint8_t>(fieldObjSlots_[family] | (1u << slot));
}

void BSceneGrid::clrFieldObj(FieldFamily family, int slot) {
  if (slot >= 1 && slot <= 4) fieldObjSlots_[family] = static_cast<uint8_t>(fieldObjSlots_[family] & ~(1u << slot));
}

bool BSceneGrid::hasFieldObj(FieldFamily family, int slot) const {
  return slot >= 1 && slot <= 4 && (fieldObjSlots_[family] & (1u << slot)) != 0;
}

void BSceneGrid::onEnter(UnitHandle unit) {
  // A unit already listed keeps its place and is not added twice.
  if (std::find(heroMap_.begin(), heroMap_.end(), unit) == heroMap_.end()) heroMap_.push_back(unit);
}

void BSceneGrid::onLeave(UnitHandle unit) {
  auto it = std::find(heroMap_.begin(), heroMap_.end(), unit);
  if (it != heroMap_.end()) heroMap_.erase(it);
}

BPos BSceneGrid::getPos() const {
  // Columns below 1 count leftwards from x = 0, so their centre lies half a cell the other way:
  // column 1 gives 0.5 widths, column -1 gives -0.5.
  const double x = column_ >= 1 ? (column_ - 0.5) * SceneGridWidth : (column_ + 0.5) * SceneGridWidth;
  return BPos{x, (row_ - 0.5) * SceneGridHight};
}

}  // namespace orv::app::battle
