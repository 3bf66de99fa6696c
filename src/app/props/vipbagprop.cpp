/*
 * Loads the VIP gift bags, turns each bag's flat list of numbers into JSON reward records and
 * checks that the goods they name exist. load judges the bags by themselves and gathers the faults
 * of all rows before it refuses the table. checkVipBags also needs the goods table, so it works on
 * a TableSet, and it reads the records that load has built.
 */
#include "app/props/vipbagprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"

namespace orv::app::props {

namespace {

// Reward kinds a bag may hold: the resources and goods, no heroes.
constexpr int kVipBagFirstKind = 1, kVipBagLastKind = 18, kVipBagItemKind = 4, kVipBagHeroKind = 12;

}  // namespace

LoadResult<VipBagProp> VipBagProp::load(std::string_view text, const std::string& file) {
  using R = VipBagRow;
  Schema<R> s("vipbagprop", {"Viplvl"});
  s.keyRange("Viplvl", 1, kHighestVipLvl, "a VIP level from 1 to 15");
  // The file's EncIf column goes into EncCells; the row's own EncIf field is built from those
  // cells further down.
  s.col("Viplvl", &R::Viplvl).col("SaleGold", &R::SaleGold).col("FirstGold", &R::FirstGold).col("EncIf", &R::EncCells);
  auto result = loadTable<VipBagProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (auto& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "Viplvl " + std::to_string(row.Viplvl);
    if (row.Viplvl != rowNo)
      faults.push_back(LoadError{file, rowNo, where, "Viplvl", "expected one bag for each VIP level from 1 upward"});
    if (row.SaleGold <= 0) faults.push_back(LoadError{file, rowNo, where, "SaleGold", "expected a price above 0"});
    if (row.FirstGold < row.SaleGold)
      faults.push_back(LoadError{file, rowNo, where, "FirstGold", "expected a former price of at least the price"});
    const auto& cells = row.EncCells;
    // A row that fails here is skipped, because the loop below reads three cells at a time and
    // would run past the end of a list of four.
    if (cells.empty() || cells.size() % 3 != 0) {
      faults.push_back(LoadError{file, rowNo, where, "EncIf", "expected three numbers per reward, at least one reward"});
      continue;
    }
    // Cells 4, 2, 301, 1, 50, 0 become two records: ID 4 with Param1 2 and Param2 301, then ID 1
    // with Param1 50 and Param2 0.
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < cells.size(); i += 3) {
      const std::string n = "reward " + std::to_string(i / 3 + 1) + ": ";
      const int kind = cells[i], amount = cells[i + 1], goods = cells[i + 2];
      if (kind < kVipBagFirstKind || kind > kVipBagLastKind || kind == kVipBagHeroKind)
        faults.push_back(LoadError{file, rowNo, where, "EncIf", n + "expected a reward kind of resources or goods"});
      if (amount < 1) faults.push_back(LoadError{file, rowNo, where, "EncIf", n + "expected an amount above 0"});
      // The two tests must agree: a goods id above 0 has to come with kind 4 and may not come with
      // another kind.
      if ((kind == kVipBagItemKind) != (goods > 0))
        faults.push_back(LoadError{file, rowNo, where, "EncIf", n + "expected a goods id for goods alone"});
      list.push_back({{"ID", kind}, {"Param1", amount}, {"Param2", goods}});
    }
    row.EncIf = {{"EncInfo", std::move(list)}};
  }
  // Catches bags missing at the end: 14 rows in perfect order pass every row test and fail only
  // here.
  if (rowNo != kHighestVipLvl)
    faults.push_back(LoadError{file, 0, "", "Viplvl", "expected a bag for each VIP level from 1 to 15"});
  if (!faults.empty()) return LoadResult<VipBagProp>::failure(std::move(faults));
  return result;
}

const VipBagProp& vipbagprop() { return shippedTable<VipBagProp>(); }

std::vector<LoadError> checkVipBags(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& goods = set.slot<GoodsProp>()->table;
  const auto& bags = set.slot<VipBagProp>()->table;
  // No file name is passed in, so the one for the fault entries comes from the set's source.
  const std::string file = set.source().fileFor(VipBagProp::kName);
  const auto rows = bags.rows();
  for (size_t r = 0; r < rows.size(); ++r)
    for (const auto& e : rows[r].EncIf["EncInfo"])
      if (e["ID"] == kVipBagItemKind && !goods.getProp(e["Param2"].get<int>()))
        faults.push_back(LoadError{file, static_cast<int>(r + 1), "Viplvl " + std::to_string(rows[r].Viplvl), "EncIf",
                                   "goods " + std::to_string(e["Param2"].get<int>()) + " has no row in goodsprop"});
  return faults;
}

}  // namespace orv::app::props
