/*
 * Opens the player panel at once and fills it when the server's profile reply arrives. setData
 * registers a handler and sends the request; onReply removes the handler and copies the fields it
 * can read. The destructor removes it too, for a panel closed before the reply.
 */
#include "app/uitab/arena/skyPlayerInfo.h"

#include "app/NetworkM.h"
#include "app/models/ServerFields.h"
#include "app/models/chat/ChatText.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "base/Log.h"

namespace orv::app {

std::shared_ptr<skyPlayerInfo> skyPlayerInfo::create() {
  auto p = engine::make<skyPlayerInfo>();
  p->init();
  return p;
}

skyPlayerInfo::~skyPlayerInfo() {
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_PLAYER_ACK, this);
}

void skyPlayerInfo::setData(int64_t playerId) {
  playerId_ = playerId;
  open();
  if (!NetworkM || playerId == 0) return;
  // The handler is registered before the request goes out, so a reply cannot arrive with nobody
  // listening.
  NetworkM->registerMsg(
      MsgID::msgid_P_GET_PLAYER_ACK,
      guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& data) { onReply(data); }), this);
  NetworkM->sendMsg(MsgID::msgid_P_GET_PLAYER_REQ, nlohmann::json{{"PlayerID", playerId}});
}

void skyPlayerInfo::onReply(const nlohmann::json& data) {
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_PLAYER_ACK, this);
  ServerFieldReader r("sky player panel");
  const nlohmann::json* playerIf = data.is_object() ? r.object(data, "PlayerIf") : nullptr;
  const nlohmann::json* base = playerIf ? r.object(*playerIf, "BaseIf") : nullptr;
  // A non-null base implies a non-null playerIf, which the DefPower read below relies on.
  if (!base) {
    r.logFaults();
    return;
  }
  // The upper bound 2^53 - 1 is the largest whole number up to which a double holds every integer
  // exactly.
  const int64_t mid = r.whole(*base, "MID", 0, (int64_t{1} << 53) - 1).valueOr(1);
  const int64_t lvl = r.whole(*base, "Lvl", 0, 100000).valueOr(1);
  icon().setHead(recordPanel::headIcon::HeadParams{mid, lvl});
  if (auto it = base->find("Nickname"); it != base->end() && it->is_string())
    name().setString(cleanChatText(it->get<std::string>(), kMaxChatNameBytes).value_or(""));
  if (auto rank = r.whole(data, "SkySRank", 0, (int64_t{1} << 53) - 1).value) tier().setString(std::to_string(*rank));
  // The local value hides the accessor of the same name, hence this->. A rank or power that cannot
  // be read leaves its label unchanged.
  if (auto power = r.whole(*playerIf, "DefPower", 0, (int64_t{1} << 53) - 1).value)
    this->power().setString(std::to_string(*power));
  r.logFaults();
}

}  // namespace orv::app
