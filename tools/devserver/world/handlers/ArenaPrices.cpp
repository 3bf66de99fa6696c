/*
 * Looks up the arena's prices, day limits and rank rewards in the client's tables and reads the
 * day's counts from a player's arena notes. A count is stored with the second of its last use and
 * nothing clears it at midnight, so whoever raises the number must write the time as well.
 */
#include "world/handlers/ArenaPrices.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/props/arenabaseprop.h"
#include "app/props/arenarankenc.h"
#include "app/props/vipnumprop.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

// Three purchases with the last one yesterday count as 0, so the next is priced as the day's
// first.
int64_t arenaCountToday(const json& notes, const char* numKey, const char* timeKey, int64_t now, int zone) {
  if (wholeAt(notes, timeKey) < dayStart(now, zone)) return 0;
  return std::max<int64_t>(wholeAt(notes, numKey), 0);
}

// The VIP level is clamped to the table's range before the lookup. No row gives no value, which
// the arena handlers treat as no limit, unlike a maximum of 0.
std::optional<int64_t> arenaDayMax(const PlayerRecord& p, int func) {
  const json* info = p.section("PlayerIf");
  const int64_t vip = std::clamp<int64_t>(info ? wholeAt(*info, "VipLvl") : 0, 0, props::VipNumProp::kHighestVipLvl);
  const props::VipNumRow* row = props::vipnumprop().getProp(func, static_cast<int>(vip));
  if (!row) return std::nullopt;
  return row->Num;
}

// A missing or negative price becomes 0 and a fraction is cut off, so 49.9 costs 49.
int64_t arenaPrice(std::optional<double> v) { return std::max<int64_t>(static_cast<int64_t>(v.value_or(0)), 0); }

}  // namespace

int64_t arenaBoughtToday(const json& notes, int64_t now, int zoneHours) {
  return arenaCountToday(notes, "BuyNum", "LstBuyT", now, zoneHours);
}

int64_t arenaClearsToday(const json& notes, int64_t now, int zoneHours) {
  return arenaCountToday(notes, "ResetCDNum", "LstResetCDT", now, zoneHours);
}

// `n` counts from 1: callers pass the number already bought plus one.
int64_t arenaBuyPrice(int64_t n) { return arenaPrice(props::arenabaseprop().buyCostGold(static_cast<double>(n))); }

int64_t arenaClearPrice(int64_t n) { return arenaPrice(props::arenabaseprop().resetCDCostGold(static_cast<double>(n))); }

std::optional<int64_t> arenaBuyMax(const PlayerRecord& p) { return arenaDayMax(p, app::EVF_BuyArenaChlg); }

std::optional<int64_t> arenaClearMax(const PlayerRecord& p) { return arenaDayMax(p, app::EVF_ArenaCDReset); }

std::optional<ArenaRankPay> arenaRankReward(int64_t rank) {
  auto r = props::arenarankenc().getEncProp(rank);
  if (!r) return std::nullopt;
  return ArenaRankPay{r->EncCoin, r->EncGold, r->EncMedal};
}

}  // namespace orv::devserver::world
