/*
 * Reads a player's kept altar counts and works out from them the free summons' due times, the
 * ten-summon price and the picks of a draw. Nothing here writes to a player's record: the draw
 * functions hand back picks, and for pity runs the new count, for the caller to store. The draws
 * take numbers from the caller's Random in a fixed order, so a changed or added roll shifts what
 * follows it from the same seed. An item draw needs a pool with at least one item.
 */
#include "world/handlers/AltarState.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/common/LuaDefine.h"
#include "app/props/altarbaseprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "platform/JsonFields.h"
#include "world/ServerClock.h"
#include "world/handlers/ActivityState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
// The family's own names, kept apart from the others' in a unity batch.
namespace altar_state {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int kSoulPlaces = 5, kTenPlaces = 10;
constexpr int kBlueColour = 2, kCertainHeroStar = 3;
constexpr double kPlainTenFactor = 0.9;
constexpr int64_t kMaxCount = 1000000;

const props::AltarBaseRow& table() { return props::altarbaseprop().getProp(); }

// The range test comes before the cast, since a 64-bit id cut to int could land on another item's
// row. An item without a row is not blue.
bool blueItem(const AltarPick& p) {
  if (p.isHero() || p.itemId <= 0 || p.itemId > INT32_MAX) return false;
  const auto* row = props::goodsprop().getProp(static_cast<int>(p.itemId));
  return row && row->Color >= kBlueColour;
}

bool certainHero(int64_t heroId) {
  if (heroId <= 0 || heroId > INT32_MAX) return false;
  const auto* row = props::heroprop().getProp(static_cast<int>(heroId));
  return row && row->Star >= kCertainHeroStar;
}

// Weighted draw: a number below the total weight is walked down the list. With weights 5, 3 and 2
// a roll of 6 passes the first item, leaves 1, and takes the second. `items` must not be empty, as
// the last line falls back on its last entry.
AltarPick itemBy(const std::vector<const AltarItem*>& items, Random& r) {
  int64_t total = 0;
  for (const AltarItem* i : items) total += i->weight;
  int64_t at = r.below(total);
  for (const AltarItem* i : items) {
    if (at < i->weight) return {0, i->id, i->num};
    at -= i->weight;
  }
  return {0, items.back()->id, items.back()->num};
}

std::vector<const AltarItem*> allItems(const AltarPool& pool) {
  std::vector<const AltarItem*> out;
  for (const AltarItem& i : pool.items) out.push_back(&i);
  return out;
}

// Draws an index, so a hero listed twice has two chances. The list must not be empty.
AltarPick heroOf(const std::vector<int64_t>& heroes, Random& r) {
  return {heroes[static_cast<std::size_t>(r.below(static_cast<int64_t>(heroes.size())))], 0, 0};
}

bool heroRoll(const AltarPool& pool, Random& r) { return r.below(kAltarChanceScale) < pool.heroChance; }

// The hero roll is taken before the list is tested, so a pool without heroes still uses up that
// number and then gives an item.
AltarPick place(const AltarPool& pool, Random& r) {
  if (heroRoll(pool, r) && !pool.heroes.empty()) return heroOf(pool.heroes, r);
  return itemBy(allItems(pool), r);
}

// The place a ten summon's certain reward takes: the last that holds no
// hero, so that no drawn hero is lost to it.
std::size_t certainPlace(const std::vector<AltarPick>& picks) {
  // The test lowers `i` after comparing it, which lets an unsigned index reach 0 without wrapping.
  // With ten picks and a hero in the last place it returns 8.
  for (std::size_t i = picks.size(); i-- > 0;)
    if (!picks[i].isHero()) return i;
  // All places hold heroes, so the last one is given up. `picks` must not be empty.
  return picks.size() - 1;
}

// Clamped before the step, so a negative stored count becomes 1 and a huge one cannot overflow.
int64_t nextCount(int64_t count) { return std::clamp<int64_t>(count, 0, kMaxCount) + 1; }

}  // namespace altar_state
}  // namespace

AltarRecord altarRecordOf(const PlayerRecord& p) {
  const nlohmann::json* a = p.section("AltarIf");
  auto at = [&](const char* k) { return std::max<int64_t>(wholeAt(a, k), 0); };
  // The values are filled in by position, so this order has to follow AltarRecord's fields.
  return {at("FirstInTime"),    at("CoinFreeClNum"), at("CoinLastFreeClT"),
          at("DmdLastFreeClT"), at("DmdByOneNum"),   at("SoulNum")};
}

int64_t coinFreeUsedToday(const AltarRecord& a, const ServerClock& clock) {
  return a.coinLastFree != 0 && clock.dayOf(a.coinLastFree) == clock.today() ? a.coinFreeUsed : 0;
}

int64_t coinFreeDue(const AltarRecord& a, const ServerClock& clock) {
  if (a.coinLastFree == 0) return a.firstInTime + altar_state::table().FirstFreeBuyCoinCD;
  const int64_t from = clock.dayOf(a.coinLastFree) == clock.today() ? a.coinLastFree : clock.midnightOf(clock.today());
  return from + altar_state::table().CoinFreeBuyCD;
}

int64_t dmdFreeDue(const AltarRecord& a) {
  if (a.dmdLastFree == 0) return a.firstInTime + altar_state::table().FirstFreeBuyDmdCD;
  return a.dmdLastFree + altar_state::table().DmdFreeBuyCD;
}

int64_t dmdTenCost(const ActivityTable* activities, int64_t now) {
  double factor = altar_state::kPlainTenFactor;
  const nlohmann::json* first = activities ? activities->firstOfType(app::luaDefine::ACT_DmdTenCNum_Dcnt) : nullptr;
  // Running as the client counts it: from its start up to, not at, its end.
  const bool running = first && (wholeAt(*first, "ActKind") == app::luaDefine::KIND_FOREVER ||
                                 (wholeAt(*first, "StartTime") <= now && now < wholeAt(*first, "EndTime")));
  // The key is tested first because a const json may not be indexed by a missing key. A factor
  // that is no number or lies outside (0, 1] leaves the plain one in place.
  if (running && first->contains("Target_P5"))
    if (auto f = platform::numberValue((*first)["Target_P5"]); f && std::isfinite(*f) && *f > 0 && *f <= 1) factor = *f;
  // The factor to four decimals, so that 0.9 is exactly nine tenths.
  const int64_t tenThousandths = std::llround(factor * 10000.0);
  // Multiplied first and divided last, in whole numbers: a single price of 33 at 0.8555 gives 330
  // * 8555 / 10000 = 282.
  return int64_t{altar_state::table().DmdBuyOneCost} * 10 * tenThousandths / 10000;
}

// The shifts and multiplications spread a step of one in `n` over the whole word, and the fold at
// the end lets both halves count in the 32-bit seed. Unsigned arithmetic wraps by definition here.
// The caller must raise `n` for each summon, or the same draw comes again.
Random altarSource(uint64_t seed, int64_t playerId, int64_t n) {
  uint64_t x = seed ^ (static_cast<uint64_t>(playerId) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(n));
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return Random(static_cast<uint32_t>(x ^ (x >> 32)));
}

std::vector<AltarPick> drawCoin(const AltarPool& pool, int count, Random& r) {
  std::vector<AltarPick> picks;
  for (int i = 0; i < count; ++i) picks.push_back(altar_state::place(pool, r));
  // Heroes do not pass blueItem, so ten places with heroes but no blue item still get one. A pool
  // without blue items leaves the picks as drawn.
  if (count == altar_state::kTenPlaces && std::none_of(picks.begin(), picks.end(), altar_state::blueItem)) {
    std::vector<const AltarItem*> blue;
    for (const AltarItem& i : pool.items)
      if (altar_state::blueItem({0, i.id, i.num})) blue.push_back(&i);
    if (!blue.empty()) picks[altar_state::certainPlace(picks)] = altar_state::itemBy(blue, r);
  }
  return picks;
}

std::vector<AltarPick> drawDiamondTen(const AltarPool& pool, Random& r) {
  std::vector<AltarPick> picks;
  for (int i = 0; i < altar_state::kTenPlaces; ++i) picks.push_back(altar_state::place(pool, r));
  // A drawn hero of fewer stars does not meet the promise. The replacement then goes to a place
  // without a hero if there is one.
  if (std::none_of(picks.begin(), picks.end(), [](const AltarPick& p) { return altar_state::certainHero(p.heroId); })) {
    std::vector<int64_t> certain;
    std::copy_if(pool.heroes.begin(), pool.heroes.end(), std::back_inserter(certain), altar_state::certainHero);
    if (!certain.empty()) picks[altar_state::certainPlace(picks)] = altar_state::heroOf(certain, r);
  }
  return picks;
}

PityDraw drawDiamondOne(const AltarPool& pool, int64_t count, int64_t runLength, Random& r) {
  AltarPick pick = altar_state::place(pool, r);
  const int64_t next = altar_state::nextCount(count);
  // With a run length of 10 and a count of 9, `next` is 10 and an item pick is replaced by a hero,
  // which sets the count to 0. A run length of 0 turns the pity off.
  if (!pick.isHero() && runLength > 0 && next >= runLength && !pool.heroes.empty())
    pick = altar_state::heroOf(pool.heroes, r);
  return {{pick}, pick.isHero() ? 0 : next};
}

PityDraw drawSoul(const AltarPool& pool, int64_t count, int64_t runLength, Random& r) {
  std::vector<AltarPick> picks;
  const std::vector<const AltarItem*> items = altar_state::allItems(pool);
  for (int i = 0; i < altar_state::kSoulPlaces; ++i) picks.push_back(altar_state::itemBy(items, r));
  const int64_t next = altar_state::nextCount(count);
  // The roll stands first, so it is taken from the source even when the pity run already decides.
  const bool hero = altar_state::heroRoll(pool, r) || (runLength > 0 && next >= runLength);
  if (hero && !pool.heroes.empty())
    picks[static_cast<std::size_t>(r.below(altar_state::kSoulPlaces))] = {pool.heroes.front(), 0, 0};
  // Without a hero in the pool the count goes on rising, so the hero stays due.
  return {std::move(picks), hero && !pool.heroes.empty() ? 0 : next};
}

}  // namespace orv::devserver::world
