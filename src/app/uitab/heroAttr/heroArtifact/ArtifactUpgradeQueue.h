#pragma once
// The artifact upgrade requests of one hero screen. The tab and the
// resonance grids send the same request, and its reply names no hero: with
// two controls waiting, or a hero switched mid-request, applying a reply to
// whatever is shown would give one artifact another's level. Replies come in
// the order of their requests on the one session, so each reply belongs to
// the oldest request still out: the queue applies it to that hero's artifact
// and the player's stones, then tells the control that sent it. A refusal
// frees its sender too.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "app/NetworkM.h"

namespace orv::app {

class Hero;
class UIControl;

// Checked reads of an artifact reply; the record's level after it.
struct ArtifactReplyFields {
  int ArtifactLvl = 0;
  int64_t MagicStone = 0;
};
// Nothing (logged under `what`) when a field is missing or out of range.
std::optional<ArtifactReplyFields> readArtifactReply(const MsgData& reply, const char* what);
// Sets the artifact's level and recomputes everything that follows from it,
// then the player's stones.
void applyArtifactReply(Hero& hero, const ArtifactReplyFields& fields);

class ArtifactUpgradeQueue : public std::enable_shared_from_this<ArtifactUpgradeQueue> {
 public:
  // The hero the reply was applied to (null after a refusal, an unreadable
  // reply, or when the hero is gone) and its power before.
  using Done = std::function<void(Hero* hero, int64_t powerBefore)>;

  static std::shared_ptr<ArtifactUpgradeQueue> create(std::weak_ptr<UIControl> screen);
  // Sends the upgrade of `heroId`'s artifact; `done` hears its reply.
  // `beforeApply` runs just before a sound reply changes the records (a
  // control that shows another hero notes that hero's power there).
  void send(int heroId, Done done, std::function<void()> beforeApply = nullptr);
  size_t outstanding() const { return sent_.size(); }
  // Whether a request for that hero is out.
  bool waitsFor(int heroId) const;

 private:
  void registerHandler();
  void onReply(MsgData& reply);

  struct Sent {
    int heroId = 0;
    Done done;
    std::function<void()> beforeApply;
  };
  std::weak_ptr<UIControl> screen_;
  std::deque<Sent> sent_;
};

}  // namespace orv::app
