#pragma once
// Attribute-change kinds: each adds or takes an amount of one or more of its
// bearer's attributes at its first run and gives exactly that amount back at
// its clear. Flat kinds take their parameter as the amount; percentage kinds
// take a share of the attribute's current value, so two slows multiply; the
// caster's own halo is scaled by its artifact bonus (109, 113, 116).
//
//   flat up    5 PArmor, 28 MArmor, 29 PAttack, 30 MAttack, 31 MvSpeed,
//              32 AtkSpeed, 39 PCrit, 40 MCrit, 48 CritV, 74 Hit,
//              41 PAttack and MAttack, 33 BeExtHurt, 56 Dodge,
//              109 HPRef, 113 VampireLvl, 116 attribute p2
//   flat down  49 Hit, 57 PArmor, 59 MArmor, 117 attribute p2
//   percent    9 MvSpeed down (p1, 100 when absent), 27 AtkSpeed down (the
//              same), 11 MvSpeed down p1 and AtkSpeed down p2, 72 both
//              attacks up p1, 37 both attacks up p1 flat and MvSpeed down p2
//              (50 when absent, an explicit 0 slows nothing)
#include <array>

#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

// One change of a kind: which attribute (kFromP2: the one p2 names), up or
// down, its amount from which parameter, flat or as a percentage of the
// current value, and the amount an absent parameter stands for.
struct AttrChange {
  static constexpr int kFromP2 = -1;
  int attr = 0;
  int sign = 1;
  int param = 1;
  bool percent = false;
  std::optional<double> whenAbsent;
};

struct AttrChangeSet {
  std::array<AttrChange, 3> changes{};
  int count = 0;
  bool selfHaloScaled = false;
};

// The changes of each attribute-change kind; none for other ids.
AttrChangeSet attrChangesOf(int id);

class BuffAttrChange : public BBuff {
 public:
  BuffAttrChange(int id, const AttrChangeSet& set) : BBuff(id), set_(set) {}

  std::optional<bool> effect() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;

  // The amount each change really moved, as the clear gives it back.
  double applied(int change) const { return applied_[static_cast<std::size_t>(change)]; }

 private:
  // The attribute a change names, or none when p2 names no attribute.
  std::optional<int> attrOf(const AttrChange& c) const;
  double param(int index) const;
  bool paramGiven(int index) const;
  bool isOwnHalo() const;

  AttrChangeSet set_;
  std::array<double, 3> applied_{};
  std::array<int, 3> attr_{};
};

template <int Id>
class BuffAttrKind final : public BuffAttrChange {
 public:
  static constexpr int HStatusId = Id;
  BuffAttrKind() : BuffAttrChange(Id, attrChangesOf(Id)) {}
};

using Buff_5 = BuffAttrKind<5>;
using Buff_28 = BuffAttrKind<28>;
using Buff_29 = BuffAttrKind<29>;
using Buff_30 = BuffAttrKind<30>;
using Buff_31 = BuffAttrKind<31>;
using Buff_32 = BuffAttrKind<32>;
using Buff_39 = BuffAttrKind<39>;
using Buff_40 = BuffAttrKind<40>;
using Buff_48 = BuffAttrKind<48>;
using Buff_74 = BuffAttrKind<74>;
using Buff_41 = BuffAttrKind<41>;
using Buff_33 = BuffAttrKind<33>;
using Buff_56 = BuffAttrKind<56>;
using Buff_49 = BuffAttrKind<49>;
using Buff_57 = BuffAttrKind<57>;
using Buff_59 = BuffAttrKind<59>;
using Buff_116 = BuffAttrKind<116>;
using Buff_117 = BuffAttrKind<117>;
using Buff_109 = BuffAttrKind<109>;
using Buff_113 = BuffAttrKind<113>;
using Buff_9 = BuffAttrKind<9>;
using Buff_27 = BuffAttrKind<27>;
using Buff_11 = BuffAttrKind<11>;
using Buff_72 = BuffAttrKind<72>;
using Buff_37 = BuffAttrKind<37>;

}  // namespace orv::app::battle
