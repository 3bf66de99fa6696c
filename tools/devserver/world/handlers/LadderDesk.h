#pragma once
// The free duels' desk of the world: what happens between the players while
// they are in the game (kept in memory only): the opponents shown to each,
// the invitations under way and their answers, and the duels from their
// acceptance to their end. A duel is between two players of the world who
// are online at the same moment, or between a player and one of the
// fixture's players (who answer by their scripts). The battle start
// (BattleStart.cpp) asks it for a duel's sides, hands it both players'
// loading progress, and the duel itself is a LadderDuel.
//
// Reached through World::shared<LadderDesk>(kLadderDeskName), so that both
// families see the one desk.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "world/PlayerRecord.h"
#include "world/handlers/LadderFixture.h"
#include "world/handlers/LadderState.h"

namespace orv::devserver::world {

class World;
class Exchange;
class LadderDuel;

inline constexpr const char* kLadderDeskName = "ladder";

class LadderDesk : public std::enable_shared_from_this<LadderDesk> {
 public:
  explicit LadderDesk(World& world);
  ~LadderDesk();
  LadderDesk(const LadderDesk&) = delete;
  LadderDesk& operator=(const LadderDesk&) = delete;

  // The checked fixture; none when the folder has no ladder.json.
  const LadderFixture* fixture() const { return fixture_ ? &*fixture_ : nullptr; }
  bool knows(int64_t playerId) const { return fixture_ && fixture_->byId(playerId); }

  // ---- the lists ----
  // The opening: the fixture's offer, the sync's clock starts again.
  std::vector<int64_t> open(int64_t player);
  // A sync: the one new opponent due (10 s after the opening or the last one), if any.
  std::optional<int64_t> syncAppend(int64_t player, const LadderView& view);
  // A refresh: the next set of the pool.
  std::vector<int64_t> refresh(int64_t player);
  // The players of the world in the game with matching on, not the asker.
  std::vector<int64_t> playersOnline(int64_t asker) const;
  // A player's state as others see it: 1 available, 2 in a duel or being
  // invited, 0 not accepting (matching off, no line-up, not in the game).
  int64_t stateOf(int64_t player, const PlayerRecord* record) const;

  // ---- the handshake with a fixture player ----
  // The player invited a fixture player who may be invited; his answer
  // follows on its timer (msgid_P_PROC_INVT_NTF).
  void invite(int64_t player, const LadderPeer& peer);
  // The hall's matching: `first` is invited at once and, `swapSecs` later,
  // `then` in his place (msgid_P_NEW_CHLGER_NTF), who answers by his script.
  void hallInvite(int64_t player, const LadderPeer& first, const LadderPeer& then, double swapSecs);
  // The player left the hall: an invitation of his not accepted yet is dropped.
  void quitHall(int64_t player);
  // Matching switched on or off: the fixture's inviter asks after its delay
  // (not once the player's own invitation was accepted or a duel is set).
  void matchingChanged(int64_t player, bool on);

  // ---- the handshake between two players of the world ----
  // `ex`'s player invites `invited`, who is in the game and available: the
  // invitation is pushed to him and waits the fixture's answerSecs for his
  // answer.
  void invitePlayer(Exchange& ex, int64_t invited);
  // How the player answered an invitation: false when nobody invited him so
  // (or it timed out). A player inviter hears the answer; an accepted one
  // waits for the inviter's start.
  enum class Inviter { None, Fixture, Player };
  Inviter takeInvitation(int64_t player, int64_t inviter);
  void answerPlayer(Exchange& ex, int64_t inviter, bool accept);

  // ---- the duel ----
  struct Sides {
    nlohmann::json mine, theirs;
  };
  // The inviter's start (801 {PvpType 1, EnemyID}): the sides once the
  // invited accepted, else the refusal code. Against a player of the world
  // his own start (802) is pushed to him with it.
  std::optional<Sides> inviterStart(Exchange& ex, int64_t enemy, int& refusal);
  // The invited side's start after his acceptance of a fixture player (the
  // sides; the refusal code when there are none).
  std::optional<Sides> invitedStart(PlayerRecord& me, int64_t inviter, int& refusal);
  // A loading report (803) of a player in a duel: the answer's progress
  // {PlayerID1, PerCent1, PlayerID2, PerCent2}, the other player of the world
  // told too; nothing when the player has no duel of the desk loading.
  std::optional<nlohmann::json> progress(Exchange& ex, int64_t percent);
  // Both sides loaded: the battle starts a moment later.
  void loaded(int64_t player);
  // A relayed battle request of the player (805).
  void relay(int64_t player, int msgId, const nlohmann::json& body);
  // The player leaves his duel (807 or a dropped session): he loses.
  void leave(int64_t player);
  bool inDuel(int64_t player) const;
  // A fresh entry: a duel of the session before is lost, the handshakes
  // under way are dropped, and the fixture's inviter asks again when
  // matching is on.
  void entered(int64_t player, bool matching);

 private:
  struct Outgoing {
    int64_t peer = 0;
    uint64_t serial = 0;
    bool accepted = false;
    bool toPlayer = false;  // a player of the world, not a fixture player
  };
  struct Prepared {
    int64_t peer = 0;
    bool playerInvited = true;
    nlohmann::json mine, theirs;
    bool starting = false;
  };
  // A duel between two players of the world, from the acceptance on; both
  // desks hold it.
  struct Match {
    int64_t inviter = 0, invited = 0;
    nlohmann::json inviterSide, invitedSide;
    int64_t inviterPercent = 0, invitedPercent = 0;
    bool sidesSent = false, starting = false, settled = false;
    std::shared_ptr<LadderDuel> duel;
  };
  struct Desk {
    double syncAnchor = 0;
    std::vector<int64_t> shown;
    int64_t refreshTurn = 0;
    std::optional<Outgoing> outgoing;
    uint64_t inviteSerial = 0;
    uint64_t matchSerial = 0;
    std::optional<int64_t> invitedBy;
    bool invitedByPlayer = false;
    uint64_t invitedSerial = 0;
    std::optional<Prepared> prepared;
    std::shared_ptr<LadderDuel> duel;
    std::shared_ptr<Match> match;
  };
  void after(double secs, std::function<void(LadderDesk&)> then);
  void startBattle(int64_t player);
  void duelOver(int64_t player, int side1Result);
  void startMatch(const std::shared_ptr<Match>& m);
  void settleMatch(const std::shared_ptr<Match>& m, int side1Result);
  void voidMatch(const std::shared_ptr<Match>& m, const std::string& why);
  void tellAnswer(int64_t inviter, int64_t invited, bool accept);
  std::optional<app::battle::SideBattleData> battleSide(const nlohmann::json& side) const;

  World& world_;
  std::optional<LadderFixture> fixture_;
  std::map<int64_t, Desk> desks_;
};

}  // namespace orv::devserver::world
