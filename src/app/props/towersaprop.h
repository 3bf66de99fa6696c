#pragma once
// The climb tower's secret-area kinds 1 to 9 as the selection cards show
// them: a kind number (1 to 5 are fights with that many difficulty stars,
// above 5 an area that acts at once and shows a description), a title and a
// description per language. A description is one text, or a list of runs
// each with its own colour (1 white, 2 green, 3 yellow, 4 red).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/ColumnType.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TowerSaRun {
  std::string txt;
  int color = 1;
};

// A text, or runs; both empty for the fight kinds, which show no description.
struct TowerSaDesc {
  std::string text;
  std::vector<TowerSaRun> runs;

  bool isRuns() const { return !runs.empty(); }
  bool empty() const { return text.empty() && runs.empty(); }
};

// A cell: a text or a list of runs {"txt": text, "color": 1 to 4}.
std::string readCell(const nlohmann::json& cell, TowerSaDesc& out, const ColumnType& type);

struct TowerSaRow {
  int ID = 0;              // the kind, 1 to 9
  int SecretAreaType = 0;  // 1 to 5: stars of a fight; 6 to 9: an area acting at once
  TextPair SecretAreaName;
  LangPair<TowerSaDesc> SecretAreaDesc;
};

class TowerSaProp : public KeyedTable<TowerSaRow, 1> {
 public:
  static constexpr std::string_view kName = "towersaprop";
  static constexpr int kKinds = 9;
  // The highest SecretAreaType of a fight; above it a card shows a description.
  static constexpr int kLastFightType = 5;
  static LoadResult<TowerSaProp> load(std::string_view text, const std::string& file);

  // The card title of a kind in `language` ("cn" or "en"); empty for a kind
  // without a row.
  std::string nameOf(int kind, std::string_view language) const;
};

const TowerSaProp& towersaprop();

}  // namespace orv::app::props
