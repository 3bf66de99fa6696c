#pragma once
// The touch-information icon row of a guard's team. A player's team gets
// as many slots as the guard line-up holds at its owner's level (unfilled
// places show empty frames) and each hero its own level badge; the
// merchant's monsters get one slot each, no badges, and their tooltips tell
// the owner's level. Heroes keep the guard record's order.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/models/privateShop/ShopRecords.h"
#include "app/uitab/privateShop/playerInfo/baseHeroIconLst.h"

namespace orv::app::priShop {

class heroIconLst : public baseHeroIconLst {
 public:
  struct Params {
    bool isBot = false;               // the row stands in a bottom bar
    std::optional<int64_t> playerID;  // 0: the merchant's monsters; other or none: a player's heroes
    int64_t lvl = 0;                  // the level of the heroes' owner
    float size = kIconBase;
    std::vector<GuardHero> heroLst;
  };

  heroIconLst() : baseHeroIconLst(true) {}
  static std::shared_ptr<heroIconLst> create(Params params);
  // The same for a player's heroes (the own guard bar's row).
  static std::shared_ptr<heroIconLst> create(bool isBot, float iconSize, const std::vector<GuardHero>& heroes,
                                             int64_t playerLvl);
  const char* typeName() const override { return "priShopHeroIconLst"; }

  static bool isMonsterTeam(const Params& p) { return p.playerID && *p.playerID == 0; }
  // The slot count and the slots' data of a team.
  static int slotsOf(const Params& p);
  static std::vector<HeroIconEntry> entriesOf(const Params& p);
};

}  // namespace orv::app::priShop
