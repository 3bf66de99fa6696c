#pragma once
// The free duels' desk of the world: what happens between a player and the
// fixture's players while he is in the game (kept in memory only): the
// opponents shown to him, the invitation he sent and its answer, the
// invitation a fixture player sent him, and the duel under way. The battle
// start (BattleStart.cpp) asks it for the sides of a free duel and tells it
// when both have loaded; the duel itself is a LadderDuel.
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

  // ---- the handshake ----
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
  // The player's answer to a fixture player's invitation: false when that
  // player did not invite him.
  bool takeInvitation(int64_t player, int64_t inviter);

  // ---- the duel ----
  struct Sides {
    nlohmann::json mine, theirs;
  };
  // The inviter's start (801 {PvpType 1, EnemyID}): the sides once the peer
  // accepted, else the refusal code.
  std::optional<Sides> inviterStart(PlayerRecord& me, int64_t enemy, int& refusal);
  // The invited side's start after his acceptance (the sides; the refusal
  // code when there are none).
  std::optional<Sides> invitedStart(PlayerRecord& me, int64_t inviter, int& refusal);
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
  };
  struct Prepared {
    int64_t peer = 0;
    bool playerInvited = true;
    nlohmann::json mine, theirs;
    bool starting = false;
  };
  struct Desk {
    double syncAnchor = 0;
    std::vector<int64_t> shown;
    int64_t refreshTurn = 0;
    std::optional<Outgoing> outgoing;
    uint64_t inviteSerial = 0;
    uint64_t matchSerial = 0;
    std::optional<int64_t> invitedBy;
    std::optional<Prepared> prepared;
    std::shared_ptr<LadderDuel> duel;
  };
  void after(double secs, std::function<void(LadderDesk&)> then);
  void startBattle(int64_t player);
  void duelOver(int64_t player, int side1Result);
  std::optional<app::battle::SideBattleData> battleSide(const nlohmann::json& side) const;

  World& world_;
  std::optional<LadderFixture> fixture_;
  std::map<int64_t, Desk> desks_;
};

}  // namespace orv::devserver::world
