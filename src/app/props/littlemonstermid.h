#pragma once
// The avatar monsters: the model ids a player may take as avatar, each from
// its unlock level. 45 rows, models 10001 to 10025 and 10030 to 10049.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct LittleMonsterMidRow {
  int ID = 0;          // the monster's model id
  int MonsterMID = 0;  // the same id, as the avatar pickers read it
  int OpenrLvl = 0;    // the player level that unlocks it
};

class LittleMonsterMidProp : public KeyedTable<LittleMonsterMidRow, 1> {
 public:
  static constexpr std::string_view kName = "littlemonstermid";
  static constexpr int kRows = 45;
  static LoadResult<LittleMonsterMidProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
  // The model ids unlocked at `lvl` or below, ascending (none below 1).
  std::vector<int> getMonsterIDsByLvl(int lvl) const;
};

const LittleMonsterMidProp& littlemonstermid();

}  // namespace orv::app::props
