/*
 * Loads the table of item source kinds and reads the comma-separated code lists that refer to it.
 * Loading has two stages: the schema checks columns and key range, then a pass over the rows
 * checks how the columns of a row depend on one another, and a last loop checks that no code is
 * absent. Any fault from these fails the whole table. The code reader uses the same first and last
 * code as the key range, so a code it accepts has a row in a loaded table.
 */
#include "app/props/GoodsProvenanceProp.h"

#include <algorithm>
#include <charconv>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

// Row checks compare GoEvent with these names exactly, so a new operation must be added here
// before a row may name it.
const std::vector<std::string_view>& provenanceRouterOperations() {
  static const std::vector<std::string_view> kOps = {
      "clickShop",      "clickPrivateShop", "clickSignIn", "clickAltar",     "clickUnionShop",
      "clickLifestream", "clickMine",       "clickInstance", "clickWorldBoss", "clickAreaShop",
  };
  return kOps;
}

LoadResult<GoodsProvenanceProp> GoodsProvenanceProp::load(std::string_view text, const std::string& file) {
  using R = GoodsProvenanceRow;
  Schema<R> s("GoodsProvenanceProp", {"Code"});
  s.keyRange("Code", kFirstCode, kLastCode, "a source kind");
  s.col("Code", &R::Code)
      .col("Text", &R::Text)
      .col("Text2", &R::Text2)
      .col("Img", &R::Img)
      .col("From", &R::From)
      .col("OpenKey", &R::OpenKey)
      .col("OpenLevel", &R::OpenLevel)
      .col("Merchant", &R::Merchant)
      .col("GoEvent", &R::GoEvent)
      .col("GoArg", &R::GoArg)
      .col("SoulVipGate", &R::SoulVipGate);
  auto result = loadTable<GoodsProvenanceProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  const auto& ops = provenanceRouterOperations();
  for (const R& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "Code " + std::to_string(row.Code);
    auto fault = [&](const char* column, const char* what) { faults.push_back(LoadError{file, rowNo, where, column, what}); };
    // These two codes must leave the display and action columns empty, and the continue below
    // keeps them from the rules for shown rows. Their Text is not checked.
    const bool meaningOnly = row.Code == kCampaignCode || row.Code == kComposeCode;
    if (meaningOnly) {
      if (!row.Img.empty()) fault("Img", "expected no icon: the code is never shown as a row");
      // One fault, filed under OpenLevel, stands for all three opening columns.
      if (row.OpenKey != 0 || row.OpenLevel != 0 || row.Merchant != 0)
        fault("OpenLevel", "expected no opening rule: the code is never shown as a row");
      if (!row.GoEvent.empty() || row.GoArg != 0 || row.SoulVipGate != 0)
        fault("GoEvent", "expected no action: the code is never shown as a row");
      continue;
    }
    if (row.Text.empty()) fault("Text", "expected the row's sentence");
    if (row.Img.empty()) fault("Img", "expected an icon");
    // Adds up the rules that are set: OpenKey 4 with OpenLevel 20 gives 2 and fails, and a row
    // with none gives 0 and fails. A negative OpenLevel counts as set, so it needs its own test
    // below.
    const int rules = (row.OpenKey != 0) + (row.OpenLevel != 0) + (row.Merchant != 0);
    if (rules != 1) fault("OpenLevel", "expected exactly one opening rule (OpenKey, OpenLevel or Merchant)");
    // A merchant row has no opening level to tell the player about, so it may leave From empty.
    if (row.Merchant == 0 && row.From.empty()) fault("From", "expected the feature's name for the level toast");
    if (row.OpenLevel < 0) fault("OpenLevel", "expected a level from 1");
    if (row.GoEvent.empty()) fault("GoEvent", "expected a router operation");
    else if (std::find(ops.begin(), ops.end(), row.GoEvent) == ops.end())
      fault("GoEvent", "expected the name of a router operation");
    if (row.SoulVipGate != 0 && row.GoEvent != "clickAltar") fault("SoulVipGate", "expected only on the altar's action");
  }
  // A missing code has no row to point at, hence row 0 and an empty key.
  for (int code = kFirstCode; code <= kLastCode; ++code)
    if (!result.table->getProp(code))
      faults.push_back(LoadError{file, 0, "", "Code", "expected a row for source kind " + std::to_string(code)});
  if (!faults.empty()) return LoadResult<GoodsProvenanceProp>::failure(std::move(faults));
  return result;
}

const GoodsProvenanceProp& goodsprovenanceprop() { return shippedTable<GoodsProvenanceProp>(); }

// "3, 25,x,3," gives 3 and 3, with "25" and "x" in rejected: order and duplicates are kept, blanks
// around an entry are dropped, and empty entries are skipped without being reported.
std::vector<int> readProvenanceCodes(std::string_view text, std::vector<std::string>* rejected) {
  std::vector<int> codes;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty()) {
      int value = 0;
      auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
      // from_chars stops at the first character it cannot use, so "3a" yields 3 with ptr short of
      // the end; the second test refuses it. A number too large for int sets ec.
      const bool whole = ec == std::errc() && ptr == piece.data() + piece.size();
      if (whole && value >= GoodsProvenanceProp::kFirstCode && value <= GoodsProvenanceProp::kLastCode)
        codes.push_back(value);
      else if (rejected)
        rejected->emplace_back(piece);
    }
    start = end + 1;
  }
  return codes;
}

}  // namespace orv::app::props
