#pragma once
// The unit body table: per unit id the size of its body, the length of its
// hit stagger and of a summon's wait before it enters the field (both in
// animation frames), and its stagger limit. The heroes' rows stand at their
// ids (the row of hero n is the n-th row).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct SkillHeroRow {
  int HeroID = 0;
  double Width = 0;
  double Hight = 0;
  double HurtIntTime = 0;  // frames
  double BTime = 0;        // frames; read for summoned units only
  int BMustIntNum = 0;
  int AutoAttackBar = 0;  // not read by the battle
  int BHeroInt = 0;       // not read by the battle
  int BMonsterlInt = 0;   // not read by the battle
  std::vector<int> IntID;
  std::vector<int> DeIntID;
};

class SkillHeroProp : public KeyedTable<SkillHeroRow, 1> {
 public:
  static constexpr std::string_view kName = "skillheroprop";
  static LoadResult<SkillHeroProp> load(std::string_view text, const std::string& file);

  // (Width, Hight); (100, 100) for an id without a row.
  std::pair<double, double> getSize(int id) const;
  // Whether x is in the row's IntID (DeIntID) list; false without a row.
  bool isIntID(int id, int x) const;
  bool isDeIntID(int id, int x) const;
};

const SkillHeroProp& skillheroprop();

}  // namespace orv::app::props
