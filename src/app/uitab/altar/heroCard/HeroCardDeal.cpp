/*
 * Checks the server's card-flip data and turns it into slots, positions and prices for the panels.
 * Slots count from 1 to 9 throughout, while the arrays holding them are indexed from 0. The
 * readers give either a complete result or nothing, noting the reason in the ServerFieldReader.
 */
#include "app/uitab/altar/heroCard/HeroCardDeal.h"

#include <algorithm>
#include <climits>

#include "app/props/activitybaseprop.h"
#include "platform/JsonFields.h"

namespace orv::app::altar {

namespace {

constexpr int kCols = 3;

// Fills rows from left to right and downwards. For playGridPos slot 5 has i = 4, so column 1 and
// row 1, at x = 620 + 155 = 775 and y = 455 - 175 = 280. Slots outside 1 to 9 land on the nearest
// end.
engine::Vec2 gridPos(int slot, float x0, float dx, float y0, float dy) {
  const int i = std::clamp(slot, 1, kHeroCards) - 1;
  return {x0 + dx * static_cast<float>(i % kCols), y0 - dy * static_cast<float>(i / kCols)};
}

// On failure out may be partly filled, so it must be used only after a true result.
bool readHeroList(ServerFieldReader& r, const nlohmann::json* list, const char* name,
                  std::array<int64_t, kHeroCards>& out) {
  if (!list) {
    r.fault(name, "absent");
    return false;
  }
  if (list->size() != static_cast<size_t>(kHeroCards)) {
    r.fault(name, "not nine heroes");
    return false;
  }
  for (size_t i = 0; i < out.size(); ++i) {
    auto id = r.wholeValue((*list)[i], name, 1, INT32_MAX);
    if (!id.present()) {
      if (!id.invalid()) r.fault(name, "a missing hero");
      return false;
    }
    out[i] = *id.value;
  }
  return true;
}

}  // namespace

engine::Vec2 playGridPos(int slot) { return gridPos(slot, 620, 155, 455, 175); }
engine::Vec2 gatheredGridPos(int slot) { return gridPos(slot, 413, 155, 495, 175); }
engine::Vec2 spreadGridPos(int slot) { return gridPos(slot, 486, 186, 525, 210); }

std::optional<HeroCardDeal> readHeroCardDeal(ServerFieldReader& r, const nlohmann::json* iniLst,
                                             const nlohmann::json* endLst) {
  HeroCardDeal deal;
  // Both lists are read before either result is tested, so faults in the second are noted even if
  // the first is bad.
  const bool ini = readHeroList(r, iniLst, "IniHCLst", deal.ini);
  const bool end = readHeroList(r, endLst, "EndHCLst", deal.end);
  if (!ini || !end) return std::nullopt;
  // Sorted copies are compared, so repeated heroes must occur equally often in both, and the dealt
  // order in deal stays untouched.
  auto a = deal.ini, b = deal.end;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (a != b) {
    r.fault("EndHCLst", "not the dealt heroes");
    return std::nullopt;
  }
  deal.endSlot = heroCardEndSlots(deal.ini, deal.end);
  return deal;
}

// taken gives each end slot to one card only, so equal heroes get different slots: ini 7, 7, 3
// against end 3, 7, 7 gives 2, 3, 1. A hero without a match would keep 0, which the check in
// readHeroCardDeal rules out.
std::array<int, kHeroCards> heroCardEndSlots(const std::array<int64_t, kHeroCards>& ini,
                                             const std::array<int64_t, kHeroCards>& end) {
  std::array<int, kHeroCards> slots{};
  std::array<bool, kHeroCards> taken{};
  for (int k = 0; k < kHeroCards; ++k)
    for (int j = 0; j < kHeroCards; ++j)
      if (!taken[j] && end[j] == ini[k]) {
        taken[j] = true;
        slots[k] = j + 1;
        break;
      }
  return slots;
}

std::optional<OpenedSlots> readOpenedSlots(ServerFieldReader& r, const nlohmann::json& reply) {
  const nlohmann::json* list = r.list(reply, "EIdxLst", kHeroCards);
  if (!list) {
    if (!r.has(reply, "EIdxLst")) r.fault("EIdxLst", "absent");
    return std::nullopt;
  }
  OpenedSlots out;
  for (const auto& v : *list) {
    auto slot = r.wholeValue(v, "EIdxLst", 1, kHeroCards);
    if (!slot.present()) {
      if (!slot.invalid()) r.fault("EIdxLst", "a missing slot");
      return std::nullopt;
    }
    const int s = static_cast<int>(*slot.value);
    if (std::find(out.slots.begin(), out.slots.end(), s) != out.slots.end()) {
      r.fault("EIdxLst", "a slot twice");
      return std::nullopt;
    }
    out.slots.push_back(s);
  }
  // EIdxNum is a position in the list, counted from 1, not a slot. With slots 4, 9, 2 and EIdxNum
  // 2, the opened slot is 9. An empty list leaves no valid position.
  auto at = r.whole(reply, "EIdxNum", 1, static_cast<int64_t>(out.slots.size()));
  if (!at.present()) {
    if (!at.invalid()) r.fault("EIdxNum", "absent");
    return std::nullopt;
  }
  out.opened = out.slots[static_cast<size_t>(*at.value - 1)];
  return out;
}

// Unlike readOpenedSlots, this skips bad entries and keeps repeats, so the result may be shorter
// than the list.
std::vector<int> slotsOf(const nlohmann::json& list) {
  std::vector<int> out;
  if (!list.is_array()) return out;
  for (const auto& v : list)
    if (auto slot = platform::intValue(v, 1, kHeroCards)) out.push_back(static_cast<int>(*slot));
  return out;
}

ShuffleHops drawShuffleHops(Random& random) {
  ShuffleHops hops{};
  std::array<int, kHeroCards> current{};
  for (int k = 0; k < kHeroCards; ++k) current[k] = k + 1;
  for (int p = 0; p < kShuffleHops; ++p) {
    std::array<bool, kHeroCards + 1> picked{};
    for (int k = 0; k < kHeroCards; ++k) {
      std::vector<int> free;
      for (int s = 1; s <= kHeroCards; ++s)
        if (!picked[s] && s != current[k]) free.push_back(s);
      // Each card moves to a slot not yet picked in this hop and not its own. Only the ninth card
      // can find none, when the one slot left is where it stands; it then draws from all nine and
      // may share a slot or stay put.
      const int pick = free.empty() ? 1 + static_cast<int>(random.below(kHeroCards))
                                    : free[static_cast<size_t>(random.below(static_cast<int64_t>(free.size())))];
      picked[pick] = true;
      current[k] = pick;
      hops[k][p] = pick;
    }
  }
  return hops;
}

// The number is clamped before the cast to int, so 0 is priced as turn 1 and anything above 1000
// as turn 1000.
int64_t heroCardTurnPrice(int64_t n) {
  return props::activitybaseprop().extractHCCostGold(static_cast<int>(std::clamp<int64_t>(n, 1, 1000)));
}

int64_t heroCardGamePrice(int64_t n) {
  return props::activitybaseprop().buyOHCNumCostGold(static_cast<int>(std::clamp<int64_t>(n, 1, 1000)));
}

// Without the base row the maximum reads 0.
int64_t heroCardMaxBoughtGames() {
  const props::ActivityBaseRow* row = props::activitybaseprop().getProp();
  return row ? row->MaxBuyOpenNum : 0;
}

}  // namespace orv::app::altar
