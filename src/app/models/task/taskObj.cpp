/*
 * Joins a server task record with its table row and answers for the task's state, progress,
 * rewards, go-to target and what keeps it closed. The constructor derives the type's settings
 * first, then the reward sums and the target; later calls read these stored results. State reads
 * go through windowTest, which can move a timed task to claimable in data_ itself, so getState,
 * getData and isOk may change the object.
 */
#include "app/models/task/taskObj.h"

#include "app/TimeEventM.h"
#include "app/battle/BattleEndRecords.h"
#include "app/battle/BattleFiles.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/Goods.h"
#include "app/models/instance/InsM.h"
#include "app/models/privateShop/ShopRecords.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace luaDefine;

namespace {

constexpr std::string_view kWhere = "task record";

// The kinds whose amounts add up, and the display order of all of them.
const std::vector<int> kSummedKinds = {ERK_Coin,   ERK_Gold,       ERK_Vit,     ERK_Exp,        ERK_TqMedal,
                                       ERK_FWMedal, ERK_SunMoney,  ERK_MagicStone, ERK_VipExp,  ERK_Hero,
                                       ERK_UnionMedal, ERK_HeroChip, ERK_AlCoin};

int64_t secondsOfDay(int64_t stored) {
  auto [h, m, s] = TimeEvent::getPropHMS(stored);
  return TimeEvent::getTodayPassSecsByHMS(h, m, s);
}

}  // namespace

std::optional<TaskData> TaskData::read(const nlohmann::json& record) {
  // Faults gather into one log line per record.
  ServerFieldReader r(std::string{kWhere});
  auto line = r.whole(record, "TLineID", 0, INT32_MAX);
  auto idx = r.whole(record, "TIdx", 0, INT32_MAX);
  // Line and index together identify the task, so a record without both is dropped, while faults
  // in the other fields fall back to defaults.
  if (!line.present() || !idx.present()) {
    logError("TaskM: a task record without a whole line id and index is skipped (%s)",
             r.clean() ? "absent" : r.faults().c_str());
    return std::nullopt;
  }
  TaskData d;
  d.TLineID = static_cast<int>(*line.value);
  d.TIdx = static_cast<int>(*idx.value);
  d.TState = static_cast<int>(r.whole(record, "TState", 0, TASK_STATE_GOTENC).valueOr(TASK_STATE_LOCK));
  d.TType = static_cast<int>(r.whole(record, "TType", 0, INT32_MAX).valueOr(0));
  // Half the int64 range keeps the difference of two such times from overflowing.
  d.TUpdateT = r.whole(record, "TUpdateT", INT64_MIN / 2, INT64_MAX / 2).valueOr(0);
  if (record.is_object()) {
    auto it = record.find("TCond");
    if (it != record.end() && it->is_object()) d.TCond = *it;
  }
  r.logFaults();
  return d;
}

nlohmann::json TaskData::toJson() const {
  return {{"TLineID", TLineID}, {"TIdx", TIdx}, {"TState", TState}, {"TType", TType}, {"TUpdateT", TUpdateT},
          {"TCond", TCond}};
}

// The order counts: findGoto calls isOk, which needs maxCount_, condKey_ and time_ already set.
// Through that call a timed task inside its window can become claimable during construction.
taskObj::taskObj(TaskData data, const props::TaskRow& prop) : data_(std::move(data)), prop_(prop) {
  maxCount_ = taskType::getMaxCountByType(data_.TType, prop_);
  condKey_ = taskType::getTCondKey(data_.TType);
  vip_ = taskType::isVip(data_.TType);
  time_ = taskType::isTime(data_.TType);
  sumRewards();
  findGoto();
}

const std::vector<int>& taskObj::displayOrder() {
  static const std::vector<int> kOrder = {ERK_Coin,   ERK_Gold,    ERK_TqMedal,    ERK_FWMedal,  ERK_SunMoney,
                                          ERK_MagicStone, ERK_VipExp, ERK_Hero,   ERK_UnionMedal, ERK_HeroChip,
                                          ERK_Vit,    ERK_Exp,     ERK_Item,       ERK_AlCoin};
  return kOrder;
}

// Amounts of one kind add up: coin entries of 100 and 50 give 150. Goods stay a list, with the id
// from Param2 and the number from Param1. A kind that is neither summed nor goods enters encourID_
// alone. dirEncVector_ gets an entry for each display kind, even when its sum is 0.
void taskObj::sumRewards() {
  for (int kind : kSummedKinds) encour_[kind] = 0;
  for (const props::TaskEncEntry& e : prop_.TaskEnc) {
    encourID_.push_back(e.ID);
    if (e.ID == ERK_Item) goods_.push_back({e.Param2, e.Param1});
    else if (auto it = encour_.find(e.ID); it != encour_.end()) it->second += e.Param1;
  }
  for (int kind : displayOrder()) {
    TaskEncSum sum{kind, 0, {}};
    if (kind == ERK_Item) sum.goods = goods_;
    else sum.value = encour_[kind];
    dirEncVector_.push_back(std::move(sum));
  }
}

int64_t taskObj::getEncour(int kind) const {
  auto it = encour_.find(kind);
  return it == encour_.end() ? 0 : it->second;
}

// Runs once, at construction; setData does not repeat it. A task already done keeps its action but
// gets no target.
void taskObj::findGoto() {
  gotoEvent_ = taskType::getGotoEvent(data_.TType);
  if (!gotoEvent_ || isOk()) return;
  auto target = taskType::getTager(data_.TType, prop_);
  if (!target) return;
  if (target->type == 2) {
    // A goods task keeps its goods id (the ways-to-obtain panel takes it);
    // goods that drop nowhere give the task no way there at all.
    const int64_t goodsId = target->entries.empty() ? 0 : target->entries[0];
    std::shared_ptr<Goods> goods = BagM ? BagM->getObjById(goodsId) : nullptr;
    if (!goods) goods = Bag::newObj(goodsId);
    if (!goods || goods->getScore().empty()) {
      gotoEvent_.reset();
      return;
    }
  }
  gotoTab_ = std::move(target);
}

bool taskObj::inWindow() const {
  if (!TimeEventM) return false;
  const int64_t start = prop_.NeedStartTime, end = prop_.NeedEndTime;
  // Both ends belong to the window: for 12:00 to 14:00, mode 1 compares the seconds of today with
  // 43200 and 50400, so 50400 is still inside and windowEnded turns true at 50401.
  if (prop_.isHMSeffect == 1) {
    const int64_t now = TimeEventM->getTodayPassSecs();
    return secondsOfDay(start) <= now && now <= secondsOfDay(end);
  }
  const int64_t now = TimeEventM->getTimes();
  if (prop_.isHMSeffect == 2) {
    auto [sh, sm, ss] = TimeEvent::getPropHMS(start);
    auto [eh, em, es] = TimeEvent::getPropHMS(end);
    return TimeEventM->getSecTimeByHMS(sh, sm, ss) <= now && now <= TimeEventM->getSecTimeByHMS(eh, em, es);
  }
  return start <= now && now <= end;
}

bool taskObj::windowEnded() const {
  if (!TimeEventM) return false;
  if (prop_.isHMSeffect == 1) return TimeEventM->getTodayPassSecs() > secondsOfDay(prop_.NeedEndTime);
  const int64_t now = TimeEventM->getTimes();
  if (prop_.isHMSeffect == 2) {
    auto [h, m, s] = TimeEvent::getPropHMS(prop_.NeedEndTime);
    return now > TimeEventM->getSecTimeByHMS(h, m, s);
  }
  return now > prop_.NeedEndTime;
}

// Moves one way only: once claimable, the task stays so after the window closes, until setData
// brings another record.
void taskObj::windowTest() {
  if (time_ && data_.TState == TASK_STATE_UNFINISH && inWindow()) data_.TState = TASK_STATE_UNGETENC;
}

int taskObj::getState() {
  windowTest();
  return data_.TState;
}

const TaskData& taskObj::getData() {
  windowTest();
  return data_;
}

// A target of 1 has no partial progress to show, so isOk judges such a task by its state alone.
bool taskObj::isPer() const { return maxCount_ > 1 && prop_.BarFlag != BAR_NOT_SHOW_FLAG; }

int64_t taskObj::getPerCount() const {
  auto it = data_.TCond.find(condKey_);
  if (it == data_.TCond.end()) return 0;
  return platform::intValue(*it, INT64_MIN / 2, INT64_MAX / 2).value_or(0);
}

bool taskObj::isOk() {
  if (getState() == TASK_STATE_UNGETENC) return true;
  return isPer() && getPerCount() >= maxCount_;
}

bool taskObj::isMainLine() const { return prop_.TaskKind == TASK_MAIN_LINE; }

// The level is tested first and ends the search, so isLvl and isIns are never both set. The
// instance test needs a target, which findGoto leaves out for done tasks; a missing InsM counts as
// closed.
TaskCloseReason taskObj::getCloseBecause() const {
  TaskCloseReason r;
  const int level = Player ? Player->getLvl() : 1;
  if (prop_.NeedPlayerLvl > level) {
    r.isLvl = true;
    return r;
  }
  if (data_.TType == TASK_LINE_ETT_INS && gotoTab_ && !gotoTab_->entries.empty()) {
    const int64_t ins = gotoTab_->entries[0];
    if (!InsM || !InsM->isOpen(static_cast<int>(ins), 0)) r.isIns = true;
  }
  return r;
}

}  // namespace orv::app
