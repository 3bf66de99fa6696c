#pragma once
// The monthly sign-in rewards: one row per calendar month, found by its
// two-digit month text ("01" to "12"), holding one entry per sign-in number
// of the month in order (entry n is what the n-th sign-in collects). An
// entry's VIP level is the level from which its reward is multiplied; 0
// for a reward that is never multiplied.
//
// File form: `SignGoods` lists four numbers per entry: VIP level, reward
// kind, amount, goods id (0 for a kind without goods).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/NamedTable.h"

namespace orv::app::props {

struct SignGoodsEntry {
  int VipLvl = 0;  // multiplied from this VIP level; 0 never
  int ID = 0;      // the reward kind
  int Param1 = 0;  // the amount
  int Param2 = 0;  // the goods id
};

struct SignGoodsRow {
  std::string Month;  // "01" to "12"
  TextPair Title;     // the month's heading
  std::vector<int> SignGoodsCells;
  std::vector<SignGoodsEntry> SignGoods;  // read from the cells
};

class SignGoodsProp : public NamedTable<SignGoodsRow> {
 public:
  static constexpr std::string_view kName = "signgoodsprop";
  static constexpr int kHighestVipLvl = 15;
  static LoadResult<SignGoodsProp> load(std::string_view text, const std::string& file);
  // The entry of the n-th sign-in (from 1) of a month, or null.
  const SignGoodsEntry* entry(std::string_view month, int n) const;
  // The two-digit month text of a month number.
  static std::string monthKey(int month);
};

const SignGoodsProp& signgoodsprop();

class TableSet;
// Every goods reward of the months names a row of the goods table.
std::vector<LoadError> checkSignGoods(TableSet& set);

}  // namespace orv::app::props
