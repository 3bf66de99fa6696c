#pragma once
// The arena's prices and day counts as the client's tables give them: the
// n-th challenge purchase and the n-th clearing of the cool-down of a day
// (arenabaseprop), how many of each the VIP level allows (vipnumprop), and
// the daily reward of a rank (arenarankenc), of which a won fight pays a
// tenth.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

// The purchases and clears of today kept in the arena notes (0 when the
// last was on an earlier server day).
int64_t arenaBoughtToday(const nlohmann::json& notes, int64_t now, int zoneHours);
int64_t arenaClearsToday(const nlohmann::json& notes, int64_t now, int zoneHours);
int64_t arenaBuyPrice(int64_t n);
int64_t arenaClearPrice(int64_t n);
// The day's maximum at the player's VIP level; none without a table row.
std::optional<int64_t> arenaBuyMax(const PlayerRecord& p);
std::optional<int64_t> arenaClearMax(const PlayerRecord& p);

struct ArenaRankPay {
  double coin = 0, gold = 0, medal = 0;
};
std::optional<ArenaRankPay> arenaRankReward(int64_t rank);

}  // namespace orv::devserver::world
