#pragma once
// The two hubs of the special lines and what each holds: the trial ground
// (the trial and bone lines, behind SPEINS_OPEN) and the challenge realm
// (the four middle lines, behind MID_SPEINS_OPEN), with the names a player
// reads for the lines and their levels.
#include <string>
#include <vector>

namespace orv::app::speins_hub {

inline constexpr const char* kMidKind = "midSpeIns";
inline constexpr const char* kTrialScreen = "uiLifeStreamController";
inline constexpr const char* kRealmScreen = "uiSpeInsController";

// The lines a hub shows, left to right: kind "midSpeIns" the challenge
// realm's, any other the trial ground's.
std::vector<int> linesOf(const std::string& kind);
bool isRealm(const std::string& kind);
// The line's name in the build language; "" for no line.
std::string lineName(int line);
// A level's name ("Novice", "Advanced", then "Level n").
std::string levelName(int level);
// What restricts the line's heroes, in a line.
std::string limitText(int line);

}  // namespace orv::app::speins_hub
