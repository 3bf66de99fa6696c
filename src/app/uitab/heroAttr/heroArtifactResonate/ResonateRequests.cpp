/*
 * Sends the two resonance requests, a grid unlock and a ceiling raise, and applies their replies
 * to the bag and to the artifact of the hero each was sent for. A send appends a record to the
 * queue of its kind and a reply takes the front one, so matching rests on order alone. A reply
 * then passes the error check, the field checks, the model change and the requester's callback,
 * which gets null when the artifact was left unchanged. A rise in the hero's power is shown last.
 */
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateRequests.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/powerUp.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// Upper limits for reply fields: a star or level above its limit discards the whole grid list.
constexpr int64_t kRsMaxCeiling = 5, kRsMaxHeroStar = 10, kRsMaxArtifactLvl = 90;
constexpr size_t kRsGrids = 4;

// The four grids of a reply; nothing (a fault noted) unless there are
// exactly four sound records.
std::optional<std::array<ResGridRecord, 4>> rsReadGrids(const nlohmann::json& reply, ServerFieldReader& r) {
  const nlohmann::json* list = r.list(reply, "ResHeroInfo", kRsGrids + 1);
  if (!list) {
    // Adds "missing" only when the reader has noted no fault yet, so an earlier fault stays the
    // one reported.
    if (r.clean()) r.fault("ResHeroInfo", "missing");
    return std::nullopt;
  }
  if (list->size() != kRsGrids) {
    r.fault("ResHeroInfo", "not four grids");
    return std::nullopt;
  }
  std::array<ResGridRecord, 4> grids{};
  for (size_t i = 0; i < kRsGrids; ++i) {
    const nlohmann::json& g = (*list)[i];
    if (!g.is_object()) {
      r.fault("ResHeroInfo", "entry not a record");
      return std::nullopt;
    }
    // The flag is required, but an absent star or level counts as 0: a record with only UnlockFlag
    // 1 becomes {1, 0, 0}. A star or level that is present but malformed rejects all four grids.
    auto flag = r.whole(g, "UnlockFlag", 0, 1);
    auto star = r.whole(g, "Star", 0, kRsMaxHeroStar);
    auto lvl = r.whole(g, "ArtLvl", 0, kRsMaxArtifactLvl);
    if (!flag.present() || star.invalid() || lvl.invalid()) {
      if (r.clean()) r.fault("ResHeroInfo", "grid without its flag");
      return std::nullopt;
    }
    grids[i] = ResGridRecord{static_cast<int>(*flag.value), static_cast<int>(star.valueOr(0)),
                             static_cast<int>(lvl.valueOr(0))};
  }
  return grids;
}

// A bag count of goods `idKey`, `countKey` in `rec`; nothing set unless both are sound.
void rsSetBagCount(const nlohmann::json& rec, const char* idKey, const char* countKey, ServerFieldReader& r) {
  // A count of 0 is accepted and empties the entry; a goods id of 0 is not.
  auto goods = r.whole(rec, idKey, 1, INT32_MAX);
  auto count = r.whole(rec, countKey, 0, PlayerRecord::kMaxAmount);
  if (goods.present() && count.present() && BagM) BagM->setGoodsNumByID(static_cast<int>(*goods.value), *count.value);
}

}  // namespace

// The object must be owned by a shared_ptr, because the sends take weak_from_this() for their
// reply handlers.
std::shared_ptr<ResonateRequests> ResonateRequests::create(std::weak_ptr<UIControl> screen) {
  auto b = std::make_shared<ResonateRequests>();
  b->screen_ = std::move(screen);
  return b;
}

void ResonateRequests::sendUnlock(int heroId, int grid, Done done) {
  auto screen = screen_.lock();
  if (!screen || !NetworkM) return;
  // The handler holds only a weak pointer, so a pending reply does not keep this object alive.
  std::weak_ptr<ResonateRequests> self = weak_from_this();
  // Errors come here too, so that each reply pops its own request.
  NetworkM->registerMsg(
      MsgID::msgid_P_UNLOCK_RESONANCE_GRID_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = self.lock()) me->onUnlockReply(reply);
      },
      screen.get(), true);
  // Queued before sending, so the entry is already there whenever the reply comes.
  unlocks_.push_back(Sent{heroId, grid, std::move(done)});
  NetworkM->sendMsg(MsgID::msgid_P_UNLOCK_RESONANCE_GRID_REQ, MsgData{{"HeroID", heroId}, {"ResGrid", grid}});
}

void ResonateRequests::sendCeiling(int heroId, Done done) {
  auto screen = screen_.lock();
  if (!screen || !NetworkM) return;
  std::weak_ptr<ResonateRequests> self = weak_from_this();
  NetworkM->registerMsg(
      MsgID::msgid_P_ARTIFACT_STAR_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = self.lock()) me->onCeilingReply(reply);
      },
      screen.get(), true);
  // The grid is a filler 0 here; the ceiling reply does not read it.
  ceilings_.push_back(Sent{heroId, 0, std::move(done)});
  NetworkM->sendMsg(MsgID::msgid_P_ARTIFACT_STAR_REQ, MsgData{{"HeroID", heroId}});
}

// Pops the oldest request before looking at the error code, so a refusal uses up its entry too.
// With heroes 7 and 9 queued, a refused reply for 7 removes 7 and the next one still meets 9. On
// false the callback, if there was an entry, has already been told.
bool ResonateRequests::takeFront(std::deque<Sent>& queue, MsgData& reply, const char* what, Sent& out) {
  if (queue.empty()) {
    logError("%s: a reply to no request of this screen; ignored", what);
    return false;
  }
  out = std::move(queue.front());
  queue.pop_front();
  ServerFieldReader r(what);
  auto err = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  // An absent code means success; a malformed one is a failure, shown without a number.
  if (err.invalid() || err.valueOr(0) != 0) {
    if (NetworkM)
      NetworkM->showReplyError(err.present() ? std::optional<int>(static_cast<int>(*err.value)) : std::nullopt,
                               screen_.lock().get());
    if (out.done) out.done(nullptr);
    return false;
  }
  return true;
}

void ResonateRequests::onUnlockReply(MsgData& reply) {
  Sent s;
  if (!takeFront(unlocks_, reply, "resonance unlock reply", s)) return;
  ServerFieldReader r("resonance unlock reply");
  // The bag count is applied before the hero and grids are checked, so it holds even if they fail.
  if (const nlohmann::json* left = r.object(reply, "LeftIf")) rsSetBagCount(*left, "ID", "Num", r);
  const std::optional<std::array<ResGridRecord, 4>> grids = rsReadGrids(reply, r);
  r.logFaults();
  ResonateApplied a;
  a.heroId = s.heroId;
  a.grid = s.grid;
  // Looked up again by id, since the hero may have gone while the request was out.
  a.hero = HeroM ? HeroM->getHeroById(s.heroId) : nullptr;
  Artifact* af = a.hero ? a.hero->getArtifactObj() : nullptr;
  if (!af || !grids) {
    if (!af) logError("resonance unlock: hero %d has no artifact here; only the bag count applied", s.heroId);
    if (s.done) s.done(nullptr);
    // Posted on this path too, as the bag count may have changed.
    if (ObjNotificationM) ObjNotificationM->postEvent(RESONATE_UPDATE);
    return;
  }
  // Must be read before the grids are set: 1200 before and 1260 after shows a gain of 60.
  a.powerBefore = a.hero->getPower();
  af->setResGridInfo(*grids);
  // The result lives on this stack frame, so the callback must not keep the pointer.
  if (s.done) s.done(&a);
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(RESONATE_UPDATE);
    ObjNotificationM->postEvent(ARTIFACT_LEVEL_UP);
  }
  if (const int64_t gain = a.hero->getPower() - a.powerBefore; gain > 0) showPowerUp(gain);
}

void ResonateRequests::onCeilingReply(MsgData& reply) {
  Sent s;
  if (!takeFront(ceilings_, reply, "resonance ceiling reply", s)) return;
  ServerFieldReader r("resonance ceiling reply");
  // In this record "ID" holds the kind, and the goods id is in "Param2".
  if (const nlohmann::json* enc = r.object(reply, "Enc")) {
    // Only an item record sets a bag count; another kind is skipped.
    if (r.whole(*enc, "ID", 0, INT32_MAX).valueOr(0) == ERK_Item) rsSetBagCount(*enc, "Param2", "CurValue", r);
  }
  auto ceiling = r.whole(reply, "ArtifactStar", 0, kRsMaxCeiling);
  if (!ceiling.present() && r.clean()) r.fault("ArtifactStar", "missing");
  r.logFaults();
  ResonateApplied a;
  a.heroId = s.heroId;
  a.hero = HeroM ? HeroM->getHeroById(s.heroId) : nullptr;
  Artifact* af = a.hero ? a.hero->getArtifactObj() : nullptr;
  if (!af || !ceiling.present()) {
    if (!af) logError("resonance ceiling: hero %d has no artifact here; only the bag count applied", s.heroId);
    if (s.done) s.done(nullptr);
    return;
  }
  // Both snapshots come before the new ceiling is set, so the callback can compare old and new
  // values.
  a.valuesBefore = af->getValue();
  a.powerBefore = a.hero->getPower();
  af->setArtifactStar(static_cast<int>(*ceiling.value));
  af->setResGridAddValue();
  // Here the event goes out before the callback, the reverse of the unlock reply.
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_UP_STAR_COLOR);
  if (s.done) s.done(&a);
  if (const int64_t gain = a.hero->getPower() - a.powerBefore; gain > 0) showPowerUp(gain);
}

}  // namespace orv::app
