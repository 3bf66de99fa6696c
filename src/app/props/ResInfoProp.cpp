/*
 * Loads the resource table and fails it as a whole when a key is malformed, an id is negative or
 * two rows claim one goods id. The shared loader parses the rows first, then the checks here
 * gather every fault before refusing.
 */
#include "app/props/ResInfoProp.h"

#include <charconv>

#include "app/props/core/ShippedTable.h"

namespace orv::app::props {

LoadResult<ResInfoProp> ResInfoProp::load(std::string_view text, const std::string& file) {
  using R = ResInfoRow;
  Schema<R> s("ResInfoProp", {"Key"});
  s.col("Key", &R::Key).col("ID", &R::ID).col("NAME_CN", &R::NAME_CN).col("Desc", &R::Desc);
  auto result = loadNamed<ResInfoProp>(s, &R::Key, text, file);
  if (!result.ok()) return result;
  // Keys name a resource kind; a goods id stands for one resource at most.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const ResInfoRow& row : result.table->rows()) {
    ++rowNo;
    const std::string_view key = row.Key;
    int kind = 0;
    const bool prefixed = key.substr(0, 5) == "prop_";
    // The number must fill the rest of the key: "prop_12" gives 12, while "prop_1x" stops early at
    // the x, "prop_0" falls below 1 and a number too big for int sets `ec`.
    const auto [end, ec] =
        prefixed ? std::from_chars(key.data() + 5, key.data() + key.size(), kind) : std::from_chars_result{key.data(), std::errc::invalid_argument};
    if (!prefixed || ec != std::errc{} || end != key.data() + key.size() || kind < 1)
      faults.push_back(LoadError{file, rowNo, "Key " + row.Key, "Key", "expected \"prop_\" and a resource kind"});
    if (row.ID < 0) faults.push_back(LoadError{file, rowNo, "Key " + row.Key, "ID", "expected a goods id, or 0 for none"});
    // The lookup returns the first row with the id, so the first holder matches itself and only
    // later duplicates are reported.
    if (row.ID > 0 && result.table->ofGoodsId(row.ID) != &row)
      faults.push_back(LoadError{file, rowNo, "Key " + row.Key, "ID", "the goods id already stands for another resource"});
  }
  if (!faults.empty()) return LoadResult<ResInfoProp>::failure(std::move(faults));
  return result;
}

const ResInfoRow* ResInfoProp::ofGoodsId(int64_t goodsId) const {
  if (goodsId <= 0) return nullptr;
  for (const ResInfoRow& row : rows())
    if (row.ID == goodsId) return &row;
  return nullptr;
}

const ResInfoProp& resinfoprop() { return shippedTable<ResInfoProp>(); }

}  // namespace orv::app::props
