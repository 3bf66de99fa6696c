#pragma once
// The kind numbers of a skill's rows, named. A row may carry a number that
// has no name here; the code that reads each kind says what such a number
// does (usually nothing).

namespace orv::app::battle {

// What the skill text row makes of a skill (IsPassive).
enum SkillKind : int {
  SkillKind_Active = 0,            // cast by its unit
  SkillKind_TriggeredPassive = 1,  // fires by rate or on its event, within its cool-down
  SkillKind_SelfHalo = 2,          // never cast: at set-up its records go on its owner
  SkillKind_AllyHalo = 3,          // never cast: at set-up on every unit of its owner's side
  SkillKind_EnemyHalo = 4,         // never cast: at set-up on every unit of the other side
};
constexpr bool isHaloKind(int kind) { return kind >= SkillKind_SelfHalo && kind <= SkillKind_EnemyHalo; }

// How a ranged skill's strike launches and what its projectiles hit
// (FlyHurtType of the mechanics row).
enum FlyHurtType : int {
  FlyHurt_EachTarget = 0,      // one at each unit of the area, hitting that unit
  FlyHurt_PierceToTarget = 1,  // across the field towards the target's point, through every enemy on the way
  FlyHurt_ToReach = 2,         // to the caster's attack range ahead, hitting nothing on the way
  FlyHurt_Chain = 3,           // at the area's first unit, then on to the nearest unit not yet hit
  FlyHurt_PierceAhead = 4,     // across the field ahead on the caster's row, through every enemy on the way
  FlyHurt_Bounce = 5,          // as a chain, up to FlyP1 hits, back to a unit already hit when none is left
  FlyHurt_Sweep = 6,           // from the field's edge behind the caster, through every enemy near its row
};

// Where the first summon of a cast is born (CallerBirthPosType of the
// mechanics row); the later ones scatter around it.
enum CallerBirthKind : int {
  CallerBirth_Caster = 0,         // at the caster
  CallerBirth_Target = 1,         // at the caster's target, (0, 0) without one
  CallerBirth_FieldCentre = 2,    // at the centre of the field
  CallerBirth_AnyPoint = 3,       // at a random point of the field
  CallerBirth_Ahead = 4,          // 100 ahead of the caster, towards its target
  CallerBirth_AheadStepBack = 5,  // as Ahead, and the caster steps 100 back
};

}  // namespace orv::app::battle
