/*
 * Sends the escort screen's requests and routes each reply back to whoever asked last. A request
 * stores its callback under the request id; the reply id is translated back to that id through one
 * table, which also drives registering and unregistering. Replies that change the escort are
 * applied to the model first, so a callback already reads the new state.
 */
#include "app/models/escort/EscortNetWork.h"

#include <array>
#include <utility>

#include "app/NetworkM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortReplies.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

// Reply id -> request id of the six exchanges the wrapper carries.
std::array<std::pair<int, int>, 6> escortPairs() {
  // A new exchange needs its pair here, or its reply is neither registered nor matched to a
  // callback.
  return {{
      {MsgID::msgid_P_GETESCTPLST_ACK, MsgID::msgid_P_GETESCTPLST_REQ},
      {MsgID::msgid_P_GETPLAYERIF_ACK, MsgID::msgid_P_GETPLAYERIF_REQ},
      {MsgID::msgid_P_REFRESHESCTKIND_ACK, MsgID::msgid_P_REFRESHESCTKIND_REQ},
      {MsgID::msgid_P_CALLLEGENDKIND_ACK, MsgID::msgid_P_CALLLEGENDKIND_REQ},
      {MsgID::msgid_P_ESCORT_ACK, MsgID::msgid_P_ESCORT_REQ},
      {MsgID::msgid_P_GETESORTLOG_ACK, MsgID::msgid_P_GETESORTLOG_REQ},
  }};
}

nlohmann::json escortNoFields() { return nlohmann::json{{"Ext", 0}}; }

}  // namespace

// Without a session nothing is registered, and the object stays usable but gets no replies.
EscortNetWork::EscortNetWork(MsgOwner& owner) : owner_(owner) {
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("EscortNetWork: no game session; the escort's replies are not registered");
    return;
  }
  for (const auto& [reply, request] : escortPairs()) {
    // A plain copy, because a C++17 lambda cannot capture a structured binding.
    const int id = reply;
    net->registerMsg(id, guarded(alive_, [this, id](int32_t, uint32_t, int32_t, MsgData& body) { onReply(id, body); }),
                     &owner_);
  }
}

EscortNetWork::~EscortNetWork() {
  if (Network* net = NetworkM.tryGet())
    for (const auto& [reply, request] : escortPairs()) net->unregisterMsg(reply, &owner_);
}

std::optional<int> EscortNetWork::requestOf(int replyId) {
  for (const auto& [reply, request] : escortPairs())
    if (reply == replyId) return request;
  return std::nullopt;
}

// A request without a callback clears the slot too, so an earlier asker does not receive the reply
// to this one. The slot is settled before sending, so it is ready when the reply comes.
void EscortNetWork::send(int requestId, nlohmann::json body, Params& p, bool spinner) {
  // The slot holds the latest asker only.
  if (p.callBack) callbacks_[requestId] = std::move(p.callBack);
  else callbacks_.erase(requestId);
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("EscortNetWork: no game session; request %d is not sent", requestId);
    return;
  }
  net->sendMsg(requestId, body, spinner);
}

void EscortNetWork::sendReqGetPlayerList(Params p) {
  const auto type = platform::readInt(p.args, "Type", 0, EscortModel::kLastGrade * 100, "EscortNetWork caravan list");
  const int64_t wanted = type.valueOr(0);
  // The flag is read into the body before it is set below; swapping the two would make even the
  // first list go out with First 1.
  nlohmann::json body{{"First", EscortM ? EscortM->getFirstGetPlayer() : 0}, {"Type", wanted}};
  if (wanted != 0)
    body["LegendNum"] =
        platform::readInt(p.args, "LegendNum", 0, EscortModel::kLastGrade * 100, "EscortNetWork caravan list").valueOr(0);
  if (EscortM) EscortM->setFirstGetPlayer(1);
  // Only a new list, Type 0, shows the spinner; topping up the roads runs without it.
  send(MsgID::msgid_P_GETESCTPLST_REQ, std::move(body), p, wanted == 0);
}

void EscortNetWork::sendReqGetPlayerInfo(Params p) {
  const auto id = platform::readInt(p.args, "PlayerID", 0, int64_t{1} << 53, "EscortNetWork player info");
  send(MsgID::msgid_P_GETPLAYERIF_REQ, nlohmann::json{{"PlayerID", id.valueOr(0)}}, p, true);
}

void EscortNetWork::sendReqRefreshKind(Params p) { send(MsgID::msgid_P_REFRESHESCTKIND_REQ, escortNoFields(), p, true); }

void EscortNetWork::sendReqCallLegendKind(Params p) {
  send(MsgID::msgid_P_CALLLEGENDKIND_REQ, escortNoFields(), p, true);
}

void EscortNetWork::sendReqEscort(Params p) { send(MsgID::msgid_P_ESCORT_REQ, escortNoFields(), p, true); }

void EscortNetWork::sendReqGetEscortLog(Params p) { send(MsgID::msgid_P_GETESORTLOG_REQ, escortNoFields(), p, true); }

// Runs in a fixed order: refuse a failed body, write the model, then look for the callback. The
// model is therefore updated even when the panel has closed and the reply is dropped below.
void EscortNetWork::onReply(int replyId, const nlohmann::json& body) {
  // The session already kept error replies away; a body that still carries
  // a code other than 0 is refused here too.
  if (!body.is_object() || platform::readInt(body, "ErrCode", INT32_MIN, INT32_MAX, "EscortNetWork").valueOr(0) != 0) {
    logError("EscortNetWork: reply %d is no successful record; nothing changes", replyId);
    return;
  }
  if (replyId == MsgID::msgid_P_REFRESHESCTKIND_ACK) escortReplies::applyRefreshKind(body);
  else if (replyId == MsgID::msgid_P_CALLLEGENDKIND_ACK) escortReplies::applyCallLegendKind(body);
  else if (replyId == MsgID::msgid_P_ESCORT_ACK) escortReplies::applyEscort(body);
  const std::optional<int> request = requestOf(replyId);
  if (!request) return;
  auto slot = callbacks_.find(*request);
  if (slot == callbacks_.end() || !slot->second) {
    logInfo("EscortNetWork: reply %d comes after its panel closed; dropped", replyId);
    return;
  }
  // A copy: the callback may send the request again and so replace itself.
  Callback cb = slot->second;
  // The slot is not emptied after the call, so it keeps its callback until a later request or
  // clearCallBack changes it.
  cb(body);
}

}  // namespace orv::app
