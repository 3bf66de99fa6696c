/*
 * Gives the peerless arena its message ids and turns its replies and notices into changes of the
 * model. Opening the arena and refreshing the opponents are requests of its own; the others are
 * sent by the base class, which calls the overrides here to sort lists and apply purchases and
 * scores. Fields are read with range checks, and lists pass listRefused before they are used. The
 * sorting functions are free functions that do not depend on this arena.
 */
#include "app/models/wushuang/wushuangNetwork.h"

#include <algorithm>
#include <limits>

#include "app/ObjNotificationM.h"
#include "app/common/events/PeerlessEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

// The ChlgTime of an entry's LogIf; entries without one sort as the oldest.
int64_t wsChlgTime(const nlohmann::json& entry) {
  // Every unreadable case gives the smallest int64_t, which lies below the accepted range of 0 to
  // 2^53, so such an entry can never tie with one that has a real time.
  if (!entry.is_object()) return std::numeric_limits<int64_t>::min();
  auto it = entry.find("LogIf");
  if (it == entry.end() || !it->is_object()) return std::numeric_limits<int64_t>::min();
  auto t = it->find("ChlgTime");
  if (t == it->end()) return std::numeric_limits<int64_t>::min();
  return platform::intValue(*t, 0, int64_t{1} << 53).value_or(std::numeric_limits<int64_t>::min());
}

// The mirror of wsChlgTime: an unreadable rank gives the largest int64_t, above the accepted
// maximum INT32_MAX, so ascending order puts it last. Rank 0 is accepted and sorts before rank 1.
int64_t wsRankOf(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::numeric_limits<int64_t>::max();
  auto it = entry.find("Rank");
  if (it == entry.end()) return std::numeric_limits<int64_t>::max();
  return platform::intValue(*it, 0, INT32_MAX).value_or(std::numeric_limits<int64_t>::max());
}

}  // namespace

void sortSeriesLogNewestFirst(nlohmann::json& list) {
  if (!list.is_array()) return;
  // The stable sort keeps entries with equal times in the order the server sent them. Times 100,
  // none, 300, 100 become 300, the first 100, the second 100, none. The comparison must stay
  // strict, as the sort requires.
  std::stable_sort(list.begin(), list.end(),
                   [](const nlohmann::json& a, const nlohmann::json& b) { return wsChlgTime(a) > wsChlgTime(b); });
}

void sortSeriesByRank(nlohmann::json& list) {
  if (!list.is_array()) return;
  // Ranks 3, none, 1 become 1, 3, none; equal ranks keep the order they came in.
  std::stable_sort(list.begin(), list.end(),
                   [](const nlohmann::json& a, const nlohmann::json& b) { return wsRankOf(a) < wsRankOf(b); });
}

// Both references name the same model: the base uses it as a general series arena, peerless_
// reaches the setters only this arena has. The model is still under construction at this point, so
// it is only bound here, not called.
wushuangNetwork::wushuangNetwork(PeerlessArenaModel& model) : SeriesNetwork(model), peerless_(model) {}

SeriesMsgIds wushuangNetwork::ids() const {
  SeriesMsgIds m;
  m.buyChlgReq = MsgID::msgid_P_BUY_CHLG_AL_REQ;
  m.buyChlgAck = MsgID::msgid_P_BUY_CHLG_AL_ACK;
  m.rankListReq = MsgID::msgid_P_GETRANKLST_AL_REQ;
  m.rankListAck = MsgID::msgid_P_GETRANKLST_AL_ACK;
  m.integralReq = MsgID::msgid_P_GET_INTEGRALRANK_AL_REQ;
  m.integralAck = MsgID::msgid_P_GET_INTEGRALRANK_AL_ACK;
  m.chlgLogReq = MsgID::msgid_P_GETCHLGLOG_AL_REQ;
  m.chlgLogAck = MsgID::msgid_P_GETCHLGLOG_AL_ACK;
  m.resetCDReq = MsgID::msgid_P_RESET_ARENA_CD_AL_REQ;
  m.resetCDAck = MsgID::msgid_P_RESET_ARENA_CD_AL_ACK;
  m.battleOverReq = MsgID::msgid_P_ARENABTOVER_AL_REQ;
  m.battleOverNtf = MsgID::msgid_P_ARENABTOVER_AL_NTF;
  m.beChlStartNtf = MsgID::msgid_P_ARENABTSTART_AL_4BC_NTF;
  m.beChlEndNtf = MsgID::msgid_P_ARENABTOVER_AL_4BC_NTF;
  m.scoreNtf = MsgID::msgid_P_SCORE_COUNT_NTF;
  return m;
}

void wushuangNetwork::openWushuang(SeriesDone cb) {
  request(MsgID::msgid_P_OPENARENA_AL_REQ, MsgID::msgid_P_OPENARENA_AL_ACK, nlohmann::json{{"Ext", 0}},
          [this, cb = std::move(cb)](nlohmann::json& reply) {
            // When the model does not accept the record, cb is not called, so a caller cannot take
            // cb for granted.
            if (!peerless_.init(reply)) return;
            if (cb) cb();
          });
}

void wushuangNetwork::refreshChlgers(SeriesDone cb) {
  request(MsgID::msgid_P_REFRESHCHLGERS_AL_REQ, MsgID::msgid_P_REFRESHCHLGERS_AL_ACK, nlohmann::json{{"Ext", 0}},
          [this, cb = std::move(cb)](nlohmann::json& reply) {
            ServerFieldReader r("wushuangM refresh");
            auto cd = r.whole(reply, "RefrCD", 0, INT32_MAX);
            r.logFaults();
            // Checked before the first setter, so that a refused list leaves both the wait and the
            // opponents as they were.
            if (listRefused(reply, "ChlgerLst")) return;
            // Passed on even when the field was not readable, unlike the purchase fields in
            // applyBuy, which are then left alone.
            peerless_.setRefrCD(cd.value);
            // Without a list the old opponents stay, and cb still runs.
            if (auto it = reply.find("ChlgerLst"); it != reply.end() && it->is_array()) peerless_.setChlgerLst(*it);
            if (cb) cb();
          });
}

bool wushuangNetwork::arrangeRankList(nlohmann::json& reply) const {
  if (listRefused(reply, "RankLst")) return false;
  // A null RankLst gets this far, because listRefused lets it pass; the sort leaves anything that
  // is no array unchanged.
  if (auto it = reply.find("RankLst"); it != reply.end()) sortSeriesByRank(*it);
  return true;
}

bool wushuangNetwork::arrangeChlgLog(nlohmann::json& reply, nlohmann::json& passed) const {
  if (listRefused(reply, "LogLst")) return false;
  // Set first so that the callback gets an empty array, not null, when the reply has no LogLst.
  passed = nlohmann::json::array();
  if (auto it = reply.find("LogLst"); it != reply.end() && it->is_array()) {
    sortSeriesLogNewestFirst(*it);
    passed = *it;
  }
  return true;
}

void wushuangNetwork::applyBuy(const nlohmann::json& reply) {
  ServerFieldReader r("wushuangM purchase");
  auto left = r.whole(reply, "LeftChlgN", 0, INT32_MAX);
  auto price = r.whole(reply, "NxBuyGold", 0, INT32_MAX);
  auto can = r.whole(reply, "CanBuyNum", 0, INT32_MAX);
  auto gold = r.whole(reply, "CurGold", 0, int64_t{1} << 53);
  r.logFaults();
  // Each value is taken over only if it was readable, so a partial reply does not wipe what the
  // record already holds.
  if (left.present()) peerless_.setLeftChlgN(left.value);
  if (price.present()) peerless_.setNxBuyGold(price.value);
  if (can.present()) peerless_.setCanBuyNum(can.value);
  if (gold.present()) setPlayerGold(*gold.value);
}

void wushuangNetwork::applyScore(const nlohmann::json& notice) {
  ServerFieldReader r("wushuangM score");
  auto coin = r.whole(notice, "AlCoin", 0, int64_t{1} << 53);
  auto score = r.whole(notice, "AlScore", 0, int64_t{1} << 53);
  r.logFaults();
  // The coins are kept in two places, the player and the arena record, and both are updated before
  // the event goes out, so listeners can read the new values from either.
  if (coin.present() && Player) Player->setAlCoin(*coin.value, false);
  peerless_.setAlCoinScore(coin.value, score.value);
  // Starts as an empty object so that listeners get an object even when the notice had no readable
  // coins. The score is not in the payload; it is in the model.
  EventData payload = nlohmann::json::object();
  if (coin.present()) payload["AlCoin"] = *coin.value;
  if (ObjNotificationM) ObjNotificationM->postEvent(WS_SCORE_COUNT_NTF, std::move(payload));
}

}  // namespace orv::app
