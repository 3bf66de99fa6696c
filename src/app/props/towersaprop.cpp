/*
 * Loads the secret-area kinds with their titles and descriptions, and gives a card's title by kind
 * and language. A description cell may take two shapes, and readCell turns either into a
 * TowerSaDesc, filling the text or the runs but not both. After the schema pass, load checks each
 * row and then that no kind is missing.
 */
#include "app/props/towersaprop.h"

#include <nlohmann/json.hpp>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "platform/JsonDescribe.h"

namespace orv::app::props {

namespace {
constexpr std::size_t kMaxRuns = 16;
constexpr std::size_t kMaxDescBytes = 1024;
}  // namespace

// Returns an empty string when the cell is good, otherwise the fault text. After a fault in a
// later run, out still holds the runs read before it.
std::string readCell(const nlohmann::json& cell, TowerSaDesc& out, const ColumnType&) {
  // Clears what an earlier read may have left, so a text cell cannot keep old runs.
  out = TowerSaDesc{};
  if (cell.is_string()) {
    out.text = cell.get<std::string>();
    // Counts bytes, not characters: a common Chinese character takes three in UTF-8, so about 341
    // of them fit. An empty text is accepted here; load decides which kinds need a description.
    if (out.text.size() > kMaxDescBytes) return "expected a description of at most 1024 bytes";
    return {};
  }
  if (!cell.is_array() || cell.empty() || cell.size() > kMaxRuns)
    return "expected a text or a list of 1 to 16 runs {\"txt\": text, \"color\": 1 to 4}, found " +
           describeJson(cell, 37);
  for (const auto& run : cell) {
    if (!run.is_object()) return "expected a run {\"txt\", \"color\"}, found " + describeJson(run, 37);
    TowerSaRun r;
    for (const auto& [key, value] : run.items()) {
      if (key == "txt") {
        // The type test must stay first, because get<std::string>() throws on a value of another
        // type.
        if (!value.is_string() || value.get<std::string>().empty() || value.get<std::string>().size() > kMaxDescBytes)
          return "\"txt\" expected a text, found " + describeJson(value, 37);
        r.txt = value.get<std::string>();
      } else if (key == "color") {
        // A number written as 2.0 is a float in JSON terms and is refused, as are 0 and 5.
        if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > 4)
          return "\"color\" expected 1 (white) to 4, found " + describeJson(value, 37);
        r.color = value.get<int>();
      } else {
        // Refusing other keys brings a misspelling such as "colour" to light instead of quietly
        // leaving the run in the default colour. The key is cut to 40 bytes to keep the message
        // short.
        return "unknown field \"" + key.substr(0, 40) + "\" in a run";
      }
    }
    // An empty "txt" was refused above, so an empty text here means the key was absent. A missing
    // "color" is fine and leaves 1.
    if (r.txt.empty()) return "a run without \"txt\"";
    out.runs.push_back(std::move(r));
  }
  return {};
}

LoadResult<TowerSaProp> TowerSaProp::load(std::string_view text, const std::string& file) {
  using R = TowerSaRow;
  Schema<R> s("towersaprop", {"ID"});
  s.keyRange("ID", 1, kKinds, "a secret-area kind");
  s.col("ID", &R::ID)
      .col("SecretAreaType", &R::SecretAreaType)
      .pair("SecretAreaName", &R::SecretAreaName)
      .pair("SecretAreaDesc", &R::SecretAreaDesc, PairNaming::Suffixed, ColumnType::plain(ColumnKind::Record));
  auto result = loadTable<TowerSaProp>(s, text, file);
  if (!result.ok()) return result;

  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    const std::string key = "ID " + std::to_string(row.ID);
    auto bad = [&](const char* column, const char* what) {
      faults.push_back(LoadError{file, rowNo, key, column, what});
    };
    // SecretAreaType is a column apart from the key ID, so it needs its own range check.
    if (row.SecretAreaType < 1 || row.SecretAreaType > kKinds) bad("SecretAreaType", "expected 1 to 9");
    if (row.SecretAreaName.cn.empty() || row.SecretAreaName.en.empty())
      bad("SecretAreaName", "expected a title in both languages");
    // A card above the fight kinds shows only its description.
    if (row.SecretAreaType > kLastFightType && (row.SecretAreaDesc.cn.empty() || row.SecretAreaDesc.en.empty()))
      bad("SecretAreaDesc", "expected a description in both languages");
  }
  // The row loop sees the rows that exist and cannot notice a gap, so each kind is looked up here.
  // With kinds 4 and 7 absent, both are reported.
  for (int kind = 1; kind <= kKinds; ++kind)
    if (!result.table->getProp(kind))
      faults.push_back(LoadError{file, 0, "ID " + std::to_string(kind), "ID",
                                 "expected a row for every kind 1 to 9, kind " + std::to_string(kind) + " missing"});
  if (!faults.empty()) return LoadResult<TowerSaProp>::failure(std::move(faults));
  return result;
}

// A loaded table has a row for each kind from 1 to 9, so the empty string is the answer for
// numbers outside that range.
std::string TowerSaProp::nameOf(int kind, std::string_view language) const {
  const TowerSaRow* row = getProp(kind);
  return row ? row->SecretAreaName.pick(language) : std::string{};
}

const TowerSaProp& towersaprop() { return shippedTable<TowerSaProp>(); }

}  // namespace orv::app::props
