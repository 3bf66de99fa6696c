#pragma once
// The mines' constants in one row: energy (cap, regeneration step, what a
// rob battle costs, what a successful defence and a purchase give), the rob
// window and how much of a defender's output one rob takes, the invitation
// freeze, and the formulas of output, purchase and search prices and the
// fixed rob rewards. Rows marked as the server's are read by it only; the
// client keeps them so both copies of the table stay alike.
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MineBaseRow {
  int ID = 1;
  int DefaultEnergy = 0;      // the server's
  int MaxEnergy = 0;          // regeneration cap, and the limit shown beside the energy
  int EnergyRefreshCD = 0;    // seconds per regenerated point
  int DecEnergyPerRob = 0;    // energy one rob battle costs
  int GetEnergyPerLog = 0;    // energy one held defence earns
  int GiveEnergyNum = 0;      // energy one purchase gives
  int RobKeepTime = 0;        // seconds a rob stays open after its search
  int RobPlayerEarnTime = 0;  // seconds of a defender's output one rob takes
  int MaxNPCMinePNum = 0;     // the server's
  int SearchInterval = 0;     // the server's
  int SearchNumNeedNpc = 0;   // the server's
  int RepeatSearchNum = 0;    // the server's
  int SHFreezingTime = 0;     // seconds between two invitations of one mine
  ArgsFormula CoinEarn;       // of (power p, seconds s): coins produced
  ArgsFormula ExpEarn;        // of (p, s): reputation produced
  LevelFormula AddEarnValue;  // of n: the server's random bonus
  LevelFormula BuyEnergyCost;  // of n purchases made today: diamonds for the next
  LevelFormula HuntMineCost;   // of n, the search's number today: its coins
  ArgsFormula SysRobEncCoin;   // (): coins every gold-mine rob adds
  ArgsFormula SysRobEncExp;    // (): reputation every warehouse rob adds
  ArgsFormula SysRobEncGold;   // (): the server's diamonds of a rob
};

class MineBaseProp : public SettingsTable<MineBaseRow> {
 public:
  static constexpr std::string_view kName = "minebaseprop";
  static LoadResult<MineBaseProp> load(std::string_view text, const std::string& file);

  // The formulas at their arguments; nothing when a formula gives no number.
  // The random ones draw from the formula random source, which a caller may
  // replace for its scope (ScopedRandomSource).
  std::optional<double> coinEarn(double power, double seconds) const;
  std::optional<double> expEarn(double power, double seconds) const;
  std::optional<double> addEarnValue(double n) const;
  std::optional<double> buyEnergyCost(double bought) const;
  std::optional<double> huntMineCost(double nth) const;
  std::optional<double> sysRobEncCoin() const;
  std::optional<double> sysRobEncExp() const;
  std::optional<double> sysRobEncGold() const;
};

const MineBaseProp& minebaseprop();

}  // namespace orv::app::props
