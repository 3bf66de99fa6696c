#pragma once
// The treasure boxes: what opening a box goods can give. The server rolls a
// box; the client reads the fixed entries (`ItemCfg.Must`) only to show
// what a box holds. Keyed by the box's goods id.
//
// File form: `Must` and `Small` list five numbers per entry: reward kind,
// goods id (0 for a kind without goods), least count, most count, weight;
// `TriggerRate` holds the percent chance of the `Small` pick, or nothing for
// a box without one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "base/Random.h"

namespace orv::app::props {

struct BoxEntry {
  int ID = 0;      // the reward kind
  int Param2 = 0;  // the goods id when ID is ERK_Item, else 0
  int MinNum = 0, MaxNum = 0;
  int Rate = 0;    // the weight within its list
};

struct BoxSmall {
  int TriggerRate = 0;  // percent
  std::vector<BoxEntry> entries;  // may be empty
};

struct BoxItemCfg {
  std::vector<BoxEntry> Must;
  std::optional<BoxSmall> Small;
};

struct BoxRow {
  int BoxID = 0;
  int BoxType = 0;  // 0 one weighted pick, 1 every entry
  std::vector<int> MustCells;
  std::vector<int> TriggerRate;  // one value or none
  std::vector<int> SmallCells;
  BoxItemCfg ItemCfg;  // read from the cells
};

class BoxProp : public KeyedTable<BoxRow, 1> {
 public:
  static constexpr std::string_view kName = "boxprop";
  static LoadResult<BoxProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const BoxProp& boxprop();

// The server's roll of an opening, as the JSON text of the chosen entries
// ({ID, Param2, MinNum, MaxNum, Rate} each, counts not chosen): every Must
// entry of a type-1 box; for type 0 one weighted pick of Must and, when a
// draw of 0 to 99 is at most the trigger rate, one of Small. "[]" for a box
// the table does not hold.
std::string getBoxItemsJsonForServ(int boxId, Random& random);

class TableSet;
// Every goods entry of a box names a row of the goods table.
std::vector<LoadError> checkBoxGoods(TableSet& set);

}  // namespace orv::app::props
