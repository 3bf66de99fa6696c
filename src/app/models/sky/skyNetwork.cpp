/*
 * Supplies the sky arena's side of the shared series network: its message ids, its opening
 * request, and the handling of its lists, purchases and scores. SeriesNetwork is the base whose
 * hooks are filled in here, while openSky is a request of this class's own. Rank and log lists are
 * arranged inside the reply, whereas purchases and score notices go into the model through sky_,
 * where an unreadable value leaves the old one standing.
 */
#include "app/models/sky/skyNetwork.h"

#include <algorithm>
#include <limits>

#include "app/ObjNotificationM.h"
#include "app/common/events/SkyArenaEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/sky/skyM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

// A whole number of an entry (or of its BaseIf); unreadable ones sort last.
int64_t skyNumberOf(const nlohmann::json& entry, const char* key, bool inBase, int64_t missing) {
  // Each way of not finding a number ends in `missing`, so the sort comparisons need no checks of
  // their own.
  const nlohmann::json* rec = &entry;
  if (inBase) {
    if (!entry.is_object()) return missing;
    auto b = entry.find("BaseIf");
    if (b == entry.end() || !b->is_object()) return missing;
    rec = &*b;
  }
  if (!rec->is_object()) return missing;
  auto it = rec->find(key);
  if (it == rec->end()) return missing;
  return platform::intValue(*it, 0, int64_t{1} << 53).value_or(missing);
}

// Readable numbers start at 0, so in a descending sort an entry with score 0 still comes before
// one with no readable score.
constexpr int64_t kSkyLow = std::numeric_limits<int64_t>::min();

}  // namespace

skyNetwork::skyNetwork(SkyArenaModel& model) : SeriesNetwork(model), sky_(model) {}

SeriesMsgIds skyNetwork::ids() const {
  SeriesMsgIds m;
  m.buyChlgReq = MsgID::msgid_P_BUY_CHLG_SKY_REQ;
  m.buyChlgAck = MsgID::msgid_P_BUY_CHLG_SKY_ACK;
  m.rankListReq = MsgID::msgid_P_GETRANKLST_SKY_REQ;
  m.rankListAck = MsgID::msgid_P_GETRANKLST_SKY_ACK;
  m.integralReq = MsgID::msgid_P_GET_INTEGRALRANK_SKY_REQ;
  m.integralAck = MsgID::msgid_P_GET_INTEGRALRANK_SKY_ACK;
  m.chlgLogReq = MsgID::msgid_P_GETCHLGLOG_SKY_REQ;
  m.chlgLogAck = MsgID::msgid_P_GETCHLGLOG_SKY_ACK;
  m.resetCDReq = MsgID::msgid_P_RESET_ARENA_CD_SKY_REQ;
  m.resetCDAck = MsgID::msgid_P_RESET_ARENA_CD_SKY_ACK;
  m.battleOverReq = MsgID::msgid_P_ARENABTOVER_SKY_REQ;
  m.battleOverNtf = MsgID::msgid_P_ARENABTOVER_SKY_NTF;
  m.beChlStartNtf = MsgID::msgid_P_ARENABTSTART_SKY_4BC_NTF;
  m.beChlEndNtf = MsgID::msgid_P_ARENABTOVER_SKY_4BC_NTF;
  m.scoreNtf = MsgID::msgid_P_SKYSCORE_COUNT_NTF;
  return m;
}

void skyNetwork::openSky(SeriesDone cb) {
  request(MsgID::msgid_P_OPENARENA_SKY_REQ, MsgID::msgid_P_OPENARENA_SKY_ACK, nlohmann::json{{"Ext", 0}},
          [this, cb = std::move(cb)](nlohmann::json& reply) {
            ServerFieldReader r("skyM opening");
            auto type = r.whole(reply, "SType", 0, INT32_MAX);
            auto zoneRank = r.whole(reply, "ZoneRank", 0, INT32_MAX);
            auto total = r.whole(reply, "JoinTotal", 0, INT32_MAX);
            auto coin = r.whole(reply, "SkyCoin", 0, int64_t{1} << 53);
            const nlohmann::json* record = r.object(reply, "SIf");
            r.logFaults();
            sky_.setJoinFlag(type.value == 1);
            sky_.init(record ? *record : nlohmann::json::object());
            // An unreadable rank or total is passed on empty and stored as 0, meaning unranked or
            // no season; an unreadable coin count leaves the player's balance alone.
            sky_.setZoneRank(zoneRank.value);
            sky_.setJoinTotal(total.value);
            if (coin.present() && Player) Player->setSkyCoin(*coin.value, false);
            if (cb) cb();
          });
}

nlohmann::json skyNetwork::buyBody() const { return nlohmann::json{{"NeedScore", 0}}; }

// All three lists are tested before the first is touched, so a refusal leaves none of them half
// arranged. An absent list is passed over.
bool skyNetwork::arrangeRankList(nlohmann::json& reply) const {
  if (listRefused(reply, "SkyLst") || listRefused(reply, "ZPLst") || listRefused(reply, "ZoneLst")) return false;
  if (auto it = reply.find("SkyLst"); it != reply.end() && it->is_array()) {
    sortSeriesByRank(*it);
    for (auto& e : *it)
      if (e.is_object()) e["localFlag"] = false;
  }
  if (auto it = reply.find("ZPLst"); it != reply.end() && it->is_array()) {
    std::stable_sort(it->begin(), it->end(), [](const nlohmann::json& a, const nlohmann::json& b) {
      return skyNumberOf(a, "SkyScore", true, kSkyLow) > skyNumberOf(b, "SkyScore", true, kSkyLow);
    });
    // The position is the place in the list: scores 80, 80 and 50 get 1, 2 and 3, and the stable
    // sort keeps equal scores in the server's order. An entry that is no record gets no position
    // but still uses one up.
    int64_t pos = 1;
    for (auto& e : *it) {
      if (e.is_object()) {
        e["localFlag"] = true;
        e["ScoreRank"] = pos;
      }
      ++pos;
    }
  }
  // Score is read from the entry itself, not from its BaseIf, and a Rank already there is
  // overwritten.
  if (auto it = reply.find("ZoneLst"); it != reply.end() && it->is_array()) {
    std::stable_sort(it->begin(), it->end(), [](const nlohmann::json& a, const nlohmann::json& b) {
      return skyNumberOf(a, "Score", false, kSkyLow) > skyNumberOf(b, "Score", false, kSkyLow);
    });
    int64_t pos = 1;
    for (auto& e : *it) {
      if (e.is_object()) e["Rank"] = pos;
      ++pos;
    }
  }
  return true;
}

bool skyNetwork::arrangeChlgLog(nlohmann::json& reply, nlohmann::json& passed) const {
  for (const char* key : {"SkyLogLst", "ZoneLogLst", "SelfLogLst"})
    if (listRefused(reply, key)) return false;
  for (const char* key : {"SkyLogLst", "ZoneLogLst", "SelfLogLst"})
    if (auto it = reply.find(key); it != reply.end()) sortSeriesLogNewestFirst(*it);
  // Copied after the sort, so both hold the lists in the same order.
  passed = reply;
  return true;
}

// Each field is applied on its own. An unreadable LeftChlgN must not be stored empty, or
// getLeftChlgN would answer with the text for a player not admitted.
void skyNetwork::applyBuy(const nlohmann::json& reply) {
  ServerFieldReader r("skyM purchase");
  auto left = r.whole(reply, "LeftChlgN", 0, INT32_MAX);
  auto score = r.whole(reply, "CurScore", 0, int64_t{1} << 53);
  auto can = r.whole(reply, "CanBuyNum", 0, INT32_MAX);
  auto price = r.whole(reply, "NxBuyScore", 0, INT32_MAX);
  r.logFaults();
  if (left.present()) sky_.setLeftChlgN(left.value);
  if (score.present()) sky_.setSkyScore(score.value);
  if (can.present()) sky_.setCanBuyNum(can.value);
  if (price.present()) sky_.setNxBuyScore(price.value);
}

void skyNetwork::applyScore(const nlohmann::json& notice) {
  ServerFieldReader r("skyM score");
  auto coin = r.whole(notice, "SkyCoin", 0, int64_t{1} << 53);
  auto score = r.whole(notice, "SkyScore", 0, int64_t{1} << 53);
  r.logFaults();
  if (coin.present() && Player) Player->setSkyCoin(*coin.value, false);
  if (score.present()) sky_.setSkyScore(score.value);
  // Posted after the model is updated, and even when nothing was readable, with an empty payload.
  // Listeners must check for SkyCoin and take the score from the model.
  EventData payload = nlohmann::json::object();
  if (coin.present()) payload["SkyCoin"] = *coin.value;
  if (ObjNotificationM) ObjNotificationM->postEvent(SKY_SCORE_COUNT_NTF, std::move(payload));
}

}  // namespace orv::app
