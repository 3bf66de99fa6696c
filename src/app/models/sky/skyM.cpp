/*
 * Adds the cross-zone side of the sky arena to the shared series arena: joining, season size, zone
 * and zone rank, the last outcome and the season's end. applyLogin fills this state at login,
 * skyNetwork updates it through the setters, and the overridden hooks take in battle notices. Much
 * hangs on joinTotal_: at 0 there is no season, the season-over flag stays false and opposing
 * line-ups are hidden.
 */
#include "app/models/sky/skyM.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/ZoneM.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/events/SkyArenaEvents.h"
#include "app/models/ChatScheduler.h"
#include "app/models/FmtM.h"
#include "app/models/ServerFields.h"
#include "app/models/sky/SkyLineupHiding.h"
#include "app/tools/DeviceBridge.h"
#include "base/Log.h"
#include "native/QzDateTime.h"
#include "platform/JsonFields.h"

namespace orv::app {

SkyArenaModel::SkyArenaModel()
    : SeriesArenaModel("skyM",
                       SeriesArenaKind{EPVP_Sky, SKY_SERIES_INS_ID, SKY_BATTLE_END, SKY_BECHL_START, SKY_BECHL_END}),
      network_(*this) {
  network_.listen();
}

SkyArenaModel::~SkyArenaModel() = default;

// A JoinFlag that is unreadable or not 1 counts as not joined, and LeftChlgN is then left
// untouched. An unreadable TotalPNum becomes 0, which makes getSkyOpenFlag false.
void SkyArenaModel::applyLogin(const nlohmann::json& skyArenaIf, std::optional<int64_t> zoneId) {
  ServerFieldReader r("skyM SkyArenaIf");
  auto join = r.whole(skyArenaIf, "JoinFlag", 0, INT32_MAX);
  auto left = r.whole(skyArenaIf, "LeftChlgN", 0, INT32_MAX);
  auto total = r.whole(skyArenaIf, "TotalPNum", 0, INT32_MAX);
  r.logFaults();
  joinFlag_ = join.value == 1;
  if (joinFlag_) data_.LeftChlgN = left.value;
  joinTotal_ = total.valueOr(0);
  zoneID_ = zoneId;
}

std::variant<int64_t, std::string> SkyArenaModel::getLeftChlgN() const {
  if (data_.LeftChlgN) return *data_.LeftChlgN;
  return getLangTxt("本周无参战资格");
}

std::variant<int64_t, std::string> SkyArenaModel::getZoneRank() const {
  if (zoneRank_ == 0) return getLangTxt("未上榜");
  return zoneRank_;
}

// Reorders the stored list itself and returns a reference to it, so a caller must not rely on it
// across a change of the record.
const nlohmann::json& SkyArenaModel::getLogLst() {
  if (!data_.LogLst.is_array()) data_.LogLst = nlohmann::json::array();
  sortSeriesLogNewestFirst(data_.LogLst);
  std::reverse(data_.LogLst.begin(), data_.LogLst.end());
  return data_.LogLst;
}

// The old outcome goes first, so a refused value leaves the list empty. The number 1011 gives 1,
// 0, 1, 1, and so does the text "1-0-1-1", whose other characters are skipped. A text with fewer
// than four digits gives a shorter list, so check the size before indexing.
void SkyArenaModel::setResult(const nlohmann::json& chlgRlt) {
  result_.clear();
  std::string text;
  if (chlgRlt.is_string()) {
    text = chlgRlt.get<std::string>();
  } else if (auto n = platform::intValue(chlgRlt, 1000, 9999)) {
    text = std::to_string(*n);
  } else if (!chlgRlt.is_null()) {
    logError("skyM: a series outcome that is neither digits nor a whole number of four digits is not kept");
    return;
  }
  for (size_t i = 0; i < text.size() && result_.size() < 4; ++i)
    if (text[i] >= '0' && text[i] <= '9') result_.push_back(text[i] - '0');
}

std::optional<int64_t> SkyArenaModel::getZoneID() const {
  if (zoneID_) return zoneID_;
  const int chosen = sessionGlobals().ZoneID;
  return chosen > 0 ? std::optional<int64_t>(chosen) : std::nullopt;
}

int64_t SkyArenaModel::getRealZoneID(int64_t zoneId) {
  constexpr int64_t kShiftedZones = 18;
  // An id that would leave no zone number (18 or below) shows itself.
  if (zoneId <= kShiftedZones || !DeviceBridgeM) return zoneId;
  const auto package = DeviceBridgeM->getPackgeName();
  return package && package->find("com.quarn") != std::string::npos ? zoneId - kShiftedZones : zoneId;
}

std::string SkyArenaModel::getZoneNameByZoneID(std::optional<int64_t> zoneId) {
  if (!zoneId || !ZoneM) return getLangTxt("未知区域");
  return ZoneM->getZoneName(zoneId);
}

// With 200 joined, rank 45 falls in bracket 2 (21 to 60), so line-ups 1 and 2 show and 3 is
// hidden.
bool SkyArenaModel::getFmtHideFlag(int64_t rank, int64_t lineupIdx) const {
  return skyLineupHidden(rank, lineupIdx, joinTotal_);
}

bool SkyArenaModel::getSkySeasonOverFlag() const {
  if (getJoinTotal() <= 0 || !TimeEventM) return false;
  // The server's calendar fields now; the weekday of that date.
  const int year = std::atoi(TimeEventM->getYearTime().c_str());
  const int month = std::atoi(TimeEventM->getMonthTime().c_str());
  const int day = std::atoi(TimeEventM->getDayTime().c_str());
  const int hour = std::atoi(TimeEventM->getHourTime().c_str());
  const int weekday = CQzDateTime::FromFields(year, month, day, 12, 0, 0).GetWeekDay();
  // Weekday 0 is Sunday, so the flag holds for two hours and falls again at midnight.
  return weekday == 0 && hour >= 22;
}

SeriesHeroFmt SkyArenaModel::getBeChlgerHeroFmt() const { return SeriesArenaModel::getBeChlgerHeroFmt(); }

bool SkyArenaModel::getIsBeChChlg() const {
  if (!data_.BSID || !data_.ChalID) return false;
  return *data_.BSID != 0 && *data_.ChalID != ownId();
}

// A field added to this class needs its reset here, or it lasts into the next login.
void SkyArenaModel::onClear() {
  SeriesArenaModel::onClear();
  joinFlag_ = false;
  joinTotal_ = 0;
  zoneRank_ = 0;
  zoneID_.reset();
  result_.clear();
  pIdx_.reset();
}

int64_t SkyArenaModel::attackPower() const {
  if (!FmtM) return 0;
  int64_t sum = 0;
  for (int i = 1; i <= 3; ++i) sum += FmtM->getFmtPower(FmtM->getSkyAtt(i));
  return sum;
}

void SkyArenaModel::onUnseenSeriesEnd(const std::string& enemyName) {
  if (ChatScheduler) ChatScheduler->onSkyEnd(enemyName);
}

// A notice without ChlgRlt is passed on as null, which empties the last outcome without logging.
void SkyArenaModel::applyOutcome(const nlohmann::json& notice) {
  auto it = notice.find("ChlgRlt");
  setResult(it == notice.end() ? nlohmann::json() : *it);
}

// An unreadable price keeps the earlier one; storing it empty would make getNxBuyScore answer 0.
void SkyArenaModel::applyPrice(const nlohmann::json& notice) {
  ServerFieldReader r("skyM battle-over price");
  auto price = r.whole(notice, "NxBuyScore", 0, INT32_MAX);
  r.logFaults();
  if (price.present()) data_.NxBuyScore = price.value;
}

void SkyArenaModel::postBattleEnd(bool won) {
  (void)won;
  if (ObjNotificationM) ObjNotificationM->postEvent(SKY_BATTLE_END);
}

}  // namespace orv::app
