// The skill rows a battle reads.
#include <algorithm>

#include "app/battle/BattleContext.h"
#include "app/battle/skill/BattleSkillTables.h"

namespace orv::app::battle {

// The battle's own tables replace the lookup entirely: a row they lack does not fall back to it.
// An unset lookup also yields null.
const props::SkillRow* BattleContext::skillTextRow(int modelId, int skillIdx) const {
  if (skillTables) return skillTables->text.getProp(modelId, skillIdx);
  return lookups.skillRow ? lookups.skillRow(modelId, skillIdx) : nullptr;
}

const props::SkillDataRow* BattleContext::skillDataRow(int modelId, int skillIdx) const {
  if (skillTables) return skillTables->data.getProp(modelId, skillIdx);
  return lookups.skillDataRow ? lookups.skillDataRow(modelId, skillIdx) : nullptr;
}

// True only the first time a row is passed. Rows are told apart by address, so text and mechanics
// rows can share the one list.
bool BattleContext::firstHookFault(const void* row) {
  if (std::find(hookFaultRows.begin(), hookFaultRows.end(), row) != hookFaultRows.end()) return false;
  hookFaultRows.push_back(row);
  return true;
}

}  // namespace orv::app::battle
