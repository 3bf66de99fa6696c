#include "app/models/escort/EscortReplies.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EscortEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "base/Log.h"

namespace orv::app::escortReplies {

namespace {

constexpr int64_t kEscortReplyMaxCount = INT32_MAX;
constexpr int64_t kEscortReplyMaxTime = TimeEvent::kLatestServerSecs;
constexpr int64_t kEscortReplyMaxGold = int64_t{1} << 53;

bool escortReplyIsRecord(const nlohmann::json& body, const char* what) {
  if (body.is_object()) return true;
  logError("escort: the %s reply is no record; nothing changes", what);
  return false;
}

void escortReplyGold(ServerFieldReader& r, const nlohmann::json& body, bool notify) {
  const auto gold = r.whole(body, "CurGold", 0, kEscortReplyMaxGold);
  if (gold.present() && Player) Player->setGold(*gold.value, notify);
}

// The day's bought total of a kind becomes the server's, with its time.
void escortReplyBought(ServerFieldReader& r, const nlohmann::json& body, int kind, const char* numKey,
                       const char* timeKey) {
  const auto total = r.whole(body, numKey, 0, kEscortReplyMaxCount);
  if (!total.present() || !CostM) return;
  const auto t = r.whole(body, timeKey, 0, kEscortReplyMaxTime);
  CostM->setDayTotal(kind, *total.value, t.value);
}

}  // namespace

bool applyRefreshKind(const nlohmann::json& body) {
  if (!escortReplyIsRecord(body, "grade refresh")) return false;
  ServerFieldReader r("escort grade refresh");
  if (EscortM) {
    if (auto n = r.whole(body, "RefreshNum", 0, kEscortReplyMaxCount); n.present()) EscortM->setRefreshNum(*n.value);
    if (auto k = r.whole(body, "CurKind", 0, EscortModel::kLastGrade); k.present()) EscortM->setCurKind(*k.value);
    if (auto t = r.whole(body, "LstRefreshT", 0, kEscortReplyMaxTime); t.present()) EscortM->setLstRefreshT(*t.value);
  }
  escortReplyGold(r, body, false);
  r.logFaults();
  return true;
}

bool applyCallLegendKind(const nlohmann::json& body) {
  if (!escortReplyIsRecord(body, "legendary call")) return false;
  ServerFieldReader r("escort legendary call");
  if (EscortM)
    if (auto k = r.whole(body, "CurKind", 0, EscortModel::kLastGrade); k.present()) EscortM->setCurKind(*k.value);
  escortReplyGold(r, body, false);
  r.logFaults();
  return true;
}

bool applyEscort(const nlohmann::json& body) {
  if (!escortReplyIsRecord(body, "escort start")) return false;
  ServerFieldReader r("escort start");
  if (EscortM) {
    if (auto k = r.whole(body, "CurKind", 0, EscortModel::kLastGrade); k.present()) EscortM->setCurKind(*k.value);
    if (auto k = r.whole(body, "EscortKind", 0, EscortModel::kLastGrade); k.present()) EscortM->setEscortKind(*k.value);
    if (auto n = r.whole(body, "EscortNum", 0, kEscortReplyMaxCount); n.present()) EscortM->setEscortNum(*n.value);
    if (auto t = r.whole(body, "LstEscortT", 0, kEscortReplyMaxTime); t.present()) EscortM->setLstEscortT(*t.value);
    if (auto n = r.whole(body, "RefreshNum", 0, kEscortReplyMaxCount); n.present()) EscortM->setRefreshNum(*n.value);
  }
  r.logFaults();
  return true;
}

bool applyBuyEscortNum(const nlohmann::json& body) {
  if (!escortReplyIsRecord(body, "escort purchase")) return false;
  ServerFieldReader r("escort purchase");
  escortReplyGold(r, body, true);
  escortReplyBought(r, body, EVF_BuyENum, "BuyENum", "LstBuyENumT");
  r.logFaults();
  if (ObjNotificationM) ObjNotificationM->postEvent(ESCORT_MAX_ESCORT_NUM_CHANGE);
  return true;
}

bool applyBuyRobNum(const nlohmann::json& body) {
  if (!escortReplyIsRecord(body, "robbery purchase")) return false;
  ServerFieldReader r("robbery purchase");
  escortReplyGold(r, body, true);
  escortReplyBought(r, body, EVF_BuyRobNum, "BuyRobNum", "LstBuyRobNumT");
  r.logFaults();
  if (ObjNotificationM) ObjNotificationM->postEvent(ESCORT_MAX_ROB_NUM_CHANGE);
  return true;
}

}  // namespace orv::app::escortReplies
