/*
 * Tracks how often a tree was shaken today and in total, and derives from that whether the next
 * shake is free, how full the box bar is and which boxes can be opened. Prices, thresholds and the
 * initial box ids come from one table row, the daily limit from the VIP table. The counters live
 * twice, in the members and in the ActCond object of the received progress row. Setters write
 * both, because checkCanReceived later reads the members back from the row. Today's count also
 * drives a marker: applyFreeRule clears it, passToday sets it.
 */
#include "app/models/activity/ActivityMoneyTree.h"

#include <algorithm>
#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/models/activity/ActivityFields.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "base/Log.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/boxprop.h"
#include "app/props/moneytreebaseprop.h"
#include "app/props/vipnumprop.h"

namespace orv::app {

namespace {

const props::MoneyTreeBaseRow& mtreeRow() {
  // A static empty row, so the returned reference stays valid when the table has no such row.
  static const props::MoneyTreeBaseRow kNone{};
  const props::MoneyTreeBaseRow* row = props::moneytreebaseprop().getProp(props::MoneyTreeBaseProp::kTreeRow);
  return row ? *row : kNone;
}

// A whole count of the server's record within [lo, hi]; nothing when absent,
// not a number or out of range.
std::optional<int64_t> mtreeWhole(const nlohmann::json& rec, const char* key, int64_t lo, int64_t hi) {
  return activityWholeAt(&rec, key, lo, hi);
}

constexpr int64_t kMTreeMaxCount = 1'000'000'000;
constexpr int64_t kMTreeMaxStamp = 32'503'680'000;  // year 3000

}  // namespace

ActivityObjMoneytree::ActivityObjMoneytree(std::vector<ActivityDataRow> rows) : ActivityObjBase(std::move(rows)) {
  // These ids stand until a progress row brings its own BoxIDLst. The copy is bounded by the
  // source, so the table row must not name more than kBoxCount boxes.
  const auto ids = mtreeRow().boxGoodsIds();
  std::copy(ids.begin(), ids.end(), boxIdLst_.begin());
}

int64_t ActivityObjMoneytree::getPropIdx() const {
  const ActivityDataRow* first = firstDataObj();
  return first ? first->PropIdx : 0;
}

int64_t ActivityObjMoneytree::getRockGold() const { return mtreeRow().RockGold; }

int64_t ActivityObjMoneytree::getMaxOpenNum() const {
  // A level outside the table is drawn to its nearest end, and without a player level 0 applies. A
  // missing row allows no shakes.
  const int64_t vip = Player ? std::clamp<int64_t>(Player->getVipLvl(), 0, props::VipNumProp::kHighestVipLvl) : 0;
  const props::VipNumRow* row = props::vipnumprop().getProp(EVF_MTreeRockNum, static_cast<int>(vip));
  return row ? row->Num : 0;
}

// Boxes count from 1. The 0 returned for n = 0 is also the starting point of the first segment in
// getBoxOpenprogress.
int64_t ActivityObjMoneytree::getBoxOpenNum(int64_t n) const {
  if (n < 1 || n > kBoxCount) return 0;
  return mtreeRow().boxOpenNums()[static_cast<size_t>(n - 1)];
}

// Finds the first box whose threshold is not yet passed and fills its quarter in proportion. With
// thresholds 10, 30, 60 and 100 and 20 shakes, s is 2, p is 10 and step is 20: 1/4 + 10/20/4 =
// 0.375.
double ActivityObjMoneytree::getBoxOpenprogress() const {
  int64_t s = 1;
  for (int64_t n = 1; n <= kBoxCount; ++n)
    if (allOpenNum_ <= getBoxOpenNum(n)) {
      s = n;
      break;
    }
  const double p = static_cast<double>(getBoxOpenNum(s - 1));
  const double step = static_cast<double>(getBoxOpenNum(s)) - p;
  // Equal thresholds, as when all are 0, would otherwise divide by zero.
  if (step <= 0) return 0;
  const double fill =
      static_cast<double>(s - 1) / kBoxCount + (static_cast<double>(allOpenNum_) - p) / step / kBoxCount;
  return std::clamp(fill, 0.0, 1.0);
}

// Returns a pointer into the received row, creating ActCond when it is missing or no object. Null
// means there is no row yet; the setters then change only the members.
nlohmann::json* ActivityObjMoneytree::actCond() {
  if (!receivedData_ || !receivedData_->is_object()) return nullptr;
  nlohmann::json& cond = (*receivedData_)["ActCond"];
  if (!cond.is_object()) cond = nlohmann::json::object();
  return &cond;
}

// Only ever switches the marker off; passToday switches it on. With FreeNum 3, the counts 0 to 2
// are free and 3 is not.
void ActivityObjMoneytree::applyFreeRule() {
  isFree_ = curOpenNum_ < mtreeRow().FreeNum;
  if (isFree_) return;
  if (ActivityM) ActivityM->setMTreeMarker(false);
  if (ObjNotificationM) ObjNotificationM->postEvent(MTREE_MARKER);
}

void ActivityObjMoneytree::setCurOpenNum(int64_t n) {
  curOpenNum_ = std::clamp<int64_t>(n, 0, kMTreeMaxCount);
  if (nlohmann::json* cond = actCond()) (*cond)["CurOpenNum"] = curOpenNum_;
  // Runs after the new count is stored, since the rule reads curOpenNum_.
  applyFreeRule();
}

void ActivityObjMoneytree::setAllOpenNum(int64_t n) {
  allOpenNum_ = std::clamp<int64_t>(n, 0, kMTreeMaxCount);
  if (nlohmann::json* cond = actCond()) (*cond)["AllOpenNum"] = allOpenNum_;
}

// There is no member for this stamp. It lives in the row alone, where checkCanReceived uses it to
// tell whether CurOpenNum belongs to today.
void ActivityObjMoneytree::setLstOpenT(int64_t t) {
  if (nlohmann::json* cond = actCond()) (*cond)["LstOpenT"] = t;
}

// Turns the list into flags of 0 or 1 and remembers its length. [1, 0, "x"] gives the flags 1, 0,
// 0, 0 with a length of 3 and one logged entry, so box 4 stays closed whatever the total.
void ActivityObjMoneytree::setIdxLst(const nlohmann::json& list) {
  if (!list.is_array()) {
    logError("ActivityObjMoneytree: the box flags are no list; the boxes keep their states");
    return;
  }
  std::array<int64_t, kBoxCount> flags{};
  const size_t count = std::min<size_t>(list.size(), kBoxCount);
  int unreadable = 0;
  for (size_t i = 0; i < count; ++i) {
    const nlohmann::json& e = list[i];
    const double v = e.is_number() ? e.get<double>() : 0;
    if (!e.is_number() || !std::isfinite(v)) ++unreadable;
    flags[i] = std::isfinite(v) && v != 0 ? 1 : 0;
  }
  if (unreadable) logError("ActivityObjMoneytree: %d box flags are no numbers; read as not opened", unreadable);
  idxLst_ = flags;
  idxCount_ = count;
  if (nlohmann::json* cond = actCond()) {
    nlohmann::json stored = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) stored.push_back(idxLst_[i]);
    (*cond)["IdxLst"] = std::move(stored);
  }
}

int ActivityObjMoneytree::getBoxState(int64_t n) const {
  if (n < 1 || n > static_cast<int64_t>(idxCount_)) return kBoxClosed;
  // The total is tested before the flag: a box whose threshold is not reached is closed even if it
  // is flagged as opened.
  if (getBoxOpenNum(n) > allOpenNum_) return kBoxClosed;
  return idxLst_[static_cast<size_t>(n - 1)] == 0 ? kBoxOpenable : kBoxOpened;
}

nlohmann::json ActivityObjMoneytree::getBoxReward(int64_t n) const {
  nlohmann::json out = nlohmann::json::array();
  if (n < 1 || n > kBoxCount) return out;
  const int64_t boxId = boxIdLst_[static_cast<size_t>(n - 1)];
  // The range is tested before the id is narrowed to int; an id of 0 takes the same path as one
  // without a row.
  const props::BoxRow* box = boxId > 0 && boxId <= INT32_MAX ? props::boxprop().getProp(static_cast<int>(boxId)) : nullptr;
  if (!box) {
    logError("ActivityObjMoneytree: box %lld has no row in the box table; it shows no contents", static_cast<long long>(boxId));
    return out;
  }
  for (const props::BoxEntry& e : box->ItemCfg.Must)
    out.push_back({{"ID", e.ID},
                   {"Param1", e.MaxNum},
                   {"Param2", e.ID == ERK_Item ? e.Param2 : 0},
                   {"Param3", 0},
                   {"CurValue", 0}});
  return out;
}

bool ActivityObjMoneytree::checkCanReceived() {
  needMarker_ = false;
  if (!receivedData_ || !receivedData_->is_object()) return false;
  auto it = receivedData_->find("ActCond");
  if (it == receivedData_->end() || !it->is_object()) return false;
  const nlohmann::json& cond = *it;
  const auto last = mtreeWhole(cond, "LstOpenT", 0, kMTreeMaxStamp);
  // Yesterday's count in the row must not be taken for today's, so it is read only when the last
  // shake was today; otherwise the member keeps its value.
  if (last && TimeEventM && TimeEventM->isToday(*last))
    if (const auto today = mtreeWhole(cond, "CurOpenNum", 0, kMTreeMaxCount)) curOpenNum_ = *today;
  // Has to follow the refreshed daily count, which decides whether the marker goes.
  applyFreeRule();
  if (const auto all = mtreeWhole(cond, "AllOpenNum", 0, kMTreeMaxCount)) allOpenNum_ = *all;
  if (auto flags = cond.find("IdxLst"); flags != cond.end()) {
    const nlohmann::json copy = *flags;  // setIdxLst rewrites the record
    setIdxLst(copy);
  }
  if (auto ids = cond.find("BoxIDLst"); ids != cond.end() && ids->is_array()) {
    // A box id the record cannot name keeps the table's.
    for (size_t i = 0; i < std::min<size_t>(ids->size(), kBoxCount); ++i)
      if (const auto id = mtreeWhole(nlohmann::json{{"v", (*ids)[i]}}, "v", 1, INT32_MAX)) boxIdLst_[i] = *id;
  }
  return false;
}

// The row is reset along with the member. The recount calls checkCanReceived right after this, and
// an old stamp or count left in the row could be read back.
void ActivityObjMoneytree::passToday() {
  if (nlohmann::json* cond = actCond()) {
    (*cond)["LstOpenT"] = 0;
    (*cond)["CurOpenNum"] = 0;
  }
  curOpenNum_ = 0;
  // The day's free shakes are back, and with them the strip's red dot.
  isFree_ = curOpenNum_ < mtreeRow().FreeNum;
  if (isFree_) {
    if (ActivityM) ActivityM->setMTreeMarker(true);
    if (ObjNotificationM) ObjNotificationM->postEvent(MTREE_MARKER);
  }
  // Called last, so the screen redraws from counters that are already reset.
  if (passTodayFun_) {
    auto fn = passTodayFun_;  // the callback may remove itself
    fn();
  }
}

}  // namespace orv::app
