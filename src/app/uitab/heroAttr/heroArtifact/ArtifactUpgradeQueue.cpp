/*
 * Pairs each artifact upgrade reply with the request it answers and writes the result into the
 * records. send() appends an entry to sent_ and sends the message; onReply() takes the front
 * entry, checks the reply, applies its fields and calls the entry's callback. The two free
 * functions that read and apply the fields also serve the break-down reply, which carries the same
 * pair.
 */
#include "app/uitab/heroAttr/heroArtifact/ArtifactUpgradeQueue.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "app/UIControl.h"
#include "app/models/Artifact.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

// Both fields must be sound or neither is used, so a level is never applied without its stones.
std::optional<ArtifactReplyFields> readArtifactReply(const MsgData& reply, const char* what) {
  ServerFieldReader r(what);
  auto lvl = r.whole(reply, "ArtifactLvl", 0, 90);
  auto stones = r.whole(reply, "MagicStone", 0, PlayerRecord::kMaxAmount);
  if (!lvl.present() || !stones.present()) {
    // A fault the reader has already noted explains the failure; "missing" is added only when it
    // has noted none.
    if (r.clean()) r.fault("ArtifactLvl/MagicStone", "missing");
    r.logFaults();
    return std::nullopt;
  }
  r.logFaults();
  return ArtifactReplyFields{static_cast<int>(*lvl.value), *stones.value};
}

void applyArtifactReply(Hero& hero, const ArtifactReplyFields& fields) {
  if (Artifact* af = hero.getArtifactObj()) {
    // The level goes in first because the recomputation that follows works from it.
    af->setLvl(fields.ArtifactLvl);
    af->afAddAttr();
  }
  if (Player) Player->setMagicStone(fields.MagicStone);
}

std::shared_ptr<ArtifactUpgradeQueue> ArtifactUpgradeQueue::create(std::weak_ptr<UIControl> screen) {
  auto q = std::make_shared<ArtifactUpgradeQueue>();
  q->screen_ = std::move(screen);
  return q;
}

bool ArtifactUpgradeQueue::waitsFor(int heroId) const {
  for (const Sent& s : sent_)
    if (s.heroId == heroId) return true;
  return false;
}

void ArtifactUpgradeQueue::send(int heroId, Done done, std::function<void()> beforeApply) {
  if (!NetworkM) return;
  registerHandler();
  // The entry is queued before the message leaves, so a reply finds it waiting.
  sent_.push_back(Sent{heroId, std::move(done), std::move(beforeApply)});
  NetworkM->sendMsg(MsgID::msgid_P_ARTIFACT_UPGRADE_REQ, MsgData{{"HeroID", heroId}});
}

void ArtifactUpgradeQueue::registerHandler() {
  auto screen = screen_.lock();
  if (!screen || !NetworkM) return;
  // The handler keeps a weak pointer, so a registration on the screen does not keep the queue
  // alive.
  std::weak_ptr<ArtifactUpgradeQueue> self = weak_from_this();
  // Errors come here too: a refusal must free the control that waits.
  NetworkM->registerMsg(
      MsgID::msgid_P_ARTIFACT_UPGRADE_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = self.lock()) me->onReply(reply);
      },
      screen.get(), true);
}

void ArtifactUpgradeQueue::onReply(MsgData& reply) {
  if (sent_.empty()) {
    logError("artifact upgrade: a reply to no request of this screen; ignored");
    return;
  }
  // The entry leaves the queue before its callback runs, so a callback that calls send() again
  // appends behind the remaining requests and waitsFor() no longer counts this one.
  Sent s = std::move(sent_.front());
  sent_.pop_front();
  const int heroId = s.heroId;
  Done done = std::move(s.done);
  ServerFieldReader r("artifact upgrade reply");
  auto err = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  // An absent ErrCode counts as 0 and so as success; an unreadable one is treated as a refusal.
  if (err.invalid() || err.valueOr(0) != 0) {
    if (NetworkM)
      NetworkM->showReplyError(err.present() ? std::optional<int>(static_cast<int>(*err.value)) : std::nullopt,
                               screen_.lock().get());
    if (done) done(nullptr, 0);
    return;
  }
  const std::optional<ArtifactReplyFields> fields = readArtifactReply(reply, "artifact upgrade reply");
  Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  // Power is read before the fields are applied, since the sender works out its gain from the
  // difference.
  const int64_t before = hero ? hero->getPower() : 0;
  if (fields && s.beforeApply) s.beforeApply();
  if (fields && hero) applyArtifactReply(*hero, *fields);
  else if (fields && Player) Player->setMagicStone(fields->MagicStone);
  if (fields && !hero) logError("artifact upgrade: hero %d is no longer held; only the stones applied", heroId);
  if (done) done(fields ? hero : nullptr, before);
}

}  // namespace orv::app
