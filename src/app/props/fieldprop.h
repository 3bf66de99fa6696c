#pragma once
// The kinds of fixed object a stage may put on the battlefield grid
// (barriers, buff zones, spike traps, the arrow tower): each type's kind,
// view, size in pixels and in grid cells, and the frames of its attack
// phases.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// The FieldKind values; the battle's field-kind constants share them.
inline constexpr int kFieldKindNone = 0;
inline constexpr int kFieldKindLowerBar = 1;
inline constexpr int kFieldKindHightBar = 2;
inline constexpr int kFieldKindBuff = 3;
inline constexpr int kFieldKindTrap = 4;
inline constexpr int kFieldKindTower = 5;

// The battlefield grid the objects stand on: rows 1 to 6, columns -6 to 26.
inline constexpr int kFieldGridRowMax = 6;
inline constexpr int kFieldGridColumnMin = -6;
inline constexpr int kFieldGridColumnMax = 26;
inline constexpr int kFieldGridColumns = kFieldGridColumnMax - kFieldGridColumnMin + 1;

struct FieldRow {
  int FiledID = 0;
  int FieldKind = kFieldKindNone;
  std::string FieldName;  // a designer's label; never shown
  std::string AniName;    // the view's animation on the battle screen
  int Width = 0;          // px; a tower's projectiles take it as the shooter's body size
  int Hight = 0;
  int WidthColNum = 0;    // grid columns covered
  int HeightRowNum = 0;   // grid rows covered
  int PreTime = 0;        // wind-up, effect and recovery, in animation frames
  int MidTime = 0;
  int LastTime = 0;
};

class FieldProp : public KeyedTable<FieldRow, 1> {
 public:
  static constexpr std::string_view kName = "fieldprop";
  static LoadResult<FieldProp> load(std::string_view text, const std::string& file);
};

const FieldProp& fieldprop();

}  // namespace orv::app::props
