#include "world/handlers/ArenaPrices.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/props/arenabaseprop.h"
#include "app/props/vipnumprop.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

int64_t arenaCountToday(const json& notes, const char* numKey, const char* timeKey, int64_t now, int zone) {
  if (wholeAt(notes, timeKey) < dayStart(now, zone)) return 0;
  return std::max<int64_t>(wholeAt(notes, numKey), 0);
}

std::optional<int64_t> arenaDayMax(const PlayerRecord& p, int func) {
  const json* info = p.section("PlayerIf");
  const int64_t vip = std::clamp<int64_t>(info ? wholeAt(*info, "VipLvl") : 0, 0, props::VipNumProp::kHighestVipLvl);
  const props::VipNumRow* row = props::vipnumprop().getProp(func, static_cast<int>(vip));
  if (!row) return std::nullopt;
  return row->Num;
}

int64_t arenaPrice(std::optional<double> v) { return std::max<int64_t>(static_cast<int64_t>(v.value_or(0)), 0); }

}  // namespace

int64_t arenaBoughtToday(const json& notes, int64_t now, int zoneHours) {
  return arenaCountToday(notes, "BuyNum", "LstBuyT", now, zoneHours);
}

int64_t arenaClearsToday(const json& notes, int64_t now, int zoneHours) {
  return arenaCountToday(notes, "ResetCDNum", "LstResetCDT", now, zoneHours);
}

// BuyCostGold of the arena constants: 10 for the first two of a day, 20 up
// to the sixth, 50 up to the twelfth, 100 from then on.
int64_t arenaBuyPrice(int64_t n) { return n <= 2 ? 10 : n <= 6 ? 20 : n <= 12 ? 50 : 100; }

int64_t arenaClearPrice(int64_t n) { return arenaPrice(props::arenabaseprop().resetCDCostGold(static_cast<double>(n))); }

std::optional<int64_t> arenaBuyMax(const PlayerRecord& p) { return arenaDayMax(p, app::EVF_BuyArenaChlg); }

std::optional<int64_t> arenaClearMax(const PlayerRecord& p) { return arenaDayMax(p, app::EVF_ArenaCDReset); }

std::optional<ArenaRankPay> arenaRankReward(int64_t rank) {
  // The daily rewards by band of rank: {last rank, coins, diamonds, medals};
  // ranks 4 to 10 grow by the place.
  struct Band {
    int64_t last;
    double coin, gold, medal;
  };
  static const Band kBands[] = {{1, 200000, 800, 1200}, {2, 150000, 600, 950}, {3, 100000, 500, 800},
                                {5, 0, 0, 0},           {10, 0, 0, 0},         {20, 50000, 250, 590},
                                {30, 45000, 200, 575},  {40, 40000, 200, 560}, {50, 35000, 150, 545},
                                {70, 30000, 130, 530},  {100, 27500, 110, 515}, {200, 25000, 100, 500},
                                {300, 22500, 90, 450},  {400, 20000, 70, 425}, {500, 18000, 60, 400},
                                {700, 16000, 55, 350},  {1000, 14000, 55, 300}, {2000, 12000, 55, 260},
                                {3000, 10000, 50, 220}, {4000, 9000, 50, 180}, {5000, 8000, 50, 100},
                                {7000, 7000, 45, 80},   {10000, 5000, 30, 50}, {15000, 1000, 25, 25},
                                {99999, 1000, 10, 10}};
  if (rank < 1) return std::nullopt;
  const double r = static_cast<double>(rank);
  if (rank >= 4 && rank <= 5) return ArenaRankPay{(6 - r) * 5000 + 75000, (6 - r) * 50 + 300, (6 - r) * 25 + 675};
  if (rank >= 6 && rank <= 10) return ArenaRankPay{(11 - r) * 5000 + 50000, (11 - r) * 10 + 290, (11 - r) * 20 + 580};
  for (const Band& b : kBands)
    if (rank <= b.last) return ArenaRankPay{b.coin, b.gold, b.medal};
  return std::nullopt;
}

}  // namespace orv::devserver::world
