// The hero's equipment requests (put on, take off, replace), their replies,
// and the equipment events through which worn items report fitted and
// removed gems and strengthening. Nothing changes before a reply arrives; a
// reply that names a position or an item the hero does not hold is logged
// and leaves the record as it was.
#include <charconv>
#include <map>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroLinks.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// At 9e15 the coin ceiling lies below 2^53 (about 9.007e15), so each whole total up to it has an
// exact double.
constexpr int64_t kMaxCoin = 9'000'000'000'000'000;
constexpr int64_t kMaxGoodsCount = 1'000'000'000'000;
constexpr int kMaxGoodsId = 999'999;
constexpr std::size_t kMaxReplyList = 1000;
constexpr std::size_t kMaxStrenEntries = 64;
constexpr double kMaxEventAmount = 1e9;

// Positions count from 1 while equipLst_ is indexed from 0. Position 0 would index -1, so this
// test has to stand to the left of any equipLst_[dressPos - 1] in the same condition.
bool validPos(int dressPos) { return dressPos >= 1 && dressPos <= kDressPositions; }

// Without a bag the count is 0, so the put-on and replace requests stop at their local check.
int64_t bagCount(int goodsId) {
  Bag* bag = BagM.tryGet();
  return bag ? bag->getNumById(goodsId) : 0;
}

// The two key names and their integer values are what isEquipReturnFor looks for; a change here
// has to be made there too.
void postReturn(int heroId, int dressPos) {
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    bus->postEvent(EQUIP_NETWORK_RETURN, EventData{{"heroID", heroId}, {"dressPos", dressPos}});
}

// {id, val} of a gem event.
std::optional<std::pair<int, Decimal>> readGemAttr(const nlohmann::json& attr, ServerFieldReader& r) {
  // Both fields are read before either is tested. The value may be negative, while the id has to
  // lie in 1..999, so an event with id 0 yields no gem.
  auto id = r.whole(attr, "id", 1, 999);
  auto val = r.number(attr, "val", -kMaxEventAmount, kMaxEventAmount);
  if (!id.present() || !val.present()) return std::nullopt;
  return std::make_pair(static_cast<int>(*id.value), Decimal::fromDouble(*val.value));
}

}  // namespace

// The caller takes the power before its change and passes it in. A rise from 1200 to 1350 posts a
// gain of 150; an equal or lower power posts nothing.
void Hero::showPowerGain(int64_t before) const {
  int64_t after = getPower();
  if (after <= before) return;
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(HERO_POWER_GAIN, EventData{{"gain", after - before}});
}

// ---- put on ------------------------------------------------------------------

void Hero::addEquipByDressPos(int itemId, int dressPos, MsgOwner* owner) {
  if (!validPos(dressPos)) {
    logError("hero %d: dress position %d refused", data_.id, dressPos);
    return;
  }
  if (bagCount(itemId) < 1) {
    logInfo("hero %d: item %d is not in the bag; nothing is dressed", data_.id, itemId);
    return;
  }
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("hero %d: no game-server session to dress with", data_.id);
    return;
  }
  // The handler is registered before the request goes out, so a reply cannot arrive ahead of it.
  // It captures this, hence the tie to life_, and it keeps the item and position because the
  // reply's own content is not read.
  net->registerMsg(
      MsgID::msgid_P_HERO_DRESS_ACK,
      guarded(life_, [this, itemId, dressPos](int32_t, uint32_t, int32_t, MsgData&) { applyDressReply(itemId, dressPos); }),
      owner);
  net->sendMsg(MsgID::msgid_P_HERO_DRESS_REQ, MsgData{{"HeroID", data_.id}, {"EqpID", itemId}, {"DressPos", dressPos}});
}

void Hero::applyDressReply(int itemId, int dressPos) {
  int64_t before = getPower();
  addEquipOperate(itemId, dressPos);
  showPowerGain(before);
}

void Hero::addEquipOperate(int itemId, int dressPos) {
  // A worn item is not overwritten here; exchanging one goes through replaceEquipOperate, which
  // takes the old item off first.
  if (!validPos(dressPos) || equipLst_[dressPos - 1]) {
    logError("hero %d: dress reply for position %d, which is not free; nothing is changed", data_.id, dressPos);
    return;
  }
  // A newly dressed item starts at level 0 with no gems. If none can be created, the return comes
  // before the bag is touched, so its count stays.
  auto item = HeroEquip::create(EquipEntry{itemId, dressPos, 0, {}});
  if (!item) return;
  _addEquipObj(std::move(item), dressPos);
  if (Bag* bag = BagM.tryGet()) bag->removeGoods(itemId, 1);
  // Posted last, when the item is worn and the bag count is down, so a listener that reads either
  // sees the finished change.
  postReturn(data_.id, dressPos);
}

// ---- take off -----------------------------------------------------------------

void Hero::rmvEquipByDressPos(int dressPos, MsgOwner* owner) {
  if (!validPos(dressPos) || !equipLst_[dressPos - 1]) {
    logInfo("hero %d: nothing worn at position %d; nothing is taken off", data_.id, dressPos);
    return;
  }
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("hero %d: no game-server session to undress with", data_.id);
    return;
  }
  net->registerMsg(
      MsgID::msgid_P_HERO_UNDRESS_ACK,
      guarded(life_, [this, dressPos](int32_t, uint32_t, int32_t, MsgData& reply) { applyUndressReply(dressPos, reply); }),
      owner);
  net->sendMsg(MsgID::msgid_P_HERO_UNDRESS_REQ, MsgData{{"HeroID", data_.id}, {"DressPos", dressPos}});
}

void Hero::applyUndressReply(int dressPos, const nlohmann::json& reply) {
  ServerFieldReader r("undress reply");
  // The coin total is taken before the position is checked, so it applies even when nothing is
  // worn there any more.
  if (const nlohmann::json* cur = r.object(reply, "CurIf")) {
    auto coin = r.whole(*cur, "CurCoin", 0, kMaxCoin);
    if (coin.present()) linkedSetPlayerCoin(*coin.value, false);
  }
  r.logFaults();
  // The position was checked when the request was sent, but it may have been emptied while the
  // reply was on its way.
  if (!validPos(dressPos) || !equipLst_[dressPos - 1]) {
    logError("hero %d: undress reply for position %d, where nothing is worn", data_.id, dressPos);
    return;
  }
  rmvEquipOperate(dressPos);
}

// With quiet set, no return event is posted. A replacement uses this so that its inner take-off
// does not announce a position that is about to be filled again.
void Hero::rmvEquipOperate(int dressPos, bool quiet, UndressMode mode) {
  if (!validPos(dressPos) || !equipLst_[dressPos - 1]) return;
  std::optional<int> itemId = _rmvEquipObj(dressPos, mode);
  // The item goes back as one more than the present count, for example 3 becomes 4. When the
  // removal yields no id, the bag is left alone.
  if (Bag* bag = BagM.tryGet(); bag && itemId) bag->setGoodsNumByID(*itemId, bag->getNumById(*itemId) + 1, false);
  if (!quiet) postReturn(data_.id, dressPos);
}

// ---- replace ----------------------------------------------------------------------

void Hero::replaseEquip(int newItemId, int dressPos, MsgOwner* owner) {
  // Whether something is worn at the position is not tested here; applyReplaceReply decides that
  // against the state at reply time.
  if (!validPos(dressPos)) {
    logError("hero %d: dress position %d refused", data_.id, dressPos);
    return;
  }
  if (bagCount(newItemId) < 1) {
    logInfo("hero %d: item %d is not in the bag; nothing is replaced", data_.id, newItemId);
    return;
  }
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("hero %d: no game-server session to replace with", data_.id);
    return;
  }
  net->registerMsg(
      MsgID::msgid_P_REPLACE_EQP_ACK,
      guarded(life_, [this, dressPos](int32_t, uint32_t, int32_t, MsgData& reply) { applyReplaceReply(dressPos, reply); }),
      owner);
  net->sendMsg(MsgID::msgid_P_REPLACE_EQP_REQ, MsgData{{"HeroID", data_.id}, {"DressPos", dressPos}, {"NewID", newItemId}});
}

void Hero::applyReplaceReply(int dressPos, const nlohmann::json& reply) {
  const int64_t before = getPower();
  ServerFieldReader r("replace reply");
  const nlohmann::json* cur = r.object(reply, "CurIf");
  std::optional<int> applied;
  if (cur) {
    auto coin = r.whole(*cur, "CurCoin", 0, kMaxCoin);
    if (coin.present()) linkedSetPlayerCoin(*coin.value, true);

    const nlohmann::json* heif = r.object(*cur, "HEIf");
    const nlohmann::json* list = heif ? r.list(*heif, "EqpLst", kMaxReplyList) : nullptr;
    if (list) {
      for (const auto& entry : *list) {
        // An entry that is not a record becomes an empty field and is skipped by the presence test
        // below, so no key is looked up on it.
        auto pos = entry.is_object() ? r.whole(entry, "Pos", 1, kDressPositions) : Field<int64_t>{};
        if (!pos.present() || *pos.value != dressPos) continue;
        std::optional<EquipEntry> e = readEquipEntry(entry, r);
        if (!e) break;  // the position's entry is unreadable: no item changes
        // Both refusals come before replaceEquipOperate, because that call takes the old item off
        // before it creates the new one. Refused here, the old item stays worn.
        if (!equipLst_[dressPos - 1]) {
          r.fault("EqpLst", "entry for a position where nothing is worn");
        } else if (!props::equipprop().getProp(e->ID)) {
          r.fault("EqpLst", "item without an equipment row");
        } else {
          replaceEquipOperate(e->ID, e->Pos, e->Lvl, e->InlayGem, UndressMode::ByReplace);
          applied = e->Pos;
        }
        break;
      }
    }

    // These totals must follow the item swap. Taking the old item off adds 1 to its bag count, and
    // the absolute total then overwrites that. With a true total of 1, writing the list first and
    // swapping afterwards would end at 2.
    if (const nlohmann::json* goods = r.list(*cur, "GoodsLst", kMaxReplyList)) {
      Bag* bag = BagM.tryGet();
      for (const auto& g : *goods) {
        if (!g.is_object()) {
          r.fault("GoodsLst", "entry not a record");
          continue;
        }
        auto id = r.whole(g, "ID", 1, kMaxGoodsId);
        auto num = r.whole(g, "Num", 0, kMaxGoodsCount);
        if (!id.present() || !num.present()) continue;
        if (bag) bag->setGoodsNumByID(static_cast<int>(*id.value), *num.value, true);
      }
    }
  }
  r.logFaults();
  // The event waits until coin, item and bag totals are in place, and is posted just for a swap
  // that was carried out.
  if (applied) postReturn(data_.id, *applied);
  showPowerGain(before);
}

void Hero::replaceEquipOperate(int itemId, int dressPos, int lvl, const std::array<int, 4>& gems, UndressMode mode) {
  if (!validPos(dressPos)) return;
  // On an empty position this does nothing, so the new item is then simply put on. The old item
  // returns to the bag as part of the call.
  rmvEquipOperate(dressPos, true, mode);
  auto item = HeroEquip::create(EquipEntry{itemId, dressPos, lvl, gems});
  if (item) _addEquipObj(std::move(item), dressPos);
}

// ---- equipment events -------------------------------------------------------------

void Hero::onEquipEvent(std::string_view name, const nlohmann::json* payload) {
  ServerFieldReader r(std::string(name) + " event");
  const nlohmann::json* attr = payload ? r.object(*payload, "attr") : nullptr;
  if (!attr) {
    // An attr that is present but not a record is not reported as absent. The null test comes
    // first because has() needs a payload to look into.
    if (!payload || !r.has(*payload, "attr")) r.fault("attr", "absent");
    r.logFaults();
    return;
  }
  ObjNotification* bus = ObjNotificationM.tryGet();
  // Gem events are told apart by name; whatever other name arrives is handled as strengthening
  // further down.
  if (name == EQUIP_INLAY || name == EQUIP_OFFLOAD) {
    auto gem = readGemAttr(*attr, r);
    r.logFaults();
    if (!gem) return;
    const bool inlay = name == EQUIP_INLAY;
    // HeroEquip posts the gem's table value unnegated for fitting and removing alike, so the
    // direction comes from the event name through the last argument.
    _changeEquipAttrByAttrID(gem->first, gem->second, !inlay);
    if (bus) bus->postEvent(inlay ? EQUIP_INLAY_SUCCESS : EQUIP_OFFLOAD_SUCCESS);
    return;
  }
  // Strengthening: attribute id -> gain. Keys are texts; they are read as
  // whole numbers and applied in ascending id.
  if (attr->size() > kMaxStrenEntries) {
    r.fault("attr", "too many entries");
    r.logFaults();
    return;
  }
  std::map<int, Decimal> gains;
  for (const auto& [key, v] : attr->items()) {
    int id = 0;
    auto res = std::from_chars(key.data(), key.data() + key.size(), id);
    // The number has to use up the whole key: "12" is accepted, while "12a", an empty key and a
    // value too large for int are refused. A refused key skips its own entry and the rest still
    // apply.
    if (res.ec != std::errc() || res.ptr != key.data() + key.size() || id < 1 || id > 999) {
      r.fault("attr", "key not an attribute id");
      continue;
    }
    auto amount = r.numberValue(v, "attr", -kMaxEventAmount, kMaxEventAmount);
    // Keys such as "7" and "07" both read as 7, so their amounts are summed instead of the later
    // one replacing the earlier.
    if (amount.present()) gains[id] += Decimal::fromDouble(*amount.value);
  }
  r.logFaults();
  // Read after the parsing and before the first change, so the gain shown covers all attributes of
  // this event together.
  const int64_t before = getPower();
  for (const auto& [id, gain] : gains) _changeEquipAttrByAttrID(id, gain);
  if (bus) bus->postEvent(EQUIP_STREN_SUCCESS);
  showPowerGain(before);
}

// Matches the payload built by postReturn. A missing or non-integer field becomes an empty
// optional, which equals no number, so a malformed payload gives false instead of throwing.
bool isEquipReturnFor(const nlohmann::json* payload, int64_t heroId, int dressPos) {
  if (!payload || !payload->is_object()) return false;
  auto field = [&](const char* k) -> std::optional<int64_t> {
    auto it = payload->find(k);
    if (it == payload->end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
  };
  return field("heroID") == heroId && field("dressPos") == dressPos;
}

}  // namespace orv::app
