/*
 * Loads the goods catalogue and looks up goods by 64-bit id. load() parses the rows, then makes a
 * second pass that turns each Provenance text into the sources list, so code that reads a loaded
 * row need not parse the text again. The id lookups all go through rowOf, which guards the
 * narrowing to the table's int key.
 */
#include "app/props/goodsprop.h"

#include <charconv>
#include <limits>

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

// Cuts the text at each comma and parses one code per turn: "2,3,5" gives 2, 3 and 5. Order and
// duplicates are kept. One bad part rejects the whole text, and the codes read so far are dropped.
std::optional<std::vector<int>> parseProvenance(std::string_view text, std::string& error) {
  std::vector<int> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int code = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), code);
    // from_chars stops at the first character it cannot use, so the end test is what refuses "2x".
    // It skips no spaces, so "2, 3" fails too. A trailing comma leaves an empty last part, which
    // is refused here.
    if (part.empty() || ec != std::errc{} || end != part.data() + part.size() || code < 1 || code > kMaxSourceKind) {
      error = "expected source kinds from 1 to " + std::to_string(kMaxSourceKind) + " separated by commas";
      return std::nullopt;
    }
    out.push_back(code);
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

LoadResult<GoodsProp> GoodsProp::load(std::string_view text, const std::string& file) {
  using R = GoodsRow;
  Schema<R> s("goodsprop", {"ID"});
  s.keyRanges("ID", {{EQUIP_MIN_ID, SHENYUAN_MAX_ID}, {OTHER_GOODS_MIN_ID, OTHER_GOODS_MAX_ID}}, "a goods id");
  s.col("ID", &R::ID)
      .col("GoodsKind", &R::GoodsKind)
      .col("Color", &R::Color)
      .col("UseLvl", &R::UseLvl)
      .col("GoodsLvl", &R::GoodsLvl)
      .pair("Name", &R::Name)
      .pair("Desc", &R::Desc)
      .pair("Desc2", &R::Desc2)
      .col("Param1Val", &R::Param1Val)
      .col("Param1Desc", &R::Param1Desc)
      .col("Param2Val", &R::Param2Val)
      .col("Param2Desc", &R::Param2Desc)
      .col("BuyCoin", &R::BuyCoin)
      .col("BuyGold", &R::BuyGold)
      .col("BuyAlCoin", &R::BuyAlCoin)
      .col("BuyFWMedal", &R::BuyFWMedal)
      .col("BuyHeroChip", &R::BuyHeroChip)
      .col("BuySkyCoin", &R::BuySkyCoin)
      .col("BuySunMoney", &R::BuySunMoney)
      .col("BuyUnionMedal", &R::BuyUnionMedal)
      .col("BuyTqMedal", &R::BuyTqMedal)
      .col("SellCoin", &R::SellCoin)
      .col("SellGold", &R::SellGold)
      .col("DonateRept", &R::DonateRept)
      .col("Provenance", &R::Provenance)
      .col("AltarCoinFlag", &R::AltarCoinFlag)
      .col("AltarGoldFlag", &R::AltarGoldFlag)
      .col("AltarSoulFlag", &R::AltarSoulFlag)
      .col("UnionAppLvl", &R::UnionAppLvl)
      .col("UnionNeedLiveness", &R::UnionNeedLiveness);
  auto result = loadTable<GoodsProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  // The loop takes the rows by mutable reference through rows_ because it fills in sources.
  for (GoodsRow& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "ID " + std::to_string(row.ID);
    std::string error;
    // Faults are gathered and not returned at once, so one load reports the bad rows together.
    if (auto codes = parseProvenance(row.Provenance, error)) row.sources = std::move(*codes);
    else faults.push_back(LoadError{file, rowNo, where, "Provenance", error});
    if (row.Color < 0) faults.push_back(LoadError{file, rowNo, where, "Color", "expected 0 or more"});
  }
  if (!faults.empty()) return LoadResult<GoodsProp>::failure(std::move(faults));
  return result;
}

const GoodsRow* GoodsProp::rowOf(int64_t goodsId) const {
  // Without this test the cast could wrap onto a real key: 4294967297 would become 1 and find the
  // goods with that id.
  if (goodsId < std::numeric_limits<int>::min() || goodsId > std::numeric_limits<int>::max()) return nullptr;
  return getProp(static_cast<int>(goodsId));
}

std::optional<int> GoodsProp::colorOf(int64_t goodsId) const {
  const GoodsRow* row = rowOf(goodsId);
  return row ? std::optional<int>(row->Color) : std::nullopt;
}

std::optional<int> GoodsProp::useLvlOf(int64_t goodsId) const {
  const GoodsRow* row = rowOf(goodsId);
  return row ? std::optional<int>(row->UseLvl) : std::nullopt;
}

const GoodsProp& goodsprop() { return shippedTable<GoodsProp>(); }

}  // namespace orv::app::props
