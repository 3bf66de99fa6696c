#include "world/handlers/LadderSeasons.h"

#include <algorithm>
#include <vector>

#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
namespace ladder_seasons {

using nlohmann::json;

struct Candidate {
  const LadderPeer* peer = nullptr;  // null: the player himself
  int64_t id = 0, lvl = 0, score = 0;
};

// How far a level lies outside a group's levels (0 inside).
int64_t distanceToGroup(int64_t lvl, int64_t group) {
  const int64_t lo = group * 10 - 9, hi = group * 10;
  return lvl < lo ? lo - lvl : lvl > hi ? lvl - hi : 0;
}

// A fixture player's score in a past season: his score now moved back a
// little a season, with a spread of its own so the boards differ.
int64_t pastScore(const LadderPeer& peer, int64_t season, int64_t current) {
  const int64_t spread = (peer.id * 7 + season * 13) % 61 - 30;
  return std::max<int64_t>(peer.score() - 35 * (current - season) + spread, 0);
}

// The arena places a fixture player of the duels shows on his card; this
// world keeps no arena standing for them, so they are made from the id.
std::pair<int64_t, int64_t> arenaPlacesOf(int64_t id) {
  const int64_t rank = 50 + (id * 37) % 900;
  return {rank, std::max<int64_t>(rank - id % 40, 1)};
}

}  // namespace ladder_seasons
}  // namespace

using ladder_seasons::Candidate;
using nlohmann::json;

json ladderSeasonBoard(const LadderView& view, const LadderFixture& f, const PlayerRecord& p, int64_t season,
                       int64_t group) {
  json list = json::array();
  const bool current = season == f.seasonId;
  if (group >= 1 && group <= kLadderLevelGroups && group != f.emptyLvlGroup && season >= 1 && season <= f.seasonId) {
    std::vector<Candidate> all;
    for (const LadderPeer& peer : f.peers) {
      if (!peer.ranked()) continue;
      const int64_t score = current ? view.peerScore(peer) : ladder_seasons::pastScore(peer, season, f.seasonId);
      all.push_back({&peer, peer.id, wholeAt(peer.record, "Lvl"), score});
    }
    const int64_t ownLvl = wholeAt(p.section("PlayerIf"), "Lvl", 1);
    if (current && ladderLevelGroup(ownLvl) == group) all.push_back({nullptr, p.id(), ownLvl, view.score()});
    // The players nearest the group's levels make its board.
    std::stable_sort(all.begin(), all.end(), [group](const Candidate& a, const Candidate& b) {
      const int64_t da = ladder_seasons::distanceToGroup(a.lvl, group),
                    db = ladder_seasons::distanceToGroup(b.lvl, group);
      return da != db ? da < db : a.id < b.id;
    });
    if (all.size() > kLadderSeasonBoardSize) all.resize(kLadderSeasonBoardSize);
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
      return a.score != b.score ? a.score > b.score : a.id < b.id;
    });
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Candidate& c = all[i];
      const int64_t place = static_cast<int64_t>(i + 1);
      json rec = c.peer ? view.peerRecord(*c.peer) : view.ownRecord();
      rec["PlayerIf"]["BaseIf"]["Score"] = c.score;
      rec["PlayerIf"]["BaseIf"]["Rank"] = place;
      rec["LadRank"] = place;
      const LadderTier tier = ladderTierOf(c.score);
      rec["SRankIf"] = {{"Section", tier.section}, {"Score", c.score},   {"Grade", tier.grade},
                        {"Rank", place},           {"SeasonID", season}, {"LvlGroup", group}};
      if (c.peer) {
        const auto [rank, best] = ladder_seasons::arenaPlacesOf(c.id);
        rec["ArnRank"] = rank;
        rec["ArnHTRnk"] = best;
      } else {
        const json* arena = p.section("ArenaIf");
        rec["ArnRank"] = wholeAt(arena, "Rank", wholeAt(arena, "HTRank"));
        rec["ArnHTRnk"] = wholeAt(arena, "HTRank");
      }
      list.push_back(std::move(rec));
    }
  }
  const std::size_t n = list.size();
  return {{"Num", n}, {"TopLst", std::move(list)}};
}

json ladderOwnSeasons(const LadderFixture& f, const PlayerRecord& p) {
  json list = json::array();
  for (const LadderSeasonRank& s : f.accountOf(p.account()).seasons)
    list.push_back({{"SeasonID", s.seasonId},
                    {"LvlGroup", s.lvlGroup},
                    {"Section", s.section},
                    {"Grade", s.grade},
                    {"Rank", s.rank},
                    {"Score", s.score}});
  const std::size_t n = list.size();
  return {{"Num", n}, {"MyRank", std::move(list)}};
}

}  // namespace orv::devserver::world
