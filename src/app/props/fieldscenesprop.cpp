/*
 * Loads the stage layouts and gives uniform access to their four slots. The row keeps one set of
 * numbered fields per slot, and kSlotColumns ties each slot number to its fields, so slot() and
 * the column registration in load share that one mapping. load parses the text, then reads every
 * slot back through slot() to check its ranges.
 */
#include "app/props/fieldscenesprop.h"

#include <climits>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/fieldprop.h"

namespace orv::app::props {
namespace {

using R = FieldScenesRow;

// Pointers to members, not to data: each is applied to a given row with ->*, so one constant table
// serves all rows.
struct SlotColumns {
  int R::*fieldId;
  int R::*startRow;
  int R::*startColumn;
  int R::*hp;
  std::optional<FieldSlotParams> R::*params;
};
// Entry n - 1 belongs to slot n. A larger kSlots without a matching entry here would leave null
// member pointers.
constexpr std::array<SlotColumns, R::kSlots> kSlotColumns = {{
    {&R::FieldID1, &R::StartRowID1, &R::StartColumnID1, &R::HP1, &R::Params1},
    {&R::FieldID2, &R::StartRowID2, &R::StartColumnID2, &R::HP2, &R::Params2},
    {&R::FieldID3, &R::StartRowID3, &R::StartColumnID3, &R::HP3, &R::Params3},
    {&R::FieldID4, &R::StartRowID4, &R::StartColumnID4, &R::HP4, &R::Params4},
}};

}  // namespace

FieldSceneSlot FieldScenesRow::slot(int n) const {
  // An out-of-range number gives an empty slot: FieldID 0 and a null Params.
  if (n < 1 || n > kSlots) return {};
  const SlotColumns& c = kSlotColumns[static_cast<std::size_t>(n - 1)];
  // Params points into this row, so the result must not outlive it.
  return FieldSceneSlot{this->*c.fieldId, this->*c.startRow, this->*c.startColumn, this->*c.hp, &(this->*c.params)};
}

LoadResult<FieldScenesProp> FieldScenesProp::load(std::string_view text, const std::string& file) {
  Schema<R> s("fieldscenesprop", {"InsID", "InsSID"});
  s.keyRange("InsID", 0, INT_MAX, "an instance id");
  s.keyRange("InsSID", 0, INT_MAX, "an instance sub-id");
  s.col("InsID", &R::InsID).col("InsSID", &R::InsSID);
  const ColumnType record = ColumnType::plain(ColumnKind::Record);
  const char* kinds[] = {"FieldID", "StartRowID", "StartColumnID", "HP"};
  for (int k = 0; k < 4; ++k)
    for (int n = 1; n <= R::kSlots; ++n) {
      const SlotColumns& c = kSlotColumns[static_cast<std::size_t>(n - 1)];
      int R::*member = k == 0 ? c.fieldId : k == 1 ? c.startRow : k == 2 ? c.startColumn : c.hp;
      s.col(kinds[k] + std::to_string(n), member);
    }
  for (int n = 1; n <= R::kSlots; ++n)
    s.col("Params" + std::to_string(n), kSlotColumns[static_cast<std::size_t>(n - 1)].params, record);
  auto result = loadTable<FieldScenesProp>(s, text, file);
  if (!result.ok()) return result;

  // Cells are found by row and column; a first cell off the grid would place
  // an object nowhere, and negative hit points a barrier already dead.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    const std::string key = "InsID " + std::to_string(row.InsID) + ", InsSID " + std::to_string(row.InsSID);
    for (int n = 1; n <= R::kSlots; ++n) {
      const FieldSceneSlot slot = row.slot(n);
      auto within = [&](const char* kind, int v, int first, int last) {
        if (v < first || v > last)
          faults.push_back(LoadError{file, rowNo, key, kind + std::to_string(n),
                                     "expected " + std::to_string(first) + " to " + std::to_string(last) +
                                         ", found " + std::to_string(v)});
      };
      // 0 stands for an empty slot; the upper end equals the highest key fieldprop accepts.
      within("FieldID", slot.FieldID, 0, 9999);
      // Unfilled slots go through the same ranges, so their default row 0 has to pass.
      within("StartRowID", slot.StartRowID, 0, kFieldGridRowMax);
      within("StartColumnID", slot.StartColumnID, kFieldGridColumnMin, kFieldGridColumnMax);
      within("HP", slot.HP, 0, INT_MAX);
    }
  }
  if (!faults.empty()) return LoadResult<FieldScenesProp>::failure(std::move(faults));
  return result;
}

const FieldScenesProp& fieldscenesprop() { return shippedTable<FieldScenesProp>(); }

}  // namespace orv::app::props
