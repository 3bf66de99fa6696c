/*
 * Sends the requests a series arena makes of the game server, hands good replies to the model and
 * then to the caller, and feeds the arena's notifications to the model. Requests go through
 * request(), which makes sure of the notifications, registers a handler for the reply and only
 * then sends. The derived class supplies the message ids and the arena-specific steps through
 * virtual methods. The model is held by reference and must outlive this object.
 */
#include "app/models/wushuang/SeriesNetwork.h"

#include "app/NetworkM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/wushuang/SeriesArenaModel.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

// Notifications cannot be registered here: listen() calls ids(), which is pure virtual until the
// derived object is built. The owner calls listen() afterwards.
SeriesNetwork::SeriesNetwork(SeriesArenaModel& model) : model_(model) {}

SeriesNetwork::~SeriesNetwork() {
  // Unregisters only from the very session that listen() used; a different session never got these
  // handlers. The stored ids are used because ids() can no longer be called once the derived part
  // is destroyed.
  if (!NetworkM || &*NetworkM != listening_) return;
  for (int id : listened_) NetworkM->unregisterMsg(id, this);
}

void SeriesNetwork::listen() {
  // The address of the session tells whether registration was done already, so repeated calls cost
  // nothing. After a new session is installed the next call registers again. Without a session
  // nothing is recorded, and a later call tries again.
  if (!NetworkM || &*NetworkM == listening_) return;
  listening_ = &*NetworkM;
  listened_.clear();
  const SeriesMsgIds m = ids();
  auto bind = [this](int id, void (SeriesNetwork::*fn)(const nlohmann::json&)) {
    // An id left at its default 0 means the arena has no such notification; it is neither
    // registered nor remembered for the destructor.
    if (id == 0) return;
    listened_.push_back(id);
    NetworkM->registerMsg(
        id, guarded(ownerToken(), [this, fn](int32_t, uint32_t, int32_t, MsgData& data) { (this->*fn)(data); }), this);
  };
  bind(m.battleOverNtf, &SeriesNetwork::onBattleOverNtf);
  bind(m.beChlStartNtf, &SeriesNetwork::onBeChlStartNtf);
  bind(m.beChlEndNtf, &SeriesNetwork::onBeChlEndNtf);
  bind(m.scoreNtf, &SeriesNetwork::onScoreCount);
}

void SeriesNetwork::onBattleOverNtf(const nlohmann::json& notice) { model_.onBattleOver(notice); }
void SeriesNetwork::onBeChlStartNtf(const nlohmann::json& notice) { model_.onBeChallengeStart(notice); }
void SeriesNetwork::onBeChlEndNtf(const nlohmann::json& notice) { model_.onBeChallengeEnd(notice); }

void SeriesNetwork::onScoreCount(const nlohmann::json& notice) {
  if (!notice.is_object()) {
    logError("%s: a score notice that is no record changes nothing", model_.name().c_str());
    return;
  }
  applyScore(notice);
}

void SeriesNetwork::request(int reqId, int ackId, const nlohmann::json& body,
                            std::function<void(nlohmann::json& reply)> onGood) {
  listen();
  if (!NetworkM) {
    logError("%s: no game-server session for request %d", model_.name().c_str(), reqId);
    return;
  }
  // Registered before sendMsg so that the handler is in place whenever the reply comes. The
  // session is then the one listen() has just checked.
  NetworkM->registerMsg(ackId,
                        guarded(ownerToken(),
                                [this, ackId, onGood = std::move(onGood)](int32_t, uint32_t, int32_t, MsgData& reply) {
                                  // The handler goes first: a callback may send the same request again.
                                  auto keep = onGood;
                                  // The copy of onGood above is taken first, because removing the
                                  // registration may destroy the stored handler that holds the
                                  // original.
                                  if (NetworkM) NetworkM->unregisterMsg(ackId, this);
                                  // An absent ErrCode counts as 0, so the reply is good; one that
                                  // is there but unreadable counts as -1, so the reply is dropped.
                                  // On any non-zero code the caller's callback is not run.
                                  auto code = platform::readInt(reply, "ErrCode", INT32_MIN, INT32_MAX, "series reply");
                                  if (code.valueOr(code.absent() ? 0 : -1) != 0) return;
                                  if (!reply.is_object()) {
                                    logError("%s: reply %d is no record", model_.name().c_str(), ackId);
                                    return;
                                  }
                                  if (keep) keep(reply);
                                }),
                        this);
  NetworkM->sendMsg(reqId, body);
}

nlohmann::json SeriesNetwork::newSeriesBody(int64_t enemyId) const {
  return nlohmann::json{{"BSID", 0}, {"BattleIdx", 0}, {"PvpType", model_.kind().pvpType}, {"EnemyID", enemyId}};
}

void SeriesNetwork::doBattle(const nlohmann::json& body, SeriesReply cb) {
  request(MsgID::msgid_P_PVPB_LOG_START_REQ, MsgID::msgid_P_PVPB_LOG_START_ACK, body,
          [this, cb = std::move(cb)](nlohmann::json& reply) {
            // The model takes the reply before the callback runs, so cb already sees the new
            // series state.
            model_.onStartReply(reply);
            if (cb) cb(reply);
          });
}

void SeriesNetwork::getRankList(SeriesReply cb) {
  const SeriesMsgIds m = ids();
  request(m.rankListReq, m.rankListAck, nlohmann::json{{"Ext", 0}}, [this, cb = std::move(cb)](nlohmann::json& reply) {
    // A refused list ends the request here: cb is not called.
    if (!arrangeRankList(reply)) return;
    if (cb) cb(reply);
  });
}

void SeriesNetwork::getWushuangIntegral(SeriesReply cb) {
  const SeriesMsgIds m = ids();
  request(m.integralReq, m.integralAck, nlohmann::json{{"Ext", 0}}, [this, cb = std::move(cb)](nlohmann::json& reply) {
    if (listRefused(reply, "RankLst")) return;
    if (auto it = reply.find("RankLst"); it != reply.end() && it->is_array()) {
      // Positions follow the order the server sent; nothing is sorted here. An entry that is no
      // object still uses up its position: for object, number, object the two objects get 1 and 3.
      int64_t pos = 1;
      for (auto& e : *it)
        if (e.is_object()) e["IntegralRank"] = pos++;
        else ++pos;
    }
    if (cb) cb(reply);
  });
}

void SeriesNetwork::getChlgLog(SeriesReply cb) {
  const SeriesMsgIds m = ids();
  request(m.chlgLogReq, m.chlgLogAck, nlohmann::json{{"Ext", 0}}, [this, cb = std::move(cb)](nlohmann::json& reply) {
    // arrangeChlgLog decides what the callback sees by filling passed, which need not be the whole
    // reply.
    nlohmann::json passed;
    if (!arrangeChlgLog(reply, passed)) return;
    if (cb) cb(passed);
  });
}

void SeriesNetwork::buyChlgNum(SeriesDone cb) {
  const SeriesMsgIds m = ids();
  request(m.buyChlgReq, m.buyChlgAck, buyBody(), [this, cb = std::move(cb)](nlohmann::json& reply) {
    applyBuy(reply);
    if (cb) cb();
  });
}

void SeriesNetwork::resetCD(SeriesDone cb) {
  const SeriesMsgIds m = ids();
  request(m.resetCDReq, m.resetCDAck, nlohmann::json{{"Ext", 0}}, [this, cb = std::move(cb)](nlohmann::json& reply) {
    ServerFieldReader r(model_.name() + " cool-down clearing");
    auto failCD = r.whole(reply, "FailCD", 0, INT32_MAX);
    auto num = r.whole(reply, "ResetCDNum", 0, INT32_MAX);
    auto t = r.whole(reply, "LstResetCDT", 0, int64_t{1} << 53);
    auto gold = r.whole(reply, "CurGold", 0, int64_t{1} << 53);
    r.logFaults();
    // Each field is applied on its own, so a reply that lacks one leaves that value of the model
    // as it was. The callback runs in either case.
    if (failCD.present()) model_.setFailCD(failCD.value);
    if (num.present()) model_.setResetCDNum(num.value);
    if (t.present()) model_.setLstResetCDT(t.value);
    if (gold.present()) setPlayerGold(*gold.value);
    if (cb) cb();
  });
}

void SeriesNetwork::battleResultReq() {
  listen();
  const SeriesMsgIds m = ids();
  // No reply handler is registered for this request, unlike those sent through request(). An arena
  // whose battleOverReq is 0 sends nothing.
  if (!NetworkM || m.battleOverReq == 0) return;
  NetworkM->sendMsg(m.battleOverReq, nlohmann::json{{"Ext", 0}});
}

void SeriesNetwork::setUic(std::weak_ptr<void> uiC, std::string uiClass) {
  uiC_ = std::move(uiC);
  uiClass_ = std::move(uiClass);
}

nlohmann::json SeriesNetwork::buyBody() const { return nlohmann::json{{"Ext", 0}}; }

bool SeriesNetwork::listRefused(const nlohmann::json& reply, const char* key) const {
  auto it = reply.find(key);
  // An absent or null list is not refused, so callers must still check for an array before they
  // use it. A list of 10000 entries passes and one of 10001 is refused whole, not cut short.
  if (it == reply.end() || it->is_null()) return false;
  if (it->is_array() && it->size() <= kSeriesMaxListed) return false;
  logError("%s: %s that is no list or holds more than %zu entries is refused", model_.name().c_str(), key,
           kSeriesMaxListed);
  return true;
}

void SeriesNetwork::setPlayerGold(int64_t gold) {
  if (Player) Player->setGold(gold);
}

}  // namespace orv::app
