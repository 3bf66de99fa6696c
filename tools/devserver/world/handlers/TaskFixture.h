#pragma once
// The task section of an enter-game fixture (TaskIf), in the form the client
// reads it:
//
//   {"TaskNum": 20, "TaskInfo": [{"TLineID", "TIdx", "TState", "TType",
//    "TUpdateT", "TCond": {"Num"|"Ext"|"FstSendT": n}}, ...],
//    "Liveness": 35, "LiveBoxLst": [1], "LstLiveT": 0}
//
// Its times (TUpdateT, LstLiveT) are seconds relative to the moment the
// player's record is made: 0 is that moment ("today"), -86400 a day before.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

inline constexpr std::size_t kMaxFixtureTasks = 2000;

// "" when the section passes, else the fault (without the section's name).
std::string checkTaskSection(const nlohmann::json& section);

// The section's relative times made instants of `now`.
void stampTaskTimes(nlohmann::json& section, int64_t now);

}  // namespace orv::devserver
