#pragma once
// The rewards of sealing a demon invasion's stage, rows 1 to 7: each a
// resource kind (ERK_), its amount by the player's level L and the stage's
// stars s (1, 2, and any other count as 3), and for an item row the item by
// the same two. Several formulas draw from the formula random source, so
// each call may answer anew.
#include <optional>
#include <string_view>
#include <vector>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "base/Random.h"

namespace orv::app::props {

struct EvilEncRow {
  int ID = 0;
  int ResKind = 0;          // an ERK_ kind
  ArgsFormula EncNum;       // (L, s): the amount, 0 for none
  ArgsFormula GetEncItemID;  // (L, s): the goods id of an item row, 0 otherwise
};

class EvilEncProp : public KeyedTable<EvilEncRow, 1> {
 public:
  static constexpr std::string_view kName = "evilencprop";
  static constexpr int kFirstRow = 1, kLastRow = 7;
  static LoadResult<EvilEncProp> load(std::string_view text, const std::string& file);

  // The amount and the item of a row at (level, score); nothing without the row
  // or when its formula gives no number.
  std::optional<double> encNum(int id, double level, double score) const;
  std::optional<double> encItemId(int id, double level, double score) const;

  // The icons of a three-star stage's rewards at the player's level, in row
  // order: the item of an item row, the resource kind of the others; a row
  // whose amount is not above 0 is left out. The draws come from `random`.
  std::vector<int> getInsEncs(int level, Random& random) const;
};

const EvilEncProp& evilencprop();

}  // namespace orv::app::props
