/*
 * Keeps the rows of one activity and answers for the whole of it from the first row, whose times
 * setData turns into calendar dates. The running, upcoming and new tests bring those stamps into
 * the clock's frame through activityStampNow before comparing them with activityNow. Row states
 * come from a map that overrides of checkCanReceived fill, so getCanReceiveTypeByIdx tells what
 * the last check found. passToday edits the stored progress row in place.
 */
#include "app/models/activity/ActivityObjBase.h"

#include <charconv>

#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/activity/ActivityFields.h"

namespace orv::app {

namespace {

constexpr int64_t kBaseDaySecs = 86400;

// Reads the leading digits, so "09" gives 9; empty or non-numeric text leaves the 0.
int fieldOf(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

std::string dateText(const std::optional<ActivityDateTime>& t) {
  if (!t) return {};
  const bool en = config().ORVANE_LANGUAGE == "en";
  return std::to_string(t->year) + (en ? "/" : "年") + std::to_string(t->month) + (en ? "/" : "月") +
         std::to_string(t->day) + (en ? "" : "日");
}

}  // namespace

// Without a clock, now is 0 and stamps pass through unchanged.
int64_t activityNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }
int64_t activityStampNow(int64_t serverEpochSecs) {
  return TimeEventM ? TimeEventM->getServTZTimes(serverEpochSecs) : serverEpochSecs;
}

ActivityDateTime ActivityDateTime::at(int64_t stamp) {
  ActivityDateTime t;
  t.stamp = stamp;
  // The stamp is kept even without a clock; only the calendar fields stay 0.
  if (!TimeEventM) return t;
  t.year = fieldOf(TimeEventM->getYearByTimes(stamp));
  t.month = fieldOf(TimeEventM->getMonthByTimes(stamp));
  t.day = fieldOf(TimeEventM->getDayByTimes(stamp));
  t.hour = fieldOf(TimeEventM->getHourByTimes(stamp));
  t.minute = fieldOf(TimeEventM->getMinByTimes(stamp));
  return t;
}

ActivityObjBase::ActivityObjBase(std::vector<ActivityDataRow> rows) { setData(std::move(rows)); }

ActivityObjBase::~ActivityObjBase() = default;

// Replaces rows and dates together. Row states and the red dot keep their old values until the
// next checkCanReceived.
void ActivityObjBase::setData(std::vector<ActivityDataRow> rows) {
  data_ = std::move(rows);
  if (data_.empty()) {
    start_.reset();
    end_.reset();
    return;
  }
  start_ = ActivityDateTime::at(data_.front().StartTime);
  end_ = ActivityDateTime::at(data_.front().EndTime);
}

std::string ActivityObjBase::getTitle() const { return data_.empty() ? std::string() : data_.front().ActivityTitle; }
std::string ActivityObjBase::getActivityContent() const {
  return data_.empty() ? std::string() : data_.front().ActivityContent;
}
std::optional<std::string> ActivityObjBase::getActivityContentImgPath() const {
  return data_.empty() ? std::nullopt : data_.front().activityContentImgPath;
}
std::string ActivityObjBase::getDesc1() const { return data_.empty() ? std::string() : data_.front().Desc1; }
std::string ActivityObjBase::getDesc2() const { return data_.empty() ? std::string() : data_.front().Desc2; }

std::optional<nlohmann::json> ActivityObjBase::getFirstEnc() const {
  if (data_.empty()) return std::nullopt;
  const ActivityDataRow& r = data_.front();
  // An icon entry wins; otherwise EncInfo must be a non-empty array, since front() on an empty one
  // is undefined.
  if (r.IconShow) return r.IconShow;
  auto it = r.EncIf.find("EncInfo");
  if (it != r.EncIf.end() && it->is_array() && !it->empty()) return it->front();
  return std::nullopt;
}

bool ActivityObjBase::getIsDailyFlag() const {
  return !data_.empty() && data_.front().DailyFlag == luaDefine::ACTIVITY_DAILY;
}
int64_t ActivityObjBase::getActivityKind() const { return data_.empty() ? 0 : data_.front().ActivityKind; }
int64_t ActivityObjBase::getActivityID() const { return data_.empty() ? 0 : data_.front().ActivityID; }
int64_t ActivityObjBase::getActivityType() const { return data_.empty() ? 0 : data_.front().ActivityType; }
int64_t ActivityObjBase::getActivityFirstIdx() const { return data_.empty() ? 0 : data_.front().Idx; }

std::optional<double> ActivityObjBase::getCurItemTargetParam(int64_t clientIdx, int n) const {
  // n counts from 1 and the array from 0, so n = 5 reads slot 4; the test keeps the index inside.
  if (n < 1 || n > 5) return std::nullopt;
  for (const auto& r : data_)
    if (r.Idx == clientIdx) return r.Target_Param[static_cast<size_t>(n - 1)];
  return std::nullopt;
}

std::optional<int64_t> ActivityObjBase::getStartTimeSeconds() const {
  return start_ ? std::optional<int64_t>(start_->GetTimeValue()) : std::nullopt;
}
std::optional<int64_t> ActivityObjBase::getActEndTimeSeconds() const {
  return end_ ? std::optional<int64_t>(end_->GetTimeValue()) : std::nullopt;
}
std::string ActivityObjBase::getActStartMonthDayStr() const { return dateText(start_); }
std::string ActivityObjBase::getActEndMonthDayStr() const { return dateText(end_); }

// The end is exclusive: with start 1000 and end 2000 the activity runs from 1000 to 1999. A
// permanent one skips the clock but still needs rows.
bool ActivityObjBase::getIsActive() const {
  if (data_.empty() || !start_ || !end_) return false;
  if (getActivityKind() == luaDefine::KIND_FOREVER) return true;
  const int64_t now = activityNow();
  const int64_t start = activityStampNow(start_->stamp), end = activityStampNow(end_->stamp);
  return start <= now && now < end;
}

// Both ends of the window are strict: a start exactly 86400 seconds away is still too far, and a
// start equal to now is left to getIsActive.
bool ActivityObjBase::getIsReadyActive() const {
  if (data_.empty() || !start_ || !end_) return false;
  const int64_t now = activityNow();
  const int64_t start = activityStampNow(start_->stamp), end = activityStampNow(end_->stamp);
  return start > now && start < now + kBaseDaySecs && end > now;
}

bool ActivityObjBase::getIsNew() const {
  if (!start_) return false;
  // A permanent activity counts as running before its start, yet one that
  // has not started is never new.
  const int64_t since = activityNow() - activityStampNow(start_->stamp);
  return since >= 0 && since < kBaseDaySecs && getIsActive();
}

// The server's index is Idx plus the row's IdxDis: with Idx 2 and IdxDis 10, server index 12 gives
// 2. The first match wins.
int64_t ActivityObjBase::changeGetIdxToCIdx(int64_t serverIdx) const {
  for (const auto& r : data_)
    if (r.Idx + r.IdxDis == serverIdx) return r.Idx;
  return 0;
}

int ActivityObjBase::getCanReceiveTypeByIdx(int64_t clientIdx) const {
  if (!canReceivedObj_) return kActRowNotYet;
  auto it = canReceivedObj_->find(clientIdx);
  return it == canReceivedObj_->end() ? kActRowNotYet : it->second;
}

// Leaves the state map unset, so each row reads as kActRowNotYet.
bool ActivityObjBase::checkCanReceived() {
  needMarker_ = false;
  return false;
}

void ActivityObjBase::passToday() {
  if (!receivedData_ || !receivedData_->is_object()) return;
  auto cond = receivedData_->find("ActCond");
  if (cond == receivedData_->end() || !cond->is_object()) return;
  // Only a value already there is zeroed; no key is added.
  if (auto it = cond->find("LstrefrT"); it != cond->end() && !it->is_null()) *it = 0;
  // The day count grows only when LastLT holds a value. The limits passed with LJDays leave room
  // for the + 1, which must not pass INT32_MAX.
  auto last = cond->find("LastLT");
  auto days = cond->find("LJDays");
  if (last != cond->end() && !last->is_null() && days != cond->end())
    if (const auto d = activityWholeAt(&*cond, "LJDays", 0, INT32_MAX - 1)) *days = *d + 1;
}

}  // namespace orv::app
