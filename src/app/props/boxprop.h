#pragma once
// The treasure boxes: what opening a box goods can give. The server rolls a
// box; the client reads the fixed entries (`ItemCfg.Must`) only to show
// what a box holds. Keyed by the box's goods id.
//
// File form: `Must` lists five numbers per entry: reward kind, goods id (0
// for a kind without goods), least count, most count, weight.
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct BoxEntry {
  int ID = 0;      // the reward kind
  int Param2 = 0;  // the goods id when ID is ERK_Item, else 0
  int MinNum = 0, MaxNum = 0;
  int Rate = 0;    // the weight within its list
};

struct BoxItemCfg {
  std::vector<BoxEntry> Must;
};

struct BoxRow {
  int BoxID = 0;
  int BoxType = 0;  // 0 one weighted pick, 1 every entry
  std::vector<int> MustCells;
  BoxItemCfg ItemCfg;  // read from the cells
};

class BoxProp : public KeyedTable<BoxRow, 1> {
 public:
  static constexpr std::string_view kName = "boxprop";
  static LoadResult<BoxProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const BoxProp& boxprop();

class TableSet;
// Every goods entry of a box names a row of the goods table.
std::vector<LoadError> checkBoxGoods(TableSet& set);

}  // namespace orv::app::props
