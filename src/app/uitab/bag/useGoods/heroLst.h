#pragma once
// Ordered lists of the heroes the player owns, read afresh from the roster
// on every call. One ordering serves the experience-book dialog, the line-up
// picker and the roster: level, then (for experience lists) experience,
// colour, stars, power, and the smaller career first. While the player's
// level is below 10, heroes 1 and 6 lead the list.
#include <map>
#include <vector>

namespace orv::app {

class Hero;

namespace heroLst {
inline constexpr int kFrontRuleBelowLevel = 10;
inline constexpr int kFrontHeroes[] = {1, 6};

std::vector<Hero*> getAllHeroLst();
std::vector<Hero*>& _sortHeroLst(std::vector<Hero*>& list, bool byExp = false);
std::vector<Hero*> _sortAwakenHeroLst(const std::vector<Hero*>& heroes, bool byExp = false);
std::vector<Hero*> _sortAwakenHeroLst(const std::map<int, Hero*>& heroes, bool byExp = false);
std::vector<Hero*> getExpHeroLst();
std::vector<Hero*> getLineupHeroLst();
}  // namespace heroLst

}  // namespace orv::app
