#pragma once
// What the activity handlers share: the server's activity table, each
// player's progress rows in the ActIf section, and the answers' error codes.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

inline constexpr int kErrActNotRunning = 62;   // the activity is not on
inline constexpr int kErrActClaimed = 63;      // the row was claimed (or the fund bought) before
inline constexpr int kErrActNotReached = 64;   // its target is not reached
inline constexpr int kErrActNotHere = 65;      // a row this world does not pay
inline constexpr int kErrActGoldShort = 41;    // too few diamonds (or coins, stamina) for the price
inline constexpr int kErrActVipShort = 39;     // the VIP level is below the one asked
inline constexpr int kErrActGoodsShort = 47;   // too few of the goods handed in
inline constexpr int kErrActUsedUp = 49;       // the row's exchanges are used up
inline constexpr int kGrantedOther = 1;        // GoodType of a reward record in a granted list

struct ActivityTable {
  int64_t version = 0;
  nlohmann::json rows = nlohmann::json::array();  // the server's rows, times absolute
  // The first row of the activity of each type (its times and kind).
  const nlohmann::json* firstOfType(int64_t type) const;
};

// Whether the activity of `row` runs at `now` (a permanent one always does).
bool activityRunsAt(const nlohmann::json& row, int64_t now);

nlohmann::json& progressList(PlayerRecord& p);
const nlohmann::json* progressOf(const PlayerRecord& p, int64_t type);
// Ties a progress row to the run of its type's activity, as the client
// compares them.
void stampRun(nlohmann::json& progress, const nlohmann::json& first);
// The progress row of the type of `first`, made when there is none, stamped
// with its run.
nlohmann::json& progressFor(PlayerRecord& p, const nlohmann::json& first);
// The claimed entries ({Idx, Num}) of a type's progress row, or null.
const nlohmann::json* claimedEntries(const PlayerRecord& p, int64_t type);

// The rewards of a row (its EncIf's EncInfo), or an empty list.
const nlohmann::json& rowRewards(const nlohmann::json& row);
// Whether this world pays every reward of the row: the resources and goods
// of payReward, and heroes the client's tables know.
bool rowRewardsPayable(const nlohmann::json& row);
// Pays a payable row's rewards; the entries of its granted list.
nlohmann::json payRowRewards(PlayerRecord& p, const nlohmann::json& row);

// A whole number of the player section; 0 when absent.
int64_t playerWhole(const PlayerRecord& p, const char* key);

}  // namespace orv::devserver::world
