#pragma once
// The friends' constants in one row: the stamina of one gift and the daily
// limits of gifts sent and collected, by reputation level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct FriendBaseRow {
  int ID = 1;
  int GiveOrGetVit = 0;  // stamina per gift
  int ModDataSaveInterval = 0;
  int ModDataSaveVPT = 0;
  LevelFormula GiveVitNum;  // of the reputation level
  LevelFormula GetVitNum;   // of the reputation level
};

class FriendBaseProp : public SettingsTable<FriendBaseRow> {
 public:
  static constexpr std::string_view kName = "friendbaseprop";
  // The gift-back dialog promises this many stamina in its fixed text.
  static constexpr int kStaminaPerGift = 2;
  // The reputation levels the limits are checked over.
  static constexpr int kHighestReptLv = 200;
  static LoadResult<FriendBaseProp> load(std::string_view text, const std::string& file);
  // The daily limits at a reputation level; nothing when the formula fails.
  std::optional<int> giveVitNum(int reptLv) const;
  std::optional<int> getVitNum(int reptLv) const;
};

const FriendBaseProp& friendbaseprop();

// What the row must hold (checked at load): one gift is 2 stamina, and both
// limits agree, are at least 1 and never fall as the reputation rises.
std::vector<LoadError> checkFriendBaseRow(const FriendBaseProp& table, const std::string& file);

}  // namespace orv::app::props
