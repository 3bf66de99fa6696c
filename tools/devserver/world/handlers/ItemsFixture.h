#pragma once
// The box fixture (boxes.json): what opening one box of each kind gives.
//
//   {"boxes": [{"ID": 20001, "Contents": [{"Kind": 4, "ID": 24002, "Num": 3},
//                                          {"Kind": 1, "Num": 500}]}]}
//
// Kind is a reward kind: 4 an item (ID its goods id), 1 coins, 2 diamonds,
// 3 stamina. Opening n boxes gives every content n times. Without the file
// no box opens.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

inline constexpr std::size_t kMaxFixtureBoxes = 200, kMaxBoxContents = 20;

// "" when the fixture passes, else the fault (without the file name).
std::string checkBoxesFixture(const nlohmann::json& fixture);

}  // namespace orv::devserver
