/*
 * Loads the goods kinds with their id ranges and answers whether a goods id falls into a kind.
 * After the parse, load() looks at each range and collects the faults of all rows before it fails.
 */
#include "app/props/goodskindprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<GoodsKindProp> GoodsKindProp::load(std::string_view text, const std::string& file) {
  using R = GoodsKindRow;
  Schema<R> s("goodskindprop", {"GoodsKindID"});
  // The second pair is a range of one value, so OTHER_KIND_ID is allowed apart from the run of
  // equipment and other kinds.
  s.keyRanges("GoodsKindID", {{EQUIP_KIND_ID, SHENYUAN_KIND_ID}, {OTHER_KIND_ID, OTHER_KIND_ID}}, "a goods kind");
  s.col("GoodsKindID", &R::GoodsKindID).col("MinID", &R::MinID).col("MaxID", &R::MaxID);
  s.col("GoodsKindDesc", &R::GoodsKindDesc);
  auto result = loadTable<GoodsKindProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const GoodsKindRow& row : result.table->rows()) {
    ++rowNo;
    // Equal bounds pass and give a kind of one id; reversed bounds would make holds() false for
    // every id.
    if (row.MinID > row.MaxID)
      faults.push_back(LoadError{file, rowNo, "GoodsKindID " + std::to_string(row.GoodsKindID), "MaxID",
                                 "expected the end of the range, not below MinID"});
  }
  if (!faults.empty()) return LoadResult<GoodsKindProp>::failure(std::move(faults));
  return result;
}

bool GoodsKindProp::inKind(int kind, int64_t goodsId) const {
  const GoodsKindRow* row = getProp(kind);
  return row && row->holds(goodsId);
}

const GoodsKindProp& goodskindprop() { return shippedTable<GoodsKindProp>(); }

}  // namespace orv::app::props
