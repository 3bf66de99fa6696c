#include "app/props/boxprop.h"

#include <string>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"

namespace orv::app::props {

namespace {

// Reward kinds a box may hold: the resources and goods, no heroes.
constexpr int kBoxFirstKind = 1, kBoxLastKind = 18, kBoxItemKind = 4, kBoxHeroKind = 12;
constexpr size_t kBoxCellsPerEntry = 5;

}  // namespace

LoadResult<BoxProp> BoxProp::load(std::string_view text, const std::string& file) {
  using R = BoxRow;
  Schema<R> s("boxprop", {"BoxID"});
  s.keyRange("BoxID", 20001, 22000, "a box goods id (20001 to 22000)");
  s.col("BoxID", &R::BoxID).col("BoxType", &R::BoxType).col("Must", &R::MustCells);
  auto result = loadTable<BoxProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (auto& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "BoxID " + std::to_string(row.BoxID);
    if (row.BoxType != 0 && row.BoxType != 1)
      faults.push_back(LoadError{file, rowNo, where, "BoxType", "expected 0 (one pick) or 1 (every entry)"});
    const auto& cells = row.MustCells;
    if (cells.empty() || cells.size() % kBoxCellsPerEntry != 0) {
      faults.push_back(LoadError{file, rowNo, where, "Must", "expected five numbers per entry, at least one entry"});
      continue;
    }
    for (size_t i = 0; i < cells.size(); i += kBoxCellsPerEntry) {
      const BoxEntry e{cells[i], cells[i + 1], cells[i + 2], cells[i + 3], cells[i + 4]};
      const std::string n = "entry " + std::to_string(i / kBoxCellsPerEntry + 1) + ": ";
      if (e.ID < kBoxFirstKind || e.ID > kBoxLastKind || e.ID == kBoxHeroKind)
        faults.push_back(LoadError{file, rowNo, where, "Must", n + "expected a reward kind of resources or goods"});
      if ((e.ID == kBoxItemKind) != (e.Param2 > 0))
        faults.push_back(LoadError{file, rowNo, where, "Must", n + "expected a goods id for goods alone"});
      if (e.MinNum < 1 || e.MaxNum < e.MinNum)
        faults.push_back(LoadError{file, rowNo, where, "Must", n + "expected counts from 1 with the most at least the least"});
      if (e.Rate < 0) faults.push_back(LoadError{file, rowNo, where, "Must", n + "expected no negative weight"});
      row.ItemCfg.Must.push_back(e);
    }
  }
  if (!faults.empty()) return LoadResult<BoxProp>::failure(std::move(faults));
  return result;
}

const BoxProp& boxprop() { return shippedTable<BoxProp>(); }

std::vector<LoadError> checkBoxGoods(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& goods = set.slot<GoodsProp>()->table;
  const std::string file = set.source().fileFor(BoxProp::kName);
  int rowNo = 0;
  for (const auto& row : set.slot<BoxProp>()->table.rows()) {
    ++rowNo;
    for (const BoxEntry& e : row.ItemCfg.Must)
      if (e.ID == kBoxItemKind && !goods.getProp(e.Param2))
        faults.push_back(LoadError{file, rowNo, "BoxID " + std::to_string(row.BoxID), "Must",
                                   "goods " + std::to_string(e.Param2) + " has no row in goodsprop"});
  }
  return faults;
}

}  // namespace orv::app::props
