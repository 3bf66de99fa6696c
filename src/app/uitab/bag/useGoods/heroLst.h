#pragma once
// Ordered lists of the heroes the player owns, read afresh from the roster
// on every call, for the experience-book dialog, the line-up picker and the
// awakening chooser, in the order of app/models/HeroOrder.h.
#include <map>
#include <vector>

namespace orv::app {

class Hero;

namespace heroLst {
std::vector<Hero*> getAllHeroLst();
std::vector<Hero*>& _sortHeroLst(std::vector<Hero*>& list, bool byExp = false);
std::vector<Hero*> _sortAwakenHeroLst(const std::vector<Hero*>& heroes, bool byExp = false);
std::vector<Hero*> _sortAwakenHeroLst(const std::map<int, Hero*>& heroes, bool byExp = false);
std::vector<Hero*> getExpHeroLst();
std::vector<Hero*> getLineupHeroLst();
}  // namespace heroLst

}  // namespace orv::app
