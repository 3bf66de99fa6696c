#pragma once
// The skill mechanics table: per unit model and skill index (0 the normal
// attack, 1 to 4 the skill slots) how a skill is cast (cool-down, chance,
// trigger event, range), how long its phases last (animation frames), whom it
// targets and reaches, what its hits do (damage rule, interrupt kind, hate,
// projectiles, summons) and its hooks. The skill text table holds the same
// keys.
//
// Hooks are formula columns with named arguments: the unit state a hook needs
// comes in as numbers. The custom effect of a hit acts on units, so it is a
// named action with its parameters instead. The status-effect, one-shot and
// kill-effect columns hold parameter records.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/BuffParamRecord.h"
#include "app/props/core/ColumnType.h"
#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

// A whole number that a row may leave out (null): the reader of the column
// gives its default then.
struct OptionalInt {
  std::optional<int> value;
  int valueOr(int fallback) const { return value.value_or(fallback); }
};

// A launch offset {x, y} in pixels; a coordinate left out is 0.
struct FlyOffset {
  int x = 0;
  int y = 0;
};

// What a hit's custom effect does beside (or instead of) its damage.
struct CustomEffectAction {
  enum class Kind { None, DrainEnergy, JumpBeside };
  Kind kind = Kind::None;
  // DrainEnergy: the energy taken from the unit hit, a number or the level
  // value V2 (amountIsV2).
  double amount = 0;
  bool amountIsV2 = false;
  // JumpBeside: how far beside the unit, on the caster's side, the caster lands.
  double distance = 0;
};

std::string readCell(const nlohmann::json& cell, OptionalInt& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, FlyOffset& out, const ColumnType& type);
std::string readCell(const nlohmann::json& cell, CustomEffectAction& out, const ColumnType& type);

struct SkillDataRow {
  // ---- Plain columns ----
  int ANum = 0;        // units or points of area rules 23 and 24
  int ARang = 0;       // reach in field pixels (0: the whole field for most rules)
  int ARangType = 0;   // area rule
  OptionalInt AttackHateValue;  // hate each hit adds (absent: 0)
  int CD = 0;          // seconds between two wind-ups of a passive
  int CallerBirthPosType = 0;
  int CallerID = 0;    // summon row, 0 none
  int CallerKeepTime = 0;
  int CallerMP = 0;
  double CanUseAfterStartTime = 0;  // seconds after the skill object was made
  OptionalInt Change2SkillTarget;   // absent or 1: a single melee hit turns the caster
  int ClrNormalACDFlag = 0;
  int Event = 0;        // trigger of an event passive, 0 none
  int EventParam1 = 0;  // HP percent of the HP-alarm trigger
  int FlyHurtType = 0;  // projectile launcher
  OptionalInt FlyP1;    // hits of a bouncing chain (absent: 7)
  int FlySpeed = 0;     // pixels per second of battle time
  int FlyType = 0;      // 0 melee, else the projectile model
  int HeroID = 0;
  int HitEType = 0;
  double HitGiddyTime = 0;
  int IntType = 0;      // interrupt kind of the hits (outside 1 to 6: 1)
  int LExtEffectOrder = 0;
  int LExtEffectTime = 0;
  int LastTime = 0;     // frames of the recovery
  OptionalInt MDelayTime;  // frames after the effect phase's end (absent: 0)
  int MExtEffectOrder = 0;
  int MExtEffectTime = 0;  // frames; 0.3 of it delays the first periodic hit
  int MKeepOnFlag = 0;
  int MaxCallerNum = 0;
  int MidTime = 0;      // frames; above 1 selects a continuous effect phase
  int MustCritFlag = 0;
  int NoHurtFlag = 0;
  int NotBeIntFlag = 0;
  int PExtEffectOrder = 0;
  int PExtEffectTime = 0;
  int PMType = 0;       // 1 physical, 2 magic, 3 holy
  int PreTime = 0;      // frames of the wind-up
  int Rate = 0;         // percent chance of a chance passive
  double ShakeTime = 0;
  int ShakeX = 0;
  int ShakeY = 0;
  int SkillIdx = 0;
  int SplitCallFlag = 0;
  int UseAng = 0;       // cast range of a skill, 0 unlimited
  int ckFirstTargetType = 0;
  int endMidAttackType = 0;
  int getSkillHurtValueType = 0;
  int midAttackEffectType = 0;
  double midECD = 0;
  int midEKeepTime = 0;
  int midENum = 0;
  int midEndHurt = 0;

  // ---- Structured columns ----
  FlyOffset FlyPos;
  ArgsFormula CallerAddAddOwnerHP;  // (level, owner)
  ArgsFormula CallerAddOwnerPAttack;
  ArgsFormula CallerAddOwnerMAttack;
  ArgsFormula CallerAddOwnerPArmor;
  ArgsFormula CallerAddOwnerMArmor;
  ArgsFormula callerNumPerCall;      // (level)
  // (A, targetHP, targetMaxHP, targetIdx, V, V2, R, L, S, level) -> flat, multiplier
  ArgsFormula customSkillHurtValue;
  CustomEffectAction customEffect;
  BuffParamRecord midEndMyBuff;
  // (skillTargetX, skillTargetY, casterTargetX, casterTargetY) -> x, y
  ArgsFormula getPreExtEPos;
  ArgsFormula getMidExtEPos;
  ArgsFormula getLastExtEPos;
  BuffParamRecord BuffParam1;
  BuffParamRecord BuffParam2;
  BuffParamRecord BuffParam3;
  BuffParamRecord MyBuffParam1;
  BuffParamRecord MyBuffParam2;
  BuffParamRecord AppearBuffParam;
  BuffParamRecord KillTargetE;
  ArgsFormula skillMaxRateF;  // (level); no reader
  BuffParamRecord OEParam1;
  BuffParamRecord OEParam2;
  BuffParamRecord OEParam3;
  BuffParamRecord MyOEParam;
};

class SkillDataProp : public KeyedTable<SkillDataRow, 2> {
 public:
  static constexpr std::string_view kName = "skilldataprop";
  // The most units or points an area rule may ask for.
  static constexpr int kMaxANum = 60;
  static LoadResult<SkillDataProp> load(std::string_view text, const std::string& file);
};

const SkillDataProp& skilldataprop();

}  // namespace orv::app::props
