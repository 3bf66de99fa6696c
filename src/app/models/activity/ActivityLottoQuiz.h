#pragma once
// The two activity kinds played in sequence: the diamond lotto, whose rows
// are the draws in order (each drawn once), and the daily VIP quiz, a fixed
// number of questions a day from the shipped question bank, one at a time
// against the clock.
#include <optional>
#include <string>
#include <vector>

#include "app/models/activity/ActivityObjBase.h"

namespace orv::app {

class ActivityObjLotto : public ActivityObjBase {
 public:
  explicit ActivityObjLotto(std::vector<ActivityDataRow> rows);
  // Row idx (client index), or null.
  const ActivityDataRow* getInitData(int64_t idx) const;
  // The server index of row idx; idx itself without such a row.
  int64_t getPropIdx(int64_t idx) const;
  // The diamonds draw idx costs; 0 without such a row.
  double getCost(int64_t idx) const;
  int64_t lottoCount() const { return lottoCount_; }
  // Works out the next draw and the draws left into the manager; true (the
  // red dot) while draws are left.
  bool checkCanReceived() override;

 private:
  // Taken when the object is made: a later re-fill of the rows keeps them.
  int64_t lottoCount_ = 0;
  std::vector<int64_t> propIdxLst_;
};

// One question of the bank in the build's language.
struct VipQuizAnswer {
  int idx = 0;
  std::string ans;
};
struct VipQuizQuestion {
  int ID = 0;
  std::string QueContent;
  int RightAnswer = 0;
  int UnKnow = 0;
  std::vector<VipQuizAnswer> ansArr;
};

class ActivityObjQuestion : public ActivityObjBase {
 public:
  static constexpr int kOneQuestMaxTime = 30;  // seconds a question
  // Today's state of the quiz.
  static constexpr int kQuizNotStarted = 1, kQuizUnderway = 2, kQuizDone = 3;

  explicit ActivityObjQuestion(std::vector<ActivityDataRow> rows);

  const std::vector<VipQuizQuestion>& questionBank() const { return questionOrignArr_; }
  const std::optional<std::vector<VipQuizQuestion>>& questionArr() const { return questionArr_; }
  // AnsNum + 1; 1 without a count.
  int64_t getCurQuesIdx() const;
  // The question at that position of the day's order (shuffled first when
  // there is none); null past the bank's end.
  const VipQuizQuestion* getCurQuestionObj();
  void doSetQuestionArr();
  int64_t getCurQuesTime() const { return curQuesTime_.value_or(kOneQuestMaxTime); }
  void setCurQuesTime(int64_t t) { curQuesTime_ = t; }
  int64_t getCurVipExp() const;
  int64_t getRightNum() const;
  int64_t getHRightNum() const;
  // Questions left today.
  int64_t getLastNum() const;
  int checkTodayAnsStatus() const;
  // Starts a new day's quiz locally: counters 0, a new order, a full clock.
  void resetReceivedData();
  // Marks an answer in flight, keeping today's exact count and time.
  void addTmpAnsNum();
  // Takes the mark back after a refused answer: both come back as they were.
  void subtractTmpAnsNum();
  bool answerInFlight() const { return tmpRealAnsNum_.has_value(); }
  // After an answer's reply, whose progress row replaced the record: the
  // clock starts again and nothing is in flight.
  void onVipQuesReqBack() override;
  bool checkCanReceived() override;

 private:
  nlohmann::json* actCond();
  const nlohmann::json* actCond() const;
  std::vector<VipQuizQuestion> questionOrignArr_;
  std::optional<std::vector<VipQuizQuestion>> questionArr_;
  std::optional<int64_t> curQuesTime_;
  // What the record held before the answer in flight (absent values stay absent).
  std::optional<nlohmann::json> tmpRealLstAnsT_, tmpRealAnsNum_;
};

}  // namespace orv::app
