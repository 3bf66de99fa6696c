#pragma once
// The texts with which a line-up warns before a fight or a save. Every
// piece goes through the text lookup on its own; numbers are decimal text.
// The launch's not-full text has a "," after the count, the editing's none.
#include <string>
#include <vector>

namespace orv::app::lineupWaring {

// Launch from a saved line-up with free places (one line of pieces).
std::vector<std::string> launchNotFull(int maxNum, bool ladder);
// Launch with no hero: two lines.
std::vector<std::string> launchEmpty();
// The climb tower when no hero can fight there any more.
std::string towerNoHeroLeft();
// Editing: OK with free places, in a saving or a fighting mode.
std::vector<std::string> editNotFull(int maxNum, bool saving);
// Editing with an empty line-up.
std::string emptyOnBack();
std::string emptyShopGuard();
std::string emptyArenaDefence();
std::string emptyFight();
// A line-up left by the back button loses its hired hero.
std::string hiredReturns();

// Shows `text` on the open line-up screen (the event LINEUP_WARING_STR).
void post(const std::string& text);

}  // namespace orv::app::lineupWaring
