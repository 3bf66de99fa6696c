#pragma once
// One cell of the battlefield grid: its row and column, the units recorded
// in it and the field kinds of the field objects that cover it.
#include <array>
#include <cstdint>
#include <vector>

#include "app/battle/BDefine.h"
#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"

namespace orv::app::battle {

struct GridRC {
  int row = 0;
  int col = 0;
  bool operator==(const GridRC&) const = default;
};

// A short list of cells in a fixed order, on the stack: a query of the grid
// allocates nothing.
struct GridList {
  static constexpr std::size_t kCapacity = 6 * 33;
  std::array<GridRC, kCapacity> cells{};
  std::size_t count = 0;
  void push(GridRC c) {
    if (count < kCapacity) cells[count++] = c;
  }
  const GridRC* begin() const { return cells.data(); }
  const GridRC* end() const { return cells.data() + count; }
  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
};

class BSceneGrid {
 public:
  void init(int row, int column);

  int rowID() const { return row_; }
  int columnID() const { return column_; }
  GridRC rc() const { return GridRC{row_, column_}; }

  // Field index 1 to 4 (the instance's field slot) to the kind covering the
  // cell, and each kind to the last index that brought it.
  void addFieldKind(int kind, int index);
  int fieldKindAt(int index) const { return index >= 1 && index <= 4 ? fieldKindLst_[index] : FK_None; }
  int fieldIndexOf(int kind) const { return kind >= 0 && kind <= FK_Max ? fieldKind2IdxLst_[kind] : 0; }
  // A high barrier first, then a tower, then a low barrier, else FK_None.
  int getBlockFieldKind() const;
  // The field object of that index is gone: the cell loses its kind (and the
  // kind its index, even when another object of the kind still covers it).
  void onDead(int index);

  // The zones, traps and towers registered on the cell, by slot. The cell
  // only remembers them; the scene passes units entering and leaving on to
  // the zones and traps (towers are not told).
  enum FieldFamily { FieldFamily_Buff = 0, FieldFamily_Trap = 1, FieldFamily_Tower = 2 };
  void addFieldObj(FieldFamily family, int slot);
  void clrFieldObj(FieldFamily family, int slot);
  bool hasFieldObj(FieldFamily family, int slot) const;
  bool hasAnyFieldObj() const { return (fieldObjSlots_[0] | fieldObjSlots_[1] | fieldObjSlots_[2]) != 0; }

  void onEnter(UnitHandle unit);
  void onLeave(UnitHandle unit);
  bool haveHero() const { return !heroMap_.empty(); }
  // Units recorded here, in the order they entered.
  const std::vector<UnitHandle>& heroMap() const { return heroMap_; }

  // The reference point: the centre of a valid cell.
  BPos getPos() const;
  BPos getPosTab() const { return getPos(); }

 private:
  bool hasKind(int kind) const;

  int row_ = 0;
  int column_ = 0;
  std::array<int, 5> fieldKindLst_{};
  std::array<int, FK_Max + 1> fieldKind2IdxLst_{};
  std::vector<UnitHandle> heroMap_;
  std::array<uint8_t, 3> fieldObjSlots_{};  // bit n for slot n, per family
};

}  // namespace orv::app::battle
