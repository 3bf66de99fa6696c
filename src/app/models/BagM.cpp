/*
 * Keeps every count in two places that must move together: the entry in the list of the item's
 * kind, and a flat map by goods id that answers count lookups. The enter-game fill adds amounts
 * entry by entry, while later changes arrive as new totals. A compose call changes no count
 * itself: it registers a handler and sends a request, and the reply writes the totals. Such a
 * write just marks the compose plan as stale, so a reply with many counts costs one rebuild, done
 * at its end or when the plan is next read.
 */
#include "app/models/BagM.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/IdRanges.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroLinks.h"
#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/BagEquipCompose.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/network/MsgID.h"
#include "app/props/compsubitemprop.h"
#include "app/props/goodsprop.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

// Counts a reply may write.
constexpr int64_t kMaxReplyCount = INT32_MAX;
constexpr int64_t kMaxReplyCoin = 9'000'000'000'000'000;
constexpr size_t kMaxLeftEntries = 64;

int kindOf(int64_t goodsId) {
  const props::GoodsRow* row = props::goodsprop().rowOf(goodsId);
  return row ? row->GoodsKind : 0;
}

// The last range runs from the first equipment shard id to the last scroll shard id, so one test
// covers both shard families.
bool rebuildsPlan(int goodsId) {
  return idInRange(goodsId, EQUIP_MIN_ID, EQUIP_MAX_ID) || idInRange(goodsId, SCROLL_MIN_ID, SCROLL_MAX_ID) ||
         idInRange(goodsId, EQUIP_CHIP_MIN_ID, SCROLL_CHIP_MAX_ID);
}

// One {ID, Num} of a reply: the goods id and its new total, both checked.
std::optional<std::pair<int, int64_t>> readCount(const nlohmann::json& e, ServerFieldReader& r) {
  // Zero passes for both fields: a total of 0 is how an item used up is removed, and the callers
  // decide what an id of 0 means.
  auto id = r.whole(e, "ID", 0, INT32_MAX);
  auto num = r.whole(e, "Num", 0, kMaxReplyCount);
  if (!id.present() || !num.present()) return std::nullopt;
  return std::make_pair(static_cast<int>(*id.value), *num.value);
}

// A reply without a usable CurCoin leaves the player's coin as it was.
void applyCoin(const nlohmann::json& reply, ServerFieldReader& r) {
  auto coin = r.whole(reply, "CurCoin", 0, kMaxReplyCoin);
  if (!coin.present()) return;
  if (PlayerRecord* player = Player.tryGet()) player->setCoin(*coin.value);
}

// For a handler that takes error replies: false (the error shown as any
// other) unless the reply's ErrCode is absent or 0.
bool bagReplySucceeded(const nlohmann::json& reply, const MsgOwner* owner, int msgId) {
  char where[48];
  std::snprintf(where, sizeof where, "BagM reply %d", msgId);
  const auto code = platform::readInt(reply, "ErrCode", INT32_MIN, INT32_MAX, where);
  // Invalid is tested apart from the value, so an unreadable code counts as a failure and not as
  // the 0 that an absent one defaults to.
  if (!code.invalid() && code.valueOr(0) == 0) return true;
  std::optional<int> errCode;
  if (code.present()) errCode = static_cast<int>(*code.value);
  if (Network* net = NetworkM.tryGet()) net->showReplyError(errCode, owner);
  return false;
}

}  // namespace

namespace bagMGoodsKind {

List getLstByGoodsKindID(int kind) {
  if (kind == EQUIP_KIND_ID) return List::Equip;
  if (kind == GEMS_KIND_ID) return List::Gemstone;
  if ((kind >= CONS_MIN_KIND_ID && kind <= CONS_MAX_KIND_ID) || kind == SHENYUAN_KIND_ID) return List::Consumables;
  if (kind >= MATE_MIN_KIND_ID && kind <= MATE_MAX_KIND_ID) return List::Material;
  if (kind >= CHIP_HERO_KIND_ID && kind <= CHIP_MAX_KIND_ID) return List::Chip;
  return List::Other;
}

std::shared_ptr<Goods> newObj(int kind, int64_t goodsId) {
  if (kind == EQUIP_KIND_ID) return std::make_shared<Equip>(goodsId);
  if (kind == GEMS_KIND_ID) return std::make_shared<Gemstone>(goodsId);
  if ((kind >= CONS_MIN_KIND_ID && kind <= CONS_MAX_KIND_ID) || kind == SHENYUAN_KIND_ID)
    return std::make_shared<Consumables>(goodsId);
  // Tested ahead of the material range, so the more specific class wins for a kind that both tests
  // would match.
  if (kind == MATE_SCROLL_KIND_ID) return std::make_shared<ScroallMaterial>(goodsId);
  if (kind >= MATE_MIN_KIND_ID && kind <= MATE_MAX_KIND_ID) return std::make_shared<Material>(goodsId);
  if (kind == CHIP_HERO_KIND_ID) return std::make_shared<HeroChip>(goodsId);
  if (kind >= CHIP_MIN_KIND_ID && kind <= CHIP_MAX_KIND_ID) return std::make_shared<Chip>(goodsId);
  return std::make_shared<OtherGoods>(goodsId);
}

}  // namespace bagMGoodsKind

Bag::Bag() = default;
// Defined here, where BagEquipCompose is a complete type: planner_ is a unique_ptr to a class the
// header merely declares, and deleting it needs the full definition.
Bag::~Bag() = default;

// Shares the const overload's lookup. Casting const away is allowed because this overload runs on
// a Bag that is not const.
BagList* Bag::listOf(int goodsId) { return const_cast<BagList*>(std::as_const(*this).listOf(goodsId)); }

const BagList* Bag::listOf(int goodsId) const {
  const props::GoodsRow* row = props::goodsprop().rowOf(goodsId);
  if (!row) return nullptr;
  switch (bagMGoodsKind::getLstByGoodsKindID(row->GoodsKind)) {
    case bagMGoodsKind::List::Equip: return &equip_;
    case bagMGoodsKind::List::Gemstone: return &gems_;
    case bagMGoodsKind::List::Consumables: return &cons_;
    case bagMGoodsKind::List::Material: return &mate_;
    case bagMGoodsKind::List::Chip: return &chip_;
    case bagMGoodsKind::List::Other: return &other_;
  }
  // Reached just for a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new List value is left unhandled.
  return &other_;
}

// The insert tells whether the id is new, so an unknown id is logged once per Bag object however
// often it is written.
bool Bag::knownOrLog(int goodsId) const {
  if (props::goodsprop().rowOf(goodsId)) return true;
  if (loggedUnknown_.insert(goodsId).second)
    logError("BagM: goods %d has no catalogue row; the bag keeps nothing of it", goodsId);
  return false;
}

// Amounts are added to what is already held: two entries of 3 and 4 for one id give 7, and a
// second fill without clear() in between would count everything twice.
void Bag::init(const nlohmann::json& bagIf) {
  ServerFieldReader r("bag section BagIf");
  const nlohmann::json* list = r.list(bagIf, "GoodsLst", kMaxSectionEntries);
  auto num = r.whole(bagIf, "Num", 0, static_cast<int64_t>(kMaxSectionEntries));
  if (list) {
    // Num counts the entries that belong to the list; without a usable Num
    // the whole (bounded) list is read.
    size_t n = num.present() ? std::min(list->size(), static_cast<size_t>(*num.value)) : list->size();
    // With five entries listed, a Num of 3 reads the first three and a Num of 9 reads all five.
    for (size_t i = 0; i < n; ++i) {
      const nlohmann::json& e = (*list)[i];
      auto id = r.whole(e, "ID", 0, INT32_MAX);
      // The full 64-bit range is accepted so that a zero or negative count reaches the quiet skip
      // below instead of being treated as unreadable.
      auto count = r.whole(e, "Num", INT64_MIN, INT64_MAX);
      if (!id.present() || !count.present()) {
        if (e.is_object() && !r.has(e, "ID")) r.fault("GoodsLst", "entry without ID");
        else if (!e.is_object()) r.fault("GoodsLst", "entry not a record");
        continue;
      }
      if (*id.value == 0 || *count.value <= 0) continue;
      addGoods(static_cast<int>(*id.value), *count.value);
    }
  }
  r.logFaults();
  // The plan is built after the last entry is in, because it is worked out over this bag. An
  // existing planner is reused, and the stale mark is dropped since the plan now matches the
  // counts.
  if (!planner_) planner_ = std::make_unique<BagEquipCompose>(*this);
  planner_->init();
  planStale_ = false;
}

// Keeps entries, kindNum and counts_ in step when an entry is created. The new count is 0 in both
// places, so the caller must write the real number to both. The reference stays valid while other
// entries come and go, as map nodes do not move.
BagEntry& Bag::entryFor(int goodsId, BagList& list) {
  auto [it, created] = list.entries.try_emplace(goodsId);
  if (created) {
    it->second.obj = newObj(goodsId);
    ++list.kindNum;
    counts_[goodsId] = 0;
  }
  return it->second;
}

void Bag::addGoods(int goodsId, int64_t amount) {
  // Must come first: it proves the catalogue row exists, and without one listOf returns null and
  // the dereference below would be invalid.
  if (!knownOrLog(goodsId)) return;
  BagEntry& entry = entryFor(goodsId, *listOf(goodsId));
  entry.num = satAdd(entry.num, amount);
  counts_[goodsId] = entry.num;
  postItemEvents(goodsId, kindOf(goodsId));
}

int64_t Bag::getNumById(int goodsId) const {
  auto it = counts_.find(goodsId);
  return it == counts_.end() ? 0 : it->second;
}

std::shared_ptr<Goods> Bag::getObjById(int64_t goodsId) const {
  // Without this test a 64-bit id would be cut to 32 bits and could match another item: 4294967297
  // would become 1.
  if (goodsId < INT32_MIN || goodsId > INT32_MAX) return nullptr;
  const BagList* list = listOf(static_cast<int>(goodsId));
  if (!list) return nullptr;
  auto it = list->entries.find(static_cast<int>(goodsId));
  return it == list->entries.end() ? nullptr : it->second.obj;
}

std::shared_ptr<Goods> Bag::newObj(int64_t goodsId) { return bagMGoodsKind::newObj(kindOf(goodsId), goodsId); }

// Works out the new total and leaves the rest to setGoodsNumByID, so the plan mark and the events
// follow as for any write. Holding 5, removing 5 drops the entry, while removing 6 changes
// nothing.
void Bag::removeGoods(int goodsId, int64_t count) {
  auto it = counts_.find(goodsId);
  if (it == counts_.end() || count < 0 || it->second < count) return;
  setGoodsNumByID(goodsId, it->second - count);
}

void Bag::setGoodsNumByID(int goodsId, int64_t count, bool showGain) {
  if (count < 0) {
    logError("BagM.setGoodsNumByID: goods %d count %lld refused", goodsId, static_cast<long long>(count));
    return;
  }
  if (!knownOrLog(goodsId)) return;
  // Read before the write, because the gain is the difference: going from 3 to 10 reports an
  // addedNum of 7.
  const int64_t before = getNumById(goodsId);
  BagList* list = listOf(goodsId);
  if (count == 0) {
    // kindNum drops when an entry was really erased, so setting an absent item to 0 leaves it
    // unchanged. The item events are posted even then.
    if (list->entries.erase(goodsId)) --list->kindNum;
    counts_.erase(goodsId);
  } else {
    // A new entry gets its object here; the item events below are posted
    // once for the write.
    entryFor(goodsId, *list).num = count;
    counts_[goodsId] = count;
  }
  if (ObjNotification* bus = ObjNotificationM.tryGet(); bus && showGain && count > before)
    bus->postEvent(SHOW_ADD_GOODS, EventData{{"goodID", goodsId}, {"addedNum", count - before}});
  // Without a planner there is nothing to mark, since init builds the plan in full.
  if (planner_ && rebuildsPlan(goodsId)) planStale_ = true;
  postItemEvents(goodsId, kindOf(goodsId));
}

void Bag::postItemEvents(int goodsId, int kind) const {
  ObjNotification* bus = ObjNotificationM.tryGet();
  if (!bus) return;
  if (kind == CHIP_HERO_KIND_ID) bus->postEvent(GOODS_ADD_HERO_CHIP, EventData{{"goodID", goodsId}});
  // The tag is 1 when both linked checks hold and 0 otherwise, and the event goes out in either
  // case.
  if (kind == CHIP_HERO_KIND_ID || kind == EQUIP_KIND_ID)
    bus->postEvent(NOTICE_VISIBLE, EventData{{"tag", linkedMainCityOpen() && linkedUseNewGoods() ? 1 : 0}});
  bus->postEvent(BOX_MARKER_SHOW, EventData::object());
}

void Bag::refreshPlan() const {
  if (!planner_ || !planStale_) return;
  // Cleared before the rebuild, so a call to composePlan from within it would return at once
  // instead of starting another. The mark is mutable because const readers trigger the rebuild.
  planStale_ = false;
  planner_->init();
}

// The pointer stays good across rebuilds, which reuse the same planner, but not across clear(),
// which destroys it.
const BagEquipCompose* Bag::composePlan() const {
  refreshPlan();
  return planner_.get();
}

std::vector<int> Bag::getComLstByHeroEquip(int heroId, int dressPos) const {
  const BagEquipCompose* plan = composePlan();
  return plan ? plan->getComLstByHeroEquip(heroId, dressPos) : std::vector<int>{};
}

// Posts no events. The record of unknown ids already logged is kept, so a refill does not log them
// again.
void Bag::clear() {
  planner_.reset();
  planStale_ = false;
  for (BagList* l : {&equip_, &gems_, &cons_, &mate_, &chip_, &other_}) *l = BagList{};
  counts_.clear();
}

// ---- composition -------------------------------------------------------------

void Bag::comp(int heroId, int dressPos, int destId, MsgOwner* owner, CompRequest request) {
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("BagM.comp: no game-server session to compose %d with", destId);
    return;
  }
  // The handler keeps the hero, the position and the item's id, never the
  // worn object: a one-key dress may rebuild the position before the reply.
  const std::optional<int> worn = wornInputOf(heroId, dressPos, destId);
  auto done = std::move(request.done);
  // A caller with a callback also gets error replies. The handler tests ErrCode under the same
  // condition, so the two must change together.
  const bool takesErrors = static_cast<bool>(done);
  // Registered before the request is sent, so the reply finds its handler in place. The lambda
  // captures a bare this, hence the guard on life_.
  net->registerMsg(MsgID::msgid_P_COMPITEM_ACK,
                   guarded(life_,
                           [this, heroId, dressPos, worn, done, owner](int32_t, uint32_t, int32_t, MsgData& reply) {
                             // A failed composition returns before anything is written: the worn
                             // item stays on and the counts stay as they were.
                             if (done && !bagReplySucceeded(reply, owner, MsgID::msgid_P_COMPITEM_ACK)) {
                               done(false);
                               return;
                             }
                             // The take-off comes before the totals so that the server's numbers
                             // have the last word on any count it touches. In the other order it
                             // could add to totals that already include it.
                             if (worn) takeOffUsedItem(heroId, dressPos, *worn);
                             applyCompReply(reply);
                             if (done) done(true);
                           }),
                   owner, takesErrors);
  MsgData body{{"DestID", destId}, {"DressPos", dressPos}, {"HeroID", heroId}};
  // The field is left out when the caller gave no flag, which differs from sending 0.
  if (request.oneKey) body["IsOneKey"] = *request.oneKey ? 1 : 0;
  net->sendMsg(MsgID::msgid_P_COMPITEM_REQ, body);
}

std::optional<int> Bag::wornInputOf(int heroId, int dressPos, int destId) const {
  if (heroId <= 0 || dressPos < 1 || dressPos > 6) return std::nullopt;
  const Hero* hero = linkedOwnHero(heroId);
  const HeroEquip* item = hero ? hero->getEquipByDressPos(dressPos) : nullptr;
  if (!item) return std::nullopt;
  const std::map<int, int>& inputs = props::compsubitemprop().getCompNeedSubItems(destId);
  const auto need = inputs.find(item->getId());
  // If the recipe needs 2 and the bag holds 1, the worn item is named; if the bag holds 2, the
  // result is empty and the hero keeps the item.
  if (need == inputs.end() || getNumById(item->getId()) >= need->second) return std::nullopt;
  return item->getId();
}

void Bag::takeOffUsedItem(int heroId, int dressPos, int itemId) {
  // The server took the worn item off into the bag and composed from there;
  // the reply's totals that follow are the counts after both.
  Hero* hero = linkedOwnHero(heroId);
  // Looked up afresh, since the hero or the position may have changed while the request was under
  // way. A different item found there is left on.
  const HeroEquip* item = hero ? hero->getEquipByDressPos(dressPos) : nullptr;
  if (!item || item->getId() != itemId) {
    logInfo("BagM.comp: hero %d no longer wears item %d at position %d; only the reply's counts apply", heroId,
            itemId, dressPos);
    return;
  }
  hero->rmvEquipOperate(dressPos);
}

// Follows the same steps as comp, without the worn-item part, as no hero is involved.
void Bag::compChip(int chipId, MsgOwner* owner, CompRequest request) {
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("BagM.compChip: no game-server session to compose shard %d with", chipId);
    return;
  }
  auto done = std::move(request.done);
  const bool takesErrors = static_cast<bool>(done);
  net->registerMsg(MsgID::msgid_P_COMPCHIP_ACK,
                   guarded(life_,
                           [this, done, owner](int32_t, uint32_t, int32_t, MsgData& reply) {
                             if (done && !bagReplySucceeded(reply, owner, MsgID::msgid_P_COMPCHIP_ACK)) {
                               done(false);
                               return;
                             }
                             applyCompChipReply(reply);
                             if (done) done(true);
                           }),
                   owner, takesErrors);
  MsgData body{{"ChipID", chipId}};
  if (request.oneKey) body["IsOneKey"] = *request.oneKey ? 1 : 0;
  net->sendMsg(MsgID::msgid_P_COMPCHIP_REQ, body);
}

// Counts and coin are written first, then the plan is rebuilt, and the success event goes last so
// that its listeners read the finished state.
void Bag::applyCompReply(const nlohmann::json& reply) {
  ServerFieldReader r("compose reply");
  if (const nlohmann::json* dest = r.object(reply, "DestIf"))
    if (auto c = readCount(*dest, r)) setGoodsNumByID(c->first, c->second);
  if (const nlohmann::json* left = r.list(reply, "LeftLst", kMaxLeftEntries)) {
    for (const nlohmann::json& e : *left) {
      auto c = readCount(e, r);
      // An id of 0 is skipped here, otherwise it would go on to the catalogue check as if it named
      // an item.
      if (c && c->first != 0) setGoodsNumByID(c->first, c->second);
    }
  }
  applyCoin(reply, r);
  r.logFaults();
  refreshPlan();
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(EQUIP_COMP_SUCCESS, EventData::object());
}

void Bag::applyCompChipReply(const nlohmann::json& reply) {
  ServerFieldReader r("shard compose reply");
  if (const nlohmann::json* dest = r.object(reply, "DestIf"))
    if (auto c = readCount(*dest, r)) setGoodsNumByID(c->first, c->second);
  // A shard recipe leaves one remainder, so this is a single record and not a list; an id of 0 is
  // skipped as well.
  if (const nlohmann::json* left = r.object(reply, "LeftIf"))
    if (auto c = readCount(*left, r); c && c->first != 0) setGoodsNumByID(c->first, c->second);
  applyCoin(reply, r);
  r.logFaults();
  refreshPlan();
  if (ObjNotification* bus = ObjNotificationM.tryGet()) {
    // A named local because this form of postEvent takes the payload by address.
    EventData payload = EventData::object();
    bus->postEvent(EQUIP_COMP_SUCCESS, &payload, ListenerKey("chip"));
  }
}

}  // namespace orv::app
