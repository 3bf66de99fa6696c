/*
 * Turns the rows of strengthening bands into price schedules and answers queries from them. The
 * load first checks each row and parses its stones, then groups the rows into families, sums the
 * coins per level and indexes items by stone. The order matters: the later steps use formula
 * values and band pointers that the earlier checks have proved present. Families point into the
 * table's own rows, so those rows must not be moved or reordered afterwards. Coin queries read the
 * running sums, while stone queries walk the bands.
 */
#include "app/props/strensubitemprop.h"

#include <algorithm>
#include <cmath>

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {
namespace {

std::string bandKey(const StrenBandRow& r) {
  return "FirstID " + std::to_string(r.FirstID) + ", LastID " + std::to_string(r.LastID) + ", BandStart " +
         std::to_string(r.BandStart);
}

}  // namespace

LoadResult<StrenSubItemProp> StrenSubItemProp::load(std::string_view text, const std::string& file) {
  using R = StrenBandRow;
  Schema<R> s("strensubitemprop", {"FirstID", "LastID", "BandStart"});
  s.keyRange("FirstID", EQUIP_MIN_ID, EQUIP_MAX_ID, "an equipment id")
      .keyRange("LastID", EQUIP_MIN_ID, EQUIP_MAX_ID, "an equipment id")
      .keyRanges("BandStart", {{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60}, {70, 70}, {80, 80}},
                 "a band start");
  s.col("FirstID", &R::FirstID)
      .col("LastID", &R::LastID)
      .col("BandStart", &R::BandStart)
      .col("EndLvl", &R::EndLvl)
      .level("ToNxLvlCostCoin", &R::ToNxLvlCostCoin, "L")
      .col("SubItems", &R::SubItems);
  auto result = loadTable<StrenSubItemProp>(s, text, file);
  if (!result.ok()) return result;
  StrenSubItemProp& t = *result.table;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (StrenBandRow& row : t.rows_) {
    ++rowNo;
    const std::string where = bandKey(row);
    // Collects a fault instead of returning, so one load can report several bad columns and rows
    // together.
    auto fault = [&](const char* column, std::string message) {
      faults.push_back(LoadError{file, rowNo, where, column, std::move(message)});
    };
    if (row.FirstID > row.LastID) fault("LastID", "expected the family's last id, not below FirstID");
    if (row.EndLvl != row.BandStart + 10) fault("EndLvl", "expected the band start + 10");
    // An even size is what lets the loop below read element i + 1 without running past the end.
    if (row.SubItems.size() % 2 != 0) {
      fault("SubItems", "expected pairs of stone id and count");
    } else {
      for (std::size_t i = 0; i < row.SubItems.size(); i += 2) {
        const int stone = row.SubItems[i], count = row.SubItems[i + 1];
        // The checks run in this order so that only a valid stone with a count of 1 or more
        // reaches the map. For the pairs S, 3, S, 2 the first emplace stores 3 and the second
        // fails, which reports the duplicate.
        if (!idInRange(stone, STRAN_MIN_ID, STRAN_MAX_ID)) fault("SubItems", std::to_string(stone) + " is not a strengthening stone");
        else if (count < 1) fault("SubItems", "the count of " + std::to_string(stone) + " is below 1");
        else if (!row.subItems.emplace(stone, count).second) fault("SubItems", std::to_string(stone) + " is listed twice");
      }
    }
    // Tries the formula at each level the band prices: a start of 20 is tried at 21 to 30. NaN
    // fails the floor comparison and infinity the upper limit. That limit also keeps the later
    // cast to int64_t exact and the sum of 90 steps within 9e13. The first bad level ends the
    // loop, giving one coin fault per row.
    for (int level = row.BandStart + 1; level <= row.BandStart + 10; ++level) {
      const std::optional<double> coin = row.ToNxLvlCostCoin.at(level);
      if (!coin || *coin < 0 || *coin != std::floor(*coin) || *coin > 1e12) {
        fault("ToNxLvlCostCoin", "expected a whole number of coins of 0 or more at level " + std::to_string(level));
        break;
      }
    }
  }
  // Must come before the families are built, because the code below dereferences the formula
  // results without testing them.
  if (!faults.empty()) return LoadResult<StrenSubItemProp>::failure(std::move(faults));

  // One family per id range, with its nine bands and cumulative coins.
  for (const StrenBandRow& row : t.rows_) {
    // Both ends must match, so rows sharing only their first id form separate families, which the
    // overlap check then reports.
    auto it = std::find_if(t.families_.begin(), t.families_.end(),
                           [&](const Family& f) { return f.first == row.FirstID && f.last == row.LastID; });
    if (it == t.families_.end()) {
      t.families_.push_back(Family{row.FirstID, row.LastID, {}, {}, {}});
      it = std::prev(t.families_.end());
    }
    // The key ranges admit only 0, 10, ... 80 as a start, so the index stays within 0 to 8.
    it->bands[row.BandStart / 10] = &row;
  }
  // Sorted order lets the overlap check compare neighbours only: 100 to 199 followed by 150 to 250
  // is caught because 199 >= 150. It also makes itemIds ascending.
  std::sort(t.families_.begin(), t.families_.end(), [](const Family& a, const Family& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < t.families_.size(); ++i) {
    Family& f = t.families_[i];
    const std::string family = "the family " + std::to_string(f.first) + " to " + std::to_string(f.last);
    if (i > 0 && t.families_[i - 1].last >= f.first)
      faults.push_back(LoadError{file, 0, "", "FirstID", family + " overlaps the one before it"});
    // A missing band is still a null pointer, which the sums below would dereference; skipping
    // this family lets the others still be checked.
    if (std::count(f.bands.begin(), f.bands.end(), nullptr) != 0) {
      faults.push_back(LoadError{file, 0, "", "BandStart", family + " lacks some of the nine bands 0, 10, ... 80"});
      continue;
    }
    for (int level = 1; level <= kMaxLvl; ++level) {
      // Level 10 gives index 0 and level 11 index 1, since a band starting at s prices s + 1 to s
      // + 10. Steps of 5 and 7 coins make spentCoin 5 at level 1 and 12 at level 2, with index 0
      // staying 0.
      f.stepCoin[level] = static_cast<int64_t>(*f.bands[(level - 1) / 10]->ToNxLvlCostCoin.at(level));
      f.spentCoin[level] = f.spentCoin[level - 1] + f.stepCoin[level];
    }
    for (const StrenBandRow* band : f.bands)
      for (const auto& [stone, count] : band->subItems) {
        // Several bands of a family may take the same stone. After the first of them the list ends
        // with the family's last id, so the later ones append nothing.
        std::vector<int>& items = t.itemsOfStone_[stone];
        for (int item = f.first; item <= f.last; ++item)
          if (items.empty() || items.back() < item) items.push_back(item);
      }
  }
  if (!faults.empty()) return LoadResult<StrenSubItemProp>::failure(std::move(faults));
  for (auto& [stone, items] : t.itemsOfStone_) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
  }
  return result;
}

// The loaded ranges do not overlap, so at most one family matches and the scan can stop there.
const StrenSubItemProp::Family* StrenSubItemProp::familyOf(int64_t item) const {
  for (const Family& f : families_)
    if (item >= f.first && item <= f.last) return &f;
  return nullptr;
}

// Takes the level a step reaches, not the one it leaves: 10 belongs to band 0 and 11 to band 10.
// Level 0 has no band.
const StrenBandRow* StrenSubItemProp::bandOf(const Family& f, int level) {
  if (level < 1 || level > kMaxLvl) return nullptr;
  return f.bands[(level - 1) / 10];
}

std::vector<int> StrenSubItemProp::itemIds() const {
  std::vector<int> out;
  for (const Family& f : families_)
    for (int item = f.first; item <= f.last; ++item) out.push_back(item);
  return out;
}

MaterialMap& StrenSubItemProp::addSubItems(int id, int64_t n, MaterialMap& acc) {
  // A missing id starts at 0 through operator[], so new and known stones take the same path.
  acc[id] += n;
  return acc;
}

int64_t StrenSubItemProp::getStrenCostCoin(int64_t item, int lvl) const {
  const Family* f = familyOf(item);
  if (!f || lvl <= 0) return 0;
  // Clamping keeps the index inside the array: level 95 reads entry 90.
  return f->spentCoin[std::min(lvl, kMaxLvl)];
}

MaterialMap StrenSubItemProp::getStrenSubItems(int64_t item, int lvl) const {
  MaterialMap out;
  const Family* f = familyOf(item);
  if (!f || lvl <= 0) return out;
  const int top = std::min(lvl, kMaxLvl);
  for (const StrenBandRow* band : f->bands) {
    // At level 25 the bands 0 and 10 give 10 steps each, band 20 gives 25 - 20 = 5, and band 30
    // gives -5. The bands are ascending, so the first one without steps ends the walk.
    const int steps = std::min(top, band->EndLvl) - band->BandStart;
    if (steps <= 0) break;
    for (const auto& [stone, count] : band->subItems) addSubItems(stone, count * steps, out);
  }
  return out;
}

const MaterialMap& StrenSubItemProp::getEquipToNextLvlNeedStuffs(int64_t item, int lvl) const {
  static const MaterialMap kNone;
  const Family* f = familyOf(item);
  if (!f) return kNone;
  // From level -1 this asks for level 0, which has no band, so the free step takes no stones. The
  // shared empty map gives the returned reference something to refer to.
  const StrenBandRow* band = bandOf(*f, lvl + 1);
  return band ? band->subItems : kNone;
}

std::optional<int64_t> StrenSubItemProp::getEquipToNextLvlNeedCoin(int64_t item, int lvl) const {
  const Family* f = familyOf(item);
  if (!f) return std::nullopt;
  if (lvl == -1) return 0;  // the step to level 0 is free
  if (lvl < -1 || lvl >= kMaxLvl) return std::nullopt;
  // Level 89 reads entry 90, the last one; the test above has already refused 90.
  return f->stepCoin[lvl + 1];
}

MaterialMap StrenSubItemProp::getEquipToDestLvlNeedStuffs(int64_t item, int from, int to) const {
  MaterialMap out;
  if (!familyOf(item) || to <= from) return out;
  // Each pass adds the step leaving `level`: from 8 to 12, levels 8 and 9 use band 0, and 10 and
  // 11 use band 10.
  for (int level = std::max(from, -1); level < std::min(to, kMaxLvl); ++level)
    for (const auto& [stone, count] : getEquipToNextLvlNeedStuffs(item, level)) addSubItems(stone, count, out);
  return out;
}

int64_t StrenSubItemProp::getEquipToDestLvlNeedCoin(int64_t item, int from, int to) const {
  const Family* f = familyOf(item);
  if (!f || to <= from) return 0;
  // Levels without a step (below -1, above 90) add nothing.
  const int a = std::clamp(from, 0, kMaxLvl), b = std::clamp(to, 0, kMaxLvl);
  // Differences of running sums give the steps between: from 10 to 12 this leaves steps 11 and 12.
  // From -1 to 1 it is step 1 alone.
  return f->spentCoin[b] - f->spentCoin[a];
}

const std::vector<int>& StrenSubItemProp::getCanStrenDestIDLst(int64_t stone) const {
  static const std::vector<int> kNone;
  // The range test precedes the cast, so an id too large for int cannot be narrowed into some
  // other stone's id.
  if (!idInRange(stone, STRAN_MIN_ID, STRAN_MAX_ID)) return kNone;
  auto it = itemsOfStone_.find(static_cast<int>(stone));
  return it == itemsOfStone_.end() ? kNone : it->second;
}

const StrenSubItemProp& strensubitemprop() { return shippedTable<StrenSubItemProp>(); }

}  // namespace orv::app::props
