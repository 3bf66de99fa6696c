#pragma once
// Battles for the status-effect kinds: the real kinds of the over-time,
// shield and trigger families (over the tests' own stand-ins), a frame step
// of 1/16 s so that periods land on frames exactly, and units that stand
// still and never attack unless a case says so.
#include "SkillBattle.h"
#include "app/battle/buff/BuffOverTime.h"
#include "app/battle/buff/BuffShield.h"
#include "app/battle/buff/BuffTrigger.h"
#include "app/battle/buff/Buff_108.h"
#include "app/battle/hero/BAttrFunc.h"

namespace orv::app::battle::test {

struct KindBattle : SkillBattle {
  KindBattle() {
    steps = FixedStepSource(0.0625);
    addOverTimeKinds(ctx().buffKinds);
    addShieldKinds(ctx().buffKinds);
    addTriggerKinds(ctx().buffKinds);
  }
  // A unit that neither walks nor attacks.
  static UnitBattleData idle(int id, int fmtIdx, BPos pos, double hp = 1000) {
    UnitBattleData u = standing(id, fmtIdx, pos, hp);
    u.Attr2.AtkSpeed = 0;
    return u;
  }
  // An effect on a unit, as a skill of `caster` (damage type `pmType`) or
  // from nowhere.
  BBuff* give(BHero& bearer, int id, double keep, double cd, EffectParams p = {}, BHero* caster = nullptr,
              int pmType = 3) {
    std::optional<BuffSkill> cause;
    if (caster) cause = BuffSkill{caster->handle(), 0, 0, pmType, 0};
    p.keepTime = keep;
    return bearer.buff().addStatus(cause, id, keep, cd, std::nullopt, p, 1);
  }
  static EffectParams with(double p1, double p2 = 0, double p3 = 0, double p1k = 0, double p2k = 0) {
    EffectParams p;
    p.p1 = p1;
    p.p2 = p2;
    p.p3 = p3;
    p.p1k = p1k;
    p.p2k = p2k;
    return p;
  }
  // A hit of `flat` of a damage type on a unit, through the damage formula,
  // with a fresh prompt list: the damage and whether a prompt was raised.
  std::pair<double, PromptList> hit(BHero& target, double flat, int type, BHero* attacker = nullptr) {
    ctx().attackPrompts = PromptList{};
    const double d = BAttrFunc::getHurtByValue(attacker, flat, std::nullopt, target, type).first;
    return {d, ctx().attackPrompts};
  }
  static bool raised(const PromptList& l, int prompt) {
    for (std::size_t i = 0; i < l.count; ++i)
      if (l.ids[i] == prompt) return true;
    return false;
  }
  std::vector<NBuffHPEffect> ticksOf(int statusId) const {
    std::vector<NBuffHPEffect> out;
    for (const NBuffHPEffect& n : heard.of<NBuffHPEffect>())
      if (n.BID == statusId) out.push_back(n);
    return out;
  }
  std::vector<double> tickTimesOf(int statusId) const {
    std::vector<double> out;
    for (const Heard::Entry& e : heard.got)
      if (const auto* n = std::get_if<NBuffHPEffect>(&e.notice); n && n->BID == statusId) out.push_back(e.time);
    return out;
  }
  // Runs frames up to and including the one at battle time `t` (a frame's
  // units see the time it starts at).
  void runTo(double t) {
    while (time() <= t && battle.running()) battle.logicRunByCli();
  }
};

}  // namespace orv::app::battle::test
