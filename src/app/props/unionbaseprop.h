#pragma once
// The union's constants and formulas in one row: the prices of founding and
// renaming a union and of a new logo, the vice-chairman limit, the freezing
// times, the chairman's allowed absence and the vote period, the union
// instance's constants, the member limit by union level, the mercenaries'
// earning and hiring price, and the coins shown for union-instance damage.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct UnionBaseRow {
  int ID = 1;
  int CreateUnionCostGold = 0;  // diamonds to found a union
  int ChUNameCostGold = 0;      // diamonds to rename it
  int ChgLogoCostLiveness = 0;  // union liveness for a new logo
  int MaxViceChairmanNum = 0;
  int FreezingTime = 0;          // seconds after quitting before joining another
  int DemotionFreezingTime = 0;  // seconds
  int ChaCanOfflineT = 0;        // seconds the chairman may stay away before the vote opens
  int VoteTime = 0;              // seconds of one vote period
  int InsOpenLvl = 0;            // union level of the first union instance
  int InsChapterChlgNum = 0;     // challenges per chapter and day
  int KillBossExtConV = 0;       // contribution for killing an instance's boss
  int InsPassExtConVinLT = 0;
  int MaxLivenessPerDay = 0;  // the server's
  int SysRecycle = 0;         // the server's
  int UnionPlayerShowNum = 0;  // the server's
  LevelFormula MaxMemberNum;  // of the union level L
  ArgsFormula McryEarn;       // of (a, b): what a posted hero earns
  LevelFormula McryBtEarn;    // of the mercenary's power p: its one-battle price
  LevelFormula ChlgInsEncCoin;  // of the damage d of a union-instance battle
};

class UnionBaseProp : public SettingsTable<UnionBaseRow> {
 public:
  static constexpr std::string_view kName = "unionbaseprop";
  static LoadResult<UnionBaseProp> load(std::string_view text, const std::string& file);

  // The member limit of a union level; nothing when the formula gives none.
  std::optional<double> maxMemberNum(double level) const;
  std::optional<double> mcryEarn(double a, double b) const;
  std::optional<double> mcryBtEarn(double power) const;
  std::optional<double> chlgInsEncCoin(double damage) const;
};

const UnionBaseProp& unionbaseprop();

}  // namespace orv::app::props
