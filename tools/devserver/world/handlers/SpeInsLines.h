#pragma once
// The special lines (trial, bone and the four middle lines) as the world
// rules them: a line's level opens once the level before it is won, a line
// gives its table's plays a day (speinsprop MaxCount) shared by its levels,
// and a won fight or a sweep takes one. The lines' records stay in the
// campaign's InstIf (CampaignState.h); this family only reads and writes
// them there.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace orv::devserver::world {

class PlayerRecord;

namespace speins {

// Whether the stage is a level of a special line with a row of its own.
bool isSpecial(int64_t id);
// The plays of the stage's line left today; 0 for a stage of no line.
int64_t triesLeft(const PlayerRecord& p, int64_t id, int64_t now, int zoneHours);
// Level 1 of a line is open; a later level once the one before has stars.
bool levelOpen(const PlayerRecord& p, int64_t id);
// Why the stage's fight may not start now (an error code), or none.
std::optional<int> fightRefusal(const PlayerRecord& p, int64_t id, int64_t now, int zoneHours);
// Why `num` sweeps of the stage are refused, or none: only a three-star
// level, and no more sweeps than the line's plays left.
std::optional<int> sweepRefusal(const PlayerRecord& p, int64_t id, int64_t num, int64_t now, int zoneHours);
// Writes `num` sweeps as plays of the level and of its line and gives the
// line block {InsIf [the level's record], Num, LstChlgT} the client files.
nlohmann::json writeSweeps(PlayerRecord& p, int64_t id, int64_t num, int64_t now, int zoneHours);

}  // namespace speins
}  // namespace orv::devserver::world
