// The hero's battle snapshot: a plain record with new maps every call, so
// that the formation code may change it freely.
#include "app/common/ClientConstants.h"
#include "app/models/Artifact.h"
#include "app/models/Hero.h"
#include "app/props/skillprop.h"

namespace orv::app {

// The values go in by position as Forza, Wit, Agility, while HeroData lists its refining as Forza,
// Agility, Wit. Swapping two of them still compiles.
battle::UnitAttr1 Hero::getAttr1() const {
  const AttrTable& v = attr_.value;
  return battle::UnitAttr1{v.number(Attr_Forza), v.number(Attr_Wit), v.number(Attr_Agility)};
}

battle::UnitAttr2 Hero::getAttr2() const {
  const AttrTable& v = attr_.value;
  battle::UnitAttr2 a;
  a.HP = v.number(Attr_HP);
  a.PAttack = v.number(Attr_PAttack);
  a.MAttack = v.number(Attr_MAttack);
  a.PArmor = v.number(Attr_PArmor);
  a.MArmor = v.number(Attr_MArmor);
  a.MvSpeed = v.number(Attr_MvSpeed);
  a.AtkSpeed = v.number(Attr_AtkSpeed);
  return a;
}

battle::UnitAttr3 Hero::getAttr3() const {
  const AttrTable& v = attr_.value;
  battle::UnitAttr3 a;
  a.Hit = v.number(Attr_Hit);
  a.Dodge = v.number(Attr_Dodge);
  a.PCrit = v.number(Attr_PCrit);
  a.PDeCrit = v.number(Attr_PDeCrit);
  a.MCrit = v.number(Attr_MCrit);
  a.MDeCrit = v.number(Attr_MDeCrit);
  a.PDeArmor = v.number(Attr_PDeArmor);
  a.MDeArmor = v.number(Attr_MDeArmor);
  a.VampireLvl = v.number(Attr_VampireLvl);
  a.CureE = v.number(Attr_CureE);
  a.DecMP = v.number(Attr_DecMP);
  a.HPRef = v.number(Attr_HPRef);
  a.CritV = v.number(Attr_CritV);
  a.Thump = v.number(Attr_Thump);
  a.DecHurt = v.number(Attr_DecHurt);
  a.BeCureE = v.number(Attr_BeCureE);
  a.KillHPRegen = v.number(Attr_KillHPRegen);
  a.KillExtEnergyReCover = v.number(Attr_KillExtEnergyReCover);
  a.AtkExtEnergyReCover = v.number(Attr_AtkExtEnergyReCover);
  a.BeAtkEnergyReCover = v.number(Attr_BeAtkEnergyReCover);
  a.DecCritHurt = v.number(Attr_DecCritHurt);
  a.AddHurt = v.number(Attr_AddHurt);
  a.DecNBuff = v.number(Attr_DecNBuff);
  a.ActionVReCover = v.number(Attr_ActionVReCover);
  a.ForMonsterHurt = v.number(Attr_ForMonsterHurt);
  a.ExtRtAck = v.number(Attr_ExtRtAck);
  return a;
}

// Slots the record has no level for stay 0, and levels past the fourth are left out. A record
// holding {0, 3} gives {1, 3, 0, 0}.
std::array<int, 4> Hero::getSkillLv() const {
  std::array<int, 4> lv{};
  for (std::size_t i = 0; i < lv.size() && i < data_.skillLvlInfo.size(); ++i) lv[i] = data_.skillLvlInfo[i];
  // Every hero fights with at least its first skill; the record keeps its 0.
  if (lv[0] == 0) lv[0] = 1;
  return lv;
}

// The order in which the energy skills are tried: the chosen slot first, then the other learned
// slots in ascending order whose row marks them as not passive. With levels {1, 2, 1, 0}, slot 3
// chosen and slots 1 and 2 active, the result is {3, 1, 2}. The chosen slot goes in without a
// check of its level or row.
std::vector<int> Hero::getMPSkill() const {
  std::vector<int> order;
  if (data_.selsk) order.push_back(*data_.selsk);
  for (int slot = 1; slot <= kSkillSlots; ++slot) {
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    if (i >= data_.skillLvlInfo.size() || data_.skillLvlInfo[i] <= 0) continue;
    // A slot without a row is skipped like a passive one, and the chosen slot is left out here
    // because it already stands first.
    const props::SkillRow* row = props::skillprop().getProp(data_.id, slot);
    if (row && row->IsPassive == 0 && (!data_.selsk || *data_.selsk != slot)) order.push_back(slot);
  }
  // A single entry is padded with 0, so slot 2 alone gives {2, 0}. This runs before the fallback
  // below, so an empty list ends as {1} without padding.
  if (order.size() == 1) order.push_back(0);
  // The battle order never starts with 0: a chosen 0 with nothing else learned has become {0, 0}
  // by now and leaves as {1, 0}.
  if (order.empty()) order.push_back(1);
  else if (order.front() == 0) order.front() = 1;
  return order;
}

// Holds one entry at most, the final attribute's id with its rate, and is empty without an
// artifact or while the awakening is not applied.
std::map<int, double> Hero::getArtifact() const {
  std::map<int, double> out;
  if (artifact_ && artifact_->isAwakeningApplied())
    out[artifact_->getFinalAttrID()] = artifact_->getAddFinalAttrRate().toDouble();
  return out;
}

battle::UnitBattleData Hero::getBattleData() const {
  battle::UnitBattleData d;
  d.ID = data_.id;
  d.Lvl = data_.lvl;
  d.Star = data_.star;
  d.Color = data_.color;
  d.Attr1 = getAttr1();
  d.Attr2 = getAttr2();
  d.Attr3 = getAttr3();
  const std::array<int, 4> levels = getSkillLv();
  // Levels are stored from index 0, so slot 1 is at 0, whereas MPSkill below holds slot numbers
  // counted from 1.
  for (std::size_t i = 0; i < levels.size(); ++i) d.SkillLv[i] = levels[i];
  d.MPSkill = getMPSkill();
  d.Artifact = getArtifact();
  return d;
}

}  // namespace orv::app
