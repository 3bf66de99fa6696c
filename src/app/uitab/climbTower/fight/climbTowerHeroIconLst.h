#pragma once
// The enemy team's icon row of the tower's (and the mines') enemy panels.
// Another player's heroes keep the server's order, each with its level
// badge; a monster team goes living bosses, living others, dead bosses,
// dead others, each group by id. A unit at exactly 0 HP is dead; one
// without HP counts as living.
#include <memory>
#include <vector>

#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/privateShop/playerInfo/baseHeroIconLst.h"

namespace orv::app {

class climbTowerHeroIconLst : public priShop::baseHeroIconLst {
 public:
  static constexpr float kIconSize = 100;

  struct Params {
    std::vector<TowerTeamMember> heroLst;
    std::optional<int> lvl;  // the team's level (the tooltips')
    float size = kIconSize;
    bool isPlayer = false;
  };

  static std::shared_ptr<climbTowerHeroIconLst> create(Params params);
  const char* typeName() const override { return "climbTowerHeroIconLst"; }

  // The row's entries of a team, in the order they stand.
  static std::vector<priShop::HeroIconEntry> entriesOf(const Params& params);
  // The monster ordering: the living then the dead, each bosses first, by id.
  static std::vector<priShop::HeroIconEntry> getSortMonsterLst_(std::vector<priShop::HeroIconEntry> living,
                                                                std::vector<priShop::HeroIconEntry> dead);
  static bool isDead(const priShop::HeroIconEntry& e) { return e.hp && *e.hp == 0; }
};

}  // namespace orv::app
