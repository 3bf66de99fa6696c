/*
 * Holds two activities that follow the server's progress record. The lotto counts which of its
 * rows have been drawn and passes the current draw and the number left to ActivityM. The quiz
 * shuffles the question table, moves the questions already answered to the front and uses AnsNum
 * as its position in that order. While an answer is on its way, addTmpAnsNum() puts provisional
 * values into the record; subtractTmpAnsNum() takes them back and onVipQuesReqBack() lets them
 * stand.
 */
#include "app/models/activity/ActivityLottoQuiz.h"

#include <algorithm>
#include <cmath>

#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/common/VipQuizConstants.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/activitybaseprop.h"
#include "app/props/vipquestionprop.h"

namespace orv::app {

namespace {

// A whole number of the server's record within [lo, hi]; nothing when absent,
// not a whole number or out of range.
std::optional<int64_t> quizWhole(const nlohmann::json* rec, const char* key, int64_t lo, int64_t hi) {
  return activityWholeAt(rec, key, lo, hi);
}

// Keeps sums such as AnsNum + 1 far from overflow.
constexpr int64_t kQuizMaxCount = 1'000'000'000;
constexpr int64_t kQuizMaxStamp = 32'503'680'000;  // year 3000

}  // namespace

// ---- lotto ----

ActivityObjLotto::ActivityObjLotto(std::vector<ActivityDataRow> rows) : ActivityObjBase(std::move(rows)) {
  // The server indices are kept apart because the progress names draws by them and not by the
  // client index.
  lottoCount_ = static_cast<int64_t>(data_.size());
  for (const auto& row : data_) propIdxLst_.push_back(row.PropIdx);
}

const ActivityDataRow* ActivityObjLotto::getInitData(int64_t idx) const {
  for (const auto& row : data_)
    if (row.Idx == idx) return &row;
  return nullptr;
}

int64_t ActivityObjLotto::getPropIdx(int64_t idx) const {
  const ActivityDataRow* row = getInitData(idx);
  // An unknown index is passed through unchanged.
  return row ? row->PropIdx : idx;
}

double ActivityObjLotto::getCost(int64_t idx) const {
  const ActivityDataRow* row = getInitData(idx);
  return row ? row->Target_Param[0].value_or(0) : 0;
}

bool ActivityObjLotto::checkCanReceived() {
  // Until progress arrives the lotto stands at its first draw with every row left.
  int64_t cur = 1, left = lottoCount_;
  if (receivedData_) {
    int64_t drawn = 0;
    // Counts the entries that name a row of this lotto. For rows 11, 12 and 13 and draws of 11 and
    // 12, drawn is 2, cur is 3 and left is 1. An entry without a readable Idx gives an empty
    // optional, which equals no index.
    if (receivedData_->is_object())
      if (auto list = receivedData_->find("IdxLst"); list != receivedData_->end() && list->is_array())
        for (const int64_t serverIdx : propIdxLst_)
          for (const auto& e : *list)
            if (quizWhole(&e, "Idx", INT64_MIN / 2, INT64_MAX / 2) == serverIdx) ++drawn;
    cur = drawn + 1;
    // Uses cur before it is clamped. With all of 3 rows drawn cur is 4 and left is 0; clamping cur
    // to 3 first would give 1 left and a false red dot.
    left = lottoCount_ - cur + 1;
    cur = std::min(cur, std::max<int64_t>(lottoCount_, 1));
    // An index listed twice is counted twice, so left could fall below 0 without this.
    left = std::max<int64_t>(left, 0);
  }
  if (ActivityM) {
    ActivityM->setCurLottoIdx(cur);
    ActivityM->setLottoCount(left);
  }
  // A lotto without draws raises no red dot.
  needMarker_ = left > 0;
  return *needMarker_;
}

// ---- VIP quiz ----

ActivityObjQuestion::ActivityObjQuestion(std::vector<ActivityDataRow> rows) : ActivityObjBase(std::move(rows)) {
  for (const auto& row : props::vipquestionprop().rows()) {
    VipQuizQuestion q;
    q.ID = row.ID;
    q.QueContent = row.QueContent.pick();
    q.RightAnswer = row.RightAnswer;
    q.UnKnow = row.UnKnow;
    int k = 0;
    // Answers are numbered from 1 in the order of the table.
    for (const props::TextPair* a : row.answers()) q.ansArr.push_back({++k, a->pick()});
    questionOrignArr_.push_back(std::move(q));
  }
}

nlohmann::json* ActivityObjQuestion::actCond() {
  if (!receivedData_ || !receivedData_->is_object()) return nullptr;
  auto it = receivedData_->find("ActCond");
  return it != receivedData_->end() && it->is_object() ? &*it : nullptr;
}

const nlohmann::json* ActivityObjQuestion::actCond() const {
  // The cast is harmless because the other overload only looks up and, unlike the hero card's
  // cond(), never adds to the record.
  return const_cast<ActivityObjQuestion*>(this)->actCond();
}

int64_t ActivityObjQuestion::getCurQuesIdx() const {
  // Counted from 1: after three answers the current question is the 4th, and without a record it
  // is the 1st.
  return quizWhole(actCond(), "AnsNum", 0, kQuizMaxCount).value_or(0) + 1;
}

void ActivityObjQuestion::doSetQuestionArr() {
  std::vector<VipQuizQuestion> order = questionOrignArr_;
  if (ActivityM) ActivityM->disorderArr(order);
  // The questions answered today (the record's IdLst) come first, in the
  // record's order: an order made in the middle of a day (a new login) then
  // never offers a question the server has had, which it would refuse.
  const nlohmann::json* cond = actCond();
  const auto ids = cond ? cond->find("IdLst") : nlohmann::json::const_iterator();
  if (cond && ids != cond->end() && ids->is_array()) {
    size_t placed = 0;
    for (const auto& e : *ids) {
      if (placed >= order.size()) break;
      // The list holds bare ids, while quizWhole() reads a key of an object, hence the wrapper.
      const nlohmann::json holder{{"ID", e}};
      const auto id = quizWhole(&holder, "ID", 1, INT32_MAX);
      if (!id) continue;
      // The search starts behind the questions already placed, so an id listed twice is not placed
      // twice.
      auto from = std::find_if(order.begin() + static_cast<std::ptrdiff_t>(placed), order.end(),
                               [&](const VipQuizQuestion& q) { return q.ID == *id; });
      if (from == order.end()) continue;
      // Moves the question forward and keeps the order of those it passes. With [5, 8, 2, 9] and
      // an IdLst of [2, 9] the order becomes [2, 5, 8, 9] and then [2, 9, 5, 8], so after two
      // answers question 5 is next.
      std::rotate(order.begin() + static_cast<std::ptrdiff_t>(placed), from, from + 1);
      ++placed;
    }
  }
  questionArr_ = std::move(order);
}

// The order is made on first use. The pointer is valid until doSetQuestionArr() replaces the
// array, and it is null once the position runs past the last question.
const VipQuizQuestion* ActivityObjQuestion::getCurQuestionObj() {
  if (!questionArr_) doSetQuestionArr();
  const int64_t i = getCurQuesIdx();
  if (i < 1 || i > static_cast<int64_t>(questionArr_->size())) return nullptr;
  return &(*questionArr_)[static_cast<size_t>(i - 1)];
}

int64_t ActivityObjQuestion::getCurVipExp() const {
  return quizWhole(actCond(), "CurDayExp", 0, kQuizMaxCount).value_or(0);
}
int64_t ActivityObjQuestion::getRightNum() const { return quizWhole(actCond(), "RightNum", 0, kQuizMaxCount).value_or(0); }
int64_t ActivityObjQuestion::getHRightNum() const {
  return quizWhole(actCond(), "HRightNum", 0, kQuizMaxCount).value_or(0);
}

int64_t ActivityObjQuestion::getLastNum() const {
  return MAX_VIPQUESTION_NUM - quizWhole(actCond(), "AnsNum", 0, kQuizMaxCount).value_or(0);
}

// A quiz finished on an earlier day gives kQuizNotStarted, which makes checkCanReceived() clear
// the day's counters for a new one.
int ActivityObjQuestion::checkTodayAnsStatus() const {
  const nlohmann::json* cond = actCond();
  const auto last = quizWhole(cond, "LstAnsT", 0, kQuizMaxStamp);
  if (!last) return kQuizNotStarted;
  const int64_t answered = quizWhole(cond, "AnsNum", 0, kQuizMaxCount).value_or(0);
  if (TimeEventM && TimeEventM->isToday(*last)) {
    if (answered <= 0) return kQuizNotStarted;
    return answered >= MAX_VIPQUESTION_NUM ? kQuizDone : kQuizUnderway;
  }
  // An unfinished quiz of an earlier day goes on.
  return answered > 0 && answered < MAX_VIPQUESTION_NUM ? kQuizUnderway : kQuizNotStarted;
}

void ActivityObjQuestion::resetReceivedData() {
  if (nlohmann::json* cond = actCond()) {
    (*cond)["CurDayExp"] = 0;
    (*cond)["AnsNum"] = 0;
    (*cond)["RightNum"] = 0;
    (*cond)["IdLst"] = nlohmann::json::array();
    // IdLst has to be emptied before this call, or the old day's questions would be placed first
    // again. HRightNum and LstAnsT are not reset.
    doSetQuestionArr();
  }
  curQuesTime_.reset();
}

void ActivityObjQuestion::addTmpAnsNum() {
  nlohmann::json* cond = actCond();
  if (!cond) return;
  // A second answer sent before the first came back keeps the first's values.
  if (!tmpRealAnsNum_) {
    auto keep = [&](const char* key) {
      auto it = cond->find(key);
      // A JSON null stands for a key that was absent, so that subtractTmpAnsNum() erases it again
      // instead of storing a value.
      return it == cond->end() ? nlohmann::json() : *it;
    };
    tmpRealLstAnsT_ = keep("LstAnsT");
    tmpRealAnsNum_ = keep("AnsNum");
  }
  const auto* base = props::activitybaseprop().getProp();
  (*cond)["AnsNum"] = base ? base->VipAnsNumByDay : MAX_VIPQUESTION_NUM;
  (*cond)["LstAnsT"] = activityNow();
}

void ActivityObjQuestion::subtractTmpAnsNum() {
  // Without saved values there is nothing to undo. The two are set and reset together, so testing
  // one covers both.
  if (!tmpRealAnsNum_) return;
  if (nlohmann::json* cond = actCond()) {
    auto restore = [&](const char* key, const nlohmann::json& v) {
      if (v.is_null()) cond->erase(key);
      else (*cond)[key] = v;
    };
    restore("LstAnsT", *tmpRealLstAnsT_);
    restore("AnsNum", *tmpRealAnsNum_);
  }
  tmpRealLstAnsT_.reset();
  tmpRealAnsNum_.reset();
}

// Drops the saved values without writing them back; a later subtractTmpAnsNum() then does nothing.
void ActivityObjQuestion::onVipQuesReqBack() {
  curQuesTime_.reset();
  tmpRealLstAnsT_.reset();
  tmpRealAnsNum_.reset();
}

bool ActivityObjQuestion::checkCanReceived() {
  canReceivedObj_.emplace();
  needMarker_ = false;
  const int status = checkTodayAnsStatus();
  // The reset leaves status as it was read, so a fresh quiz still raises the dot on the next line.
  if (status == kQuizNotStarted) resetReceivedData();
  if (status != kQuizDone) needMarker_ = true;
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  // Has to follow the line that sets the marker: at the highest VIP level the dot stays off even
  // with questions open. Without a Player the level counts as 0.
  if (vip >= luaDefine::MAX_VIP_LEVEL) needMarker_ = false;
  return *needMarker_;
}

}  // namespace orv::app
