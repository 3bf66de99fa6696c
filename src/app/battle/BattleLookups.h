#pragma once
// The data rows battle units read: the hero, monster and summon rows (row
// position and starting hate), the talents' bonuses at a level and the
// skill rows. Filled
// from the shipped tables by default; a test or a tool may put its own rows
// in. An empty lookup finds nothing.
#include <functional>
#include <optional>

namespace orv::app::props {
struct SkillRow;
struct SkillDataRow;
}  // namespace orv::app::props

namespace orv::app::battle {

struct UnitRowInfo {
  int PosType = 0;                     // 1 front, 2 middle, any other back
  std::optional<int> InitHateValue;    // 100 when absent
  int ModelID = 0;                     // monsters and summons: the model row
  // Summons: the restrictions their row gives them (1 set).
  int CannotMove = 0, CannotAttack = 0, InvincibleFlag = 0;
};

struct TalentBonus {
  int attrID = 0;       // 0: no bonus
  int valueOrRate = 0;  // 0 an amount, 1 a percentage of the current value
  double value = 0;
};
struct TalentRowInfo {
  TalentBonus first, second;
};

struct BattleLookups {
  std::function<std::optional<UnitRowInfo>(int heroId)> heroRow;
  std::function<std::optional<UnitRowInfo>(int monsterId)> monsterRow;
  std::function<std::optional<UnitRowInfo>(int summonId)> summonRow;
  // The row's amounts evaluated at the level; none without a row or when a
  // formula gives no number.
  std::function<std::optional<TalentRowInfo>(int talentId, int level)> talentRow;
  // The skill text and mechanics rows of a unit model's skill index; the
  // rows must outlive the battles that read them.
  std::function<const props::SkillRow*(int modelId, int skillIdx)> skillRow;
  std::function<const props::SkillDataRow*(int modelId, int skillIdx)> skillDataRow;

  // The shipped hero, monster, summon, talent and skill tables.
  static BattleLookups shipped();
};

}  // namespace orv::app::battle
