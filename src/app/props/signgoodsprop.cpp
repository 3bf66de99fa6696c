/*
 * Loads the sign-in rewards of the twelve months and finds the reward of the n-th sign-in. The
 * file gives each month a flat list of numbers; the load cuts it into entries of four, checks them
 * and stores them in the row, and later reads use those entries. Whether a goods id exists can't
 * be seen from this table, so a separate check compares the loaded entries with the goods table of
 * the same TableSet.
 */
#include "app/props/signgoodsprop.h"

#include <set>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"

namespace orv::app::props {

namespace {

// The most days each month can have (February of a leap year).
constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Reward kinds a sign-in may pay: the resources and goods, no heroes.
constexpr int kFirstKind = 1, kLastKind = 18, kItemKind = 4, kHeroKind = 12;

}  // namespace

// Month 3 becomes "03" and month 12 stays "12". The load compares rows with this form, so callers
// should build their lookup text here too.
std::string SignGoodsProp::monthKey(int month) {
  std::string s = std::to_string(month);
  return s.size() < 2 ? "0" + s : s;
}

LoadResult<SignGoodsProp> SignGoodsProp::load(std::string_view text, const std::string& file) {
  using R = SignGoodsRow;
  Schema<R> s("signgoodsprop", {"Month"});
  s.col("Month", &R::Month).pair("Title", &R::Title, PairNaming::BareChinese).col("SignGoods", &R::SignGoodsCells);
  auto result = loadNamed<SignGoodsProp>(s, &R::Month, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  std::set<std::string> months;
  int rowNo = 0;
  // The loop takes the rows by non-const reference because it fills in their entries as it checks
  // them.
  for (SignGoodsRow& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "Month " + row.Month;
    int month = 0;
    for (int m = 1; m <= 12; ++m)
      if (row.Month == monthKey(m)) month = m;
    // Texts such as "1" or "13" match none of the twelve keys and leave `month` at 0. The row is
    // skipped, because the day count below indexes with `month - 1`.
    if (month == 0) {
      faults.push_back(LoadError{file, rowNo, where, "Month", "expected a two-digit month from \"01\" to \"12\""});
      continue;
    }
    months.insert(row.Month);
    if (row.Title.cn.empty() || row.Title.en.empty())
      faults.push_back(LoadError{file, rowNo, where, "Title", "expected the heading in both languages"});
    const auto& cells = row.SignGoodsCells;
    // This has to come before the cutting, which reads up to `cells[i + 3]`. Eight cells make two
    // entries; nine are refused.
    if (cells.size() % 4 != 0) {
      faults.push_back(LoadError{file, rowNo, where, "SignGoods", "expected four numbers per entry"});
      continue;
    }
    row.SignGoods.clear();
    for (size_t i = 0; i < cells.size(); i += 4) {
      // Cells 0, 4, 2, 501 become VIP level 0, reward kind 4, amount 2 and goods id 501.
      SignGoodsEntry e{cells[i], cells[i + 1], cells[i + 2], cells[i + 3]};
      const std::string n = "entry " + std::to_string(i / 4 + 1) + ": ";
      if (e.VipLvl < 0 || e.VipLvl > kHighestVipLvl)
        faults.push_back(LoadError{file, rowNo, where, "SignGoods", n + "expected a VIP level from 0 to 15"});
      if (e.ID < kFirstKind || e.ID > kLastKind || e.ID == kHeroKind)
        faults.push_back(LoadError{file, rowNo, where, "SignGoods", n + "expected a reward kind of resources or goods"});
      if (e.Param1 < 1) faults.push_back(LoadError{file, rowNo, where, "SignGoods", n + "expected an amount above 0"});
      // Both sides must agree: kind 4 with goods id 0 is a fault, and so is kind 1 with goods id
      // 501.
      if ((e.ID == kItemKind) != (e.Param2 > 0))
        faults.push_back(LoadError{file, rowNo, where, "SignGoods", n + "expected a goods id for goods alone"});
      // A faulty entry is still added, so it does not also cause a fault about too few days.
      row.SignGoods.push_back(e);
    }
    // Every day of the month can be signed, so every sign-in number has its reward.
    if (static_cast<int>(row.SignGoods.size()) < kMonthDays[month - 1])
      faults.push_back(LoadError{file, rowNo, where, "SignGoods",
                                 "expected an entry for each of the month's " + std::to_string(kMonthDays[month - 1]) +
                                     " days"});
  }
  // The count is judged only when nothing else failed, since a row with a bad month text is
  // already reported and would make its month look missing.
  if (months.size() != 12 && faults.empty())
    faults.push_back(LoadError{file, 0, "", "Month", "expected a row for each of the twelve months"});
  if (!faults.empty()) return LoadResult<SignGoodsProp>::failure(std::move(faults));
  return result;
}

// An unknown month, an n below 1 or one past the list gives null. Lists may be longer than the
// month, so a result does not prove that the day exists. The pointer leads into the table's own
// row and must not outlive it.
const SignGoodsEntry* SignGoodsProp::entry(std::string_view month, int n) const {
  const SignGoodsRow* row = getProp(month);
  if (!row || n < 1 || n > static_cast<int>(row->SignGoods.size())) return nullptr;
  return &row->SignGoods[static_cast<size_t>(n - 1)];
}

const SignGoodsProp& signgoodsprop() { return shippedTable<SignGoodsProp>(); }

// Reads the entries, not the cells, so it finds something to check only once the load has filled
// them.
std::vector<LoadError> checkSignGoods(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& goods = set.slot<GoodsProp>()->table;
  const auto& months = set.slot<SignGoodsProp>()->table;
  const std::string file = set.source().fileFor(SignGoodsProp::kName);
  const auto rows = months.rows();
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t i = 0; i < rows[r].SignGoods.size(); ++i) {
      const SignGoodsEntry& e = rows[r].SignGoods[i];
      // Other reward kinds carry no goods id, so only kind 4 is looked up.
      if (e.ID == kItemKind && !goods.getProp(e.Param2))
        faults.push_back(LoadError{file, static_cast<int>(r + 1), "Month " + rows[r].Month, "SignGoods",
                                   "entry " + std::to_string(i + 1) + ": goods " + std::to_string(e.Param2) +
                                       " has no row in goodsprop"});
    }
  return faults;
}

}  // namespace orv::app::props
