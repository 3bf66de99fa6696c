#pragma once
// The ranked arena as one player of the world sees it. The fixture's
// opponents hold their places until this player's fights move them: a won
// challenge against a better place swaps the two, and the beaten opponent's
// win streak ends. Each player keeps its own ladder, so players of the world
// never move each other.
//
// Kept per player: the enter-game section ArenaIf {Rank, HTRank, LeftChlgN}
// (what the client reads at entry), and the server's notes "Arena" {Turn
// (the exchanges of the offered opponents), HTWS, CurWS, FailUntil (end of
// the cool-down, server time), BuyNum/LstBuyT, ResetCDNum/LstResetCDT (the
// day's purchases and clears with their times), Moved {id: {Rank, CurWS}},
// Fight (the challenge under way: the opponent, his place, both sides'
// heroes), Log (the newest fights first), LogT (the last fight's log time)}.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameplayConstants.h"
#include "world/Exchange.h"
#include "world/PlayerRecord.h"
#include "world/handlers/ArenaFixture.h"

namespace orv::devserver::world {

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

// One place of the ladder: an opponent and where it stands now.
struct ArenaPlace {
  const ArenaOpponent* who = nullptr;
  int64_t rank = 0;
  int64_t curWS = 0;
};

class ArenaView {
 public:
  // The fixture of the world (none: no opponents) and the player.
  ArenaView(const ArenaFixture* fixture, PlayerRecord& player);

  bool hasOpponents() const { return fixture_ && !fixture_->opponents.empty(); }
  // The player's place: ArenaIf.Rank, else its best rank, else one below
  // the last opponent.
  int64_t rank() const;
  // The best place held; nothing before any.
  std::optional<int64_t> best() const;
  int64_t challengesLeft() const;
  int64_t winStreak() const;
  int64_t bestStreak() const;
  int64_t turn() const;
  // Seconds of cool-down left at `now`.
  int64_t coolDown(int64_t now) const;

  // Every opponent where it stands now, best first.
  std::vector<ArenaPlace> ladder() const;
  // The opponents offered at the current turn: one from each third of the
  // places above the player (the nearest first, the next one at each
  // exchange), best first; none at the top.
  std::vector<ArenaPlace> offer() const;
  std::optional<ArenaPlace> place(int64_t opponentId) const;

  // The client's forms: the opponent entry (offered list and leaderboard),
  // the player's own entry, and the battle side.
  static nlohmann::json entryOf(const ArenaPlace& p);
  nlohmann::json ownEntry() const;
  static nlohmann::json sideOf(const ArenaOpponent& o);

  // Changes (all through the record's edit, so that a failed request rolls back).
  void setStanding(int64_t rank, std::optional<int64_t> best, int64_t left);
  void setStreaks(int64_t cur, int64_t top);
  void moveOpponent(int64_t opponentId, int64_t rank, int64_t curWS);
  void nextTurn();
  void setFailUntil(int64_t t);
  nlohmann::json& notes();  // the "Arena" notes, made when absent
  const nlohmann::json& kept() const;  // the same to read (empty when absent)

 private:
  const ArenaFixture* fixture_;
  PlayerRecord& p_;
};

// The fixture of the world (none when the folder has no arena.json).
std::optional<ArenaFixture> arenaFixtureOf(Exchange& ex);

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

}  // namespace orv::devserver::world
