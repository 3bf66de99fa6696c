#pragma once
// The rewards of sealing a demon invasion, rows 1 to 7: each a resource
// kind (ERK_), its amount by the player's level L and the seal's score s
// (0 to 3 stars), and for an item row the item by the same two.
#include <optional>
#include <string_view>
#include <vector>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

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
};

const EvilEncProp& evilencprop();

}  // namespace orv::app::props
