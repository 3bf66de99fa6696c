#pragma once
// The five escort grades (1 common up to 5 legendary): the colour of the
// grade, the share of computer-run caravans of it on the roads, its names,
// and the magic stones an escort of the grade pays by its owner's team
// level L.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct EscortKindRow {
  int ID = 0;       // the grade
  int Color = 0;    // 0 to 4
  int NPCRate = 0;  // percent; the server's
  std::string Name_CN;
  std::string Name_EN;
  LevelFormula EncMagicStone;  // of the owner's team level L
};

class EscortKindProp : public KeyedTable<EscortKindRow, 1> {
 public:
  static constexpr std::string_view kName = "escortkindprop";
  static constexpr int kFirstGrade = 1, kLastGrade = 5;
  static LoadResult<EscortKindProp> load(std::string_view text, const std::string& file);

  // The stones of a grade at a level; nothing without the row or a number.
  std::optional<double> encMagicStone(int grade, double level) const;
};

const EscortKindProp& escortkindprop();

}  // namespace orv::app::props
