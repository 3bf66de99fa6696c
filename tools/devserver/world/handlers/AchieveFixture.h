#pragma once
// The achievement fixture (achieve.json): who holds the server-unique
// achievements when the world starts.
//
//   {"won": [{"AchieveID": 10, "AchieveT": 1766000000,
//             "BaseIf": {"PlayerID": 900001, "Nickname": "Brightsword", "MID": 5, "MStar": 7}}, ...],
//    "own": [{"AchieveID": 14, "AchieveT": 1766500000}]}
//
// `won` are held by players of the world who are no accounts here; `own`
// are held by whichever player asks (the world fills in that player's own
// base record). Every id is a row of the client's achievement table and is
// held once; times are server epoch seconds.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

inline constexpr std::size_t kMaxFixtureAchievements = 1000;
inline constexpr std::size_t kMaxAchieveNameBytes = 64;

// "" when the fixture passes, else the fault (without the file name).
std::string checkAchieveFixture(const nlohmann::json& fixture);

}  // namespace orv::devserver
