/*
 * Describes the skills of a summoned unit. summonSkillRows finds the table rows,
 * summonDescriptionRuns renders each at the given level and fills its placeholders, and skillDesc
 * stacks the resulting labels under a parent. summonAttacks is a separate step: its result is what
 * the caller can pass on as the attacks.
 */
#include "app/uitab/heroAttr/heroSkill/SummonSkillDesc.h"

#include "app/battle/heroext/CallerBattleData.h"
#include "app/props/callerprop.h"
#include "app/props/skillprop.h"
#include "app/uitab/common/text/CustomListLabel.h"

namespace orv::app {

std::vector<const props::SkillRow*> summonSkillRows(int summonId) {
  const props::SkillProp& table = props::skillprop();
  int unit = summonId;
  // A summon without rows of its own fights with its model's.
  if (!table.keysUnder(summonId))
    if (const props::CallerRow* caller = props::callerprop().getProp(summonId)) unit = caller->ModelID;
  std::vector<const props::SkillRow*> rows;
  // Skill indices start at 1, and n is the length of the run for the chosen unit, so a run of 0
  // gives an empty list. The returned pointers refer to rows of the shared table, not to copies.
  const int n = table.skillRunFromOne(unit);
  for (int idx = 1; idx <= n; ++idx) rows.push_back(table.getProp(unit, idx));
  return rows;
}

// The owner's attributes take part only when a skill row is given; with a null row, skillLevel is
// still used but the owner is ignored. An empty result means no battle data was obtained, which is
// different from attacks of 0.
std::optional<SummonAttacks> summonAttacks(int summonId, int skillLevel, int colour, int star,
                                           const props::SkillDataRow* skillRow, const battle::UnitAttr2& owner) {
  std::optional<battle::caller::OwnerShares> shares;
  if (skillRow) shares = battle::caller::OwnerShares{skillLevel, skillRow, owner};
  auto data = battle::caller::getBattleData(battle::caller::CallerTables::shipped(), summonId, skillLevel, colour, star,
                                            shares);
  if (!data) return std::nullopt;
  return SummonAttacks{data->Attr2.PAttack, data->Attr2.MAttack};
}

std::vector<std::vector<DescriptionRun>> summonDescriptionRuns(int summonId, int level, int damageType,
                                                               const SummonAttacks& attacks) {
  std::vector<std::vector<DescriptionRun>> out;
  const double a = attackForDamageType(damageType, attacks.physical, attacks.magic);
  for (const props::SkillRow* row : summonSkillRows(summonId)) {
    // Text and values are taken at the same level, so the wording and the numbers filled into it
    // agree. A missing V or V2 entry counts as 0.
    const std::vector<props::Segment> list = row->LvlDsc.pick().render(level);
    const props::PlaceholderNames names{a, row->V_Value.at(level).value_or(0), row->V2_Value.at(level).value_or(0)};
    out.push_back(composeDescription(&list, names, kSummonPanelColours,
                                     std::to_string(row->HeroID) + "." + std::to_string(row->SkillIdx)));
  }
  return out;
}

// Labels are placed from y = 0 downwards, each starting where the previous one's height ends:
// heights of 40 and 20 put three labels at 0, -40 and -60. The height is read after the runs are
// in the label, since wrapping determines it. The parent is not cleared first, so a caller that
// redraws has to remove the returned labels itself.
std::vector<std::shared_ptr<CustomListLabel>> skillDesc(engine::Node& parent, int summonId, int level, int damageType,
                                                        const SummonAttacks& attacks) {
  std::vector<std::shared_ptr<CustomListLabel>> labels;
  float y = 0;
  for (const auto& runs : summonDescriptionRuns(summonId, level, damageType, attacks)) {
    auto label = descriptionLabel(runs);
    label->setPosition(0, y);
    parent.addChild(label);
    y -= label->getHeight();
    labels.push_back(std::move(label));
  }
  return labels;
}

}  // namespace orv::app
