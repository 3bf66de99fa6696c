/*
 * Loads the one settings row of the monthly sign-in and turns its three formulas into whole
 * amounts. The load evaluates the formulas over the make-up numbers and levels they are meant for,
 * so a bad formula is refused then and not when a player signs in. The price and reward getters
 * use the same conversion as those checks, and fall back to 0 where it gives nothing.
 */
#include "app/props/signbaseprop.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

// A formula's value as whole diamonds or coins: nothing for a value that is
// no finite whole number of 0 or more.
std::optional<int64_t> wholeAt(const LevelFormula& f, int arg) {
  auto v = f.at(arg);
  // The order matters: the optional is tested before it is read. The limit of 1e15 is below 2^53,
  // so whole doubles up to it are exact and the cast can't overflow. A value of 2.5 gives nothing,
  // as it differs from its floor.
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 1e15 || std::floor(*v) != *v) return std::nullopt;
  return static_cast<int64_t>(*v);
}

}  // namespace

LoadResult<SignBaseProp> SignBaseProp::load(std::string_view text, const std::string& file) {
  using R = SignBaseRow;
  Schema<R> s("signbaseprop", {"ID"});
  s.keyRange("ID", 1, 1, "the sign-in settings row");
  s.col("ID", &R::ID)
      .level("ReSign", &R::ReSign, "n")
      .level("ShareGold", &R::ShareGold, "level")
      .level("ShareCoin", &R::ShareCoin, "level");
  auto result = loadTable<SignBaseProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  const SignBaseRow* row = result.table->getProp();
  // The key range keeps other IDs out but does not demand a row, so a file without rows is caught
  // here.
  if (!row) {
    faults.push_back(LoadError{file, 0, "", "ID", "expected the row of ID 1"});
    return LoadResult<SignBaseProp>::failure(std::move(faults));
  }
  // In the next test an empty optional compares unequal to 0, so a formula with no usable value at
  // -1 or 0 is refused like a non-zero price.
  const std::string where = "ID 1";
  // Before the first make-up nothing is paid; every later one costs at least
  // as much as the one before it.
  if (wholeAt(row->ReSign, -1) != 0 || wholeAt(row->ReSign, 0) != 0)
    faults.push_back(LoadError{file, 1, where, "ReSign", "expected 0 diamonds below the first make-up sign-in"});
  int64_t last = 0;
  for (int n = 1; n <= kMaxReSign; ++n) {
    auto v = wholeAt(row->ReSign, n);
    // Equal prices in a row are fine: 10, 10, 20 passes and 10, 5 fails at the second. Zero needs
    // its own test, since `last` starts at 0 and 0 is not below it.
    if (!v || *v < last || *v == 0) {
      faults.push_back(LoadError{file, 1, where, "ReSign",
                                 "expected a whole price above 0, not below the one before, for make-up " + std::to_string(n)});
      break;
    }
    last = *v;
  }
  // The first bad level ends the loop for both formulas, so a fault in ShareGold can hide one in
  // ShareCoin until it is corrected.
  for (int level = 1; level <= kMaxLevel; ++level) {
    if (!wholeAt(row->ShareGold, level)) {
      faults.push_back(LoadError{file, 1, where, "ShareGold", "expected whole diamonds at level " + std::to_string(level)});
      break;
    }
    if (!wholeAt(row->ShareCoin, level)) {
      faults.push_back(LoadError{file, 1, where, "ShareCoin", "expected whole coins at level " + std::to_string(level)});
      break;
    }
  }
  if (!faults.empty()) return LoadResult<SignBaseProp>::failure(std::move(faults));
  return result;
}

int64_t SignBaseProp::reSignPrice(int n) const {
  const SignBaseRow* row = getProp();
  // A result of 0 can mean no row, no usable value or a real 0. The load has ruled out all three
  // for make-ups 1 to 30.
  return row ? wholeAt(row->ReSign, n).value_or(0) : 0;
}

int64_t SignBaseProp::shareGold(int level) const {
  const SignBaseRow* row = getProp();
  return row ? wholeAt(row->ShareGold, level).value_or(0) : 0;
}

int64_t SignBaseProp::shareCoin(int level) const {
  const SignBaseRow* row = getProp();
  return row ? wholeAt(row->ShareCoin, level).value_or(0) : 0;
}

const SignBaseProp& signbaseprop() { return shippedTable<SignBaseProp>(); }

}  // namespace orv::app::props
