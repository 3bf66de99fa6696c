#pragma once
// The hall's history of the free duels: a season's top ten of one level
// group, and the player's own past seasons. The current season's boards are
// the players' standing now; a past season's are made from the fixture's
// players with scores of that season (the same on every request), so that
// the history has something true to its shape to show without a store of
// past seasons.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "world/PlayerRecord.h"
#include "world/handlers/LadderFixture.h"
#include "world/handlers/LadderState.h"

namespace orv::devserver::world {

// Players on a season's board of one group.
inline constexpr std::size_t kLadderSeasonBoardSize = 10;
inline constexpr int64_t kLadderLevelGroups = 6;

// {Num, TopLst}: the season's ten best of the group, each a duel record with
// its place (LadRank) and the detail card's fields (SRankIf, ArnRank,
// ArnHTRnk). Empty for the fixture's empty group, a group outside 1 to 6 or
// a season not begun.
nlohmann::json ladderSeasonBoard(const LadderView& view, const LadderFixture& f, const PlayerRecord& p, int64_t season,
                                 int64_t group);

// {Num, MyRank}: the account's past seasons, oldest first.
nlohmann::json ladderOwnSeasons(const LadderFixture& f, const PlayerRecord& p);

}  // namespace orv::devserver::world
