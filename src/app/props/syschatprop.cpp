/*
 * Loads the chat's broadcast texts and checks that they are complete. The load itself sets only
 * the columns and the range of kinds; missing kinds, row order and empty texts are found by
 * checkSysChatRows, which has to be called separately on a loaded table.
 */
#include "app/props/syschatprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {

LoadResult<SysChatProp> SysChatProp::load(std::string_view text, const std::string& file) {
  using R = SysChatRow;
  Schema<R> s("syschatprop", {"SysChatType"});
  s.keyRange("SysChatType", 1, kTypeCount, "a system broadcast kind");
  s.col("SysChatType", &R::SysChatType)
      .col("Title", &R::Title)
      .col("Content", &R::Content)
      .col("Content_EN", &R::Content_EN);
  return loadTable<SysChatProp>(s, text, file);
}

const SysChatProp& syschatprop() { return shippedTable<SysChatProp>(); }

std::vector<LoadError> checkSysChatRows(const SysChatProp& table, const std::string& file) {
  std::vector<LoadError> faults;
  const auto rows = table.rows();
  // Looks for gaps by key. Such a fault carries row 0 and no key, as there is no row to point at.
  for (int type = 1; type <= SysChatProp::kTypeCount; ++type)
    if (!table.getProp(type)) faults.push_back({file, 0, "", "SysChatType", "kind " + std::to_string(type) + " has no row"});
  for (size_t i = 0; i < rows.size(); ++i) {
    const SysChatRow& r = rows[i];
    const int row = static_cast<int>(i + 1);
    const std::string key = "SysChatType " + std::to_string(r.SysChatType);
    // Row numbers count from 1, so a fifth row holding kind 7 is a fault even when every kind is
    // present.
    if (r.SysChatType != row)
      faults.push_back({file, row, key, "SysChatType", "the rows must list the kinds in order, row n for kind n"});
    if (r.Title.empty()) faults.push_back({file, row, key, "Title", "every kind has a title"});
    // Only a sentence without pieces fails; an empty first piece is allowed, since it marks a
    // sentence opening with a value.
    if (r.Content.pieces.empty()) faults.push_back({file, row, key, "Content", "the Chinese sentence has no pieces"});
    if (r.Content_EN.pieces.empty()) faults.push_back({file, row, key, "Content_EN", "the English sentence has no pieces"});
  }
  return faults;
}

// Runs the same checks on the set's own table, with the file name its source gives for it.
std::vector<LoadError> checkSysChatRows(TableSet& set) {
  return checkSysChatRows(set.slot<SysChatProp>()->table, set.source().fileFor(SysChatProp::kName));
}

}  // namespace orv::app::props
