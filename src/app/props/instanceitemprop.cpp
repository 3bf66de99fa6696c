/*
 * Turns each stage's flat number list into typed drops at load, checks them, and indexes the
 * visible goods of main stages. The lookups then split by reader: the client gets visible ids
 * only, the server hidden entries too. The JSON roll walks a stage's drops in list order and hands
 * guaranteed-share entries to myRcdHit, which weighs the chance against past results. Both draw
 * from the Random passed in, and the clear and hit counts are the caller's to keep.
 */
#include "app/props/instanceitemprop.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {
constexpr size_t kCellsPerDrop = 6;
constexpr size_t kMaxDrops = 32;
}  // namespace

LoadResult<InstanceItemProp> InstanceItemProp::load(std::string_view text, const std::string& file) {
  using R = InstanceItemRow;
  Schema<R> s("instanceitemprop", {"ID", "SID"});
  s.keyRange("ID", 1, 19999, "a normal or elite stage id");
  s.keyRange("SID", 0, 99, "a sub-stage");
  s.col("ID", &R::ID).col("SID", &R::SID).col("Items", &R::Items);
  auto result = loadTable<InstanceItemProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  InstanceItemProp& table = *result.table;
  for (R& row : table.rows_) {
    ++rowNo;
    const std::string key = "ID " + std::to_string(row.ID) + ", SID " + std::to_string(row.SID);
    const auto& c = row.Items;
    // An empty list passes and gives no drops. A bad length has to skip the row, since the loop
    // below reads c[i + 5] and would run past the end.
    if (c.size() % kCellsPerDrop != 0 || c.size() / kCellsPerDrop > kMaxDrops) {
      faults.push_back(LoadError{file, rowNo, key, "Items", "expected six numbers per entry, at most 32 entries"});
      continue;
    }
    for (size_t i = 0; i < c.size(); i += kCellsPerDrop) {
      const std::string n = "entry " + std::to_string(i / kCellsPerDrop + 1) + ": ";
      auto flag = [&](int v, const char* what) {
        if (v != 0 && v != 1) faults.push_back(LoadError{file, rowNo, key, "Items", n + "expected " + what + " 0 or 1"});
        return v == 1;
      };
      // Braces evaluate their items from left to right, so flag faults are reported in column
      // order. An entry with faults is still added, but any fault discards the whole table at the
      // end.
      InstanceDrop d{c[i], c[i + 1], c[i + 2], flag(c[i + 3], "Ext"), flag(c[i + 4], "FirstB"), flag(c[i + 5], "SpeBurst")};
      if (d.ID < 1 || d.ID > 9999999) faults.push_back(LoadError{file, rowNo, key, "Items", n + "expected a goods id"});
      if (d.Num < 1 || d.Num > 99999) faults.push_back(LoadError{file, rowNo, key, "Items", n + "expected a count of 1 to 99999"});
      if (d.Rate < 0 || d.Rate > 100) faults.push_back(LoadError{file, rowNo, key, "Items", n + "expected a chance of 0 to 100"});
      row.drops.push_back(d);
    }
    // Only main stages are indexed: the item screens lead to main stages.
    if (row.SID == 0)
      for (const InstanceDrop& d : row.drops)
        if (!d.Ext) {
          // Goods listed twice in one stage must not enter that stage twice.
          auto& stages = table.itemID2InstanceID_[d.ID];
          if (std::find(stages.begin(), stages.end(), row.ID) == stages.end()) stages.push_back(row.ID);
        }
  }
  if (!faults.empty()) return LoadResult<InstanceItemProp>::failure(std::move(faults));
  return result;
}

std::vector<int> InstanceItemProp::getItemsForCli(int id, int sid) const {
  std::vector<int> out;
  if (const InstanceItemRow* row = getProp(id, sid))
    for (const InstanceDrop& d : row->drops)
      if (!d.Ext) out.push_back(d.ID);
  return out;
}

const std::vector<int>& InstanceItemProp::getItemInInsID(int itemId) const {
  // Static, so that the returned reference outlives the call when the goods are not indexed.
  static const std::vector<int> kNone;
  auto it = itemID2InstanceID_.find(itemId);
  return it == itemID2InstanceID_.end() ? kNone : it->second;
}

std::string InstanceItemProp::getItemsForServ(int id, int sid) const {
  std::string out;
  if (const InstanceItemRow* row = getProp(id, sid))
    for (const InstanceDrop& d : row->drops) {
      if (!out.empty()) out += ",";
      out += std::to_string(d.ID) + "|" + std::to_string(d.Num) + "|" + std::to_string(d.Rate);
    }
  return out;
}

std::string InstanceItemProp::getItemsJsonForServ(int id, int sid, int clears, int shareHits, Random& random) const {
  nlohmann::json out = nlohmann::json::array();
  const nlohmann::json marker = {{"ID", 0}, {"Num", 0}};
  if (const InstanceItemRow* row = getProp(id, sid))
    for (const InstanceDrop& d : row->drops) {
      const nlohmann::json entry = {{"ID", d.ID}, {"Num", d.Num}};
      // On the first clear a FirstB entry drops whatever its Rate and draws nothing from random.
      if (clears == 0 && d.FirstB) {
        out.push_back(entry);
        if (d.SpeBurst) out.push_back(marker);
      } else if (d.SpeBurst) {
        if (myRcdHit(clears, shareHits, d.Rate, random)) {
          out.push_back(entry);
          out.push_back(marker);
        }
      } else if (random.below(100) < d.Rate) {
        out.push_back(entry);
      }
    }
  return out.dump();
}

// With rate 25 and no hits so far, 3 clears give 100 <= 100 and a sure drop, while 2 clears give
// 100 against 75, fail that test and roll on a doubled 50.
bool myRcdHit(int clears, int hits, int rate, Random& random) {
  const double n = std::max(clears, 0), h = std::max(hits, 0);
  // Dropping now keeps the share of hits within the rate.
  if ((h + 1) * 100 <= rate * (n + 1)) return true;
  // Without clears there is no share to compute; p stays 0 and the roll below uses the plain rate.
  const double p = n == 0 ? 0 : h / n * 100;
  if (rate <= p) return false;
  double raised = rate;
  // With rate 25, 5 clears and 1 hit, p is 20 and raised is 25 * 1.25 = 31.25. The cap of 3 limits
  // the boost when the share is far below the rate.
  if (n != 0) {
    if (p == 0)
      raised = rate < 50 ? rate * 2.0 : rate * 3.0;
    else
      raised = rate * std::min(rate / p, 3.0);
  }
  return static_cast<double>(random.below(100)) < raised;
}

const InstanceItemProp& instanceitemprop() { return shippedTable<InstanceItemProp>(); }

}  // namespace orv::app::props
