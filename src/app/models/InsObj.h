#pragma once
// An instance as the pre-battle screens read it: the player's record (stars,
// fights today) joined with the instance's table row (names, costs, drops)
// and the enemies it shows, each kind of monster once with the boss apart.
#include <optional>
#include <string>
#include <vector>

#include "app/models/InstanceRecord.h"
#include "app/props/instanceprop.h"

namespace orv::app {

// One enemy the screen shows: the unit it looks like (ModelID), the monster,
// and the instance's level, colour and star for its monsters.
struct ShowMonster {
  int ModelID = 0;
  int ID = 0;
  int Star = 1;
  int Color = 10;
  int Lvl = 1;
  std::optional<long long> CurHP;  // both given: the icon draws an HP bar
  std::optional<long long> MaxHP;
  bool Boss = false;
  bool operator==(const ShowMonster&) const = default;
};

// The enemies of an instance keyed by monster id, in the order they enter;
// BossID names the boss's key (none: no boss).
struct ShowMonsterTable {
  std::vector<std::pair<int, ShowMonster>> entries;
  std::optional<int> BossID;
  const ShowMonster* find(int key) const;
};

class InsObj {
 public:
  explicit InsObj(::orv::app::InstanceRecord record) : record_(std::move(record)) {}

  const ::orv::app::InstanceRecord& record() const { return record_; }
  int id() const { return record_.id(); }
  int sid() const { return record_.sid(); }
  const InstanceScore& getData() const { return record_.getData(); }
  int getLpNum() const { return record_.getLpNum(); }
  // The instance's row, or none for an instance the table lacks.
  const props::InstanceRow* getProp() const;
  // The row's name and description in the build language ("" without a row).
  std::string name() const;
  std::string description() const;
  // Every monster of the line-up and the waves once; a monster flagged as the
  // boss is the BossID entry. Monsters the monster table lacks are left out.
  ShowMonsterTable getShowMonster() const;
  // The drops shown (hidden extras left out); empty without a row.
  std::vector<int> getInsItem() const;

 private:
  ::orv::app::InstanceRecord record_;
};

// The instance (id, sub-stage) with the campaign's record of it.
InsObj insObjOf(int id, int sid);

}  // namespace orv::app
