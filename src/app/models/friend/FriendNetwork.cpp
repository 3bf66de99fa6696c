/*
 * Connects the friend messages of the session to FriendModel and to whatever screen is attached.
 * start() registers one handler per message and then asks for the friend list. A handler reads the
 * fields through ServerFieldReader, changes the model first and then tells the screen and posts
 * events, so listeners find the new state. Host and screen callbacks come in through setUic and
 * are used just while their owner is alive. Gift replies also update the player's stamina and its
 * countdown.
 */
#include "app/models/friend/FriendNetwork.h"

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/FriendEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/VitM.h"
#include "app/models/ServerFields.h"
#include "app/models/friend/FriendM.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Small enough for int, which the casts in onGiveVit and onGetVit depend on.
constexpr int64_t kFriReplyMaxCount = 100000;
constexpr int64_t kFriReplyMaxTime = int64_t{1} << 40;
constexpr int64_t kFriMaxStamina = int64_t{1} << 31;

// One opener shared by all FriendNetwork objects. It survives the replacement done by
// FriendModel::initNetworkLis, and being a local static it is ready whenever it is first asked
// for.
std::function<void()>& friendChallengeOpener() {
  static std::function<void()> opener;
  return opener;
}

void postFriendNetEvent(std::string_view event, std::optional<json> payload = std::nullopt) {
  if (!ObjNotificationM) return;
  if (payload) ObjNotificationM->postEvent(event, std::move(*payload));
  else ObjNotificationM->postEvent(event);
}

// Logs its own faults under `context`, so callers simply return when no id comes back.
std::optional<int64_t> friendNtfPlayerId(const json& rec, const char* context) {
  ServerFieldReader r(context);
  auto id = r.whole(rec, "PlayerID", 1, kMaxFriendPlayerId);
  r.logFaults();
  return id.value;
}

// The reward record of a gift reply: the new stamina and its countdown.
struct FriendVitReward {
  // An empty field means "not readable": the handlers then leave the player's present value alone.
  std::optional<int64_t> curValue;
  std::optional<int64_t> refreshCD;
};

// The two figures are read independently, so a bad countdown does not lose a good stamina value.
FriendVitReward readFriendVitReward(const json& ack, ServerFieldReader& r) {
  FriendVitReward v;
  if (const json* enc = r.object(ack, "EncIf")) {
    v.curValue = r.whole(*enc, "CurValue", 0, kFriMaxStamina).value;
    v.refreshCD = r.whole(*enc, "Param2", 0, kFriReplyMaxTime).value;
  } else {
    r.fault("EncIf", "missing; the stamina stays");
  }
  return v;
}

}  // namespace

// The model owns this object, so the reference stays valid for the object's whole life.
FriendNetwork::FriendNetwork(FriendModel& model) : model_(model) {}
FriendNetwork::~FriendNetwork() = default;

void FriendNetwork::setChallengeLineupOpener(std::function<void()> opener) { friendChallengeOpener() = std::move(opener); }

// Without NetworkM nothing is registered and nothing is asked, and the model stays without data.
void FriendNetwork::start() {
  if (!NetworkM) return;
  // The lambda holds a bare `this`, which would dangle once the model replaces the object; for
  // that reason it is wrapped together with alive_. New handlers should go through `reg` too.
  auto reg = [this](int id, void (FriendNetwork::*fn)(const json&)) {
    NetworkM->registerMsg(
        id, guarded(alive_, [this, fn](int32_t, uint32_t, int32_t, MsgData& data) { (this->*fn)(data); }), this);
  };
  reg(MsgID::msgid_P_OPEN_FRIEND_ACK, &FriendNetwork::onOpenFriend);
  reg(MsgID::msgid_P_ADDORDEL_FRIEND_ACK, &FriendNetwork::onAddOrDel);
  reg(MsgID::msgid_P_ACCEPT_FRIEND_NTF, &FriendNetwork::onAcceptNtf);
  reg(MsgID::msgid_P_DEL_FRIEND_NTF, &FriendNetwork::onDelNtf);
  reg(MsgID::msgid_P_ADD_FRIEND_NTF, &FriendNetwork::onAddNtf);
  reg(MsgID::msgid_P_FRIEND_ONLINE_NTF, &FriendNetwork::onOnlineNtf);
  reg(MsgID::msgid_P_BE_GIVE_VIT_NTF, &FriendNetwork::onBeGiveVitNtf);
  reg(MsgID::msgid_P_GVIE_VIT_ACK, &FriendNetwork::onGiveVit);
  reg(MsgID::msgid_P_GET_VIT_ACK, &FriendNetwork::onGetVit);
  reg(MsgID::msgid_P_FRIEND_CHLG_ACK, &FriendNetwork::onChallenge);
  reg(MsgID::msgid_P_REFUSE_FRIEND_NTF, &FriendNetwork::onRefuseNtf);
  // Comes last so that the handler for the reply is registered before the request leaves.
  doReqFriendOpen();
}

void FriendNetwork::doReqFriendOpen() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_OPEN_FRIEND_REQ, json{{"Ext", 0}}, false);
}

// Replaces both sets of callbacks together; passing nothing for one detaches it.
void FriendNetwork::setUic(std::optional<FriendHost> host, std::optional<FriendScreenCalls> screen) {
  host_ = std::move(host);
  screen_ = std::move(screen);
}

bool FriendNetwork::hasHost() const { return host_ && !host_->alive.expired(); }
bool FriendNetwork::hasScreen() const { return screen() != nullptr; }

// An expired owner counts as no screen. The pointer leads into screen_ and is good until the next
// setUic. A callback may be unset, so callers test the one they need as well.
const FriendScreenCalls* FriendNetwork::screen() const {
  return screen_ && !screen_->alive.expired() ? &*screen_ : nullptr;
}

// The Chinese source text itself serves as the lookup key for getLangTxt. Without a live host the
// message is dropped.
void FriendNetwork::toast(const std::string& key) const {
  if (hasHost() && host_->toast) host_->toast(getLangTxt(key));
}

void FriendNetwork::screenPassToday() {
  if (auto* s = screen(); s && s->passToday) s->passToday();
}

void FriendNetwork::screenFriendChange(int flag) {
  if (auto* s = screen(); s && s->friendChange) s->friendChange(flag);
}

// ---- the handlers ----

void FriendNetwork::onOpenFriend(const json& ack) {
  // A reply without a usable list keeps the earlier record, so no event is posted.
  if (!model_.takeFriendLst(ack)) return;
  postFriendNetEvent(FRIEND_MARKER_SHOW);
}

void FriendNetwork::onAddOrDel(const json& ack) {
  if (!model_.hasData()) return;
  ServerFieldReader r("add or delete friend reply");
  const auto flag = r.whole(ack, "Flag", 0, 9).value;
  const auto id = r.whole(ack, "PlayerID", 1, kMaxFriendPlayerId).value;
  const auto exType = r.whole(ack, "ExType", 0, 99).valueOr(0);
  r.logFaults();
  // Flag and PlayerID are both required. ExType is optional and reads as 0 when absent.
  if (!flag || !id) return;
  if (*flag == DEL_FRIEND_FLAG) {
    // removeFriendObj does not touch the count, so it is taken from the same reply before the
    // events go out.
    model_.removeFriendObj(*id);
    model_.setFriendNum(ack);
    postFriendNetEvent(FRIEND_INC_OR_CUT, json{{"isAdd", DEL_FRIEND_FLAG}});
    postFriendNetEvent(FRIEND_MARKER_SHOW);
    return;
  }
  if (*flag != ADD_FRIEND_FLAG) return;
  // Both refusals return before the id is noted as asked, so isAsked does not change for them.
  if (exType == FRIEND_REACH_MAX) {
    toast("对方好友已经达到上限");
    return;
  }
  if (exType == ADD_SAME_FRIEND_TWICE) {
    toast("您已添加过该玩家！");
    return;
  }
  // Success here means that the request was sent. The player joins the friend list later, through
  // onAcceptNtf.
  toast("添加好友成功，等待对方处理");
  model_.addIsAddID(*id);
  postFriendNetEvent(FRIEND_ADD_SUCCESS);
}

void FriendNetwork::onAcceptNtf(const json& ntf) {
  if (!model_.hasData()) return;
  const auto it = ntf.find("FriendIf");
  if (it == ntf.end() || !it->is_object()) return;
  const auto p = it->find("PlayerIf");
  if (p == it->end() || !p->is_object()) return;
  ServerFieldReader r("accept notice");
  // A missing, unreadable or zero MID all end as 0 and drop the notice before the model changes.
  const auto mid = r.whole(*p, "MID", 0, kMaxFriendPlayerId).valueOr(0);
  r.logFaults();
  if (mid == 0) {
    logInfo("friendM: an accept notice whose player has no avatar is ignored");
    return;
  }
  // An unreadable entry, a friend already listed or a full list ends the handler here, so the
  // notice's FriNum is not applied either.
  if (!model_.addFriendObj(*it)) return;
  model_.setFriendNum(ntf);
  screenFriendChange(ADD_FRIEND_FLAG);
}

void FriendNetwork::onDelNtf(const json& ntf) {
  if (!model_.hasData()) return;
  const auto id = friendNtfPlayerId(ntf, "friend removal notice");
  if (!id) return;
  // Same order as for the player's own deletion: list, count, then screen and event. An id that is
  // not listed still updates the count.
  model_.removeFriendObj(*id);
  model_.setFriendNum(ntf);
  screenFriendChange(DEL_FRIEND_FLAG);
  postFriendNetEvent(FRIEND_MARKER_SHOW);
}

void FriendNetwork::onAddNtf(const json& ntf) {
  if (!model_.hasData()) return;
  const auto it = ntf.find("BaseIf");
  if (it == ntf.end()) {
    logError("friendM: a friend request notice without BaseIf is ignored");
    return;
  }
  // An unreadable request is logged by the model and causes no marker or event.
  if (!model_.addReqPlayer(*it)) return;
  postFriendNetEvent(FRIEND_NEW_WAIT);
  if (auto* s = screen(); s && s->setMarkerShow) s->setMarkerShow();
  postFriendNetEvent(FRIEND_MARKER_SHOW);
}

void FriendNetwork::onOnlineNtf(const json& ntf) {
  if (!model_.hasData()) return;
  const auto id = friendNtfPlayerId(ntf, "friend online notice");
  if (!id) return;
  // Does nothing to the model for an id that is not listed, though the screen is refreshed either
  // way.
  model_.friendOnline(*id);
  if (auto* s = screen(); s && s->refreshFriendList) s->refreshFriendList();
}

void FriendNetwork::onBeGiveVitNtf(const json& ntf) {
  if (!model_.hasData()) return;
  const auto id = friendNtfPlayerId(ntf, "stamina gift notice");
  if (!id) return;
  // Marks the gift as waiting; it stays so until onGetVit collects it or the day changes.
  model_.friendSendVit(*id);
  postFriendNetEvent(SEND_OR_ACCEPT, json{{"playerID", *id}, {"type", GIVE_VIT_FLAG}});
  postFriendNetEvent(FRIEND_MARKER_SHOW);
}

void FriendNetwork::onGiveVit(const json& ack) {
  if (!model_.hasData()) return;
  ServerFieldReader r("stamina gift reply");
  // Absent or bad fields leave the model's earlier count and time in place.
  if (auto n = r.whole(ack, "GiveVitNum", 0, kFriReplyMaxCount); n.value) model_.setSendNum(static_cast<int>(*n.value));
  if (auto t = r.whole(ack, "LstGiveVitT", 0, kFriReplyMaxTime); t.value) model_.setLstSendTime(*t.value);
  int entries = 0;
  json first;
  if (const json* list = r.list(ack, "FriendIf", FriendModel::kMaxFriends)) {
    for (const auto& e : *list) {
      if (!e.is_object()) continue;
      // Counts each object entry, even one whose player id cannot be read, because the screen gets
      // this number as friendNum. `first` stays null when there is none.
      ++entries;
      if (first.is_null()) first = e;
      const auto p = e.find("PlayerIf");
      if (p == e.end() || !p->is_object()) continue;
      // The entry's player id stands in PlayerIf, or in its BaseIf.
      const json* holder = &*p;
      if (!p->contains("PlayerID") && p->contains("BaseIf") && (*p)["BaseIf"].is_object()) holder = &(*p)["BaseIf"];
      const auto id = r.whole(*holder, "PlayerID", 1, kMaxFriendPlayerId).value;
      const json* fri = r.object(e, "FriIf");
      const auto t = fri ? r.whole(*fri, "LstGiveVitT", 0, kFriReplyMaxTime).value : std::nullopt;
      // The friend's time is set just when both id and time were readable. It marks the friend as
      // given to today, which doOneKey and the offer in onGetVit rely on.
      if (id && t) model_.setOneFriendLstSend(*id, *t);
    }
  }
  const FriendVitReward v = readFriendVitReward(ack, r);
  r.logFaults();
  if (v.refreshCD && Player) Player->setVitRefrCD(*v.refreshCD);
  // With a listening screen and a readable value, the stamina is passed on as CurVitValue and
  // setVit is not called here. Otherwise setVit applies it directly. In both cases setSendNum
  // follows the model's update, so the screen reads the new count.
  if (auto* s = screen(); s && s->onSendVitSuccess && v.curValue) {
    s->onSendVitSuccess(json{{"CurVitValue", *v.curValue}, {"friendNum", entries}, {"friend", first}});
    if (s->setSendNum) s->setSendNum();
  } else {
    if (v.curValue && Player) Player->setVit(*v.curValue);
    if (auto* s2 = screen(); s2 && s2->setSendNum) s2->setSendNum();
  }
  postFriendNetEvent(FRIEND_SEND_VIT_SUCCESS);
}

void FriendNetwork::onGetVit(const json& ack) {
  if (!model_.hasData()) return;
  ServerFieldReader r("stamina collection reply");
  const auto id = r.whole(ack, "PlayerID", 1, kMaxFriendPlayerId).value;
  const auto getNum = r.whole(ack, "GetVitNum", 0, kFriReplyMaxCount).value;
  const auto getTime = r.whole(ack, "LstGetVitT", 0, kFriReplyMaxTime).value;
  const FriendVitReward v = readFriendVitReward(ack, r);
  r.logFaults();
  if (!id) return;
  // Has to be read before setVit below, or the gain would always come out as 0. With 40 before and
  // a CurValue of 45, the gain is 5.
  const int64_t before = Player && Player->getVitM() ? Player->getVitM()->getVit() : 0;
  const int64_t gained = v.curValue ? *v.curValue - before : 0;
  model_.acceptSendVit(*id);
  if (getNum) model_.setAcceptNum(static_cast<int>(*getNum));
  if (getTime) model_.setLstAcceptTime(*getTime);
  if (Player) {
    if (v.refreshCD) Player->setVitRefrCD(*v.refreshCD);
    if (v.curValue) Player->setVit(*v.curValue);
  }
  if (auto* s = screen(); s && s->setAcceptNum) s->setAcceptNum();
  // Offers a gift in return when quota is left today, the giver is still listed and has had none
  // from the player today, and a live host can ask. The giver is looked up after the model
  // updates, as the pointer leads into the live list.
  const friendObj* giver = model_.getFriendObjByID(*id);
  if (model_.getSendNum() < model_.getSendLimit() && giver && !giver->getIsToday() && hasHost() &&
      host_->offerBackSend)
    host_->offerBackSend(*id, gained);
  postFriendNetEvent(SEND_OR_ACCEPT, json{{"playerID", *id}, {"type", NOT_GIVE_VIT_FLAG}});
  postFriendNetEvent(FRIEND_MARKER_SHOW);
}

void FriendNetwork::onChallenge(const json& ack) {
  ServerFieldReader r("friendly challenge reply");
  const auto ext = r.whole(ack, "ExtType", -999, 999);
  r.logFaults();
  // Only a readable 0 opens the line-up; an unreadable ExtType takes the refusal path below.
  if (ext.value && *ext.value == 0) {
    model_.setPvpData(ack);
    // setPvpData clears the earlier data when it fails, so this test cannot pass on a previous
    // challenge.
    if (!model_.getPvpData()) {
      logError("friendM: the friendly challenge's battle data cannot be read; the line-up stays closed");
      return;
    }
    if (friendChallengeOpener()) friendChallengeOpener()();
    return;
  }
  const auto* row = props::buildopenprop().getProp(ARENA_OPEN);
  const int openLvl = row ? row->OpenLevel : 0;
  const int ownLvl = Player ? Player->getLvl() : 1;
  // Decides whose level is to blame. With OpenLevel 20, a player at 25 is told that the friend
  // lacks the arena, a player at 15 that they lack it themselves. A missing table row counts as
  // level 0 and blames the friend.
  toast(ownLvl >= openLvl ? "您的好友还未解锁竞技场" : "您还未解锁竞技场");
}

void FriendNetwork::onRefuseNtf(const json& ntf) {
  // Without a record there is no asked list to clear, so the notice is dropped.
  if (!model_.hasData()) return;
  // Only the asked id goes: the player may ask again. The refuser is no
  // friend, and a private conversation with them stays.
  if (const auto id = friendNtfPlayerId(ntf, "refusal notice")) model_.removeIsAddID(*id);
}

}  // namespace orv::app
