#pragma once
// The ranked arena: one ladder for the whole world. It holds every player
// of the world who came to the arena and, below and between them, the
// fixture's opponents (arena.json), so that a lone player still has
// opponents. A won challenge against a better place swaps the two places
// (both or neither: the ladder, the challenger's record and the defender's
// are written in one transaction), the beaten one's win streak ends, and the
// defender's record gets the fight in his challenge log. Another player's
// team is his saved defence line-up.
//
// The ladder is the world's shared record "arena": {Places {"<id>": {Rank,
// CurWS}}}, the fixture's opponents seeded at its first use. A player joins
// it at his first arena request, at the place his record names (ArenaIf
// Rank, else HTRank) when it is free, else at the first place below
// everyone.
//
// Kept per player: the enter-game section ArenaIf {Rank (the ladder's
// place, kept with it), HTRank, LeftChlgN} (what the client reads at entry),
// and the server's notes "Arena" {Turn (the exchanges of the offered
// opponents), HTWS, CurWS, FailUntil (end of the cool-down, server time),
// BuyNum/LstBuyT, ResetCDNum/LstResetCDT (the day's purchases and clears
// with their times), Fight (the challenge under way: the opponent, his place,
// both sides' heroes), Log (the newest fights first, those against him
// too), LogT (the last fight's log time), LogIdx}.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameplayConstants.h"
#include "world/Exchange.h"
#include "world/PlayerRecord.h"
#include "world/SharedRecord.h"
#include "world/handlers/ArenaFixture.h"

namespace orv::devserver::world {

class World;

inline constexpr int kArenaPvpType = 2;
// The cool-down after a lost challenge, the free challenges of a day, what
// one purchase adds and the wait between exchanges (the arena constants).
inline constexpr int64_t kArenaFailCD = 600;
inline constexpr int64_t kArenaDayChallenges = 5;
inline constexpr int64_t kArenaChallengesPerBuy = 1;
inline constexpr int64_t kArenaRefreshCD = 1;
// The challenge log keeps as many fights as the client's record shows.
inline constexpr std::size_t kArenaLogKept = static_cast<std::size_t>(app::MAX_CHLG_LOG_NUM);
// The leaderboard answers this many places.
inline constexpr std::size_t kArenaBoardPlaces = 60;

// One place of the ladder: who holds it and his streak.
struct ArenaPlace {
  int64_t id = 0;
  int64_t rank = 0;
  int64_t curWS = 0;
  const ArenaOpponent* fixture = nullptr;  // a fixture's opponent; null: a player of the world
};

// The world's ladder over its shared record.
class ArenaLadder {
 public:
  ArenaLadder(const ArenaFixture* fixture, SharedRecord& record);

  // Every place, best first.
  std::vector<ArenaPlace> places() const;
  std::optional<ArenaPlace> placeOf(int64_t id) const;
  // The player's place, taking one when he has none: `wanted` when it is
  // free, else the first place below everyone.
  int64_t join(int64_t playerId, std::optional<int64_t> wanted);
  void set(int64_t id, int64_t rank, int64_t curWS);
  const ArenaFixture* fixture() const { return fixture_; }

 private:
  const nlohmann::json& places_() const;
  nlohmann::json& edit();
  const ArenaFixture* fixture_;
  SharedRecord& record_;
};

class ArenaView {
 public:
  // The player on the world's ladder (he joins it here when he is not on it).
  ArenaView(Exchange& ex, ArenaLadder& ladder);

  bool hasOpponents() const;
  int64_t rank() const;
  // The best place held; nothing before any.
  std::optional<int64_t> best() const;
  int64_t challengesLeft() const;
  int64_t winStreak() const;
  int64_t bestStreak() const;
  int64_t turn() const;
  // Seconds of cool-down left at `now`.
  int64_t coolDown(int64_t now) const;

  // Every place but the player's, best first.
  std::vector<ArenaPlace> others() const;
  // The opponents offered at the current turn: one from each third of the
  // places above the player (the nearest first, the next one at each
  // exchange), best first; none at the top.
  std::vector<ArenaPlace> offer() const;
  std::optional<ArenaPlace> place(int64_t id) const { return ladder_.placeOf(id); }

  // The client's forms: the entry of a place (offered list and
  // leaderboard; the player's own among them), and the battle side.
  nlohmann::json entryOf(const ArenaPlace& p);
  nlohmann::json ownEntry();
  nlohmann::json sideOf(const ArenaPlace& p);

  // Changes (all through the records' edit, so that a failed request rolls back).
  void setStanding(int64_t rank, std::optional<int64_t> best, int64_t left);
  void setStreaks(int64_t cur, int64_t top);
  void nextTurn();
  void setFailUntil(int64_t t);
  nlohmann::json& notes();  // the "Arena" notes, made when absent
  const nlohmann::json& kept() const;  // the same to read (empty when absent)

  Exchange& exchange() { return ex_; }
  ArenaLadder& ladder() { return ladder_; }

 private:
  Exchange& ex_;
  ArenaLadder& ladder_;
  PlayerRecord& p_;
};

// The world's ladder for a request: `body(view)` runs with the player on it.
// Without arena.json the ladder holds the world's players alone.
void withArena(Exchange& ex, const std::function<void(ArenaView&)>& body);

// 801 of the arena: the attack line-up last saved (else `gridSide`, the
// heroes standing in the record's grid) against the offered opponent.
void arenaChallengeStart(Exchange& ex, int64_t enemyId, const nlohmann::json& gridSide);
// 807 of the arena, answered by the battle-over notice. The fight's replay
// index is its log time (the record row asks for the replay by that time).
void arenaChallengeOver(Exchange& ex, int64_t ret, const std::string& bmData);
// The post-battle message the player left after the last arena fight.
void arenaNoteLeft(PlayerRecord& p, int64_t noteType, const std::string& msg);
// A new server day: the day's free challenges again.
void arenaPassDay(PlayerRecord& p);
// The player's place on the world's ladder; nothing before he came to the arena.
std::optional<int64_t> arenaRankOf(World& world, int64_t playerId);

}  // namespace orv::devserver::world
