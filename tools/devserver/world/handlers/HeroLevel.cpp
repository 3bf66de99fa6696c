/*
 * Derives hero level limits from the player's own level and carries experience up the levelling
 * table. The three limit functions only read the record; addHeroExp changes the hero but never
 * sees the player, so its caller must pass the cap.
 */
#include "world/handlers/HeroLevel.h"

#include <algorithm>

#include "app/props/commonprop.h"
#include "app/props/heroupgradeprop.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

int64_t heroLevelCap(const PlayerRecord& p) {
  const nlohmann::json* info = p.section("PlayerIf");
  const int64_t playerLvl = info ? wholeAt(*info, "Lvl") : 1;
  const int64_t top = app::props::commonprop().getProp().MaxPlayerLvl;
  // A player at 10 gives the full top, one at 11 gives 11.
  return playerLvl > 10 ? std::min(top, playerLvl) : top;
}

int64_t heroRewardCap(const PlayerRecord& p) {
  const auto& common = app::props::commonprop().getProp();
  const nlohmann::json* info = p.section("PlayerIf");
  const int64_t playerLvl = info ? wholeAt(*info, "Lvl") : 1;
  // The outer min is applied last, so MaxPlayerLvl wins over the floor.
  return std::min<int64_t>(common.MaxPlayerLvl, std::max<int64_t>(common.HeroRestrictedLvl, playerLvl));
}

bool heroMayTakePotions(const PlayerRecord& p, int64_t heroLvl) {
  constexpr int64_t kUnlimitedBelow = 10;
  const nlohmann::json* info = p.section("PlayerIf");
  const int64_t playerLvl = info ? wholeAt(*info, "Lvl") : 1;
  // With the player at 12, a hero at 11 passes and one at 12 does not.
  return heroLvl < kUnlimitedBelow || (playerLvl >= kUnlimitedBelow && heroLvl < playerLvl);
}

void addHeroExp(nlohmann::json& hero, int64_t gain, int64_t cap) {
  const auto& up = app::props::heroupgradeprop();
  int64_t lvl = std::max<int64_t>(wholeAt(hero, "Lvl"), 1), exp = std::max<int64_t>(wholeAt(hero, "Exp"), 0);
  exp += gain;
  while (true) {
    const int64_t need = up.getToNextLvlNeedHeroExp(static_cast<int>(lvl));
    // The need must be exceeded: against 100, 100 stays and 101 rises with 1 left.
    if (need <= 0 || exp <= need) break;
    if (lvl >= cap) {
      exp = std::min(exp, need - 1);
      break;
    }
    exp -= need;
    ++lvl;
  }
  hero["Lvl"] = lvl;
  hero["Exp"] = exp;
}

}  // namespace orv::devserver::world
