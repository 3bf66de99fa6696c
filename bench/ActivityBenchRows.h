#pragma once
// One server activity row for the activity benchmarks: running since an
// hour before `now` for three more days, its target idx × 10 and a coin
// reward growing with it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::bench {

inline nlohmann::json activityBenchRow(int64_t type, int idx, int64_t now, const std::string& title) {
  return {{"ActID", 1000 + type},
          {"Idx", idx},
          {"ShowOrder", type},
          {"ActKind", 0},
          {"ActDays", 7},
          {"ActType", type},
          {"DailyFlag", 0},
          {"StartTime", now - 3600},
          {"EndTime", now + 3 * 86400},
          {"ActTitle", title},
          {"Target_P1", idx * 10},
          {"EncIf", {{"EncInfo", nlohmann::json::array({{{"ID", 1}, {"Param1", 1000 * idx}, {"Param2", 0}}})}}}};
}

}  // namespace orv::bench
