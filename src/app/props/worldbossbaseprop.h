#pragma once
// The world boss's constants and formulas in one row: the opening level, the
// three daily windows (only the time of day of each text is used), the
// challenge cool-down, the inspires, the kill rewards by boss level and the
// coins a challenge earns for its damage.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// A time of day read from a window column.
struct WorldBossClock {
  int h = 0, m = 0, s = 0;
  bool operator==(const WorldBossClock&) const = default;
};

struct WorldBossBaseRow {
  int ID = 1;
  int OpenLvl = 0;  // the zone's highest team level that opens the feature
  std::string StartOpenTime1, EndOpenTime1;
  std::string StartOpenTime2, EndOpenTime2;
  std::string StartOpenTime3, EndOpenTime3;
  int ChlgCD = 0;  // seconds after a challenge
  int MaxbuyInspireNum = 0;
  int AddValueByOneInspire = 0;
  int BossStatNotice1 = 0;
  int BossStatNotice2 = 0;
  LevelFormula KillBossEncCoin;         // of the boss level L
  LevelFormula KillBossEncGold;         // of L
  ArgsFormula KillBossEncTalentStone;   // of L: (item id, count), or 0 for none
  LevelFormula InspireCostGold;         // of the inspire count n
  LevelFormula ChlgInsEncCoin;          // of the damage d
  LevelFormula ResetCDCostGold;         // of the reset count n

  // Windows 1 to 3 as (start, end) times of day, read from the texts at load.
  std::array<std::pair<WorldBossClock, WorldBossClock>, 3> windows{};
};

class WorldBossBaseProp : public SettingsTable<WorldBossBaseRow> {
 public:
  static constexpr std::string_view kName = "worldbossbaseprop";
  static LoadResult<WorldBossBaseProp> load(std::string_view text, const std::string& file);

  // The time of day of a window text "YYYY-MM-DD hh:mm:ss" (the date is not
  // read); nothing when the places of hour, minute and second hold no
  // two-digit time.
  static std::optional<WorldBossClock> parseClock(std::string_view text);

  std::optional<double> killBossEncCoin(double level) const { return getProp().KillBossEncCoin.at(level); }
  std::optional<double> killBossEncGold(double level) const { return getProp().KillBossEncGold.at(level); }
  std::optional<double> chlgInsEncCoin(double damage) const { return getProp().ChlgInsEncCoin.at(damage); }
  std::optional<double> inspireCostGold(double n) const { return getProp().InspireCostGold.at(n); }
  std::optional<double> resetCDCostGold(double n) const { return getProp().ResetCDCostGold.at(n); }
};

const WorldBossBaseProp& worldbossbaseprop();

}  // namespace orv::app::props
