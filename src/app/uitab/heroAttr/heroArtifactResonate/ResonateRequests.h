#pragma once
// The grid unlocks and ceiling raises one hero screen has sent. Their
// replies name no hero, so each request keeps the hero it was for, and a
// reply (they come in request order on the one session) is applied to the
// hero of the oldest one still out: its bag count, grids or ceiling, and the
// events other screens follow. The panel that asked is told afterwards and
// redraws only if it still shows that hero. The book belongs to the artifact
// tab, so a reply that arrives after the panel was closed still lands.
#include <cstdint>
#include <deque>
#include <functional>
#include <array>
#include <memory>

#include "app/NetworkM.h"
#include "app/models/Decimal.h"

namespace orv::app {

class Hero;
class UIControl;

// What a sound reply changed: the hero (null when it is no longer held) and
// its power before.
struct ResonateApplied {
  int heroId = 0;
  Hero* hero = nullptr;
  int64_t powerBefore = 0;
  int grid = 0;                          // the unlocked grid; 0 for a ceiling raise
  std::array<Decimal, 4> valuesBefore{}; // the rows before a ceiling raise
};

class ResonateRequests : public std::enable_shared_from_this<ResonateRequests> {
 public:
  // Null after a refusal or an unreadable reply.
  using Done = std::function<void(const ResonateApplied* applied)>;

  static std::shared_ptr<ResonateRequests> create(std::weak_ptr<UIControl> screen);
  void sendUnlock(int heroId, int grid, Done done);
  void sendCeiling(int heroId, Done done);
  size_t unlocksOut() const { return unlocks_.size(); }
  size_t ceilingsOut() const { return ceilings_.size(); }

 private:
  struct Sent {
    int heroId = 0;
    int grid = 0;
    Done done;
  };
  void onUnlockReply(MsgData& reply);
  void onCeilingReply(MsgData& reply);
  // Pops the oldest request; false (the prompt shown, the sender told) for a refusal.
  bool takeFront(std::deque<Sent>& queue, MsgData& reply, const char* what, Sent& out);

  std::weak_ptr<UIControl> screen_;
  std::deque<Sent> unlocks_, ceilings_;
};

}  // namespace orv::app
