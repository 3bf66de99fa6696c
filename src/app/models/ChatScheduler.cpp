#include "app/models/ChatScheduler.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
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

void ChatSchedulerModel::onClear() {
  sentTexts_.clear();
  localEchoes_.clear();
  filteredAt_.reset();
  lastMsgID = 0;
  unionLastMsgID = 0;
}

}  // namespace orv::app
