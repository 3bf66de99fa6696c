/*
 * Loads the line-up size of each formation type and holds the table to two rules: a row only for
 * types that name a line-up, and a row for each of those types. The first is checked row by row,
 * the second afterwards against the types seen.
 */
#include "app/props/fmtheronumprop.h"

#include <set>

#include "app/common/LuaDefine.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {
// The formation types that name a line-up: 3 and 6 to the last.
bool namesLineUp(int type) {
  return type == luaDefine::FMT_NORMAL_INS || (type >= 6 && type <= luaDefine::MAX_FMT_INS);
}
}  // namespace

LoadResult<FmtHeroNumProp> FmtHeroNumProp::load(std::string_view text, const std::string& file) {
  using R = FmtHeroNumRow;
  Schema<R> s("fmtheronumprop", {"FmtType"});
  // The key range still lets types 1, 2, 4 and 5 in; namesLineUp turns them away below.
  s.keyRange("FmtType", 1, luaDefine::MAX_FMT_INS, "a formation type");
  s.col("FmtType", &R::FmtType).col("FmtHeroNum", &R::FmtHeroNum).col("Name_Desc", &R::Name_Desc);
  auto result = loadTable<FmtHeroNumProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  std::set<int> seen;
  int rowNo = 0;
  for (const auto& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "FmtType " + std::to_string(row.FmtType);
    if (!namesLineUp(row.FmtType))
      faults.push_back(LoadError{file, rowNo, where, "FmtType", "expected a formation type that names a line-up"});
    if (row.FmtHeroNum < kMinHeroes || row.FmtHeroNum > kMaxHeroes)
      faults.push_back(LoadError{file, rowNo, where, "FmtHeroNum", "expected 3, 4 or 5 heroes"});
    seen.insert(row.FmtType);
  }
  // No row can be blamed for a missing type, so the fault carries row 0, while real rows count
  // from 1.
  for (int type = 1; type <= luaDefine::MAX_FMT_INS; ++type)
    if (namesLineUp(type) && !seen.count(type))
      faults.push_back(
          LoadError{file, 0, "FmtType " + std::to_string(type), "FmtType", "expected a row for every line-up"});
  if (!faults.empty()) return LoadResult<FmtHeroNumProp>::failure(std::move(faults));
  return result;
}

const FmtHeroNumProp& fmtheronumprop() { return shippedTable<FmtHeroNumProp>(); }

}  // namespace orv::app::props
