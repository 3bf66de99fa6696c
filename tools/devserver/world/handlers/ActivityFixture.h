#pragma once
// The activity fixture (activities.json): the server's activity table and
// its version. Each activity gives its fields once and lists its rows:
//
//   {"Version": 7, "Activities": [
//     {"ActID": 101, "ActType": 2, "ActKind": 0, "ActDays": 12, "DailyFlag": 0, "ShowOrder": 2,
//      "StartTime": -172800, "EndTime": 864000, "ActTitle": "...", "ActContent": "...",
//      "Rows": [{"Idx": 1, "Target_P1": 3, "EncIf": {"EncInfo": [{"ID": 1, "Param1": 5000, "Param2": 0}]}}]}]}
//
// StartTime and EndTime are seconds from the server's start, made absolute
// when it starts. An activity may add AfterDays, ET1_Start to ET3_End,
// Desc1, Desc2 and ActImgPath; a row may add Target_P2 to Target_P5 and
// IconShow. Reward kinds are 1 coins, 2 diamonds, 3 stamina, 4 an item
// (Param2 its goods id), 5 experience and 12 a hero (Param2 its id). A
// discount-sale row gives its price, VIP level and limit (Target_P1 to
// Target_P3) and a discount Target_P5 above 0 and at most 1. The optional
// MoneyTree section names the money tree's other shakers (MoneyTreeFixture.h).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

inline constexpr std::size_t kMaxFixtureActivities = 200, kMaxActivityRows = 50, kMaxActivityRewards = 20;

// "" when the fixture passes, else the fault (without the file name).
std::string checkActivitiesFixture(const nlohmann::json& fixture);

// The server's activity rows of a checked fixture, one per row of each
// activity with the activity's fields, times counted from `start`.
nlohmann::json activityTableRows(const nlohmann::json& fixture, int64_t start);

}  // namespace orv::devserver
