#pragma once
// The campaign's instance table as far as the battle reads it: the time
// limit, the monsters of the line-up and the waves, how many of a trigger's
// entries are born at once, the level, colour and star of the instance's
// monsters, its guest unit and the monster side's energy gains; and what the
// campaign reads: names, the chapter that holds a stage and, on a chapter's
// first stage, whether the server has released the chapter.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/MonsterCfgRecord.h"

namespace orv::app::props {

struct InstanceRow {
  int ID = 0;
  int SID = 0;
  // One value or none (absent columns take their defaults where they are read).
  std::vector<double> MaxBattleTime;  // seconds; 300 when absent
  std::optional<MonsterCfgRecord> MonsterCfg;
  std::vector<int> BirthNum;  // 2 when absent
  int MonsterLvl = 1;
  int MonsterColor = 10;
  int MonsterStar = 1;
  int NpcID = 0;  // the guest unit's monster id; 0 for none
  std::vector<double> MonsterNormalAGetMP;
  std::vector<double> MonsterPassiveAGetMP;
  // The battle's background picture and music, by number (one or none:
  // no picture keeps the screen's own, no music plays music 1).
  std::vector<int> BG;
  std::vector<int> Music;
  // What the pre-battle screen shows: name, description, the stamina a
  // fight costs, the diamonds of one sweep, and the possible drops (goods
  // ids; an entry of DropExt 1 is a hidden extra and not shown).
  TextPair Name;
  TextPair Dsc;
  int CostVit = 0;
  int CostGold = 0;
  std::vector<int> Drop;
  std::vector<int> DropExt;  // one flag per Drop entry
  // The campaign chapter of a normal or elite stage; 0 for other stages.
  int ChapterID = 0;
  // On a chapter's first stage only: 1 the chapter is released, 0 not yet.
  std::vector<int> OpenFlag;
};

struct MonsterLvlColorStar {
  int lvl = 1;
  int color = 10;
  int star = 1;
};

class InstanceProp : public KeyedTable<InstanceRow, 2> {
 public:
  static constexpr std::string_view kName = "instanceprop";
  static LoadResult<InstanceProp> load(std::string_view text, const std::string& file);

  // The stage played after (id, sid): a normal main stage's sub-stages by
  // rising sid, then the next main stage; any other stage is followed by
  // the next id's main stage. None after the last.
  const InstanceRow* getNextProp(int id, int sid) const;
  // The stage's monsters for display, the line-up then the waves; empty
  // for a stage without a row or without monsters.
  std::vector<MonsterWaveEntry> getInsMonsterInfo(int id, int sid) const;
};

const InstanceProp& instanceprop();

// The music number of an instance's battle: 1 when the row gives none.
int battleMusicOf(const InstanceRow& row);

// The level, colour and star of an instance's wave monsters.
MonsterLvlColorStar getMonsterLvlColorStar(const InstanceRow& row);

// The drops a player is shown: Drop without the entries flagged DropExt 1.
std::vector<int> shownDrops(const InstanceRow& row);

}  // namespace orv::app::props
