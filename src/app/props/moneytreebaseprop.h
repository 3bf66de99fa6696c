#pragma once
// The money tree's constants: the free shakes a day, the diamonds a shake
// costs after them, and the four boxes that open at totals of shakes over a
// whole activity (each a box goods of the box table). The tree reads row 5.
#include <array>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MoneyTreeBaseRow {
  int ID = 0;
  int Box1GoodsID = 0, Box2GoodsID = 0, Box3GoodsID = 0, Box4GoodsID = 0;
  int Box1OpenNum = 0, Box2OpenNum = 0, Box3OpenNum = 0, Box4OpenNum = 0;  // ascending
  int FreeNum = 0;   // free shakes a day
  int RockGold = 0;  // diamonds a shake once the free ones are used

  // Box n (1 to 4): its box goods id and the total of shakes that opens it.
  std::array<int, 4> boxGoodsIds() const { return {Box1GoodsID, Box2GoodsID, Box3GoodsID, Box4GoodsID}; }
  std::array<int, 4> boxOpenNums() const { return {Box1OpenNum, Box2OpenNum, Box3OpenNum, Box4OpenNum}; }
};

class MoneyTreeBaseProp : public KeyedTable<MoneyTreeBaseRow, 1> {
 public:
  static constexpr std::string_view kName = "moneytreebaseprop";
  // The row the money-tree activity reads.
  static constexpr int kTreeRow = 5;
  static LoadResult<MoneyTreeBaseProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const MoneyTreeBaseProp& moneytreebaseprop();

}  // namespace orv::app::props
