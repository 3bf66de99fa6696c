#pragma once
// The player's campaign as the record keeps it: the enter-game InstIf in the
// client's form (Normal {InstNum, InstIf}, NSID, Elite {InstNum, InstIf},
// the six lines {InsNum, InsIf, Num, LstChlgT}, ChapterLst), read with the
// client's stage and chapter tables. What sub-stages scored since the
// login is kept beside it in the record's meta data.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace orv::devserver::world {

class PlayerRecord;

namespace campaign {

// The instance type of a stage's result: normal or elite, a trial or bone
// stage, a middle special stage; none for a stage of no family.
std::optional<int> insTypeOf(int64_t id);
// The next normal stage (id, sid) to fight; none past the last.
std::optional<std::pair<int64_t, int64_t>> nextNormal(const PlayerRecord& p);
// Whether the player may fight the stage now (the next one, one held, or a
// special line's level; the fixed stages of other modes always).
bool stageOpen(const PlayerRecord& p, int64_t id, int64_t sid);
// How often the stage was cleared before, as far as the record tells: 0
// for one never cleared, else its plays today and at least 1.
int clearsOf(const PlayerRecord& p, int64_t id, int64_t sid);
// Writes a won fight and gives the answer's InsIf for it: the stage record
// {ID, SID, Score, LPNum, LPTime, ReNum, ReTime} of a campaign stage, or
// the line block {InsIf, Num, LstChlgT} of a special one.
nlohmann::json writeWin(PlayerRecord& p, int64_t id, int64_t sid, int64_t stars, int64_t now, int zoneHours);
// Stars of a chapter's main stages in a mode, and how many it can hold.
int64_t chapterStars(const PlayerRecord& p, int chapter, bool elite);
int64_t chapterStarsMax(int chapter);
// The claimed chapter box ids.
nlohmann::json claimedBoxes(const PlayerRecord& p);
void addClaimedBox(PlayerRecord& p, int64_t boxId);
// The main record of a stage held (ID id), or null.
nlohmann::json* mainRecord(PlayerRecord& p, int64_t id);
// The block {InsNum, InsIf, Num, LstChlgT} of the special line that holds
// the stage, or null (no such line, or none in the record yet).
const nlohmann::json* lineBlockOf(const PlayerRecord& p, int64_t id);
// The same block to write into, made in the record's form when absent;
// null for a stage of no special line.
nlohmann::json* editLineBlockOf(PlayerRecord& p, int64_t id);
// A new player's elite stage times made absolute at `now`: the fixtures
// write an elite stage's LPTime and ReTime as seconds before the record is
// made (-600: ten minutes before, so a stage can stand played today at
// whatever clock the world runs), 0 for never; a time above 0 (or more than
// ten years back) is taken as it stands.
void seedEliteTimes(PlayerRecord& p, int64_t now);

}  // namespace campaign
}  // namespace orv::devserver::world
