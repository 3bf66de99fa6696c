/*
 * Keeps a local map of blocked players in step with the server. Each request registers its reply
 * handler before sending, and the map changes only when the reply arrives, before the caller's
 * callback runs. The handlers capture this, so they are wrapped with alive_, the model's life
 * token. With no network service a request returns at once and runs neither callback.
 */
#include "app/models/blackLst/BlackLstM.h"

#include "app/NetworkM.h"
#include "app/models/ServerFields.h"
#include "app/models/chat/ChatText.h"
#include "app/network/MsgID.h"
#include <climits>
#include "base/Log.h"

namespace orv::app {
namespace {

using nlohmann::json;
// The largest whole number up to which a double represents each one without gaps.
constexpr int64_t kMaxBlackLstValue = (int64_t{1} << 53) - 1;

}  // namespace

std::optional<BlackPlayer> BlackPlayer::fromEntry(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  ServerFieldReader r("blacklist entry");
  const auto id = r.whole(entry, "PlayerID", 1, kMaxBlackLstValue);
  // The id is the map key, so an entry without one cannot be filed; the other fields fall back to
  // defaults.
  if (!id.value) {
    r.logFaults();
    return std::nullopt;
  }
  BlackPlayer p;
  p.playerID_ = *id.value;
  p.lvl_ = r.whole(entry, "Lvl", 0, 100000).valueOr(0);
  p.mid_ = r.whole(entry, "MID", 0, kMaxBlackLstValue).valueOr(0);
  p.rank_ = r.whole(entry, "Rank", 0, kMaxBlackLstValue).valueOr(0);
  // Unlike the other numbers, a score may be negative.
  p.score_ = r.whole(entry, "Score", -kMaxBlackLstValue, kMaxBlackLstValue).valueOr(0);
  if (const auto it = entry.find("Nickname"); it != entry.end() && it->is_string()) {
    if (auto name = cleanChatText(it->get_ref<const std::string&>(), kMaxChatNameBytes)) p.nickname_ = std::move(*name);
    else r.fault("Nickname", "too long or not UTF-8");
  }
  r.logFaults();
  return p;
}

void BlackListModel::takeFullList(const json& reply) {
  const auto it = reply.find("BlackLst");
  if (it == reply.end() || !it->is_object()) {
    logError("BlackLstM: the blacklist reply holds no BlackLst record; the list stays as it was");
    return;
  }
  ServerFieldReader r("blacklist reply");
  const json* entries = r.list(*it, "BIDLst", kMaxEntries);
  const auto num = r.whole(*it, "Num", 0, kMaxBlackLstValue);
  r.logFaults();
  // From here the old list is gone. When BIDLst could not be read the map stays empty, while the
  // server's count is still taken from Num.
  lst_.clear();
  serverNum_ = num.value;
  if (!entries) return;
  // A repeated id overwrites the earlier entry, and unreadable entries are skipped, so the map can
  // hold fewer players than serverNum_ says.
  for (const auto& e : *entries)
    if (auto p = BlackPlayer::fromEntry(e)) lst_[p->getId()] = std::move(*p);
}

void BlackListModel::callToServerForAll(Callback callback, MsgOwner* owner) {
  if (!NetworkM) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_GET_BLACKLST_ACK,
      guarded(alive_, [this, callback](int32_t, uint32_t, int32_t, MsgData& data) {
        takeFullList(data);
        if (callback) callback();
      }),
      owner);
  NetworkM->sendMsg(MsgID::msgid_P_GET_BLACKLST_REQ, json{{"Ext", 0}}, false);
}

void BlackListModel::callToServerForAdd(const json& playerBlock, Callback callback, MsgOwner* owner,
                                        Callback onRefused) {
  if (!NetworkM) return;
  // Parsing comes before any network call: an unreadable block sends nothing, and onRefused then
  // runs before this method returns.
  auto player = BlackPlayer::fromEntry(playerBlock);
  if (!player) {
    logError("BlackLstM: a player block without a readable PlayerID cannot be blacklisted");
    if (onRefused) onRefused();
    return;
  }
  // Only a caller with onRefused asks for error replies to be handed to the handler, which tests
  // ErrCode under the same condition.
  const bool takesErrors = static_cast<bool>(onRefused);
  NetworkM->registerMsg(
      MsgID::msgid_P_ADD_BLACKLST_ACK,
      guarded(alive_,
              [this, p = *player, callback, onRefused, owner](int32_t, uint32_t, int32_t, MsgData& data) {
                if (onRefused && data.is_object() && data.contains("ErrCode")) {
                  ServerFieldReader r("blacklist add reply");
                  const auto code = r.whole(data, "ErrCode", INT32_MIN, INT32_MAX);
                  // A code that is there but unreadable counts as a refusal, like any code other
                  // than 0; a code of 0 falls through to the filing below.
                  if (!code.value || *code.value != 0) {
                    r.logFaults();
                    if (NetworkM)
                      NetworkM->showReplyError(code.value ? std::optional<int>(static_cast<int>(*code.value))
                                                          : std::nullopt,
                                               owner);
                    onRefused();
                    return;
                  }
                }
                // The player filed is the copy made from the caller's block, not data from the
                // reply, so it must be captured by value to last until then.
                addBlackPlayer(p);
                if (callback) callback();
              }),
      owner, takesErrors);
  NetworkM->sendMsg(MsgID::msgid_P_ADD_BLACKLST_REQ, json{{"PlayerID", player->getId()}});
}

void BlackListModel::callToServerForDEL(int64_t playerId, Callback callback, MsgOwner* owner) {
  if (!NetworkM) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_DEL_BLACKLST_ACK,
      guarded(alive_, [this, playerId, callback](int32_t, uint32_t, int32_t, MsgData&) {
        // Erasing an id that is not in the map does nothing, so a repeated removal is harmless
        // here.
        removeBlackPlayer(playerId);
        if (callback) callback();
      }),
      owner);
  NetworkM->sendMsg(MsgID::msgid_P_DEL_BLACKLST_REQ, json{{"PlayerID", playerId}});
}

void BlackListModel::onClear() {
  lst_.clear();
  serverNum_.reset();
  // Back to an empty object, the same state as in a new model, and not null.
  wallPartners_ = json::object();
}

}  // namespace orv::app
