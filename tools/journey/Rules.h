#pragma once
// The journey's own rules, each over what it read of the world's record,
// the client and the screens: a level held back past its need, a restart
// that comes back elsewhere or as someone else, a task screen with nothing
// on any tab, a line the client refused as out of range, a guide that
// cannot be finished. Each returns one line per fault found (none: right).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::journey {

enum class FaultKind {
  Level,        // a level that did not rise past its need, or a card that disagrees with the world
  Guide,        // a guide that cannot be finished, or points at the wrong target
  Restart,      // a restart that lost the zone, the player or the progress
  EmptyQuests,  // the task screen lists nothing on any tab
  OutOfRange,   // the client refused a reply as out of range
  NoWayOn,      // the journey could not go on the way a player would
};

inline constexpr FaultKind kAllFaultKinds[] = {FaultKind::Level,       FaultKind::Guide,      FaultKind::Restart,
                                               FaultKind::EmptyQuests, FaultKind::OutOfRange, FaultKind::NoWayOn};

// The report's name of a kind ("level-stuck", "restart-lost", ...).
const char* faultName(FaultKind kind);

struct Fault {
  FaultKind kind = FaultKind::NoWayOn;
  std::string when;    // the point of the journey ("after stage 1-2", "restart 1")
  std::string detail;  // what is wrong, in a line
  std::string screenshot;
  int again = 0;  // how many times more it was found later
};

// Two fault lines that differ only in their numbers (a level held back
// with 40 experience and then with 60) are one fault seen twice.
bool sameFault(const std::string& a, const std::string& b);

// ---- levels ----

// A level and the experience gathered within it.
struct Standing {
  int level = 1;
  int64_t exp = 0;
  bool operator==(const Standing&) const = default;
};

// The team's and every hero's standing, by hero id.
struct Levels {
  Standing team;
  std::map<int64_t, Standing> heroes;
};

// The standings of the world's enter-game record (PlayerIf, HeroLst); none
// when the record names no team level.
std::optional<Levels> levelsOfRecord(const nlohmann::json& record);

// What is wrong with the levels: in the world's record and on the client, a
// team level whose experience reaches the level table's need for the next
// level, below the highest level; a hero's the same below his cap (the
// team's level, never below the restricted level); and the client showing
// another team level or hero level than the world holds.
std::vector<std::string> levelFaults(const Levels& world, const Levels& client);

// ---- restarts ----

// What a player left and found again across a restart.
struct Whereabouts {
  int64_t playerId = 0;
  std::string nickname;
  int64_t zoneId = 0;
  std::string zoneName;
  int level = 0;
  std::string nextStage;  // the campaign's next stage ("2-1")
  std::string lineUp;     // the campaign line-up's heroes by slot ("1:3 2:1")
};

// What the restart lost: the zone entry panel names another zone than the
// one played (`zoneShown`: its name as shown), or after the entry another
// player, nickname, zone, level, campaign progress or campaign line-up;
// `namedAgain` when the
// client asked a player who has a name for one again.
std::vector<std::string> restartFaults(const Whereabouts& before, const std::string& zoneShown,
                                       const std::optional<Whereabouts>& after, bool namedAgain);

// ---- the task screen ----

// Nothing on any tab: `rowsByTab` holds the rows each tab showed.
std::optional<std::string> emptyQuestFault(const std::map<int, int>& rowsByTab);

// ---- the client's log ----

// A line the client wrote that refuses a value as out of range.
bool refusesOutOfRange(std::string_view logLine);
// A guide that gave up on a step: its target name was never registered, or
// the target lay off the screen.
bool guideGaveUp(std::string_view logLine);

// ---- guides ----

// The guides seen running that are not recorded as done.
std::vector<int> guidesLeftUndone(const std::set<int>& started, const std::set<int>& done);

}  // namespace orv::journey
