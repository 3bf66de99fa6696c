#pragma once
// One reward row (tier) of an activity as the client keeps it, built from a
// row of the server's activity table, and the reading of those rows.
//
// Rows are addressed by their client index (1 to n in the order of the
// server's indices) inside the client and by the server's index (PropIdx,
// always Idx + IdxDis) in every request and progress row.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orv::app {

class ServerFieldReader;

struct ActivityDataRow {
  int64_t ActivityID = 0;
  int64_t Idx = 0;      // the client index
  int64_t IdxDis = 0;   // server index - client index
  int64_t PropIdx = 0;  // the server index
  int64_t ShowOrder = 0;
  int64_t ActivityKind = 0;  // the server's kind, unchanged
  int64_t ActDays = 0;
  int64_t AfterDays = 0;  // read for the creation-day types only
  int64_t ActivityType = 0;
  int64_t DailyFlag = 0;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  std::string ActivityTitle;
  std::string ActivityContent;
  std::string Desc1;
  std::string Desc2;
  // Target_Param1 to Target_Param5; absent when the server sent none.
  std::array<std::optional<double>, 5> Target_Param{};
  // The daily windows ET1 to ET3 as {start, end}; a pair with a 0 is no window.
  std::array<std::array<int64_t, 2>, 3> ET{};
  // {EncInfo: [reward entry ...]}; an empty record without rewards.
  nlohmann::json EncIf = nlohmann::json::object();
  // The entry the activity list shows as the activity's icon.
  std::optional<nlohmann::json> IconShow;
  std::optional<std::string> activityContentImgPath;
};

// Reads a server activity row. Nothing when the row is no record or lacks a
// readable ActID, Idx, StartTime or EndTime (the reader notes why); the other
// fields fall back to 0 or the empty text, their faults noted. Idx is the
// server's index here; the manager renumbers the rows of a group.
std::optional<ActivityDataRow> readActivityRow(ServerFieldReader& r, const nlohmann::json& row);

}  // namespace orv::app
