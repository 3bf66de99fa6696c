/*
 * Loads the picture paths of the profile's currencies and looks them up by kind. The load accepts
 * the table only if its kinds are exactly those of the fixed set and each path is empty or a
 * picture under res/.
 */
#include "app/props/taskTextureProp.h"

#include <set>

#include "app/common/ClientConstants.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {
// The kinds the profile's currency rows show, each once.
const std::set<int> kKinds = {ERK_Coin,       ERK_Gold,    ERK_TqMedal, ERK_SunMoney, ERK_MagicStone,
                              ERK_UnionMedal, ERK_HeroChip, ERK_BSoul,  ERK_AlCoin,   ERK_SkyCoin};
// The size test must come first: for a text shorter than the tail the unsigned subtraction would
// wrap round.
bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

LoadResult<TaskTextureProp> TaskTextureProp::load(std::string_view text, const std::string& file) {
  using R = TaskTextureRow;
  Schema<R> s("taskTextureProp", {"Kind"});
  s.keyRange("Kind", 1, 99, "a resource kind");
  s.col("Kind", &R::Kind).col("path", &R::path);
  auto result = loadTable<TaskTextureProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  std::set<int> seen;
  int rowNo = 0;
  for (const auto& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "Kind " + std::to_string(row.Kind);
    if (!kKinds.count(row.Kind)) faults.push_back(LoadError{file, rowNo, where, "Kind", "expected a currency kind of the profile"});
    seen.insert(row.Kind);
    // rfind with position 0 tests the prefix only. Refusing ".." stops a path such as res/../x.png
    // from leaving the folder.
    const bool inRes = row.path.rfind("res/", 0) == 0 && endsWith(row.path, ".png") &&
                       row.path.find("..") == std::string::npos;
    if (!row.path.empty() && !inRes)
      faults.push_back(LoadError{file, rowNo, where, "path", "expected empty or a .png under res/"});
  }
  // Equality also catches a kind without a row, which the loop cannot see; the fault therefore has
  // row 0.
  if (seen != kKinds) faults.push_back(LoadError{file, 0, "", "Kind", "expected the ten currency kinds, each once"});
  if (!faults.empty()) return LoadResult<TaskTextureProp>::failure(std::move(faults));
  return result;
}

// An unknown kind and a row with an empty path both give an empty string, so callers cannot tell
// them apart.
std::string TaskTextureProp::pathOf(int kind) const {
  const auto* row = getProp(kind);
  return row ? row->path : std::string();
}

const TaskTextureProp& taskTextureProp() { return shippedTable<TaskTextureProp>(); }

}  // namespace orv::app::props
