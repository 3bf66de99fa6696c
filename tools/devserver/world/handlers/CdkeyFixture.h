#pragma once
// The gift-code fixture (cdkeys.json): what each code gives, once per player.
//
//   {"codes": [{"Key": "ORVANEGIFT", "Contents": [{"Kind": 1, "Num": 5000},
//                                                 {"Kind": 4, "ID": 24002, "Num": 2},
//                                                 {"Kind": 13, "Num": 30},
//                                                 {"HeroID": 10003}]}]}
//
// Kind is a reward kind the world pays (1 coins, 2 diamonds, 3 stamina, 4 an
// item with ID its goods id, 13 union medals, ...); a content with HeroID pays that hero (or its
// shards when owned). Codes are 1 to 15 printable ASCII characters, matched
// exactly. Without the file no code is accepted.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

inline constexpr std::size_t kMaxFixtureCodes = 100, kMaxCodeContents = 20, kMaxCodeBytes = 15;

// "" when the fixture passes, else the fault (without the file name).
std::string checkCdkeysFixture(const nlohmann::json& fixture);

}  // namespace orv::devserver
