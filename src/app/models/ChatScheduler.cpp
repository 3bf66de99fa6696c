#include "app/models/ChatScheduler.h"

#include <nlohmann/json.hpp>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/models/Player.h"
#include "app/common/GlobalHelpers.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "native/SaturatingInt.h"

namespace orv::app {

void ChatSchedulerModel::sendChatMsg(const ChatMsg& msg) {
  sentTexts_[satAdd(msg.MsgIdx, 1)] = msg.Msg;
  while (sentTexts_.size() > kMaxSentTexts) sentTexts_.erase(sentTexts_.begin());
  if (inFilteredSilence()) {
    logInfo("ChatScheduler: message kept local while the filter's silence lasts");
    localEchoes_.push_back(msg);
    if (onLocalEcho) onLocalEcho(msg);
    return;
  }
  if (!NetworkM) {
    logError("ChatScheduler: no session to send the channel message on");
    return;
  }
  nlohmann::json body{{"MType", msg.MType}, {"Msg", msg.Msg}, {"ChnlID", msg.ChnlID}, {"MsgIdx", msg.MsgIdx}};
  NetworkM->sendMsg(MsgID::msgid_P_SENDMSG_REQ, body, false);
}

void ChatSchedulerModel::sendPrivateChatMsg(int64_t receiverId, const std::string& text, int mType) {
  if (!NetworkM) {
    logError("ChatScheduler: no session to send the private message on");
    return;
  }
  std::string msg = mType == 0 ? filterSensitiveWords(text) : text;
  nlohmann::json body{{"RecePID", receiverId}, {"MType", mType}, {"Msg", std::move(msg)}};
  NetworkM->sendMsg(MsgID::msgid_P_SEND_PRI_MSG_REQ, body);
}

void ChatSchedulerModel::noteFilteredEcho() { filteredAt_ = orv::clock().monotonicSeconds(); }

bool ChatSchedulerModel::inFilteredSilence() const {
  return filteredAt_ && orv::clock().monotonicSeconds() - *filteredAt_ < kFilteredSilenceSecs;
}

void ChatSchedulerModel::setUnionChatMarker(bool flag) {
  unionChatMarker_ = flag;
  if (ObjNotificationM) ObjNotificationM->postEvent(PRIVATE_CHAT_REFRESH_EVENT);
}

void ChatSchedulerModel::initUnionMsg() { unionLastMsgID = 0; }

void ChatSchedulerModel::storeUnionReadMark(int64_t unionId, int64_t lastMsgId) {
  const int64_t playerId = Player ? Player->getID() : 0;
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_PLAYER, playerId)) {
    logError("ChatScheduler: the settings file cannot be selected; the union read mark is not stored");
    return;
  }
  GameDataM->save(kUnionReadMarkKey, nlohmann::json{{"UnionID", unionId}, {"LastMsgID", lastMsgId}});
}

void ChatSchedulerModel::onLeaveUnion(std::string_view reason) {
  if (reason != "clear") storeUnionReadMark(0, 0);
  initUnionMsg();
  setUnionChatMarker(false);
}

void ChatSchedulerModel::onClear() {
  sentTexts_.clear();
  localEchoes_.clear();
  filteredAt_.reset();
  lastMsgID = 0;
  unionLastMsgID = 0;
  unionChatMarker_ = false;
}

}  // namespace orv::app
