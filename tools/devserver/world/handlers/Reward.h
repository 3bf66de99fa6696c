#pragma once
// Paying a reward into a player's record: the amount goes to the field its
// kind names (coin, gold, stamina, experience, the medals and coins, or a
// bag entry for goods), capped far above any real total, and the answer is
// the client's reward record {ID, CurValue (the new total), Param2, Param3}.
// Experience raises the team level (TeamLevel.h); its record's Param3 is the
// level the team stands at afterwards.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/common/ClientConstants.h"  // the resource kinds (ERK_) a reward is paid in
#include "world/PlayerRecord.h"

namespace orv::devserver::world {

// Nothing for kinds that are not paid here (skill points, heroes, plunder energy).
std::optional<nlohmann::json> payReward(PlayerRecord& p, int kind, int64_t amount, int64_t param2);
// Whether payReward pays the kind.
bool rewardKindPaid(int kind);

// A whole number under `key` of a record; 0 when absent or not whole.
int64_t wholeAt(const nlohmann::json& rec, const char* key);
// The same of a record that may be missing, with `fallback` for absent.
int64_t wholeAt(const nlohmann::json* rec, const char* key, int64_t fallback = 0);

}  // namespace orv::devserver::world
