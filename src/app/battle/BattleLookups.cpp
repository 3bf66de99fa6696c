#include "app/battle/BattleLookups.h"

#include "app/battle/skill/BSkillFuncM.h"
#include "app/props/callerprop.h"
#include "app/props/heroprop.h"
#include "app/props/monsterprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "app/props/talentskillprop.h"

namespace orv::app::battle {

BattleLookups BattleLookups::shipped() {
  BattleLookups l;
  l.heroRow = [](int id) -> std::optional<UnitRowInfo> {
    const props::HeroRow* row = props::heroprop().getProp(id);
    if (!row) return std::nullopt;
    return UnitRowInfo{row->PosType, row->InitHateValue, row->ID};
  };
  l.monsterRow = [](int id) -> std::optional<UnitRowInfo> {
    const props::MonsterRow* row = props::monsterprop().getProp(id);
    if (!row) return std::nullopt;
    // Monster rows have neither a row position (they gain energy as the back
    // row) nor a starting hate (their enemies start at the default).
    return UnitRowInfo{0, std::nullopt, row->ModelID};
  };
  l.summonRow = [](int id) -> std::optional<UnitRowInfo> {
    const props::CallerRow* row = props::callerprop().getProp(id);
    if (!row) return std::nullopt;
    // Summon rows have neither a row position nor a starting hate.
    return UnitRowInfo{0, std::nullopt, row->ModelID, row->CannotMove, row->CannotAttack, row->InvincibleFlag};
  };
  l.talentRow = [](int id, int level) -> std::optional<TalentRowInfo> {
    const props::TalentSkillRow* row = props::talentskillprop().getProp(id);
    if (!row) return std::nullopt;
    const auto v1 = row->AddAttrVal1.at(level);
    const auto v2 = row->AddAttrVal2.at(level);
    if (!v1 || !v2) return std::nullopt;
    return TalentRowInfo{{row->AddAttrID1, row->AddValOrRate1, *v1}, {row->AddAttrID2, row->AddValOrRate2, *v2}};
  };
  l.skillRow = [](int model, int idx) { return props::skillprop().getProp(model, idx); };
  l.skillDataRow = [](int model, int idx) {
    const props::SkillDataProp& table = props::skilldataprop();
    // Rule numbers without a rule are reported once, when the table is first read.
    static const bool audited = (BSkillFuncM::auditRows(table, std::string(props::SkillDataProp::kName)),
                                 BSkillFuncM::auditRatePassives(props::skillprop(), table), true);
    (void)audited;
    return table.getProp(model, idx);
  };
  return l;
}

}  // namespace orv::app::battle
