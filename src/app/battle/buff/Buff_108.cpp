#include "app/battle/buff/Buff_108.h"

#include "app/battle/BattleHash.h"
#include "app/battle/buff/BuffKindHelpers.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

int transbSkillId(const BHero& b) {
  const BSkill* s = skillOf(b.battle(), b.transbSkill());
  return s ? s->id() : 0;
}

// The model of a form: a hero is its own; a summon or monster form takes
// its row's model, through the client's lookups when it installed them,
// else through the rows the battle itself reads.
int formModel(const BattleContext& battle, int asked) {
  const ModelLookups& client = battle.hooks.models;
  if (asked < 1000 || client.summonModelID || client.monsterModelID) return getModuleID(asked, client);
  const auto& row = asked <= 9999 ? battle.lookups.summonRow : battle.lookups.monsterRow;
  const std::optional<UnitRowInfo> info = row ? row(asked) : std::nullopt;
  return info ? info->ModelID : 0;
}

}  // namespace

std::optional<bool> Buff_108::effect() {
  if (effectNum() > 0) return true;
  BHero& b = bearer();
  BattleContext& battle = b.battle();
  const int asked = kinds::idOf(params().p1);
  model = asked > 0 ? formModel(battle, asked) : 0;
  if (model <= 0) {
    logError("status 108: no model for %g, hero %d keeps its form", params().p1, b.getHID());
    model = 0;
    return true;
  }
  if (params().p2 > 0) b.attr().incHPLimit(params().p2);
  // The transforming skill stays with the new form and paces the return.
  if (skill() && skill()->skillHandle != kNoSkill) b.setTransbSkill(skill()->skillHandle);
  b.transb(model);
  battle.notifier.transbNtf(b.getPID(), b.getFIdx(), transbSkillId(b), model, keepTime());
  return true;
}


void Buff_108::resetStartTime() {
  BBuff::resetStartTime();
  BHero& b = bearer();
  b.battle().notifier.transbResetNtf(b.getPID(), b.getFIdx(), transbSkillId(b), keepTime());
}

void Buff_108::onClrEffect() {
  BHero& b = bearer();
  if (b.isDead() || model == 0) return;
  if (params().p2 > 0) b.attr().decHPLimit(params().p2);
  b.transbRestore();
  model = 0;
  if (const BSkill* s = skillOf(b.battle(), b.transbSkill()))
    container().delayCannotAttack(s->getPreTime() + s->getExtEffectTime());
  b.battle().notifier.transbRestoreNtf(b.getPID(), b.getFIdx(), transbSkillId(b));
}

void Buff_108::hashState(BattleHash& h) const { h.add(model); }

}  // namespace orv::app::battle
