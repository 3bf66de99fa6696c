/*
 * Loads the treasure boxes, rolls them for the server and checks their goods against the goods
 * table. Loading has two stages: the schema fills flat lists of numbers, then those lists are
 * decoded into entries and checked, and the roll and the goods check read only the decoded form.
 * The goods check is a separate function because it needs two loaded tables, while load sees the
 * text of one. The caller passes in the random source, and the roll itself changes nothing in the
 * table.
 */
#include "app/props/boxprop.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"
#include "base/WeightedPick.h"

namespace orv::app::props {

namespace {

// Reward kinds a box may hold: the resources and goods, no heroes.
constexpr int kBoxFirstKind = 1, kBoxLastKind = 18, kBoxItemKind = 4, kBoxHeroKind = 12;
// The cells of an entry are read in the order ID, Param2, MinNum, MaxNum, Rate, so ten cells make
// two entries.
constexpr size_t kBoxCellsPerEntry = 5;

}  // namespace

LoadResult<BoxProp> BoxProp::load(std::string_view text, const std::string& file) {
  using R = BoxRow;
  Schema<R> s("boxprop", {"BoxID"});
  s.keyRange("BoxID", 20001, 22000, "a box goods id (20001 to 22000)");
  s.col("BoxID", &R::BoxID)
      .col("BoxType", &R::BoxType)
      .col("Must", &R::MustCells)
      .col("TriggerRate", &R::TriggerRate)
      .col("Small", &R::SmallCells);
  auto result = loadTable<BoxProp>(s, text, file);
  // The loop below dereferences the table, so a failed load has to leave here with its own errors.
  if (!result.ok()) return result;
  // Faults are gathered over the whole table instead of stopping at the first, so one load reports
  // them together.
  std::vector<LoadError> faults;
  int rowNo = 0;
  // The rows are changed in place: ItemCfg is filled from the cells here.
  for (auto& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "BoxID " + std::to_string(row.BoxID);
    if (row.BoxType != 0 && row.BoxType != 1)
      faults.push_back(LoadError{file, rowNo, where, "BoxType", "expected 0 (one pick) or 1 (every entry)"});
    // Decodes one flat list into out and notes what is wrong with it. needOne is true for Must,
    // which may not be empty, and false for Small, which may.
    auto readEntries = [&](const std::vector<int>& cells, const char* column, bool needOne, std::vector<BoxEntry>& out) {
      // A list of 7 cells leaves a remainder of 2 and is refused whole, since it can't be told
      // where an entry is cut; this also keeps cells[i + 4] within bounds.
      if ((needOne && cells.empty()) || cells.size() % kBoxCellsPerEntry != 0) {
        faults.push_back(LoadError{file, rowNo, where, column,
                                   needOne ? "expected five numbers per entry, at least one entry"
                                           : "expected five numbers per entry"});
        return;
      }
      for (size_t i = 0; i < cells.size(); i += kBoxCellsPerEntry) {
        const BoxEntry e{cells[i], cells[i + 1], cells[i + 2], cells[i + 3], cells[i + 4]};
        // Entries are counted from 1 in messages: i = 5 gives "entry 2".
        const std::string n = "entry " + std::to_string(i / kBoxCellsPerEntry + 1) + ": ";
        // Kind 12 lies inside the span of 1 to 18, so it needs its own test.
        if (e.ID < kBoxFirstKind || e.ID > kBoxLastKind || e.ID == kBoxHeroKind)
          faults.push_back(LoadError{file, rowNo, where, column, n + "expected a reward kind of resources or goods"});
        // Checks both directions: kind 4 with Param2 0 is a fault, and so is kind 1 with Param2
        // 20001.
        if ((e.ID == kBoxItemKind) != (e.Param2 > 0))
          faults.push_back(LoadError{file, rowNo, where, column, n + "expected a goods id for goods alone"});
        if (e.MinNum < 1 || e.MaxNum < e.MinNum)
          faults.push_back(
              LoadError{file, rowNo, where, column, n + "expected counts from 1 with the most at least the least"});
        if (e.Rate < 0) faults.push_back(LoadError{file, rowNo, where, column, n + "expected no negative weight"});
        // A faulty entry is appended too, which does no harm because a single fault makes load
        // drop the table.
        out.push_back(e);
      }
    };
    readEntries(row.MustCells, "Must", true, row.ItemCfg.Must);
    // The size and empty tests come first so that element 0 is read only when it exists.
    if (row.TriggerRate.size() > 1 || (!row.TriggerRate.empty() && (row.TriggerRate[0] < 0 || row.TriggerRate[0] > 100)))
      faults.push_back(LoadError{file, rowNo, where, "TriggerRate", "expected one percent of 0 to 100, or none"});
    if (row.TriggerRate.empty() && !row.SmallCells.empty())
      faults.push_back(LoadError{file, rowNo, where, "Small", "expected no entries without a trigger rate"});
    // Without a rate ItemCfg.Small stays unset; with a rate but no cells it is set and holds an
    // empty list.
    if (!row.TriggerRate.empty()) {
      BoxSmall small{row.TriggerRate.front(), {}};
      readEntries(row.SmallCells, "Small", false, small.entries);
      row.ItemCfg.Small = std::move(small);
    }
  }
  if (!faults.empty()) return LoadResult<BoxProp>::failure(std::move(faults));
  return result;
}

const BoxProp& boxprop() { return shippedTable<BoxProp>(); }

namespace {

// One weighted pick of the native layer over a list; null when it gives none.
const BoxEntry* pickOne(const std::vector<BoxEntry>& entries, Random& random) {
  // The weights go to weightedPick as one text joined by "&": rates 30, 50 and 20 become
  // "30&50&20".
  std::string weights;
  for (const BoxEntry& e : entries) {
    if (!weights.empty()) weights += "&";
    weights += std::to_string(e.Rate);
  }
  const int at = weightedPick(weights, random);
  // The pick counts from 1, so a result of 2 means entries[1]. An empty list gives null whatever
  // the pick returns. The pointer refers into the caller's list and lasts no longer than that.
  return at >= 1 && static_cast<size_t>(at) <= entries.size() ? &entries[static_cast<size_t>(at) - 1] : nullptr;
}

}  // namespace

std::string getBoxItemsJsonForServ(int boxId, Random& random) {
  nlohmann::json out = nlohmann::json::array();
  auto add = [&out](const BoxEntry& e) {
    out.push_back({{"ID", e.ID}, {"Param2", e.Param2}, {"MinNum", e.MinNum}, {"MaxNum", e.MaxNum}, {"Rate", e.Rate}});
  };
  const BoxRow* row = boxprop().getProp(boxId);
  if (!row) return out.dump();
  // A type-1 box returns before the random source is touched, and its Small entries take no part.
  if (row->BoxType == 1) {
    for (const BoxEntry& e : row->ItemCfg.Must) add(e);
    return out.dump();
  }
  // The Must pick comes before the Small one. Both the order of these steps and the short circuit
  // on small decide how random is used, so changing them changes the result for a given random
  // sequence.
  if (const BoxEntry* e = pickOne(row->ItemCfg.Must, random)) add(*e);
  if (const auto& small = row->ItemCfg.Small; small && random.below(100) <= small->TriggerRate)
    if (const BoxEntry* e = pickOne(small->entries, random)) add(*e);
  return out.dump();
}

// Needs the goods and box tables already loaded in the set, as it dereferences both slots without
// a test.
std::vector<LoadError> checkBoxGoods(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& goods = set.slot<GoodsProp>()->table;
  const std::string file = set.source().fileFor(BoxProp::kName);
  int rowNo = 0;
  for (const auto& row : set.slot<BoxProp>()->table.rows()) {
    ++rowNo;
    // Must and Small are joined in a copy so that one loop covers both and the table stays
    // unchanged.
    std::vector<BoxEntry> all = row.ItemCfg.Must;
    if (row.ItemCfg.Small) all.insert(all.end(), row.ItemCfg.Small->entries.begin(), row.ItemCfg.Small->entries.end());
    for (const BoxEntry& e : all)
      if (e.ID == kBoxItemKind && !goods.getProp(e.Param2))
        faults.push_back(LoadError{file, rowNo, "BoxID " + std::to_string(row.BoxID), "Must",
                                   "goods " + std::to_string(e.Param2) + " has no row in goodsprop"});
  }
  return faults;
}

}  // namespace orv::app::props
