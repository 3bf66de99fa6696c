#pragma once
// The server-unique achievements: each can be won by one player of a game
// server only, the first to meet its condition. A row names its category
// (the monument's tab), its condition kind with up to four parameters, and
// its title and condition text in both languages; the condition text is a
// list of runs, each plain or the highlighted value.
//
// Condition kinds (the server decides who wins; the client only shows them):
//   1 squad level reached: Param1 the level;
//   2 power of the arena defence line-up: Param1 the power (category 1 only,
//     the rows the client's power tracker reports on);
//   3 normal campaign instance passed: Param1 the instance id;
//   4 elite campaign instance passed: Param1 the instance id;
//   5 arena rank reached: Param1 the rank;
//   6 heroes owned at a star: Param1 the number, Param2 the star;
//   7 climb-tower floor reached: Param1 the floor;
//   8 friends made: Param1 the number;
//   9 union level reached: Param1 the level.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/ColumnType.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// One run of a condition text: colour code 0 plain, 1 the highlighted value.
struct AchieveTextRun {
  int color = 0;
  std::string txt;
  bool operator==(const AchieveTextRun&) const = default;
};

struct AchieveText {
  std::vector<AchieveTextRun> runs;
  bool operator==(const AchieveText&) const = default;
};

// Reads a condition text cell: a list of {"color": 0 | 1, "txt": text}.
std::string readCell(const nlohmann::json& cell, AchieveText& out, const ColumnType& type);

struct AchievementRow {
  int AchieveMentID = 0;
  int Type = 0;         // category 1 to 6
  int AchieveKind = 0;  // condition kind, see above
  int Param1 = 0;
  int Param2 = 0;
  int Param3 = 0;
  int Param4 = 0;
  TextPair AchieveMentTitle;               // AchieveMentTitle and AchieveMentTitle_EN
  LangPair<AchieveText> AchieveMentContent;  // AchieveMentContent and AchieveMentContent_EN
};

class AchievementProp : public KeyedTable<AchievementRow, 1> {
 public:
  static constexpr std::string_view kName = "achievementprop";
  static constexpr int kCategories = 6;
  static constexpr int kLevelKind = 1;
  static constexpr int kPowerKind = 2;
  static constexpr int kLastKind = 9;
  static constexpr int kPowerCategory = 1;
  static constexpr int kMinPerCategory = 3;
  static constexpr int kMaxId = 9999;
  static LoadResult<AchievementProp> load(std::string_view text, const std::string& file);
};

const AchievementProp& achievementprop();

}  // namespace orv::app::props
