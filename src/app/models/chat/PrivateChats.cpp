#include "app/models/chat/PrivateChats.h"

#include <algorithm>
#include <cmath>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/Base64.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LuaDefine.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/chat/ChatText.h"
#include "app/models/chat/PrivateChatRecord.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using nlohmann::json;

// The largest whole number up to which a double still holds every integer exactly,
// 9007199254740991. Ids and times beyond it are refused rather than rounded to some other player's
// id.
constexpr int64_t kPrivMaxWhole = (int64_t{1} << 53) - 1;
constexpr int64_t kPrivMaxLvl = 1000;

// One slot for the whole process. As a function-local static it is built on first use, so the
// opener can be installed at any point of startup. It holds an empty function until then, and
// calling that would throw, so test it before the call.
std::function<void(const json&)>& chatScreenOpener() {
  static std::function<void(const json&)> opener;
  return opener;
}

// A missing key and a value out of range both come back as nothing. Callers that want to report
// only the second case test raw.contains(key) first, as is done for Lvl, MID and MType.
std::optional<int64_t> privWholeAt(const json& raw, const char* key, int64_t lo, int64_t hi) {
  const auto it = raw.find(key);
  return it == raw.end() ? std::nullopt : platform::intValue(*it, lo, hi);
}

// A name or text of the private messages: Base64-decoded when `coded`,
// within its cap, well-formed and without control characters.
std::optional<std::string> privText(const json& raw, const char* key, bool coded, size_t maxBytes,
                                    std::string& faults) {
  // An absent or null field is no fault and adds nothing to the log line. Each later failure
  // appends its reason to `faults`, which the handlers log once per server message.
  const auto it = raw.find(key);
  if (it == raw.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    faults += std::string(" ") + key + " not a text;";
    return std::nullopt;
  }
  const std::string& value = it->get_ref<const std::string&>();
  std::optional<std::string> bytes;
  if (coded) {
    // The size test comes before decoding, so an oversized text costs no decoding work. Base64
    // turns 3 bytes into 4 characters: a cap of 64 bytes allows (64 + 2) / 3 * 4 = 88 characters.
    // Those can still decode to 66 bytes, so the exact cap is applied again to the decoded bytes
    // below.
    if (value.size() > (maxBytes + 2) / 3 * 4) {
      faults += std::string(" ") + key + " over its size;";
      return std::nullopt;
    }
    bytes = WmBase64::decode(value);
    if (!bytes) {
      faults += std::string(" ") + key + " not Base64;";
      return std::nullopt;
    }
  } else {
    bytes = value;
  }
  auto text = cleanChatText(*bytes, maxBytes);
  if (!text) faults += std::string(" ") + key + " over its size or not UTF-8;";
  return text;
}

// Another player's text through the sensitive-word filter; of a replay
// share only the comment, so that its record stays readable.
std::string privFiltered(const std::string& text, int mType) {
  if (mType == 1) {
    // The first "}@" is taken as the end of the record. The + 2 keeps both characters in the
    // untouched half: of "#{..}@hello" the part "#{..}@" stays as it is and "hello" is filtered. A
    // share without that mark is filtered as a whole.
    const auto cut = text.find("}@");
    if (cut != std::string::npos) return text.substr(0, cut + 2) + filterSensitiveWords(text.substr(cut + 2));
  }
  return filterSensitiveWords(text);
}

int64_t privDeviceNowSecs() { return static_cast<int64_t>(std::floor(orv::clock().deviceSeconds())); }

void postPrivateRefresh() {
  if (ObjNotificationM) ObjNotificationM->postEvent(PRIVATE_CHAT_REFRESH_EVENT);
}

bool privBlacklisted(int64_t id) { return BlackLstM && BlackLstM->isBlocked(id); }

// A flag of a server entry: one of its two values, else `otherwise`.
int privFlag(const json& raw, const char* key, int on, int off, int otherwise, std::string& faults) {
  const auto it = raw.find(key);
  if (it == raw.end()) return otherwise;
  const auto v = platform::intValue(*it);
  // An absent flag falls back silently, but a present one with an unexpected value is also
  // reported. That way the list never holds a flag value the comparisons elsewhere don't know.
  if (v && (*v == on || *v == off)) return static_cast<int>(*v);
  faults += std::string(" ") + key + " unknown;";
  return otherwise;
}

}  // namespace

std::string ChatPrivatePeer::nickname() const {
  const auto it = PlayerIf.find("Nickname");
  return it != PlayerIf.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Builds a new block from the known keys instead of copying the input, so other fields of the
// server's record are not kept. An unreadable name becomes empty and an unreadable Lvl or MID is
// left out; just the PlayerID decides whether there is a block at all. Pass `coded` as false for a
// block that came out of this function before, since its names are already plain and decoding them
// again would spoil or lose them.
std::optional<json> readPrivatePlayerBlock(const json& raw, bool coded, std::string& faults) {
  if (!raw.is_object()) {
    faults += " a player block that is not a record;";
    return std::nullopt;
  }
  const auto id = privWholeAt(raw, "PlayerID", 1, kPrivMaxWhole);
  if (!id) {
    faults += " a player block without a readable PlayerID;";
    return std::nullopt;
  }
  json block{{"PlayerID", *id},
             {"Nickname", privText(raw, "Nickname", coded, kMaxChatNameBytes, faults).value_or("")},
             {"UnionNi", privText(raw, "UnionNi", coded, kMaxChatNameBytes, faults).value_or("")}};
  if (raw.contains("Lvl")) {
    if (auto lvl = privWholeAt(raw, "Lvl", 0, kPrivMaxLvl)) block["Lvl"] = *lvl;
    else faults += " Lvl unreadable;";
  }
  if (raw.contains("MID")) {
    if (auto mid = privWholeAt(raw, "MID", 0, kPrivMaxWhole)) block["MID"] = *mid;
    else faults += " MID unreadable;";
  }
  return block;
}

void PrivateChats::setChatScreenOpener(std::function<void(const json&)> opener) {
  chatScreenOpener() = std::move(opener);
}

// ---- start ----

void PrivateChats::start() {
  // The list is emptied even without a network, so no entry of an earlier start is left. Without
  // NetworkM nothing is registered or requested.
  friendLst_.clear();
  if (!NetworkM) return;
  // Adapts a member function to the network's handler signature. The lambda captures `this`, which
  // is why it goes through guarded with the life token instead of being registered bare.
  auto on = [this](void (PrivateChats::*fn)(const json&)) {
    return guarded(alive_, [this, fn](int32_t, uint32_t, int32_t, MsgData& data) { (this->*fn)(data); });
  };
  // The handlers are registered before the list is requested below, so the answer finds its
  // handler in place.
  NetworkM->registerMsg(MsgID::msgid_P_OPEN_PRICHAT_ACK, on(&PrivateChats::onOpenList), &service_);
  NetworkM->registerMsg(MsgID::msgid_P_GETPRICHAT_PMSG_ACK, on(&PrivateChats::onFetched), &service_);
  NetworkM->registerMsg(MsgID::msgid_P_SEND_PRI_MSG_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData&) { onSent(); }), &service_);
  NetworkM->registerMsg(MsgID::msgid_P_NEW_PRI_MSG_NTF, on(&PrivateChats::onPushed), &service_);
  NetworkM->sendMsg(MsgID::msgid_P_OPEN_PRICHAT_REQ, json{{"FirstFlag", 0}}, false);
}

// The pending values go together with the list. A send left in sendCurPriMsg_ would otherwise be
// filed under the next account when an acknowledgement arrives.
void PrivateChats::clear() {
  friendLst_.clear();
  sendCurPriMsg_.reset();
  getMsgCurArgs_.reset();
  jumpTo_.reset();
}

// Copies stored conversations into the list as read messages. A peer that already has an entry is
// skipped, so running this twice does not file the history twice. Records that can't form an entry
// are erased from the model's map; a blacklisted peer's record is kept there but gets no entry.
void PrivateChats::checkRecord() {
  if (!PrivateChatRecordM) return;
  auto& records = PrivateChatRecordM->getRecords();
  // The step forward sits in each branch because erase invalidates the current iterator and
  // returns the next one.
  for (auto it = records.begin(); it != records.end();) {
    const int64_t peerId = it->first;
    if (friendLst_.count(peerId)) {
      ++it;
      continue;
    }
    std::string faults;
    auto block = readPrivatePlayerBlock(it->second.PlayerIf, false, faults);
    // The id inside the block must equal the key it is stored under. With key 7 and a block for 9,
    // the entry would be listed as 9 while the messages with 7 found no peer.
    if (it->second.MsgLst.empty() || !block || (*block)["PlayerID"] != peerId) {
      it = records.erase(it);  // in memory only
      continue;
    }
    ChatPrivatePeer entry;
    // The history holds no flags, so the entry starts as an offline non-friend with nothing new.
    // The server's list overwrites these three values later through initAddPrivatePlayer, and the
    // messages filed here stay.
    entry.FriendFlag = luaDefine::NOT_FRIEND_FLAG;
    entry.NewMsgFlag = luaDefine::NOT_MSG_FLAG;
    entry.OnlineFlag = luaDefine::FRIEND_OFFLINE_FLAG;
    entry.PlayerIf = std::move(*block);
    if (!initAddPrivatePlayer(entry)) {
      ++it;
      continue;
    }
    for (const auto& stored : it->second.MsgLst) {
      ChatPrivateMsg msg;
      msg.SendPID = stored.SendPID;
      msg.RecePID = stored.RecePID;
      msg.Msg = stored.Msg;
      msg.SendT = stored.SendT;
      msg.MType = stored.MType;
      addSimpleMsgByPri(msg, true);
    }
    ++it;
  }
}

// ---- the private list ----

bool PrivateChats::initAddPrivatePlayer(const ChatPrivatePeer& entry) {
  // The id is taken from the block, not from entry.ID, which the callers leave unset.
  const auto id = platform::intValue(entry.PlayerIf.value("PlayerID", json()), 1, kPrivMaxWhole);
  if (!id) return false;
  // This must come before the [] below, which would create the entry. It is the one gate that
  // keeps blacklisted players out, so new entries have to go through this function.
  if (privBlacklisted(*id)) return false;
  ChatPrivatePeer& peer = friendLst_[*id];
  peer.ID = *id;
  peer.FriendFlag = entry.FriendFlag;
  peer.NewMsgFlag = entry.NewMsgFlag;
  peer.OnlineFlag = entry.OnlineFlag;
  peer.PlayerIf = entry.PlayerIf;
  return true;
}

// The pointers lead into the map itself, in ascending order of id. Adding peers leaves them valid,
// but erasing a peer or clearing the list makes its pointer dangle, so don't keep them across
// events.
std::vector<const ChatPrivatePeer*> PrivateChats::getFriendLst() const {
  std::vector<const ChatPrivatePeer*> out;
  out.reserve(friendLst_.size());
  for (const auto& [id, peer] : friendLst_) out.push_back(&peer);
  return out;
}

ChatPrivatePeer* PrivateChats::getPriFriendDataByID(int64_t id) {
  const auto it = friendLst_.find(id);
  return it == friendLst_.end() ? nullptr : &it->second;
}

const ChatPrivatePeer* PrivateChats::getPriFriendDataByID(int64_t id) const {
  const auto it = friendLst_.find(id);
  return it == friendLst_.end() ? nullptr : &it->second;
}

int PrivateChats::getPriFriendTypeByID(int64_t id) const {
  const auto* peer = getPriFriendDataByID(id);
  return peer ? peer->FriendFlag : luaDefine::NOT_FRIEND_FLAG;
}

std::string PrivateChats::getPriNickNameByID(int64_t id) const {
  const auto* peer = getPriFriendDataByID(id);
  return peer ? peer->nickname() : std::string();
}

std::optional<json> PrivateChats::getPriPlayerInfoByID(int64_t id) const {
  const auto* peer = getPriFriendDataByID(id);
  return peer ? std::optional<json>(peer->PlayerIf) : std::nullopt;
}

// Clears the flag alone; the messages stay in newMsgArr.
void PrivateChats::setPriFriendNoNewMsg(int64_t id) {
  if (auto* peer = getPriFriendDataByID(id)) peer->NewMsgFlag = luaDefine::NOT_MSG_FLAG;
}

bool PrivateChats::getPriFriendNoNewMsg(int64_t id) const {
  const auto* peer = getPriFriendDataByID(id);
  return peer && peer->NewMsgFlag == luaDefine::MSG_FLAG;
}

int64_t PrivateChats::getPriFriendLastMsgTime(int64_t id) const {
  const auto* peer = getPriFriendDataByID(id);
  if (!peer) return 0;
  // The new list is asked first because history goes into msgArr and live messages into newMsgArr.
  // With last times 100 in msgArr and 200 in newMsgArr the answer is 200; 0 means no message.
  if (!peer->newMsgArr.empty()) return peer->newMsgArr.back().SendT;
  if (!peer->msgArr.empty()) return peer->msgArr.back().SendT;
  return 0;
}

bool PrivateChats::getHasNewPrivateChat() const {
  return std::any_of(friendLst_.begin(), friendLst_.end(),
                     [](const auto& kv) { return kv.second.NewMsgFlag == luaDefine::MSG_FLAG; });
}

void PrivateChats::delPriFriendByID(int64_t id) { friendLst_.erase(id); }

// Unlike delPriFriendByID this also refreshes the list. The stored history is not touched by
// either.
void PrivateChats::onMoveToBlack(int64_t id) {
  friendLst_.erase(id);
  service_.doPriFriRefrush();
}

void PrivateChats::onFriendAddPlayer(const ChatPrivatePeer& entry) {
  if (initAddPrivatePlayer(entry)) service_.doPriFriRefrush();
}

void PrivateChats::onFriendRemovePlayer(int64_t playerId) {
  // The conversation outlives the friendship: the entry stays with its messages and is just marked
  // as a non-friend.
  if (auto* peer = getPriFriendDataByID(playerId)) peer->FriendFlag = luaDefine::NOT_FRIEND_FLAG;
  service_.doPriFriRefrush();
}

void PrivateChats::doPriChatRefrush() { postPrivateRefresh(); }

// ---- messages ----

int64_t PrivateChats::peerOf(const ChatPrivateMsg& msg) const {
  // The peer is whichever side is not the player: for own id 5, both 5 to 9 and 9 to 5 give 9.
  // Without a Player the own id counts as 0, which no checked server message carries, so the
  // sender is then the peer.
  const int64_t own = Player ? Player->getID() : 0;
  return msg.SendPID == own ? msg.RecePID : msg.SendPID;
}

// `read` decides the list and both flags at once. A message whose peer has no entry is dropped
// silently, so callers add the entry first.
void PrivateChats::addSimpleMsgByPri(const ChatPrivateMsg& msg, bool read) {
  auto* peer = getPriFriendDataByID(peerOf(msg));
  if (!peer) return;
  auto& list = read ? peer->msgArr : peer->newMsgArr;
  peer->hasGetSevMsg = !read;
  peer->NewMsgFlag = read ? luaDefine::NOT_MSG_FLAG : luaDefine::MSG_FLAG;
  list.push_back(msg);
  // The conversation shows the newest 30; a flood keeps no more than that.
  while (list.size() > kMaxKeptPerList) list.pop_front();
}

// The peer's block is stored along with the message, so a listed peer is needed here too. Calling
// this before the entry exists would lose the message from the history.
void PrivateChats::todoRecord(const ChatPrivateMsg& msg) {
  const int64_t peerId = peerOf(msg);
  const auto* peer = getPriFriendDataByID(peerId);
  if (!peer || !PrivateChatRecordM) return;
  PrivateChatRecordM->appendRecord(peerId, msg.SendPID, msg.RecePID, msg.Msg, msg.SendT, peer->PlayerIf, msg.MType);
}

std::optional<ChatPrivateMsg> PrivateChats::readMessage(const json& raw, std::string& faults) const {
  if (!raw.is_object()) {
    faults += " a message that is not a record;";
    return std::nullopt;
  }
  // Both ids are required because peerOf needs them to choose the conversation. The other fields
  // fall back: time 0, type 0, empty text, no index.
  const auto send = privWholeAt(raw, "SendPID", 1, kPrivMaxWhole);
  const auto rece = privWholeAt(raw, "RecePID", 1, kPrivMaxWhole);
  if (!send || !rece) {
    faults += " a message without a readable SendPID or RecePID;";
    return std::nullopt;
  }
  ChatPrivateMsg msg;
  msg.SendPID = *send;
  msg.RecePID = *rece;
  msg.SendT = privWholeAt(raw, "SendT", 0, kPrivMaxWhole).value_or(0);
  const auto type = privWholeAt(raw, "MType", 0, 1);
  if (raw.contains("MType") && !type) faults += " MType neither 0 nor 1 (shown as text);";
  msg.MType = static_cast<int>(type.value_or(0));
  msg.MsgIdx = privWholeAt(raw, "MsgIdx", 0, kPrivMaxWhole);
  // MType has to be settled before this line, since it decides which part of the text is filtered.
  msg.Msg = privFiltered(privText(raw, "Msg", true, kMaxChatTextBytes, faults).value_or(""), msg.MType);
  return msg;
}

void PrivateChats::onOpenList(const json& data) {
  std::string faults;
  const auto it = data.is_object() ? data.find("PLst") : data.end();
  if (it != data.end() && it->is_array()) {
    size_t n = 0;
    for (const auto& raw : *it) {
      // With 205 entries the first 200 are read, the 201st stops the loop, and 205 - 200 = 5 are
      // reported as dropped.
      if (n++ == kMaxPeersPerMessage) {
        faults += " " + std::to_string(it->size() - kMaxPeersPerMessage) + " entries beyond " +
                  std::to_string(kMaxPeersPerMessage) + " dropped;";
        break;
      }
      // value() throws on anything but an object, so this test has to precede the reads below.
      if (!raw.is_object()) {
        faults += " an entry that is not a record;";
        continue;
      }
      auto block = readPrivatePlayerBlock(raw.value("PlayerIf", json()), true, faults);
      if (!block) continue;
      ChatPrivatePeer entry;
      entry.FriendFlag = privFlag(raw, "FriendFlag", luaDefine::FRIEND_FLAG, luaDefine::NOT_FRIEND_FLAG,
                                  luaDefine::NOT_FRIEND_FLAG, faults);
      entry.NewMsgFlag =
          privFlag(raw, "NewMsgFlag", luaDefine::MSG_FLAG, luaDefine::NOT_MSG_FLAG, luaDefine::NOT_MSG_FLAG, faults);
      entry.OnlineFlag = privFlag(raw, "OnlineFlag", luaDefine::FRIEND_ONLINE_FLAG, luaDefine::FRIEND_OFFLINE_FLAG,
                                  luaDefine::FRIEND_OFFLINE_FLAG, faults);
      entry.PlayerIf = std::move(*block);
      // The result is ignored on purpose of the rule above: a blacklisted player in the server's
      // list simply gets no entry.
      initAddPrivatePlayer(entry);
    }
  } else if (it != data.end()) {
    faults += " PLst is no list;";
  }
  if (!faults.empty()) logError("ChatScheduler: private list:%s", faults.c_str());
  // Runs after all entries are in, and also when the list was missing or unreadable.
  service_.checkHasNewPrivateChat();
}

void PrivateChats::doReqPLayerPriMsg(int64_t peerId) {
  // onFetched compares the answer with this id. There is room for one, so a second request
  // replaces the first, and messages of the earlier peer are then refused as another peer's.
  getMsgCurArgs_ = peerId;
  if (!NetworkM) return;
  NetworkM->sendMsg(MsgID::msgid_P_GETPRICHAT_PMSG_REQ, json{{"PlayerID", peerId}}, false);
}

void PrivateChats::onFetched(const json& data) {
  std::string faults;
  size_t filed = 0;
  const auto it = data.is_object() ? data.find("Lst") : data.end();
  if (it != data.end() && it->is_array()) {
    size_t n = 0;
    for (const auto& raw : *it) {
      if (n++ == kMaxMessagesPerMessage) {
        faults += " " + std::to_string(it->size() - kMaxMessagesPerMessage) + " messages beyond " +
                  std::to_string(kMaxMessagesPerMessage) + " dropped;";
        break;
      }
      auto msg = readMessage(raw, faults);
      if (!msg) continue;
      // Only the fetched peer's messages belong to this answer.
      if (getMsgCurArgs_ && peerOf(*msg) != *getMsgCurArgs_) {
        faults += " a message of another peer;";
        continue;
      }
      // The entry may have gone while the answer was on its way, for instance through
      // onMoveToBlack. Such messages are passed over without a fault.
      if (!getPriFriendDataByID(peerOf(*msg))) continue;
      addSimpleMsgByPri(*msg, false);
      todoRecord(*msg);
      ++filed;
    }
  }
  if (!faults.empty()) logError("ChatScheduler: fetched private messages:%s", faults.c_str());
  if (filed) postPrivateRefresh();
  if (!getMsgCurArgs_) return;
  // An answer with no messages counts as fetched too, and the server gets its confirmation whether
  // or not anything was filed. An answer nobody asked for is not confirmed.
  if (auto* peer = getPriFriendDataByID(*getMsgCurArgs_)) peer->hasGetSevMsg = true;
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SUCC_GET_PMSG_ACK, json{{"PlayerID", *getMsgCurArgs_}}, false);
}

void PrivateChats::sendPrivateChatMsg(int64_t receiverId, const std::string& text, int mType) {
  if (!NetworkM) {
    logError("ChatScheduler: no session to send the private message on");
    return;
  }
  std::string msg = mType == 1 ? text : filterSensitiveWords(text);
  json body{{"RecePID", receiverId}, {"MType", mType}, {"Msg", std::move(msg)}};
  // Remembered before sending, because onSent reads nothing from the acknowledgement and rebuilds
  // the message from this copy. It holds the filtered text, so the player's own view shows what
  // was sent.
  sendCurPriMsg_ = body;
  NetworkM->sendMsg(MsgID::msgid_P_SEND_PRI_MSG_REQ, body);
}

void PrivateChats::onSent() {
  // An acknowledgement without a remembered send files nothing. The gets below can't fail on type,
  // since sendPrivateChatMsg built the body itself.
  if (!sendCurPriMsg_) return;
  ChatPrivateMsg msg;
  // The fallback 0 matches the one in peerOf, so even without a Player the receiver is taken as
  // the peer.
  msg.SendPID = Player ? Player->getID() : 0;
  msg.RecePID = (*sendCurPriMsg_)["RecePID"].get<int64_t>();
  msg.SendT = privDeviceNowSecs();
  msg.Msg = (*sendCurPriMsg_)["Msg"].get<std::string>();
  msg.MType = (*sendCurPriMsg_)["MType"].get<int>();
  sendCurPriMsg_.reset();
  todoRecord(msg);
  addSimpleMsgByPri(msg, false);
  postPrivateRefresh();
}

void PrivateChats::onPushed(const json& data) {
  if (!data.is_object() || !data.contains("NewMsg")) return;
  std::string faults;
  auto msg = readMessage(data["NewMsg"], faults);
  if (!msg) {
    logError("ChatScheduler: pushed private message dropped:%s", faults.c_str());
    return;
  }
  const int64_t peerId = peerOf(*msg);
  bool dropped = false;
  // A known peer needs no block and keeps the one it has. A blacklisted sender loses its entry in
  // onMoveToBlack, so its next message comes through here and is stopped by initAddPrivatePlayer.
  if (!getPriFriendDataByID(peerId)) {
    const auto lst = data.find("PlayerIf");
    std::optional<json> block;
    // Just the first element of the PlayerIf list is looked at.
    if (lst != data.end() && lst->is_array() && !lst->empty()) block = readPrivatePlayerBlock((*lst)[0], true, faults);
    // The block must name the sender: a notification cannot dress one
    // player in another's name.
    if (!block || (*block)["PlayerID"] != peerId) {
      faults += " no player block of the sender;";
      dropped = true;
    } else {
      ChatPrivatePeer entry;
      entry.FriendFlag = luaDefine::NOT_FRIEND_FLAG;
      entry.NewMsgFlag = luaDefine::MSG_FLAG;
      entry.OnlineFlag = luaDefine::FRIEND_OFFLINE_FLAG;
      entry.PlayerIf = std::move(*block);
      if (initAddPrivatePlayer(entry)) service_.doPriFriRefrush();
      else dropped = true;
    }
  }
  if (!dropped) {
    // By now the peer has an entry, either from before or from the branch above; both calls would
    // otherwise do nothing.
    todoRecord(*msg);
    addSimpleMsgByPri(*msg, false);
    postPrivateRefresh();
  }
  // Faults are logged for a kept message as well, for example an odd MType. A drop without any
  // fault can only come from the refusal in initAddPrivatePlayer, hence the plain info line.
  if (!faults.empty()) logError("ChatScheduler: pushed private message:%s", faults.c_str());
  else if (dropped) logInfo("ChatScheduler: a private message from a blocked player dropped");
  // Confirmed even when dropped, so that the server does not push it again.
  if (NetworkM && msg->MsgIdx)
    NetworkM->sendMsg(MsgID::msgid_P_SUCC_GET_NEWMSG_ACK, json{{"ChatPID", msg->SendPID}, {"MsgIdx", *msg->MsgIdx}},
                      false);
}

void PrivateChats::doPrivateChatStart(int64_t playerId, const ChatPrivatePeer& playerData) {
  if (!getPriFriendDataByID(playerId)) {
    ChatPrivatePeer entry = playerData;
    // Callers may leave the id out of the block, yet initAddPrivatePlayer refuses a block without
    // one.
    if (entry.PlayerIf.is_object() && !entry.PlayerIf.contains("PlayerID")) entry.PlayerIf["PlayerID"] = playerId;
    if (initAddPrivatePlayer(entry)) service_.doPriFriRefrush();
  }
  // Set before the jump and the opening, so that a screen opened here can already read its target.
  jumpTo_ = playerId;
  if (service_.jumpToPrivateChat(playerId)) return;
  if (chatScreenOpener()) chatScreenOpener()(json{{"chatType", "private"}});
  else logError("ChatScheduler: no way to open the chat screen");
}

}  // namespace orv::app
