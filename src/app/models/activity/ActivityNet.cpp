// The activity manager's requests, and the handlers of their replies and of
// the server's activity notifications: progress rows to the data objects,
// granted rewards to the player record, the bag and the roster, then the
// red-dot recount and the events the panels wait for.
#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ActivityEvents.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityViews.h"
#include "app/models/vip/VipM.h"
#include "app/network/MsgID.h"
#include "app/props/heroprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// Longest reward or shard list asked of the field reader in these handlers.
constexpr size_t kActNetMaxGranted = 200;
constexpr int64_t kActNetMaxAmount = PlayerRecord::kMaxAmount;
// Ids are held to the int range, so the later casts to int lose nothing.
constexpr int64_t kActNetMaxId = INT32_MAX;

// Both forms do nothing without a notification centre, so handlers can post without testing for
// it.
void actPost(std::string_view name) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name);
}
void actPost(std::string_view name, EventData payload) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name, std::move(payload));
}

// Arguments that are no object go out as an empty object. Without a session the request is dropped
// after a log line; no reply will follow, so a callback stored for it stays unused.
void actSend(int msgID, const nlohmann::json& body) {
  if (!NetworkM) {
    logError("ActivityM: no game-server session; the request is not sent");
    return;
  }
  NetworkM->sendMsg(msgID, body.is_object() ? body : nlohmann::json::object());
}

// A reply's new diamond total, when it names one.
void actTakeGold(ServerFieldReader& r, const nlohmann::json& reply) {
  // CurGold is the new total, not a gain. When it is absent or out of range the player's total
  // stays as it is.
  if (auto g = r.whole(reply, "CurGold", 0, kActNetMaxAmount); g.present() && Player) Player->setGold(*g.value);
}

// VipLvl and VipExp of an answer reply; a level outside the table is refused.
void actTakeVip(ServerFieldReader& r, const nlohmann::json& reply, bool showGain) {
  if (!Player) return;
  // Level and experience are read independently, so one can be applied when the other is missing.
  if (auto lvl = r.whole(reply, "VipLvl", 0, luaDefine::MAX_VIP_LEVEL); lvl.present()) Player->setVipLvl(*lvl.value);
  if (auto exp = r.whole(reply, "VipExp", 0, kActNetMaxAmount); exp.present()) Player->setVipExp(*exp.value, showGain);
}

// Builds the shape updataResBatByOne expects for an item: the goods id in Param2 and the count in
// CurValue.
nlohmann::json actItemRecord(int64_t goodsId, int64_t count) {
  return {{"ID", ERK_Item}, {"Param2", goodsId}, {"CurValue", count}};
}

}  // namespace

// ---- requests ----

void ActivityModel::doReceivedReq(const nlohmann::json& args) { actSend(MsgID::msgid_P_RCV_ACTIVITY_ENC_REQ, args); }
// Like the other requests that take args, it passes the caller's fields on unchecked and returns
// at once; the result arrives in a handler set up by registerHandlers.
void ActivityModel::doExchangeReq(const nlohmann::json& args) { actSend(MsgID::msgid_P_EXCHG_GOODS_REQ, args); }
void ActivityModel::doVipQuesReq(const nlohmann::json& args) { actSend(MsgID::msgid_P_VIP_ANSWER_REQ, args); }
void ActivityModel::doVipQuesOneKeyReq(const nlohmann::json& args) {
  actSend(MsgID::msgid_P_ONEKEY_VIP_ANSWER_REQ, args);
}
void ActivityModel::doExchangeVitReq(const nlohmann::json& args) { actSend(MsgID::msgid_P_EXCHLG_VIT_REQ, args); }
void ActivityModel::doBuyLevelFunReq(const nlohmann::json& args) { actSend(MsgID::msgid_P_BUY_LVL_FUND_REQ, args); }
// The reply is handled by registerVipBag, which refreshRegisterMsg can register again on its own.
void ActivityModel::doBuyVipBagFunReq(int64_t vipLvl) {
  actSend(MsgID::msgid_P_BUY_VIPBAG_REQ, {{"VipLvl", vipLvl}});
}
void ActivityModel::doHeroCard(const nlohmann::json& body) { actSend(MsgID::msgid_P_OPEN_HEROCARD_REQ, body); }
// Stored before the request is sent, so the reply finds it. There is a single slot: a second call
// replaces the first callback, and the reply then runs the newer one.
void ActivityModel::doHeroCardPray(int64_t actId, int64_t idx, ReplyFun fun) {
  heroCardPrayAckFun_ = std::move(fun);
  actSend(MsgID::msgid_P_HEROCARD_PRAY_REQ, {{"ActID", actId}, {"Idx", idx}});
}
// Also a single slot. The callback gets no reply data; it runs after the progress row and the
// rewards have been applied.
void ActivityModel::doHeroCardEncReq(int64_t actId, int64_t idx, std::function<void()> fun) {
  heroCardEncAckFun_ = std::move(fun);
  actSend(MsgID::msgid_P_RCV_HEROCARD_ENC_REQ, {{"ActID", actId}, {"Idx", idx}});
}
// Takes no callback; the reply is announced with EVT_BUY_OPEN_HC_NUM.
void ActivityModel::doHeroCardBuyOpenNumReq(int64_t actId, int64_t idx) {
  actSend(MsgID::msgid_P_BUY_OPEN_HC_NUM_REQ, {{"ActID", actId}, {"Idx", idx}});
}

// The screen is kept as a bare pointer, so its owner token is watched beside it to show whether
// the pointer still holds. Passing null clears both.
void ActivityModel::setActivityViewUic(const MsgOwner* screen) {
  actView_ = screen;
  viewAlive_ = screen ? screen->ownerToken().watch() : std::weak_ptr<void>{};
}

// Sorts the stored list itself, newest first, and returns a reference to it. A later record
// changes what the caller sees through that reference.
const nlohmann::json& ActivityModel::getMTreeLst() {
  // Records without a readable time go after the timed ones, in their order
  // (a comparison that stays an ordering whatever the server sent).
  auto stamp = [](const nlohmann::json& rec) -> double {
    auto it = rec.is_object() ? rec.find("GetTime") : rec.end();
    if (!rec.is_object() || it == rec.end() || !it->is_number()) return -1e300;
    const double t = it->get<double>();
    // Infinite and NaN times are treated as missing; a NaN in the comparison would break the
    // strict ordering that the sort requires.
    return std::isfinite(t) ? t : -1e300;
  };
  std::stable_sort(mTreeLst_.begin(), mTreeLst_.end(),
                   [&](const nlohmann::json& a, const nlohmann::json& b) { return stamp(a) > stamp(b); });
  return mTreeLst_;
}

// ---- rewards ----

bool ActivityModel::updataResBatByOne(const nlohmann::json& record) {
  ServerFieldReader r("activity reward record");
  if (!record.is_object()) {
    logError("ActivityM: a reward record that is no record is not applied");
    return false;
  }
  // ID and CurValue are required. Param2 may be absent, but one that is present and unreadable
  // rejects the whole record, so nothing is half applied.
  const auto id = r.whole(record, "ID", 0, kActNetMaxId);
  const auto cur = r.whole(record, "CurValue", 0, kActNetMaxAmount);
  const auto p2 = r.whole(record, "Param2", INT64_MIN, INT64_MAX);
  if (!id.present() || !cur.present() || p2.invalid()) {
    if (!id.present() && !id.invalid()) r.fault("ID", "absent");
    if (!cur.present() && !cur.invalid()) r.fault("CurValue", "absent");
    r.logFaults();
    logError("ActivityM: a reward record without a readable ID or CurValue is not applied");
    return false;
  }
  // The goods id of an item and the VIP level of VIP experience travel in Param2.
  if ((*id.value == ERK_Item || *id.value == ERK_VipExp) && !p2.present()) {
    logError("ActivityM: a reward record of kind %lld without Param2 is not applied",
             static_cast<long long>(*id.value));
    return false;
  }
  // For stamina, Param2 carries the refresh countdown, which is set before the amount itself is
  // applied.
  if (*id.value == ERK_Vit && p2.present() && Player) Player->setVitRefrCD(*p2.value);
  if (Player) Player->setEncourage(record, true);
  // True means that the record was readable; it is returned even when there is no player to
  // receive it.
  return true;
}

// Prefers the activity screen and falls back to the main city. The sound's owner and the screen
// named to the summon view follow the same choice.
void ActivityModel::showHero(int heroId, bool isChip) const {
  const MsgOwner* view = getActivityViewUic();
  // Locking yields an owning pointer, so the main city stays alive until the sound call is done.
  auto city = screenGlobals().MaincityUIC.lock();
  if (!view && !city) return;  // nowhere to show it
  const ActivityShowOver over = view ? ActivityShowOver::ActivityScreen : ActivityShowOver::MainCity;
  if (Audio) Audio->playSound(kSummonSound, view ? static_cast<const void*>(view) : static_cast<const void*>(city.get()));
  if (ActivityViewsM) ActivityViewsM->showHeroSummon(heroId, isChip, over);
}

// Walks a list whose entries wrap either a plain reward or a hero. An unreadable entry is skipped
// and the others are still applied; faults are logged together at the end.
void ActivityModel::updateResBag(const nlohmann::json& grantedList) {
  if (!grantedList.is_object()) return;
  ServerFieldReader r("granted reward list");
  // A missing or unreadable EncNum counts as 0, so nothing of the list is granted.
  const int64_t n = r.whole(grantedList, "EncNum", 0, INT64_MAX).valueOr(0);
  const nlohmann::json* info = r.list(grantedList, "EncInfo", kActNetMaxGranted);
  // The smaller of the stated and the actual length counts: EncNum 2 with three entries applies
  // two, EncNum 5 with three applies three and notes a fault.
  const size_t count = info ? std::min(static_cast<size_t>(n), info->size()) : 0;
  if (info && static_cast<size_t>(n) > info->size()) r.fault("EncNum", "beyond the list; the list is walked");
  for (size_t i = 0; i < count; ++i) {
    const nlohmann::json& entry = (*info)[i];
    if (!entry.is_object()) continue;
    const auto kind = r.whole(entry, "GoodType", INT64_MIN, INT64_MAX);
    const nlohmann::json* goods = r.object(entry, "GoodsIf");
    if (!kind.present() || !goods) continue;
    if (*kind.value != luaDefine::HERO_INFO_ID) {
      // The reward record sits one level deeper, in a GoodsIf inside the entry's GoodsIf.
      if (const nlohmann::json* rec = r.object(*goods, "GoodsIf")) updataResBatByOne(*rec);
      continue;
    }
    const nlohmann::json* hero = r.object(*goods, "HeroIf");
    // A default Field stands in when there is no hero object, so the test below skips both cases.
    const auto heroId = hero ? r.whole(*hero, "HeroID", 1, kActNetMaxId) : Field<int64_t>{};
    if (!heroId.present()) continue;
    const int hid = static_cast<int>(*heroId.value);
    // The hero's own GoodType, not the entry's. 0 or absent means a new hero joins the roster; any
    // other value means the hero came as shards.
    if (r.whole(*hero, "GoodType", INT64_MIN, INT64_MAX).valueOr(0) == 0) {
      // The table row supplies the star the hero starts with, so an unknown id cannot be added.
      const props::HeroRow* row = props::heroprop().getProp(hid);
      if (!row) {
        r.fault("HeroID", "names no hero of the table");
        continue;
      }
      if (HeroM) HeroM->_addHeroFromChipById(hid, row->Star);
      showHero(hid, false);
      continue;
    }
    const nlohmann::json* shards = r.list(*hero, "GoodsIf", kActNetMaxGranted);
    // Only the first shard entry is used; an empty list or a first entry that is no object ends in
    // the fault below.
    const nlohmann::json* first = shards && !shards->empty() && shards->front().is_object() ? &shards->front() : nullptr;
    const auto chip = first ? r.whole(*first, "ID", 1, kActNetMaxId) : Field<int64_t>{};
    const auto num = first ? r.whole(*first, "Num", 0, kActNetMaxAmount) : Field<int64_t>{};
    if (chip.present() && num.present()) {
      // Num is set as the bag's count, not added to it, and the same number then goes on as
      // CurValue of an item record.
      if (BagM) BagM->setGoodsNumByID(static_cast<int>(*chip.value), *num.value, true);
      showHero(hid, true);
      updataResBatByOne(actItemRecord(*chip.value, *num.value));
    } else {
      r.fault("HeroIf", "an owned hero without its shard count");
    }
  }
  r.logFaults();
}

// ---- handlers ----

void ActivityModel::playGather() const {
  if (!Audio) return;
  // The main city is passed as the sound's owner; if it is gone, the sound plays with a null
  // owner.
  auto city = screenGlobals().MaincityUIC.lock();
  Audio->playSound(kGatherSound, city.get(), false);
}

// Only hands the rows on. The red dots are left to the caller, so a reply with many rows needs a
// single recount.
void ActivityModel::applyProgress(ServerFieldReader& r, const nlohmann::json& reply, const char* key) {
  if (const nlohmann::json* rows = r.list(reply, key, kMaxProgressRows))
    for (const auto& row : *rows) updateOneActTypeData(row);
}

// The type of the first progress row decides how the rewards and the diamonds of the reply are
// treated: exchange and other ordinary types apply them at once, the lotto holds them back.
void ActivityModel::onClaimReply(const nlohmann::json& reply) {
  ServerFieldReader r("activity claim reply");
  // Drops rewards held from an earlier claim, so that they cannot be taken for this reply's.
  encLst_.reset();
  std::optional<int64_t> type;
  if (const nlohmann::json* rows = r.list(reply, "ActLst", kMaxProgressRows)) {
    // The type stays empty when there is no readable first row. An empty optional equals none of
    // the type constants, so such a reply takes neither the exchange nor the gather path.
    if (!rows->empty() && rows->front().is_object())
      if (auto t = r.whole(rows->front(), "ActType", INT32_MIN, INT32_MAX); t.present()) type = *t.value;
    for (const auto& row : *rows) updateOneActTypeData(row);
  }
  if (const nlohmann::json* granted = r.object(reply, "EncLst")) {
    if (type == kExchangeType) {
      updateResBag(*granted);
      // An exchange also takes goods from the player; this record carries the count left of them,
      // which is set in the bag.
      if (const nlohmann::json* handed = r.object(reply, "GoodsIf")) {
        const auto goods = r.whole(*handed, "Param2", 1, kActNetMaxId);
        const auto count = r.whole(*handed, "CurValue", 0, kActNetMaxAmount);
        if (goods.present() && count.present() && BagM)
          BagM->setGoodsNumByID(static_cast<int>(*goods.value), *count.value, true);
      }
    } else if (type && *type != kLottoType) {
      playGather();
      updateResBag(*granted);
    } else {
      // Replies without a readable type land here too: their rewards are kept in encLst_ and not
      // applied.
      encLst_ = *granted;  // the lotto panel applies it when its draw ends
    }
  }
  if (auto g = r.whole(reply, "CurGold", 0, kActNetMaxAmount); g.present()) {
    if (type == kLottoType) {
      // The player's total stays untouched for the lotto, so the new amount does not show before
      // the draw ends.
      curGold_ = *g.value;
    } else if (Player) {
      Player->setGold(*g.value);
    }
  }
  r.logFaults();
  // Runs after the rows, rewards and diamonds have been taken in, so the checks see the state
  // after the claim.
  doUpdateHasMarker();
  if (type == kExchangeType) actPost(ACTIVITY_EXCHANGE_COUNT);
}

// Adds one record to a bounded list and passes the same record on as the event's payload.
void ActivityModel::onLottoRecord(const nlohmann::json& reply) {
  ServerFieldReader r("lotto record");
  const nlohmann::json* rec = r.object(reply, "NewLotto");
  if (!rec) {
    r.logFaults();
    logError("ActivityM: a lotto notification without its record is ignored");
    return;
  }
  // Sorting happens only at the limit; below it the list keeps its order of arrival. Oldest first,
  // records without a usable time counting as 0, then enough are erased from the front to leave
  // room for the new one. The list thus never ends up longer than kMaxLottoRecords.
  if (lottoLst_.size() >= kMaxLottoRecords) {
    auto t = [](const nlohmann::json& x) {
      auto it = x.is_object() ? x.find("GetTime") : x.end();
      const double v = x.is_object() && it != x.end() && it->is_number() ? it->get<double>() : 0.0;
      return std::isfinite(v) ? v : 0.0;
    };
    std::stable_sort(lottoLst_.begin(), lottoLst_.end(),
                     [&](const nlohmann::json& a, const nlohmann::json& b) { return t(a) < t(b); });
    while (lottoLst_.size() >= kMaxLottoRecords) lottoLst_.erase(lottoLst_.begin());
  }
  lottoLst_.push_back(*rec);
  actPost(EVT_LOTTOT_RESULT, *rec);
}

// Entry point for the manager's listening. The owner is remembered with a watch on its token,
// since refreshRegisterMsg needs it later. The recount listeners are keyed, so calling this again
// does not double them.
void ActivityModel::addNetWorkListener(MsgOwner* owner) {
  if (!owner) {
    logError("ActivityM: no owner for the activity handlers; none registered");
    return;
  }
  uiC_ = owner;
  uicAlive_ = owner->ownerToken().watch();
  registerHandlers(owner);
  addUpdateEvent();
}

void ActivityModel::refreshRegisterMsg() {
  // The bare owner pointer is used only while its token lives; after that the reply is left
  // unregistered and logged.
  if (MsgOwner* owner = uicAlive_.expired() ? nullptr : uiC_) {
    registerVipBag(owner);
  } else {
    logError("ActivityM: the owner of the activity handlers is gone; the VIP-bag reply is not registered");
  }
}

void ActivityModel::registerVipBag(MsgOwner* owner) {
  if (!NetworkM) return;
  // guarded ties the handler to alive_, because it captures this and may be called after the
  // manager has gone.
  NetworkM->registerMsg(MsgID::msgid_P_BUY_VIPBAG_ACK, guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& m) {
    ServerFieldReader r("VIP bag reply");
    if (const nlohmann::json* bags = r.list(m, "VipBagLst", 100); bags && vipM) vipM->setVipBagLst(*bags);
    actTakeGold(r, m);
    // EncInfo holds plain reward records here, without the wrapping that updateResBag unpacks, so
    // each goes straight to updataResBatByOne.
    if (const nlohmann::json* enc = r.object(m, "EncLst"))
      if (const nlohmann::json* info = r.list(*enc, "EncInfo", kActNetMaxGranted))
        for (const auto& rec : *info) updataResBatByOne(rec);
    r.logFaults();
    doUpdateHasMarker();
  }), owner);
}

void ActivityModel::registerHandlers(MsgOwner* owner) {
  if (!NetworkM) {
    logError("ActivityM: no game-server session; the activity handlers are not registered");
    return;
  }
  using Fn = std::function<void(MsgData&)>;
  // Common wrapper of the handlers below: it ties each to alive_ and ignores a message that is no
  // object, so they may look up fields without testing for that. takesErrors is handed on to
  // registerMsg.
  auto reg = [this, owner](int id, Fn fn, bool takesErrors = false) {
    NetworkM->registerMsg(id, guarded(alive_, [fn = std::move(fn)](int32_t, uint32_t, int32_t, MsgData& m) {
      if (m.is_object()) fn(m);
    }), owner, takesErrors);
  };
  reg(MsgID::msgid_P_RCV_ACTIVITY_ENC_ACK, [this](MsgData& m) { onClaimReply(m); });
  reg(MsgID::msgid_P_EXCHG_GOODS_ACK, [this](MsgData& m) {
    ServerFieldReader r("goods exchange reply");
    const auto goods = r.whole(m, "GoodsID", 1, kActNetMaxId);
    const auto count = r.whole(m, "CurGoodsNum", 0, kActNetMaxAmount);
    // The new count of the exchanged goods is applied first, then the reward received for them.
    if (goods.present() && count.present()) updataResBatByOne(actItemRecord(*goods.value, *count.value));
    if (const nlohmann::json* enc = r.object(m, "EncIf")) {
      playGather();
      updataResBatByOne(*enc);
    }
    r.logFaults();
    doUpdateHasMarker();
  });
  reg(
      MsgID::msgid_P_VIP_ANSWER_ACK,
      [this](MsgData& m) {
        ServerFieldReader r("VIP answer reply");
        const auto code = r.whole(m, "ErrCode", INT32_MIN, INT32_MAX);
        const int64_t err = code.present() ? *code.value : -1;  // an unreadable code is a refusal
        // On a refusal nothing of the reply is applied, but the event below still goes out with
        // the code, so a waiting panel gets its answer.
        if (err == 0) {
          applyProgress(r, m);
          actTakeVip(r, m, false);
          doUpdateHasMarker();
          // The objects are told only after rows, VIP values and red dots are up to date.
          for (auto& [type, obj] : actObjArr_) obj->onVipQuesReqBack();
        }
        r.logFaults();
        actPost(ACTIVITY_VIP_REQBACK, EventData{{"ErrCode", err}});
      },
      true);
  reg(MsgID::msgid_P_ONEKEY_VIP_ANSWER_ACK, [this](MsgData& m) {
    ServerFieldReader r("VIP one-key answer reply");
    // Passes true for showGain, unlike the single answer, so setVipExp is asked to show the
    // experience gained.
    actTakeVip(r, m, true);
    actTakeGold(r, m);
    applyProgress(r, m);
    r.logFaults();
    // Posted before the recount, with the VIP values, diamonds and rows already applied.
    actPost(ACTIVITY_VIPONEKEY_BACK);
    doUpdateHasMarker();
  });
  reg(MsgID::msgid_P_EXCHLG_VIT_ACK, [this](MsgData& m) {
    ServerFieldReader r("stamina exchange reply");
    applyProgress(r, m);
    if (Player) {
      // Stamina, coins and countdown arrive as new values that replace the old ones. Each is read
      // separately, so a missing one leaves just that value unchanged.
      if (auto v = r.whole(m, "CurVit", 0, kActNetMaxAmount); v.present()) Player->setVit(*v.value);
      if (auto v = r.whole(m, "CurCoin", 0, kActNetMaxAmount); v.present()) Player->setCoin(*v.value);
      if (auto v = r.whole(m, "VRCD", 0, kActNetMaxAmount); v.present()) Player->setVitRefrCD(*v.value);
    }
    actTakeGold(r, m);
    if (const nlohmann::json* goods = r.object(m, "Goods")) {
      const auto id = r.whole(*goods, "ID", 1, kActNetMaxId);
      const auto num = r.whole(*goods, "Num", 0, kActNetMaxAmount);
      // The sound plays only when both fields are readable and there is something to apply.
      if (id.present() && num.present()) {
        playGather();
        updataResBatByOne(actItemRecord(*id.value, *num.value));
      }
    }
    r.logFaults();
    doUpdateHasMarker();
  });
  reg(MsgID::msgid_P_BUY_LVL_FUND_ACK, [this](MsgData& m) {
    ServerFieldReader r("level fund reply");
    applyProgress(r, m);
    actTakeGold(r, m);
    r.logFaults();
    doUpdateHasMarker();
  });
  // Progress pushed by the server without a request; it takes the same path as the rows in a
  // reply.
  reg(MsgID::msgid_P_ACTIVITY_NTF, [this](MsgData& m) {
    ServerFieldReader r("activity notification");
    applyProgress(r, m);
    r.logFaults();
    doUpdateHasMarker();
  });
  // The table reply keeps the fetch's own registration (ActivityM.cpp), here
  // under the owner too so that it goes with it.
  const std::weak_ptr<void> life = life_->watch();
  reg(MsgID::msgid_P_GET_ACT_PROP_ACK, [this, life](MsgData& m) {
    if (!life.expired()) onTableReply(m);
  });
  registerVipBag(owner);
  reg(MsgID::msgid_P_LVL_FUND_NUM_NTF, [this](MsgData& m) {
    ServerFieldReader r("level fund count");
    // setCBuyLFPNum recounts by itself, so no recount follows here; the group buy handler relies
    // on setRecPNum in the same way.
    if (auto n = r.whole(m, "BuyLFPNum", 0, kActNetMaxAmount); n.present()) setCBuyLFPNum(*n.value);
    r.logFaults();
  });
  reg(MsgID::msgid_P_GROUPBUY_AP_NTF, [this](MsgData& m) {
    ServerFieldReader r("group buy count");
    const auto n = r.whole(m, "RecPNum", 0, kActNetMaxAmount);
    const auto t = r.whole(m, "ActStartT", 0, TimeEvent::kLatestServerSecs);
    // Without a readable ActStartT the count is stored under start 0, and getRecPNum resets it
    // once the activity's first row names another start.
    if (n.present()) setRecPNum(*n.value, t.valueOr(0));
    r.logFaults();
  });
  reg(MsgID::msgid_P_LOTTO_RECORD_NTF, [this](MsgData& m) { onLottoRecord(m); });
  reg(MsgID::msgid_P_OPEN_HEROCARD_ACK, [this](MsgData& m) {
    ServerFieldReader r("hero card start reply");
    const nlohmann::json* info = r.object(m, "ActInfo");
    if (info) updateOneActTypeData(*info);
    r.logFaults();
    doUpdateHasMarker();
    // Listeners get the activity's row, or an empty object when the reply has none, so they must
    // allow for missing fields.
    actPost(HERO_CARD_OPEN, info ? *info : EventData::object());
    // The recount above has already posted this event with the flags. This second one has no
    // payload, so its listeners must cope with the fields being absent.
    actPost(ACTIVITY_MARKER_UPDATE);
  });
  // The reply is passed on whole and nothing is stored in the manager.
  reg(MsgID::msgid_P_EXTRACT_HEROCARD_ACK, [](MsgData& m) { actPost(EXTRACT_HEROCARD, m); });
  reg(MsgID::msgid_P_HEROCARD_PRAY_ACK, [this](MsgData& m) {
    ServerFieldReader r("hero card pray reply");
    // The new diamond total is set before the callback runs, so the callback can read it from the
    // player.
    actTakeGold(r, m);
    r.logFaults();
    if (heroCardPrayAckFun_) {
      // Runs a copy, so a callback that starts another pray and thereby replaces the stored
      // function does not destroy the one being executed.
      ReplyFun fn = heroCardPrayAckFun_;  // stays stored for the next reply
      fn(m);
    }
  });
  reg(MsgID::msgid_P_RCV_HEROCARD_ENC_ACK, [this](MsgData& m) {
    ServerFieldReader r("hero card collect reply");
    if (const nlohmann::json* info = r.object(m, "ActInfo")) updateOneActTypeData(*info);
    // Plain reward records again, as in the VIP bag reply, applied before the callback runs.
    if (const nlohmann::json* enc = r.object(m, "EncLst"))
      if (const nlohmann::json* list = r.list(*enc, "EncInfo", kActNetMaxGranted))
        for (const auto& rec : *list) updataResBatByOne(rec);
    r.logFaults();
    if (heroCardEncAckFun_) {
      // Copied for the same reason as the pray callback: it may send a new request that fills the
      // slot.
      auto fn = heroCardEncAckFun_;
      fn();
    }
  });
  reg(MsgID::msgid_P_BUY_OPEN_HC_NUM_ACK, [](MsgData& m) {
    ServerFieldReader r("hero card game purchase reply");
    actTakeGold(r, m);
    r.logFaults();
    actPost(ACTIVITY_MARKER_UPDATE);
    // The whole reply travels under "data", so listeners read its fields one level down.
    actPost(EVT_BUY_OPEN_HC_NUM, EventData{{"data", m}});
  });
  reg(MsgID::msgid_P_MTREE_ROCK_NTF, [this](MsgData& m) {
    ServerFieldReader r("money tree record");
    const nlohmann::json* rec = r.object(m, "MtreeRcd");
    r.logFaults();
    if (!rec) return;
    mTreeLst_.push_back(*rec);
    // Sorted only when the limit is exceeded. getMTreeLst puts the newest first and untimed
    // records last, so erasing from the end drops the untimed ones before any timed one.
    if (mTreeLst_.size() > kMaxMTreeRecords) {
      // The oldest go first.
      getMTreeLst();
      while (mTreeLst_.size() > kMaxMTreeRecords) mTreeLst_.erase(mTreeLst_.end() - 1);
    }
    // The payload is taken from the message, not from the list, where the new record may have
    // moved or been erased by the trimming.
    actPost(MTREE_SHARK_NOTICE, EventData{{"MtreeRcd", *rec}});
  });
}

}  // namespace orv::app
