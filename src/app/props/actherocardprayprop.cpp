/*
 * Loads the pray steps of the card-flip game and answers their rate and price by star. The
 * formulas are evaluated through prayWhole both in the checks at load and in the later lookups, so
 * both follow the same rule for what counts as a value. ServerRate is read into the row, but its
 * values are not checked.
 */
#include "app/props/actherocardprayprop.h"

#include <cmath>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

// Gives 12 for 12.0, and nothing for 12.5, for -1 or for a value above 1e12. The bounds are tested
// before the cast, because converting a double that int64_t cannot hold is undefined.
std::optional<int64_t> prayWhole(const LevelFormula& f, int star) {
  auto v = f.at(star);
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 1e12 || std::floor(*v) != *v) return std::nullopt;
  return static_cast<int64_t>(*v);
}

}  // namespace

LoadResult<ActHeroCardPrayProp> ActHeroCardPrayProp::load(std::string_view text, const std::string& file) {
  using R = ActHeroCardPrayRow;
  Schema<R> s("actherocardprayprop", {"PrayNum"});
  s.keyRange("PrayNum", 0, kMaxPrays, "a pray count");
  s.col("PrayNum", &R::PrayNum)
      .col("GetItemNum", &R::GetItemNum)
      .level("CliShowRate", &R::CliShowRate, "s")
      .level("ServerRate", &R::ServerRate, "s")
      .level("NeedGold", &R::NeedGold, "s");
  auto result = loadTable<ActHeroCardPrayProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  // Starting at 0 makes the row of count 0 pay at least one shard.
  int lastItems = 0;
  // Every count from 0 is there; each pray pays more shards, and its rate
  // is a percent and its price whole diamonds at every star.
  for (int p = 0; p <= kMaxPrays; ++p) {
    const ActHeroCardPrayRow* row = result.table->getProp(p);
    const std::string where = "PrayNum " + std::to_string(p);
    if (!row) {
      faults.push_back(LoadError{file, 0, where, "PrayNum", "expected the pray counts 0 to 3"});
      // The first missing count ends the whole check, so later counts are not looked at.
      break;
    }
    if (row->GetItemNum <= lastItems)
      faults.push_back(LoadError{file, p + 1, where, "GetItemNum", "expected more shards than the count before"});
    lastItems = row->GetItemNum;
    // A break in here leaves only the star loop. The row gets at most one formula fault, for its
    // first bad star, and the next count is still checked.
    for (int star = 1; star <= 10; ++star) {
      auto rate = prayWhole(row->CliShowRate, star);
      if (!rate || *rate > 100) {
        faults.push_back(LoadError{file, p + 1, where, "CliShowRate", "expected a whole percent at star " + std::to_string(star)});
        break;
      }
      if (!prayWhole(row->NeedGold, star)) {
        faults.push_back(LoadError{file, p + 1, where, "NeedGold", "expected whole diamonds at star " + std::to_string(star)});
        break;
      }
    }
  }
  if (!faults.empty()) return LoadResult<ActHeroCardPrayProp>::failure(std::move(faults));
  return result;
}

// Nothing comes back both for a missing row and for a formula without a whole value at this star.
// The limit of 100 is tested at load for stars 1 to 10 only.
std::optional<int64_t> ActHeroCardPrayProp::cliShowRate(int p, int star) const {
  const ActHeroCardPrayRow* row = getProp(p);
  return row ? prayWhole(row->CliShowRate, star) : std::nullopt;
}

std::optional<int64_t> ActHeroCardPrayProp::needGold(int p, int star) const {
  const ActHeroCardPrayRow* row = getProp(p);
  return row ? prayWhole(row->NeedGold, star) : std::nullopt;
}

const ActHeroCardPrayProp& actherocardprayprop() { return shippedTable<ActHeroCardPrayProp>(); }

}  // namespace orv::app::props
