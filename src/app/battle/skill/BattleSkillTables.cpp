/*
 * Builds the skill tables a battle carries with it: readBattleSkillTables loads the text table,
 * then the data table, stops at the first failure, and audits the rows only once both have loaded.
 */
#include "app/battle/skill/BattleSkillTables.h"

#include "app/battle/skill/BSkillFuncM.h"

namespace orv::app::battle {
namespace {

// Loads one table from its member; false with the reader's fault otherwise.
template <class Table>
bool loadMember(const MsgData& v, std::string_view key, Table& out, FieldReader& r) {
  const MsgData* member = r.member(v, key, true);
  if (!member) return false;
  FieldReader::Scope s(r, key);
  if (!member->is_object()) return r.object(*member, {});
  // The loader takes text, so the member is dumped first; a reader source of "a" labels the
  // skillprop table "a:skillprop".
  auto loaded = Table::load(member->dump(), r.source() + ":" + std::string(key));
  if (!loaded.ok()) {
    r.fail(loaded.errors.front().describe());
    return false;
  }
  out = std::move(*loaded.table);
  return true;
}

}  // namespace

std::shared_ptr<const BattleSkillTables> readBattleSkillTables(const MsgData& v, FieldReader& r) {
  if (!r.object(v, {"skillprop", "skilldataprop"})) return nullptr;
  auto tables = std::make_shared<BattleSkillTables>();
  if (!loadMember(v, "skillprop", tables->text, r) || !loadMember(v, "skilldataprop", tables->data, r)) return nullptr;
  tables->source = v;
  // Neither audit's outcome is looked at, so by this point the tables are sure to be returned.
  BSkillFuncM::auditRows(tables->data, r.source());
  BSkillFuncM::auditRatePassives(tables->text, tables->data);
  return tables;
}

}  // namespace orv::app::battle
