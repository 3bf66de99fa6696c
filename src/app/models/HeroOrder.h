#pragma once
// The order the hero lists of every screen share: level, then (for
// experience lists) experience, colour, stars, power, and the smaller
// career first; the awakening lists put stars before level. While the
// player's level is below 10, heroes 1 and 6 lead a line-up list.
#include <vector>

namespace orv::app {

class Hero;

namespace heroOrder {
inline constexpr int kFrontRuleBelowLevel = 10;
inline constexpr int kFrontHeroes[] = {1, 6};

void sortHeroes(std::vector<Hero*>& list, bool byExp, bool starFirst);
// Moves heroes 1 and 6, as far as the list holds them, to its front (hero
// 1 first) while the player's level is below kFrontRuleBelowLevel.
std::vector<Hero*> leadWithFirstHeroes(std::vector<Hero*> list);
// Every owned hero, in the roster's order.
std::vector<Hero*> ownedHeroes();
// Every owned hero in line-up order, the first heroes leading.
std::vector<Hero*> lineupOrder();
}  // namespace heroOrder

}  // namespace orv::app
