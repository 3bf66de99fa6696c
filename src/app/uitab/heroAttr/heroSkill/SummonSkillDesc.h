#pragma once
// The summon panel under the tooltip of a summoning skill (skillDesc): the
// level descriptions of the summon's own skills, at the summoning skill's
// level, each a label of its own, stacked downward in index order. The rows
// are the summon id's, else those of its model; the panel describes indices
// 1, 2, ... up to the first one without a row (never the normal attack).
#include <memory>
#include <optional>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/uitab/heroAttr/heroSkill/SkillDescText.h"
#include "engine/core/Node.h"

namespace orv::app {

namespace props {
struct SkillRow;
struct SkillDataRow;
}  // namespace props

// The rows the panel describes, in index order; none for a summon that has
// rows neither under its id nor under its model.
std::vector<const props::SkillRow*> summonSkillRows(int summonId);

struct SummonAttacks {
  double physical = 0;
  double magic = 0;
};

// The summon's attacks as the panel shows them: the summon at the skill's
// level with the owner's colour and star, raised by the summoning skill's
// owner hooks applied to the owner's attributes. Nothing when the summon
// table has no row for it.
std::optional<SummonAttacks> summonAttacks(int summonId, int skillLevel, int colour, int star,
                                           const props::SkillDataRow* skillRow, const battle::UnitAttr2& owner);

// The runs of each described row: A is the summon's attack of the hero's
// damage type (unrounded; type 3 the ceiling of the mean), V and V2 the
// described row's own values at `level`.
std::vector<std::vector<DescriptionRun>> summonDescriptionRuns(int summonId, int level, int damageType,
                                                               const SummonAttacks& attacks);

// One label per described row, stacked downward from the top of `parent`'s
// origin; returns the labels in index order.
std::vector<std::shared_ptr<CustomListLabel>> skillDesc(engine::Node& parent, int summonId, int level, int damageType,
                                                        const SummonAttacks& attacks);

}  // namespace orv::app
