/*
 * Holds the player's friend record in memory, from the open-friend reply until logout. Server JSON
 * passes through readBasePlayerBlock and ServerFieldReader first, so what is stored has been
 * range-checked. All of it lives in data_, which stays empty until takeFriendLst succeeds; before
 * that the setters do nothing and the getters answer null, zero or an empty list. The protocol
 * object owned here calls the setters as messages arrive, and screens read the results back.
 * Friend, request and asked lists are keyed by player id, while the friend count is kept
 * separately as the server's own figure.
 */
#include "app/models/friend/FriendM.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/battle/BattleRecords.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/FriendEvents.h"
#include "app/models/ChatScheduler.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/chat/ChatText.h"
#include "app/models/friend/FriendNetwork.h"
#include "app/models/talentM.h"
#include "app/props/friendbaseprop.h"
#include "app/props/vipnumprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

using nlohmann::json;

// The level and count bounds lie well inside int, so the static_cast<int> on a value checked
// against them cannot truncate. Times need 64 bits and stay int64_t throughout.
constexpr int64_t kFriMaxLevel = 100000;
constexpr int64_t kFriMaxCount = 100000;
constexpr int64_t kFriMaxTime = int64_t{1} << 40;

// Without ObjNotificationM the event is dropped, so model changes also work before that service
// exists. An event without a payload goes through the one-argument postEvent rather than carrying
// a null.
void postFriendEvent(std::string_view event, std::optional<json> payload = std::nullopt) {
  if (!ObjNotificationM) return;
  if (payload) ObjNotificationM->postEvent(event, std::move(*payload));
  else ObjNotificationM->postEvent(event);
}

// A plain name field of bounded length; absent, wrong or unclean reads as none.
std::optional<std::string> friendNameField(const json& rec, const char* key, ServerFieldReader& r) {
  const auto it = rec.find(key);
  // An absent or null name is normal and leaves no fault; a value of the wrong type or one that
  // cleanChatText rejects is noted in the reader.
  if (it == rec.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    r.fault(key, "not a text");
    return std::nullopt;
  }
  auto clean = cleanChatText(it->get_ref<const std::string&>(), kMaxChatNameBytes);
  if (!clean) r.fault(key, "too long or not UTF-8");
  return clean;
}

// A time of 0 means "never" and is not today. Without TimeEventM no time counts as today, so
// takeFriendLst would then zero both daily counts.
bool friendServerToday(int64_t t) { return t > 0 && TimeEventM && TimeEventM->isToday(t); }

// A missing talent model or level falls back to level 1. A level without a table value gives a
// limit of 0, which makes doOneKey return an empty plan.
int friendLimitOf(bool give) {
  int lvl = talentM ? talentM->getReptLv().value_or(1) : 1;
  const auto& t = props::friendbaseprop();
  return (give ? t.giveVitNum(lvl) : t.getVitNum(lvl)).value_or(0);
}

}  // namespace

// Success does not mean faultless: a block with a good PlayerID and a bad Lvl is returned without
// Lvl, and `faults` names the problem. Callers that care must look at both.
std::optional<json> readBasePlayerBlock(const json& raw, std::string& faults) {
  if (!raw.is_object()) {
    faults = "not a record";
    return std::nullopt;
  }
  ServerFieldReader r("player block");
  const auto id = r.whole(raw, "PlayerID", 1, kMaxFriendPlayerId);
  if (!id.value) {
    // The fallback text covers a reader that gave no value and noted no fault, so the caller has a
    // reason to log.
    faults = r.faults().empty() ? "no PlayerID" : r.faults();
    return std::nullopt;
  }
  json b{{"PlayerID", *id.value}};
  // A key is written just when its value was readable. Absence in the result therefore means "not
  // known", which initPlayerIf uses to keep its old figures.
  for (const char* k : {"MID", "Rank"})
    if (auto v = r.whole(raw, k, 0, kMaxFriendPlayerId); v.value) b[k] = *v.value;
  if (auto v = r.whole(raw, "Lvl", 0, kFriMaxLevel); v.value) b["Lvl"] = *v.value;
  if (auto v = r.whole(raw, "VipLvl", 0, 100); v.value) b["VipLvl"] = *v.value;
  // Score is the one number here that may be negative, hence the symmetric range.
  if (auto v = r.whole(raw, "Score", -kMaxFriendPlayerId, kMaxFriendPlayerId); v.value) b["Score"] = *v.value;
  for (const char* k : {"Nickname", "UnionNi"})
    if (auto s = friendNameField(raw, k, r)) b[k] = std::move(*s);
  faults = r.faults();
  return b;
}

// ---- friendObj ----

std::optional<friendObj> friendObj::fromEntry(const json& entry, std::string& faults) {
  if (!entry.is_object()) {
    faults = "not a record";
    return std::nullopt;
  }
  const auto pit = entry.find("PlayerIf");
  if (pit == entry.end()) {
    faults = "no PlayerIf";
    return std::nullopt;
  }
  // On success `faults` may already hold notes about the block; the entry's own faults are
  // appended to them at the end.
  auto base = readBasePlayerBlock(*pit, faults);
  if (!base) return std::nullopt;
  ServerFieldReader r("friend entry");
  friendObj f;
  f.id = (*base)["PlayerID"].get<int64_t>();
  f.mid = base->value("MID", int64_t{0});
  f.nickname = base->value("Nickname", std::string());
  f.lvl = static_cast<int>(base->value("Lvl", int64_t{0}));
  f.ladScore = base->value("Score", int64_t{0});
  f.pkRank = base->value("Rank", int64_t{0});
  // An unreadable flag falls back to the quiet state: offline, and no gift waiting.
  f.onlineFlag = static_cast<int>(r.whole(entry, "OnlineFlag", 0, 9).valueOr(FRIEND_OFFLINE_FLAG));
  f.sendFlag = static_cast<int>(r.whole(entry, "GVFlag", 0, 9).valueOr(NOT_GIVE_VIT_FLAG));
  // Without FriIf the time stays 0, so getIsToday() is false and the friend still counts as open
  // for a gift.
  if (const json* fri = r.object(entry, "FriIf")) f.sendTime = r.whole(*fri, "LstGiveVitT", 0, kFriMaxTime).valueOr(0);
  // The block is moved away here, so every read from `base` has to come before this line.
  f.PlayerIf = json{{"BaseIf", std::move(*base)}};
  // The separator goes in just when both sides have text: "a" from the block and "b" from the
  // entry give "a; b".
  if (!faults.empty() && !r.clean()) faults += "; ";
  faults += r.faults();
  return f;
}

// Overwrites id with the block's PlayerID, so a block of another player would turn this record
// into that player. FriendModel::refreshPlayerIf guards against it by working on a copy and
// comparing ids.
bool friendObj::initPlayerIf(const json& full) {
  if (!full.is_object() || !full.contains("BaseIf")) return false;
  std::string faults;
  auto base = readBasePlayerBlock(full["BaseIf"], faults);
  ServerFieldReader r("full player block");
  // The block's faults are folded into this reader so that one logFaults call reports both levels.
  if (!faults.empty()) r.fault("BaseIf", faults);
  if (!base) {
    r.logFaults();
    return false;
  }
  id = (*base)["PlayerID"].get<int64_t>();
  // A figure the block lacks keeps its present value: a friend at level 30 stays at 30 when Lvl is
  // missing.
  mid = base->value("MID", mid);
  if (base->contains("Nickname")) nickname = (*base)["Nickname"].get<std::string>();
  lvl = static_cast<int>(base->value("Lvl", int64_t{lvl}));
  ladScore = base->value("Score", ladScore);
  pkRank = base->value("Rank", pkRank);
  // Unlike the figures above, power, heroNum and heroFmt are replaced even by nothing, so a block
  // without them clears the earlier detail.
  power = r.whole(full, "DefPower", 0, kMaxFriendPlayerId).value;
  heroNum = r.whole(full, "HeroNum", 0, kFriMaxCount).value;
  if (const json* fmt = r.object(full, "HeroFmt")) heroFmt = *fmt;
  else heroFmt.reset();
  // An existing BaseIf is kept, so vipLvl() goes on answering from the block the friend was first
  // built with. The move comes after the last read of `base`.
  if (!PlayerIf.is_object() || !PlayerIf.contains("BaseIf")) PlayerIf = json{{"BaseIf", std::move(*base)}};
  r.logFaults();
  return true;
}

bool friendObj::isOnline() const { return onlineFlag == FRIEND_ONLINE_FLAG; }
bool friendObj::hasGift() const { return sendFlag == GIVE_VIT_FLAG; }
// Reads the stored block, as VipLvl has no field of its own; 0 when the block or the key is
// missing.
int friendObj::vipLvl() const {
  const auto b = PlayerIf.find("BaseIf");
  if (b == PlayerIf.end() || !b->is_object()) return 0;
  return static_cast<int>(b->value("VipLvl", int64_t{0}));
}
bool friendObj::getIsToday() const { return friendServerToday(sendTime); }

// ---- the model ----

FriendModel::FriendModel() : SectionModel("friendM", RawSection::NotKept) {}
// Defined here because the header merely forward-declares FriendNetwork, and unique_ptr needs the
// complete type to delete it.
FriendModel::~FriendModel() = default;

void FriendModel::initNetworkLis() {
  // The old object is destroyed before the new one is made, so two protocol objects never feed
  // this model at once.
  network_.reset();
  network_ = std::make_unique<FriendNetwork>(*this);
  network_->start();
}

// Builds the whole record in a local Data and moves it into place at the end, so the early return
// leaves the current record untouched. Only a missing FriendLst fails the call; other bad fields
// fall back to defaults and are logged.
bool FriendModel::takeFriendLst(const json& ack) {
  ServerFieldReader r("open-friend reply");
  const json* list = r.list(ack, "FriendLst", kMaxFriends);
  if (!list) {
    r.fault("FriendLst", "missing or not a list");
    r.logFaults();
    return false;
  }
  Data d;
  d.sendVitNum = static_cast<int>(r.whole(ack, "GiveVitNum", 0, kFriMaxCount).valueOr(0));
  d.lstSendTime = r.whole(ack, "LstGiveVitT", 0, kFriMaxTime).valueOr(0);
  d.acceptVitNum = static_cast<int>(r.whole(ack, "GetVitNum", 0, kFriMaxCount).valueOr(0));
  d.lstAcceptTime = r.whole(ack, "LstGetVitT", 0, kFriMaxTime).valueOr(0);
  const auto friNum = r.whole(ack, "FriNum", 0, static_cast<int64_t>(kMaxFriends));
  // Without a readable count every listed friend counts.
  const size_t wanted = friNum.value ? static_cast<size_t>(*friNum.value) : list->size();
  if (!friNum.value) r.fault("FriNum", "unreadable; the list's length counts");
  size_t skipped = 0;
  // Stops at the shorter of the list and FriNum: with FriNum 3 and five entries, the first three
  // are looked at. A skipped entry uses up its place and is not made good by a later one.
  for (size_t i = 0; i < list->size() && i < wanted; ++i) {
    std::string faults;
    auto f = friendObj::fromEntry((*list)[i], faults);
    if (!f) {
      ++skipped;
      r.fault("FriendLst", "entry " + std::to_string(i + 1) + ": " + faults);
      continue;
    }
    // The first entry of an id wins. Lookup and removal by id rely on each id standing once in the
    // list.
    if (std::any_of(d.lst.begin(), d.lst.end(), [&](const friendObj& o) { return o.id == f->id; })) {
      r.fault("FriendLst", "entry " + std::to_string(i + 1) + " repeats a friend");
      continue;
    }
    d.lst.push_back(std::move(*f));
  }
  // The server's count is kept even if entries were left out: FriNum 5 with one unreadable entry
  // gives friendNum 5 and a list of 4.
  d.friendNum = friNum.value ? static_cast<int>(*friNum.value) : static_cast<int>(d.lst.size());
  if (const json* req = r.list(ack, "ReqLst", kMaxPlayers)) {
    for (const auto& e : *req) {
      std::string faults;
      if (auto b = readBasePlayerBlock(e, faults)) d.reqLst.push_back(std::move(*b));
      else r.fault("ReqLst", faults);
    }
  }
  if (const json* asked = r.list(ack, "AddFriLst", kMaxPlayers)) {
    for (const auto& e : *asked)
      if (auto id = r.wholeValue(e, "AddFriLst entry", 1, kMaxFriendPlayerId); id.value) d.addFriLst.push_back(*id.value);
  }
  // The counts belong to the day of their time stamp. A GiveVitNum of 4 with a LstGiveVitT from
  // yesterday becomes 0, so today's full quota is open.
  if (!friendServerToday(d.lstSendTime)) d.sendVitNum = 0;
  if (!friendServerToday(d.lstAcceptTime)) d.acceptVitNum = 0;
  r.logFaults();
  if (skipped) logError("friendM: %zu friend entries could not be read and were left out", skipped);
  // Recommendations come from a separate reply (setReferFriend), so they are carried over before
  // the old record is replaced.
  if (data_) {
    d.refNum = data_->refNum;
    d.refLst = std::move(data_->refLst);
  }
  data_ = std::move(d);
  return true;
}

const std::vector<friendObj>& FriendModel::friends() const {
  // A static empty list lets the function return a reference even when there is no record.
  static const std::vector<friendObj> kNone;
  return data_ ? data_->lst : kNone;
}

// Reorders the stored list itself, so a friendObj pointer taken earlier may point at a different
// friend afterwards. The order also decides whom doOneKey picks first. The returned pointer must
// not be kept past onClear.
const std::vector<friendObj>* FriendModel::getFriendLst() {
  if (!data_) return nullptr;
  std::sort(data_->lst.begin(), data_->lst.end(), [](const friendObj& a, const friendObj& b) {
    if (a.onlineFlag != b.onlineFlag) return a.onlineFlag < b.onlineFlag;
    if (a.sendFlag != b.sendFlag) return a.sendFlag < b.sendFlag;
    return a.lvl > b.lvl;
  });
  return &data_->lst;
}

// The pointer goes straight into the vector. Use it at once: adding, removing, sorting or
// reloading friends can make it invalid or leave it on another friend.
friendObj* FriendModel::getFriendObjByID(int64_t id) {
  if (!data_) return nullptr;
  for (auto& f : data_->lst)
    if (f.id == id) return &f;
  return nullptr;
}

const friendObj* FriendModel::getFriendObjByID(int64_t id) const {
  // The cast is sound because the other overload changes nothing, and the result goes back out as
  // const.
  return const_cast<FriendModel*>(this)->getFriendObjByID(id);
}

// Leaves friendNum alone; the caller updates it from the same message through setFriendNum. A
// friend already listed also returns false and keeps the existing entry.
bool FriendModel::addFriendObj(const json& friendIf) {
  if (!data_) return false;
  std::string faults;
  auto f = friendObj::fromEntry(friendIf, faults);
  if (!f) {
    logError("friendM: a new friend's entry cannot be read (%s); left out", faults.c_str());
    return false;
  }
  if (getFriendObjByID(f->id)) return false;
  if (data_->lst.size() >= kMaxFriends) {
    logError("friendM: the friend list holds %zu friends; a further one is left out", kMaxFriends);
    return false;
  }
  // The chat partner is filled before the friend is moved into the list, since `f` is spent after
  // that. BaseIf is certain to exist because fromEntry sets it.
  ChatPrivatePeer peer;
  peer.ID = f->id;
  peer.FriendFlag = luaDefine::FRIEND_FLAG;
  peer.NewMsgFlag = luaDefine::NOT_MSG_FLAG;
  peer.OnlineFlag = f->onlineFlag;
  peer.PlayerIf = f->PlayerIf["BaseIf"];
  data_->lst.push_back(std::move(*f));
  if (ChatScheduler) ChatScheduler->privateChats().onFriendAddPlayer(peer);
  return true;
}

// Clearing the asked id as well lets isAsked answer false for this player again. The chat side is
// told even if the id was not in the list.
void FriendModel::removeFriendObj(int64_t id) {
  if (!data_) return;
  auto& lst = data_->lst;
  if (auto it = std::find_if(lst.begin(), lst.end(), [id](const friendObj& f) { return f.id == id; }); it != lst.end())
    lst.erase(it);
  auto& asked = data_->addFriLst;
  asked.erase(std::remove(asked.begin(), asked.end(), id), asked.end());
  if (ChatScheduler) ChatScheduler->privateChats().onFriendRemovePlayer(id);
}

// Changes the flag silently; friendOnline is the variant that also tells the chat scheduler.
bool FriendModel::setFriendOnline(int64_t id, bool online) {
  friendObj* f = getFriendObjByID(id);
  if (!f) return false;
  f->onlineFlag = online ? FRIEND_ONLINE_FLAG : FRIEND_OFFLINE_FLAG;
  return true;
}

void FriendModel::friendOnline(int64_t id) {
  friendObj* f = getFriendObjByID(id);
  if (!f) return;
  f->onlineFlag = FRIEND_ONLINE_FLAG;
  if (ChatScheduler) ChatScheduler->onFriendOnLine(id, f->nickname);
}

// sendFlag is about a gift from the friend that waits to be collected. The opposite direction, the
// player's gift to the friend, is kept in sendTime.
void FriendModel::friendSendVit(int64_t id) {
  if (friendObj* f = getFriendObjByID(id)) f->sendFlag = GIVE_VIT_FLAG;
}

void FriendModel::acceptSendVit(int64_t id) {
  if (friendObj* f = getFriendObjByID(id)) f->sendFlag = NOT_GIVE_VIT_FLAG;
}

// Counts the waiting gifts without regard to the daily accept limit.
int FriendModel::getFriSendVitCanAcpNum() const {
  if (!data_) return 0;
  return static_cast<int>(std::count_if(data_->lst.begin(), data_->lst.end(), [](const friendObj& f) { return f.hasGift(); }));
}

// This time drives getIsToday(), so setting it to a time today takes the friend out of doOneKey's
// candidates.
void FriendModel::setOneFriendLstSend(int64_t id, int64_t time) {
  if (friendObj* f = getFriendObjByID(id)) f->sendTime = time;
}

bool FriendModel::refreshPlayerIf(int64_t id, const json& fullBlock) {
  friendObj* f = getFriendObjByID(id);
  if (!f) return false;
  // initPlayerIf changes the id before it can be compared, so it runs on a copy that is dropped
  // when the block is unreadable or belongs to someone else.
  friendObj updated = *f;
  if (!updated.initPlayerIf(fullBlock) || updated.id != id) return false;
  *f = std::move(updated);
  postFriendEvent(FRIEND_DETAIL_UPDATA, json{{"id", id}});
  return true;
}

// ---- requests, asked ids, recommendations ----

bool FriendModel::addReqPlayer(const json& baseIf) {
  if (!data_) return false;
  std::string faults;
  auto b = readBasePlayerBlock(baseIf, faults);
  if (!b) {
    logError("friendM: a friend request without a readable player (%s) is left out", faults.c_str());
    return false;
  }
  const int64_t id = (*b)["PlayerID"].get<int64_t>();
  auto& req = data_->reqLst;
  // Erasing first and appending later moves a repeated request to the end with fresh data. It also
  // keeps a repeat from pushing out another player's request when the list is full.
  req.erase(std::remove_if(req.begin(), req.end(), [id](const json& e) { return e["PlayerID"] == id; }), req.end());
  // At 200 requests the one at the front, the longest waiting, makes room.
  if (req.size() >= kMaxPlayers) req.erase(req.begin());
  req.push_back(std::move(*b));
  return true;
}

void FriendModel::removeReqPlayer(int64_t id) {
  if (!data_) return;
  auto& req = data_->reqLst;
  if (auto it = std::find_if(req.begin(), req.end(), [id](const json& e) { return e["PlayerID"] == id; }); it != req.end())
    req.erase(it);
}

void FriendModel::removeAllReqPlayer() {
  if (data_) data_->reqLst.clear();
}

const std::vector<json>& FriendModel::getReqLst() const {
  static const std::vector<json> kNone;
  return data_ ? data_->reqLst : kNone;
}

// Gives write access to the live list. Whoever edits it must keep a PlayerID in each entry, as
// addReqPlayer and removeReqPlayer read that key without checking for it.
std::vector<json>* FriendModel::reqLst() { return data_ ? &data_->reqLst : nullptr; }

int FriendModel::getReqNum() const { return data_ ? static_cast<int>(data_->reqLst.size()) : 0; }

void FriendModel::addIsAddID(int64_t id) {
  if (data_ && !isAsked(id)) data_->addFriLst.push_back(id);
}

// Removes every copy of the id, since takeFriendLst fills the list without a check for repeats.
void FriendModel::removeIsAddID(int64_t id) {
  if (!data_) return;
  auto& asked = data_->addFriLst;
  asked.erase(std::remove(asked.begin(), asked.end(), id), asked.end());
}

const std::vector<int64_t>& FriendModel::getIsAddID() const {
  static const std::vector<int64_t> kNone;
  return data_ ? data_->addFriLst : kNone;
}

bool FriendModel::isAsked(int64_t id) const {
  const auto& a = getIsAddID();
  return std::find(a.begin(), a.end(), id) != a.end();
}

void FriendModel::setReferFriend(const json& ack) {
  if (!data_) return;
  ServerFieldReader r("recommendation reply");
  // The old recommendations go even when the reply has no RecLst, so an unreadable reply leaves an
  // empty list.
  data_->refLst.clear();
  if (const json* list = r.list(ack, "RecLst", kMaxPlayers)) {
    for (const auto& e : *list) {
      std::string faults;
      if (auto b = readBasePlayerBlock(e, faults)) data_->refLst.push_back(std::move(*b));
      else r.fault("RecLst", faults);
    }
  }
  // The count is the server's RecFNum and may differ from the length of refLst, for instance when
  // an entry was unreadable.
  data_->refNum = static_cast<int>(r.whole(ack, "RecFNum", 0, kMaxPlayers).valueOr(0));
  r.logFaults();
}

int FriendModel::getRefNum() const { return data_ && data_->refNum ? *data_->refNum : 0; }

const std::vector<json>& FriendModel::getRefLst() const {
  static const std::vector<json> kNone;
  return data_ ? data_->refLst : kNone;
}

// ---- counts and limits ----

void FriendModel::setFriendNum(const json& rec) {
  if (!data_) return;
  ServerFieldReader r("friend count");
  // An unreadable or absent FriNum leaves the earlier count standing.
  if (auto n = r.whole(rec, "FriNum", 0, static_cast<int64_t>(kMaxFriends)); n.value) data_->friendNum = static_cast<int>(*n.value);
  r.logFaults();
}

void FriendModel::setFriendNumValue(int n) {
  if (data_) data_->friendNum = std::max(0, n);
}

int FriendModel::getFriendNum() const { return data_ ? data_->friendNum : 0; }
void FriendModel::setSendNum(int n) {
  if (data_) data_->sendVitNum = n;
}
int FriendModel::getSendNum() const { return data_ ? data_->sendVitNum : 0; }
void FriendModel::setAcceptNum(int n) {
  if (data_) data_->acceptVitNum = n;
}
int FriendModel::getAcceptNum() const { return data_ ? data_->acceptVitNum : 0; }
void FriendModel::setLstSendTime(int64_t t) {
  if (data_) data_->lstSendTime = t;
}
void FriendModel::setLstAcceptTime(int64_t t) {
  if (data_) data_->lstAcceptTime = t;
}
int FriendModel::getSendLimit() const { return friendLimitOf(true); }
int FriendModel::getAcceptLimit() const { return friendLimitOf(false); }

int FriendModel::getFriendMax() const {
  const int vip = Player ? static_cast<int>(Player->getVipLvl()) : 0;
  // The level is clamped to the table's range, so a VIP level above the highest row uses that row.
  // Without Player, level 0 applies.
  const auto* row = props::vipnumprop().getProp(EVF_FriendNum, std::clamp(vip, 0, props::VipNumProp::kHighestVipLvl));
  return row ? row->Num : 0;
}

// Compares the server's count, not the list's length. A missing table row gives a maximum of 0,
// which reads as full.
bool FriendModel::getFriendGetLimit() const { return getFriendMax() <= getFriendNum(); }

// Example: a limit of 10 with 7 sent leaves 3. Five friends not yet given to today yield toSendNum
// 3 and lastNum 0; two such friends yield 2 and 1. With nothing left, all fields stay 0 and the
// list is empty.
FriendOneKeyPlan FriendModel::doOneKey() const {
  FriendOneKeyPlan plan;
  const int left = getSendLimit() - getSendNum();
  if (left <= 0) return plan;
  std::vector<int64_t> open;
  for (const auto& f : friends())
    if (!f.getIsToday()) open.push_back(f.id);
  plan.toSendNum = std::min(static_cast<int>(open.size()), left);
  plan.lastNum = left - plan.toSendNum;
  // Set whenever quota is left, even if no friend is open, so toSendNum is the field that tells
  // whether there is anyone to give to.
  plan.times = 1;
  plan.friendsLst.assign(open.begin(), open.begin() + plan.toSendNum);
  return plan;
}

// ---- friendly challenge ----

void FriendModel::setPvpData(const json& ack) {
  // Each call replaces or clears the stored battle data. A null getPvpData() afterwards thus means
  // that this very reply could not be used.
  const auto it = ack.find("PvpData");
  if (!FmtM || it == ack.end() || !it->is_object()) {
    pvpData_.reset();
    return;
  }
  auto side = FmtM->getPlayerBData(&*it);
  pvpData_ = side ? std::make_shared<battle::SideBattleData>(std::move(*side)) : nullptr;
}

json FriendModel::chlgInfoOf(const friendObj& f) {
  return json{{"id", f.id}, {"nickname", f.nickname}, {"lvl", f.lvl}, {"PlayerIf", f.PlayerIf}};
}

// ---- life ----

void FriendModel::onPassToday() {
  // The time stamps stay as they are, because getIsToday() compares them with the server date.
  // Friends without a waiting gift get no event.
  if (data_) {
    data_->sendVitNum = 0;
    data_->acceptVitNum = 0;
    for (auto& f : data_->lst) {
      if (!f.hasGift()) continue;
      f.sendFlag = NOT_GIVE_VIT_FLAG;
      postFriendEvent(SEND_OR_ACCEPT, json{{"playerID", f.id}, {"type", NOT_GIVE_VIT_FLAG}});
    }
  }
  // Runs after the counts are reset, so a screen that reads them in its callback sees the new
  // day's values.
  if (network_) network_->screenPassToday();
  postFriendEvent(FRIEND_MARKER_SHOW);
}

// network_ stays, so a later open-friend reply can fill the record again. Until then its handlers
// other than onOpenFriend and onChallenge return at their hasData() check.
void FriendModel::onClear() {
  data_.reset();
  pvpData_.reset();
  chlgInfo_.reset();
}

}  // namespace orv::app
