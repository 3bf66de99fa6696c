#pragma once
// The stage layouts of field objects: for an instance and its sub-id, up to
// four slots, each with its object type, first cell, barrier hit points and
// parameter record. The slot number (1 to 4) is the object's id in the
// battle.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FieldParamRecord.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// One slot of a layout as the battle reads it.
struct FieldSceneSlot {
  int FieldID = 0;  // a fieldprop type id; 0 = the slot is empty
  int StartRowID = 0;
  int StartColumnID = 0;  // lowest row and column of the covered rectangle
  int HP = 0;             // above 0: the slot's object can be destroyed
  const std::optional<FieldSlotParams>* Params = nullptr;
};

struct FieldScenesRow {
  static constexpr int kSlots = 4;

  int InsID = 0;
  int InsSID = 0;
  int FieldID1 = 0, FieldID2 = 0, FieldID3 = 0, FieldID4 = 0;
  int StartRowID1 = 0, StartRowID2 = 0, StartRowID3 = 0, StartRowID4 = 0;
  int StartColumnID1 = 0, StartColumnID2 = 0, StartColumnID3 = 0, StartColumnID4 = 0;
  int HP1 = 0, HP2 = 0, HP3 = 0, HP4 = 0;
  std::optional<FieldSlotParams> Params1, Params2, Params3, Params4;

  // Slot 1 to 4; the slot's parameter record stays inside this row.
  FieldSceneSlot slot(int n) const;
};

class FieldScenesProp : public KeyedTable<FieldScenesRow, 2> {
 public:
  static constexpr std::string_view kName = "fieldscenesprop";
  static LoadResult<FieldScenesProp> load(std::string_view text, const std::string& file);
};

const FieldScenesProp& fieldscenesprop();

}  // namespace orv::app::props
