#pragma once
// The free duels as one player of the world sees them. Kept in the
// server's notes "Ladder": {Score, Match (0/1: invitations accepted),
// WinSum, TopScore, CurWs, TopWs, ScoreChg (the last duel's change),
// FirstJoinT, Peers {"<id>": a fixture player's score after a duel with this
// player}, Truce [fixture players gone into truce at an invitation], Log
// [entries, newest first]}. A duel between two players of the world moves
// both their scores; each player keeps his own view of the fixture's
// scripted players. The board holds the world's players (each one's own
// score) and the fixture's.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "world/PlayerRecord.h"
#include "world/handlers/LadderFixture.h"

namespace orv::devserver::world {

inline constexpr int64_t kLadderPvpType = 1;
inline constexpr int kLadderLineUpType = 7;  // the saved free-duel line-up
inline constexpr int64_t kLadderWinScore = 15;
inline constexpr std::size_t kLadderLogKept = 20;
inline constexpr std::size_t kLadderBoardRanked = 30;

// A tier (1-5) and its grade (3, 2, 1; 1 best) of a score.
struct LadderTier {
  int section = 1;
  int grade = 3;
};
LadderTier ladderTierOf(int64_t score);
// The level group (1-6) of a squad level.
int64_t ladderLevelGroup(int64_t lvl);

class World;

class LadderView {
 public:
  // `world` (when given) puts the world's other players on the board.
  LadderView(const LadderFixture& fixture, PlayerRecord& player, World* world = nullptr)
      : f_(fixture), p_(player), world_(world) {}

  // The notes, seeded from the fixture's account at first use (`now` the
  // server time the seeded log counts back from).
  nlohmann::json& notes(int64_t now);
  const nlohmann::json& kept() const;  // the same to read (empty before any use)

  int64_t score() const;
  bool matching() const;
  // The peer's score and state as this player sees them now.
  int64_t peerScore(const LadderPeer& peer) const;
  int64_t peerState(const LadderPeer& peer) const;
  bool inTruce(int64_t peerId) const;

  // The wire's duel records: the player's own (his saved free-duel line-up)
  // and a fixture player's.
  nlohmann::json ownRecord() const;
  nlohmann::json peerRecord(const LadderPeer& peer) const;
  // The board: every ranked player (the fixture's, the world's and this
  // one) best first.
  struct Place {
    const LadderPeer* peer = nullptr;  // a fixture player; null: a player of the world
    int64_t playerId = 0;              // the player of the world (this one or another)
    int64_t score = 0;
  };
  std::vector<Place> board() const;
  // The duel record of a place (another player's from his own record).
  nlohmann::json recordOf(const Place& place) const;
  // The player's place on the board (1 best).
  int64_t ownPlace() const;
  int64_t placeOf(int64_t peerId) const;  // 0: unranked

  // The hero blocks of the saved free-duel line-up at their slots; empty
  // when none is saved.
  nlohmann::json lineUpBlocks() const;
  // A side for the battle start: {PlayerID, Nickname, TltSklBag, HeroIf}.
  nlohmann::json ownSide() const;
  static nlohmann::json peerSide(const LadderPeer& peer);

  // Changes (through the record's notes, so a failed request rolls back).
  void setMatching(bool on, int64_t now);
  void noteTruce(int64_t peerId, int64_t now);
  // A duel's end against a fixture player: the player's score moves by
  // `change`, the peer's by the opposite; the entry joins the log. The score
  // never falls below 0.
  void recordDuel(const LadderPeer& peer, bool playerInvited, bool playerWon, int64_t now);
  // A duel's end against another player of the world (whose duel record
  // before it is `theirsBefore`): the player's score and log; the other
  // player's record is moved by his own view.
  void recordDuelWith(const nlohmann::json& theirsBefore, int64_t otherId, bool playerInvited, bool playerWon,
                      int64_t now);

 private:
  void record(const nlohmann::json& mineBefore, const nlohmann::json& theirsBefore, int64_t otherId,
              bool playerInvited, bool playerWon, int64_t now);
  const LadderFixture& f_;
  PlayerRecord& p_;
  World* world_;
};

// The log entry's two shapes at once ({Log, ChaIf, BeChaIf} and {LogIf, RefPlayer}).
nlohmann::json ladderLogEntry(const nlohmann::json& inviter, const nlohmann::json& invited, int64_t otherId,
                              bool inviterWon, int64_t preScore, int64_t postScore, int64_t endTime,
                              const std::string& message);
// {PlayerID, MID, Lvl, Nickname} of a duel record, and of a fixture player.
nlohmann::json ladderBrief(const nlohmann::json& duelRecord);
nlohmann::json ladderPeerBrief(const LadderPeer& peer);

}  // namespace orv::devserver::world
