/*
 * Loads the single row of friend constants, checks it, and turns its level formulas into whole
 * daily limits. load() parses the text first and runs checkFriendBaseRow only on a table that
 * parsed, so one fault in the row fails the whole load. The check reads the limits through
 * giveVitNum and getVitNum, the same calls the rest of the program gets, so it judges the rounded
 * values and not the raw formula results.
 */
#include "app/props/friendbaseprop.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {
namespace {

// The range test comes before the cast because converting a double that does not fit an int is
// undefined. A formula result of 7.9 gives 7, while -0.5 gives nothing instead of being floored to
// -1.
std::optional<int> limitAt(const LevelFormula& f, int level) {
  const auto v = f.at(level);
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 10000) return std::nullopt;
  return static_cast<int>(std::floor(*v));
}

}  // namespace

LoadResult<FriendBaseProp> FriendBaseProp::load(std::string_view text, const std::string& file) {
  using R = FriendBaseRow;
  Schema<R> s("friendbaseprop", {});
  s.col("ID", &R::ID)
      .col("GiveOrGetVit", &R::GiveOrGetVit)
      .col("ModDataSaveInterval", &R::ModDataSaveInterval)
      .col("ModDataSaveVPT", &R::ModDataSaveVPT)
      .level("GiveVitNum", &R::GiveVitNum, "level")
      .level("GetVitNum", &R::GetVitNum, "level");
  auto result = loadTable<FriendBaseProp>(s, text, file);
  if (!result.ok()) return result;
  auto faults = checkFriendBaseRow(*result.table, file);
  if (!faults.empty()) return LoadResult<FriendBaseProp>::failure(std::move(faults));
  return result;
}

std::optional<int> FriendBaseProp::giveVitNum(int reptLv) const { return limitAt(getProp().GiveVitNum, reptLv); }
std::optional<int> FriendBaseProp::getVitNum(int reptLv) const { return limitAt(getProp().GetVitNum, reptLv); }

std::vector<LoadError> checkFriendBaseRow(const FriendBaseProp& table, const std::string& file) {
  std::vector<LoadError> faults;
  auto fault = [&](std::string column, std::string message) {
    faults.push_back(LoadError{file, 0, "ID 1", column, column + ": " + std::move(message)});
  };
  // The checks below read the one row through getProp(), so a wrong row count ends the check here.
  if (table.rows().size() != 1) {
    fault("ID", "expected exactly one row");
    return faults;
  }
  if (table.getProp().GiveOrGetVit != FriendBaseProp::kStaminaPerGift)
    fault("GiveOrGetVit", "expected 2, the stamina the gift-back dialog promises");
  std::optional<int> lastGive;
  for (int lvl = 1; lvl <= FriendBaseProp::kHighestReptLv; ++lvl) {
    const auto give = table.giveVitNum(lvl), get = table.getVitNum(lvl);
    const std::string at = " at reputation level " + std::to_string(lvl);
    // The loop stops at the first bad level, so a broken formula yields one fault and not up to
    // 200.
    if (!give || *give < 1) {
      fault("GiveVitNum", "expected a limit of at least 1" + at);
      break;
    }
    // Once both limits are known to be equal, the test against the level below needs to look at
    // the give limit alone.
    if (!get || *get != *give) {
      fault("GetVitNum", "expected the same limit as GiveVitNum" + at);
      break;
    }
    if (lastGive && *give < *lastGive) {
      fault("GiveVitNum", "expected no less than the level below" + at);
      break;
    }
    lastGive = give;
  }
  return faults;
}

const FriendBaseProp& friendbaseprop() { return shippedTable<FriendBaseProp>(); }

}  // namespace orv::app::props
