/*
 * Looks up the attribute changes of a status id and plays them on the bearer. effect() works only
 * on the run where effectNum() is still 0: it resolves each change to an attribute, computes the
 * amount, and stores attribute and moved amount under the change's index. onClrEffect() walks the
 * same indexes and reverses the stored amounts, so it never recomputes a percentage from a value
 * that has since changed. The set, applied_ and attr_ must therefore stay aligned by index.
 */
#include "app/battle/buff/BuffAttrChange.h"

#include <cmath>

#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

// The single change is flat and reads p1; selfHalo applies to the whole set, not to one change.
AttrChangeSet one(int attr, int sign, bool selfHalo = false) {
  AttrChangeSet s;
  s.changes[0] = AttrChange{attr, sign, 1, false, std::nullopt};
  s.count = 1;
  s.selfHaloScaled = selfHalo;
  return s;
}

// whenAbsent decides what a missing parameter means: 100 takes the whole current value, nullopt
// leaves the amount to whatever the parameter field holds.
AttrChangeSet percentDown(int attr, int param, std::optional<double> whenAbsent) {
  AttrChangeSet s;
  s.changes[0] = AttrChange{attr, -1, param, true, whenAbsent};
  s.count = 1;
  return s;
}

}  // namespace

AttrChangeSet attrChangesOf(int id) {
  switch (id) {
    case 5: return one(Attr_PArmor, 1);
    case 28: return one(Attr_MArmor, 1);
    case 29: return one(Attr_PAttack, 1);
    case 30: return one(Attr_MAttack, 1);
    case 31: return one(Attr_MvSpeed, 1);
    case 32: return one(Attr_AtkSpeed, 1);
    case 39: return one(Attr_PCrit, 1);
    case 40: return one(Attr_MCrit, 1);
    case 48: return one(Attr_CritV, 1);
    case 74: return one(Attr_Hit, 1);
    case 33: return one(Attr_BeExtHurt, 1);
    case 56: return one(Attr_Dodge, 1);
    case 49: return one(Attr_Hit, -1);
    case 57: return one(Attr_PArmor, -1);
    case 59: return one(Attr_MArmor, -1);
    // The attribute is resolved from p2 only when the effect runs; the amount still comes from p1.
    case 116: return one(AttrChange::kFromP2, 1, true);
    case 117: return one(AttrChange::kFromP2, -1);
    case 109: return one(Attr_HPRef, 1, true);
    case 113: return one(Attr_VampireLvl, 1, true);
    case 41: {
      AttrChangeSet s = one(Attr_PAttack, 1);
      s.changes[1] = AttrChange{Attr_MAttack, 1, 1, false, std::nullopt};
      s.count = 2;
      return s;
    }
    case 9: return percentDown(Attr_MvSpeed, 1, 100);
    case 27: return percentDown(Attr_AtkSpeed, 1, 100);
    case 11: {
      AttrChangeSet s = percentDown(Attr_MvSpeed, 1, std::nullopt);
      s.changes[1] = AttrChange{Attr_AtkSpeed, -1, 2, true, std::nullopt};
      s.count = 2;
      return s;
    }
    // Each attack grows by a share of its own value: with p1 at 10, a PAttack reading 200 asks for
    // 20 more and a MAttack reading 50 for 5 more.
    case 72: {
      AttrChangeSet s;
      s.changes[0] = AttrChange{Attr_PAttack, 1, 1, true, std::nullopt};
      s.changes[1] = AttrChange{Attr_MAttack, 1, 1, true, std::nullopt};
      s.count = 2;
      return s;
    }
    case 37: {
      AttrChangeSet s = one(Attr_PAttack, 1);
      s.changes[1] = AttrChange{Attr_MAttack, 1, 1, false, std::nullopt};
      s.changes[2] = AttrChange{Attr_MvSpeed, -1, 2, true, 50};
      s.count = 3;
      return s;
    }
    // An empty set has count 0, so the loops over it do nothing.
    default: return {};
  }
}

// An index other than 1 or 2 reads p3; paramGiven() uses the same mapping and must stay in step
// with it.
double BuffAttrChange::param(int index) const {
  const EffectParams& p = params();
  return index == 1 ? p.p1 : index == 2 ? p.p2 : p.p3;
}

bool BuffAttrChange::paramGiven(int index) const {
  const EffectParams& p = params();
  return index == 1 ? p.p1Given : index == 2 ? p.p2Given : p.p3Given;
}

std::optional<int> BuffAttrChange::attrOf(const AttrChange& c) const {
  if (c.attr != AttrChange::kFromP2) return c.attr;
  const double named = params().p2;
  // The range test comes before the casts, because converting an out-of-range double to int is
  // undefined. NaN fails the comparisons and a fraction such as 3.5 fails the floor test.
  if (named >= 0 && named <= BHeroAttr::kMaxAttrId && std::floor(named) == named &&
      BHeroAttr::inSet(static_cast<int>(named)))
    return static_cast<int>(named);
  logError("status %d: p2 %.14g names no attribute; it changes nothing", id(), named);
  return std::nullopt;
}

// Both tests matter: a halo effect received from another hero takes the plain addAttr path.
bool BuffAttrChange::isOwnHalo() const { return halolag() != HaloMark::None && doHero() == bearer().handle(); }

std::optional<bool> BuffAttrChange::effect() {
  // Repeating the change would move the attribute again while only the latest amount was
  // remembered.
  if (effectNum() > 0) return true;
  BHeroAttr& a = bearer().attr();
  for (int i = 0; i < set_.count; ++i) {
    const AttrChange& c = set_.changes[static_cast<std::size_t>(i)];
    const auto attr = attrOf(c);
    // Skipping leaves attr_ at 0 for this index, which the clear reads as nothing to give back.
    if (!attr) continue;
    attr_[static_cast<std::size_t>(i)] = *attr;
    // An explicit 0 counts as given and stays 0. Kind 37 without p2 gets 50, so a speed reading
    // 300 is asked to drop by 50 * 300 / 100 = 150.
    double amount = paramGiven(c.param) || !c.whenAbsent ? param(c.param) : *c.whenAbsent;
    // A share of what the attribute reads now, changes of other effects included.
    if (c.percent) amount = amount * a.getAttr(*attr) / 100;
    double moved = 0;
    if (c.sign < 0) moved = a.decAttr(*attr, amount);
    else if (set_.selfHaloScaled && isOwnHalo()) moved = a.addAttr4selfHalo(*attr, amount).value_or(amount);
    else moved = a.addAttr(*attr, amount).value_or(amount);
    applied_[static_cast<std::size_t>(i)] = moved;
  }
  return true;
}

void BuffAttrChange::onClrEffect() {
  BHeroAttr& a = bearer().attr();
  for (int i = 0; i < set_.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const int attr = attr_[k];
    if (attr == 0) continue;
    if (set_.changes[k].sign < 0) a.addAttr(attr, applied_[k]);
    else a.decAttr(attr, applied_[k]);
  }
}

void BuffAttrChange::hashState(BattleHash& h) const {
  for (int i = 0; i < set_.count; ++i) h.add(applied_[static_cast<std::size_t>(i)]);
}

}  // namespace orv::app::battle
