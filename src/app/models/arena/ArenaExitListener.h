#pragma once
// What the arena does when the player leaves a half-PvP arena battle by
// the pause panel (ARENA_BATTLE_EXIT_BYSELF): the battle screen and its
// result routing are gone, so the arena takes the server's battle-over
// notice (msgid_P_ARENABTOVER_NTF) of the escape itself, once: it keeps the
// battle log's index and posts Battle_Save_BLog_Event, stores the next
// challenge's price, the challenges left and the wait after a lost
// challenge (rank, streaks and the win flag stay), then asks its owner to
// refresh.
//
// The listener belongs to whoever shows the arena (its screen, or the shell
// while no arena screen is built); destroying it drops its listener and its
// message handler.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MsgOwner.h"

namespace orv::app {

class ArenaExitListener : public MsgOwner {
 public:
  explicit ArenaExitListener(std::function<void()> refresh = nullptr);
  ~ArenaExitListener() override;
  ArenaExitListener(const ArenaExitListener&) = delete;
  ArenaExitListener& operator=(const ArenaExitListener&) = delete;

  void registerMsg(int msgID) override { ids_.push_back(msgID); }
  // Takes the escape's notice from now on (the bus event does this).
  void onExitBySelf();
  void onArenaOver(const nlohmann::json& notice);
  bool waiting() const { return waiting_; }

 private:
  void drop();
  std::function<void()> refresh_;
  std::string key_;
  std::vector<int> ids_;
  bool waiting_ = false;
};

}  // namespace orv::app
