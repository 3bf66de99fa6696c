#pragma once
// Skill rows a battle brings with it: a fixture's or a record's own skill
// text and mechanics tables, in the data-table file form, in place of the
// shipped ones. A battle record keeps them, so that its replay fights with
// the same rows. Without them a battle reads the shipped tables.
#include <memory>

#include "app/battle/FieldReader.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::battle {

struct BattleSkillTables {
  props::SkillProp text;
  props::SkillDataProp data;
  MsgData source;  // {"skillprop": table file, "skilldataprop": table file}
};

// The tables of {"skillprop": ..., "skilldataprop": ...}, each in the table
// file form; none (and the first load fault on the reader, naming the table,
// the row and the column) when either breaks its schema.
std::shared_ptr<const BattleSkillTables> readBattleSkillTables(const MsgData& v, FieldReader& r);

}  // namespace orv::app::battle
