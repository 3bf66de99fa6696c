#pragma once
// What the skill tooltip fills its description from and the lines it lists
// per level: the hero's attacks with the passive bonus of its open halo
// skills, its damage type, the skill's values at its level; the handbook's
// level-1 record with no hero; and the "per level" lines of the values that
// are not 0.
#include <string>
#include <vector>

#include "app/uitab/heroAttr/heroSkill/SkillDescText.h"

namespace orv::app {

class Hero;
class Skill;
struct SkillInfo;
struct SkillUpInfo;

namespace props {
struct SkillRow;
}

struct TooltipAttacks {
  int physical = 0;
  int magic = 0;
};

// ceil(base) + ceil(equipment + passive bonus) of physical (12) and magic
// (13) attack, the bonus being what the hero's open skills of a kind other
// than 0 add to the attack through AttrID1 (V) and AttrID2 (V2) at their
// levels. A missing entry counts 0.
TooltipAttacks tooltipAttacks(const Hero& hero);

// The hero's damage type: PMType of its normal attack's mechanics row, else
// (logged once per hero) the hero table's MPType.
int heroDamageType(int heroId);

// The record of a hero's open skill at its level (calls getInfo).
SkillParamValues paramValuesFor(const Hero& hero, Skill& skill);
// The handbook's record of a hero's skill at level 1: A is 0.
SkillParamValues handbookParamValues(const props::SkillRow& row);

struct StepLine {
  std::string label;  // the value's label in the build language
  std::string step;   // " +0.3%", or "-0.15%" with its own sign
};

// The tooltip's per-level lines: for V, V2, R, L, S in this order, one line
// for each value that is not 0 at the shown level; at most four.
std::vector<StepLine> skillStepLines(const props::SkillRow& row, const SkillInfo& info, const SkillUpInfo& up);
// A line as the tooltip writes it: the looked-up "每级", the label and the step.
std::string stepLineText(const StepLine& line);

}  // namespace orv::app
