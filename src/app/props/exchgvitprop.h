#pragma once
// The stamina exchange: stamina plus coins or diamonds for one goods, a
// number of times a day. Types are numbered 1 to n in order.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ExchgVitRow {
  int Type = 0;
  int NeedVit = 0;      // the stamina paid
  int NeedRes = 0;      // the second price
  int NeedResType = 0;  // 1 coins, 2 diamonds
  int GetVitItemID = 0;
  int GetVitItemNum = 0;
  int ExChgNumPerDay = 0;  // the daily limit
};

class ExchgVitProp : public KeyedTable<ExchgVitRow, 1> {
 public:
  static constexpr std::string_view kName = "exchgvitprop";
  static LoadResult<ExchgVitProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const ExchgVitProp& exchgvitprop();

class TableSet;
// Every exchange gives goods the goods table names.
std::vector<LoadError> checkVitExchangeGoods(TableSet& set);

}  // namespace orv::app::props
