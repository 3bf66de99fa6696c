/*
 * Routes numbered messages between the game's features and two back ends: the native session, and
 * a battle engine reached through hooks. Ordinary ids go out through the session, while
 * battle-band ids go to the local engine or, in a real-time duel, are wrapped in a relay request.
 * Replies from both sides meet in dispatch, which lowers the spinner, turns text into a record,
 * sorts out ErrCode and then calls the handler stored for the id. The session pointer is null
 * until init has run, so most entry points test it first. Hooks are optional too, and an unset one
 * is skipped or counts as false.
 */
#include "app/NetworkM.h"

#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/common/GlobalDefine.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "native/QzNetModule.h"
#include "native/QzNetEvent.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"

namespace orv::app {

Network::Network(CQzNetModule& module) : module_(module) {}

Network::~Network() {
  if (!sessionGS_) return;
  auto* pp = sessionGS_->GetQzPacketProcessor();
  for (auto& [id, reg] : mapHandlers_) pp->UnRegisterCommand(id);
  for (int ev = QzNetEvent::Disconnect; ev <= QzNetEvent::HandlerError; ++ev) pp->UnRegisterCommand(ev);
}

// Has to run before any connection call, since it fetches the session the rest of the class works
// through. It starts with an empty handler table, so features register after it.
void Network::init() {
  ipGS_ = kDefaultHost;
  portGs_ = kDefaultPort;
  sessionGS_ = module_.GetNetSession();
  mapHandlers_.clear();
  mapHandlersExt_.clear();
  ID_ = 0;
  // The configuration is read, changed in three fields and written back, so the session's other
  // settings stay as they were.
  QzNetConfig cfg = sessionGS_->Config();
  cfg.heartbeatMsgID = MsgID::msgid_P_HEARTBEAT_REQ;
  cfg.heartbeatAckMsgID = MsgID::msgid_P_HEARTBEAT_ACK;
  cfg.heartbeatBody = "{\"Ext\":0}";
  sessionGS_->SetConfig(cfg);
  registerConnectionEvents();
}

#ifdef ORVANE_DEV_TOOLS
// One instance serves the whole process and is built on the first call.
TestZone& testZone() {
  static TestZone zone;
  return zone;
}
#endif

void Network::registerConnectionEvents() {
  auto* pp = sessionGS_->GetQzPacketProcessor();
  for (int ev = QzNetEvent::Disconnect; ev <= QzNetEvent::HandlerError; ++ev) {
    pp->RegisterCommand(ev, ID_, guarded(alive_, [this](int32_t sid, uint32_t serial, int32_t id, const std::string& reason) {
      onConnectionEvent(sid, serial, id, reason);
    }));
  }
}

void Network::onConnectionEvent(int32_t sessionId, uint32_t serial, int32_t id, const std::string& reason) {
  // The reason is the native session's own short text, never a message body.
  logInfo("NetworkM connection event %d %s", id, reason.c_str());
  // Our own close (6) asks for nothing, and a failed handler (7) has been
  // logged by the session already.
  if (id < ESMID_DISCONNECT || id > ESMID_CONNTIMEOUT) return;
  if (hooks_.onConnectionEvent) hooks_.onConnectionEvent(ConnectionEvent{sessionId, serial, id, reason});
}

// True when the message belongs to the local engine: a band id, a battle that exists, and no
// real-time duel. With battleIsRealTimeDuel unset, an existing battle counts as local.
bool Network::diverted(int msgID) const {
  return isBattleBandId(msgID) && hooks_.battleExists && hooks_.battleExists() &&
         !(hooks_.battleIsRealTimeDuel && hooks_.battleIsRealTimeDuel());
}

void Network::sendMsg(int msgID, const std::string& body, std::optional<bool> showSpinner) {
  if (isBattleBandId(msgID)) {
    // The band's bodies are records: the text is read into one first.
    std::optional<MsgData> record = CJson::decode(body);
    if (!record) {
      logError("NetworkM.sendMsg: battle message %d refused; its body is no JSON record", msgID);
      return;
    }
    sendBandRecord("NetworkM.sendMsg", "refused", msgID, *record);
    return;
  }
  // Tested before the spinner and the counters, so a request that cannot leave raises no spinner
  // that no reply would lower.
  if (!sessionGS_) {
    logError("网络会话初始化失败！");
    return;
  }
  ++requestsSent_;
  bool spinner = showSpinner.value_or(true);
  if (spinner) ++waitedRequestsSent_;
  if (spinner && hooks_.showSpinner) hooks_.showSpinner(msgID);
  int flag = spinner ? 1 : 0;
  // Send is called even while the session is down; the copy kept afterwards replaces any request
  // held earlier.
  sessionGS_->Send(msgID, body, flag);
  // Only a request the player waits for (spinner, time-out) is worth sending
  // again after a re-entry; the enter-game request is the re-entry itself.
  if (!sessionGS_->IsConnect() && flag == 1 && msgID != MsgID::msgid_P_ENTERGS_REQ)
    lastSendMsg_ = LastSendMsg{msgID, body, flag};
}

void Network::sendMsg(int msgID, const MsgData& body, std::optional<bool> showSpinner) {
  if (isBattleBandId(msgID)) {
    MsgData record = body;  // the engine takes its record by reference; the caller's stays as it was
    sendBandRecord("NetworkM.sendMsg", "refused", msgID, record);
    return;
  }
  // Encoding comes before the text overload is entered, so a body that cannot be encoded is
  // neither counted nor shown with a spinner.
  auto text = CJson::encode(body);
  if (!text) {
    logError("NetworkM.sendMsg() --- param contain error");
    return;
  }
  sendMsg(msgID, *text, showSpinner);
}

void Network::sendBattleMsg(int msgID, MsgData& record, std::optional<bool> showSpinner) {
  if (!isBattleBandId(msgID)) {
    sendMsg(msgID, static_cast<const MsgData&>(record), showSpinner);
    return;
  }
  // The caller's own record is passed on, so changes the engine makes to it are visible to the
  // caller, unlike with sendMsg, which hands over a copy.
  sendBandRecord("NetworkM.sendBattleMsg", "dropped", msgID, record);
}

void Network::sendBandRecord(const char* who, const char* refusal, int msgID, MsgData& record) {
  // No spinner either way: the local engine answers before this returns, and
  // the duel relay's answers come as notifications.
  if (!(hooks_.battleExists && hooks_.battleExists())) {
    logError("%s: battle message %d without a battle is %s", who, msgID, refusal);
    return;
  }
  // Past this branch the record is wrapped and sent through sendMsg: id 7001 with {"A":1} would
  // travel as {"MsgID":7001,"Msg":{"A":1}}. That relies on the relay id lying outside the band, as
  // sendMsg would otherwise come straight back here.
  if (diverted(msgID)) {
    ++requestsSent_;
    if (hooks_.battleDealReq) hooks_.battleDealReq(msgID, record);
    return;
  }
  // A real-time duel: the engine runs on the server, reached through the relay.
  sendMsg(msgid_P_PVPB_DATA_REQ, MsgData{{"MsgID", msgID}, {"Msg", record}}, false);
}

void Network::sendExitMsg() {
  if (!sessionGS_) {
    logError("网络会话初始化失败！");
    return;
  }
  // Goes to the session directly, so it is not counted as a request and is not held for a
  // re-entry.
  sessionGS_->Send(kExitGameMsgId, "", 0);
}

void Network::registerMsg(int msgID, MsgHandler handler, MsgOwner* owner, bool takesErrors,
                          std::function<void()> promptCallback) {
  if (msgID == 0) {
    logInfo("NetworkM.registerMsg:msgID is nil!");
    return;
  }
  if (!handler) {
    logInfo("NetworkM.registerMsg:注册类型错误，需要function");
    return;
  }
  if (mapHandlers_.count(msgID)) logInfo("NetworkM.registerMsg:消息%d已注册，再次注册将覆盖之前的注册!", msgID);
  if (owner) owner->registerMsg(msgID);
  Registration reg;
  reg.F = std::move(handler);
  reg.DEF = takesErrors;
  reg.Tab = owner;
  // An expired weak pointer looks the same whether there was no owner or the owner is gone. This
  // flag tells the two apart, so dispatch keeps ownerless handlers.
  reg.hasOwner = owner != nullptr;
  if (owner) reg.ownerAlive = owner->ownerToken().watch();
  reg.prompt = std::move(promptCallback);
  mapHandlers_[msgID] = std::move(reg);
  if (!sessionGS_) return;
  sessionGS_->GetQzPacketProcessor()->RegisterCommand(
      msgID, ID_, guarded(alive_, [this](int32_t sid, uint32_t serial, int32_t id, const std::string& body) {
        dispatch(sid, serial, id, nullptr, &body);
      }));
  // A band id is registered in two places: the session delivers its body as text, the engine as a
  // ready record. Both end in dispatch, which takes one or the other.
  if (isBattleBandId(msgID) && hooks_.battleRegisterCommand) {
    hooks_.battleRegisterCommand(msgID, guarded(alive_, [this](int32_t sid, uint32_t serial, int32_t id, MsgData& rec) {
                                   dispatch(sid, serial, id, &rec, nullptr);
                                 }));
  }
}

void Network::unregisterMsg(int msgID, const MsgOwner* owner) {
  auto it = mapHandlers_.find(msgID);
  // After another owner has taken over the id, the former owner's call changes nothing. A null
  // owner removes nothing either, so an ownerless handler stays until it is replaced.
  if (it == mapHandlers_.end() || !owner || it->second.Tab != owner) return;
  if (sessionGS_) sessionGS_->GetQzPacketProcessor()->UnRegisterCommand(msgID);
  mapHandlers_.erase(it);
}

// Holds one callback per id; a second call before the reply replaces the first.
void Network::regExtCB(int msgID, std::function<void(MsgData&)> fn) { mapHandlersExt_[msgID] = std::move(fn); }

void Network::dispatch(int32_t sessionId, uint32_t msgSID, int32_t msgID, MsgData* record, const std::string* body) {
  // Runs ahead of all the checks below, so a reply that is dropped or fails to decode still lowers
  // its spinner.
  if (hooks_.hideSpinner) hooks_.hideSpinner(msgID);
  bool band = isBattleBandId(msgID);
  // A battle exists but the player is not in it: the message is not delivered, and a request to
  // leave the battle is sent instead.
  if (band && hooks_.battleExists && hooks_.battleExists() && !(hooks_.playerInBattle && hooks_.playerInBattle())) {
    if (hooks_.exitBattleReqId == 0) {
      logError("NetworkM: battle message %d arrived outside a battle and no exit request is known", msgID);
      return;
    }
    // For player 42 this builds {"MsgID":exitBattleReqId,"Msg":{"PID":42}}, the same shape
    // sendBandRecord gives a relayed request. It is sent to the relay directly, whether or not the
    // battle is a duel.
    MsgData exit = {{"MsgID", hooks_.exitBattleReqId},
                    {"Msg", {{"PID", hooks_.playerId ? hooks_.playerId() : 0}}}};
    sendMsg(msgid_P_PVPB_DATA_REQ, exit, false);
    return;
  }
  auto it = mapHandlers_.find(msgID);
  if (it == mapHandlers_.end()) return;
  if (it->second.hasOwner && it->second.ownerAlive.expired()) {  // its owner is gone without unregistering
    if (sessionGS_) sessionGS_->GetQzPacketProcessor()->UnRegisterCommand(msgID);
    mapHandlers_.erase(it);
    return;
  }
  // Declared at this level because data may point into it until the last callback has run. A
  // record passed in is used in place, so its sender sees what the handlers change.
  MsgData decoded;
  MsgData* data = record;
  if (!data) {
    auto parsed = body ? CJson::decode(*body) : std::nullopt;
    if (!parsed) {
      logError("data is nil,msgid:%d", msgID);
      return;
    }
    decoded = std::move(*parsed);
    data = &decoded;
  }
  // Absent means success. A code that is there but unreadable (1e300, "5",
  // true, 2^40) is no success either: it goes through the gate as an error
  // without a known code, so no handler acts on a reply that may have failed.
  char where[40];  // on the stack: every reply passes here
  std::snprintf(where, sizeof where, "NetworkM message %d", static_cast<int>(msgID));
  const auto code = platform::readInt(*data, "ErrCode", INT32_MIN, INT32_MAX, where);
  const bool failed = code.invalid() || code.valueOr(0) != 0;
  std::optional<int> errCode;
  // The cast loses nothing, as readInt was given the int32 limits. An unreadable code leaves
  // errCode empty while failed is true.
  if (code.present()) errCode = static_cast<int>(*code.value);
  Registration reg = it->second;  // the handler may re-register or unregister its own id
  // Comes before the DEF test, so even a handler that takes errors does not see code 5. The
  // spinner goes up again, now for the enter-game request, because the reply has just lowered it.
  if (errCode == 5) {
    if (hooks_.showSpinner) hooks_.showSpinner(MsgID::msgid_P_ENTERGS_REQ);
    if (hooks_.reEnterGS) hooks_.reEnterGS();
    return;
  }
  // With code 12 and DEF false, an ordinary id gets the sound and prompt, a band id ends quietly.
  // Either way a callback set with regExtCB stays in place for a later reply.
  if (failed && !reg.DEF) {
    if (!band) showReplyError(errCode, reg.Tab, reg.prompt);
    return;
  }
  reg.F(sessionId, msgSID, msgID, *data);
  // Looked up after the handler has run, so a callback the handler sets for this id runs on this
  // same reply. It is moved out and erased before the call, which lets it set a new one for the
  // same id.
  auto ext = mapHandlersExt_.find(msgID);
  if (ext != mapHandlersExt_.end()) {
    auto fn = std::move(ext->second);
    mapHandlersExt_.erase(ext);
    if (fn) fn(*data);
  }
}

void Network::showReplyError(std::optional<int> errCode, const MsgOwner* owner, std::function<void()> onConfirm) {
  if (hooks_.playSound) hooks_.playSound(kErrorSound, owner);
  if (hooks_.openErrorPrompt) hooks_.openErrorPrompt(errCode, std::move(onConfirm));
}

bool Network::isConnect() const { return sessionGS_ && sessionGS_->IsConnect(); }

void Network::sendLastMsg() {
  if (sessionGS_) sessionGS_->ReSendLastMsg();
}

void Network::reconnect() {
  if (sessionGS_) sessionGS_->Reconnect();
}

void Network::disconnect() {
  if (sessionGS_) sessionGS_->Disconnect();
}

void Network::dropConnection(const std::string& reason) {
  // The session's own close reports event 6, which onConnectionEvent only logs; the loss is
  // therefore raised by hand as event 1.
  disconnect();
  onConnectionEvent(sessionGS_ ? sessionGS_->SessionId() : 0, 0, ESMID_DISCONNECT, reason);
}

bool Network::resendHeldRequest() {
  if (!lastSendMsg_ || !sessionGS_) return false;
  // Taken out and cleared before sending, so one held request is resent at most once. Sending
  // through the session directly skips the counters and the holding step of sendMsg.
  LastSendMsg held = std::move(*lastSendMsg_);
  lastSendMsg_.reset();
  sessionGS_->Send(held.msgID, held.msg, held.byNeedTimeoutFlag);
  return true;
}

void Network::preconnect(const std::string& ip, int port) {
  setIPAndPort(ip, port);
  // Set after setIPAndPort, which clears the flag.
  earlyConnection_ = true;
}

void Network::setIPAndPort(const std::string& ip, int port) {
  notPromptDist = false;
  earlyConnection_ = false;
  std::string host = ip;
#ifdef ORVANE_DEV_TOOLS
  if (testZone().TestZoneFlag) {
    host = testZone().TestZoneIP;
    port = testZone().TestZonePort;
    logInfo("NetworkM.setIPAndPort: test-server mode, %s:%d", host.c_str(), port);
  }
#endif
  // Compared after any test-zone replacement, so the address really used decides. A matching
  // address with the session down still connects again.
  if (isConnect() && host == ipGS_ && port == portGs_) return;
  ipGS_ = host;
  portGs_ = port;
  connect2GS();
}

void Network::connect2GS() {
  if (ipGS_.empty()) {
    logError("NetworkM.connect2GS: no game-server address");
    return;
  }
  module_.Connect(ipGS_, portGs_);
  if (sessionGS_) registerConnectionEvents();
  // Counts calls to Connect, whatever comes of them; the outcome arrives later as a connection
  // event.
  ++connectionsOpened_;
}

void Network::forgetGameServer() {
  // With the address empty, connect2GS refuses until setIPAndPort or preconnect gives a new one.
  ipGS_.clear();
  portGs_ = 0;
  if (sessionGS_) sessionGS_->Disconnect();
}

void Network::poll() { module_.Poll(); }

bool Network::awaitsPeer() const { return sessionGS_ && sessionGS_->AwaitsPeer(); }

uint64_t Network::framesSent() const { return sessionGS_ ? sessionGS_->FramesSent() : 0; }

uint64_t Network::framesRead() const { return sessionGS_ ? sessionGS_->FramesRead() : 0; }

uint16_t Network::localPort() const { return sessionGS_ ? sessionGS_->LocalPort() : 0; }

void Network::waitForFrames(uint64_t count, double maxSecs) {
  if (sessionGS_) sessionGS_->WaitForFrames(count, maxSecs);
}

void Network::waitForWrites(double maxSecs) {
  if (sessionGS_) sessionGS_->WaitForWrites(maxSecs);
}

void Network::waitForPeer(double maxSecs) {
  // Returns at once when no answer is owed, so an idle frame does not spend maxSecs here.
  if (sessionGS_ && sessionGS_->AwaitsPeer()) sessionGS_->WaitForPeer(maxSecs);
}

}  // namespace orv::app
