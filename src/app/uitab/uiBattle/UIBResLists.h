#pragma once
// What the loading overlay preloads for a battle screen: the screen's
// textures, the animations of both sides' units with their skills'
// projectiles and status effects (and of the monsters that arrive later),
// the fixed effect animations, and the sounds collected on the way. Every
// file is listed once; names come only from checked numbers.
//
// The sound list depends on the animation list: the unit sounds are
// collected while the animations are listed, so asking for sounds first
// gives only the fixed ones.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/battle/BattleRecords.h"

namespace orv::app::props {
struct InstanceRow;
struct SkillDataRow;
}  // namespace orv::app::props

namespace orv::app {

class UIBResLists {
 public:
  using SkillRowLookup = std::function<const props::SkillDataRow*(int modelId, int skillIdx)>;
  static constexpr int kMaxUnitId = 99999;

  // `instance` may be null (no row: no later waves); `skillRow` finds the
  // mechanics row of a unit model's skill index.
  UIBResLists(const battle::SideBattleData& side1, const battle::SideBattleData& side2,
              const props::InstanceRow* instance, SkillRowLookup skillRow);

  static std::vector<std::string> textures();
  std::vector<std::string> animations();
  std::vector<std::string> sounds() const;

 private:
  void addUnit(int id, const std::array<double, 4>& skillLv);
  void addSkill(int id, int skillIdx);

  std::vector<battle::UnitBattleData> units_;
  std::vector<int> laterModels_;  // model ids of the later waves' monsters
  std::vector<battle::UnitBattleData> laterUnits_;
  SkillRowLookup skillRow_;
  std::set<std::string> animSet_;
  std::set<std::string> soundSet_;
};

}  // namespace orv::app
