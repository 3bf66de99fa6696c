#pragma once
// One real-time duel the server runs: two players of the world, or one
// against a fixture player. The battle library steps the battle at its own
// frame step, paced by the world's game clock (`speed` battle seconds a second),
// and every notification leaves at once to each player of the world in a
// relay envelope msgid_P_PVPB_DATA_NTF {ErrCode, MsgID, Msg}. A player's
// relayed requests for his own side go to the engine's dispatcher between
// frames. A player who leaves, or whose session is gone, loses.
// A standard header before asio: asio chooses its aligned allocator by
// what the standard library has declared, and every file must choose alike.
#include <cstddef>

#include <asio.hpp>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/battle/BSBattle.h"

namespace orv::devserver::world {

class World;

class LadderDuel : public std::enable_shared_from_this<LadderDuel> {
 public:
  struct Config {
    // The players of the world on side 1 (the inviter) and side 2; 0 for a
    // fixture player's side. Each may steer his own side only.
    std::array<int64_t, 2> players{};
    double speed = 1;
    double limitSecs = 180;
    app::battle::BattleSetup setup;
  };
  // Side 1's result (an app::battle result code), told once after the end.
  using Over = std::function<void(int side1Result)>;

  LadderDuel(World& world, Config config, Over over);
  ~LadderDuel();
  LadderDuel(const LadderDuel&) = delete;
  LadderDuel& operator=(const LadderDuel&) = delete;

  // Enters the battle and starts the frames; false (nothing runs, `Over`
  // never comes) when the battle refused a side.
  bool start();
  // A relayed request {MsgID, Msg} of `player`: made when it is for his
  // own side; false with the reason when it was dropped.
  bool relay(int64_t player, int msgId, const nlohmann::json& body, std::string& why);
  // The player leaves the duel: he loses as the one who left.
  void leave(int64_t player);
  bool has(int64_t player) const { return player != 0 && (config_.players[0] == player || config_.players[1] == player); }
  bool over() const { return over_; }
  double battleTime() const { return battle_.getBTime(); }
  uint64_t sent() const { return sent_; }

 private:
  class Envelopes;
  void schedule();
  void tick();
  void finish();
  std::string who() const;

  World& world_;
  Config config_;
  Over onOver_;
  app::battle::BSBattle battle_;
  app::battle::FixedStepSource steps_;
  std::unique_ptr<Envelopes> sink_;
  double started_ = 0;  // the world's game seconds (ServerClock::gameSecs) at the first frame
  uint64_t frames_ = 0;
  uint64_t sent_ = 0;
  bool over_ = false;
};

}  // namespace orv::devserver::world
