// The lotto's next draw and draws left, and the daily VIP quiz: its day
// states, the shuffled bank, the counters, the red dot and the answer in
// flight that a refused answer takes back exactly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "app/TimeEventM.h"
#include "app/common/VipQuizConstants.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/vipquestionprop.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
constexpr int64_t kQuizDay = 86400;

class LottoQuizKinds : public ModelsFixture {
 protected:
  LottoQuizKinds() {
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    player(3);
  }
  void player(int vip) { Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"VipLvl", vip}}); }
  // n rows of `type`, server indices from 11, costs 10, 20, ...
  std::vector<ActivityDataRow> rows(int type, int n) const {
    std::vector<ActivityDataRow> out;
    for (int i = 1; i <= n; ++i) {
      ServerFieldReader r("test row");
      auto d = readActivityRow(r, {{"ActID", 4}, {"Idx", i + 10}, {"ActType", type}, {"StartTime", now - kQuizDay},
                                   {"EndTime", now + kQuizDay}, {"Target_P1", 10 * i}, {"Target_P2", 100 * i}});
      EXPECT_TRUE(d) << r.faults();
      d->Idx = i;
      d->IdxDis = 10;
      d->PropIdx = i + 10;
      out.push_back(*d);
    }
    return out;
  }
  static Json claimed(std::vector<int> serverIdx) {
    Json list = Json::array();
    for (int i : serverIdx) list.push_back({{"Idx", i}, {"Num", 1}});
    return {{"ActType", 53}, {"IdxLst", list}};
  }
  static Json quiz(Json cond) { return {{"ActType", 18}, {"ActCond", std::move(cond)}}; }
  int64_t now = 0;
};

TEST_F(LottoQuizKinds, TheLottoWorksOutTheNextDrawAndTheDrawsLeft) {
  struct Case {
    const char* name;
    std::optional<Json> progress;
    int64_t next, left;
    bool dot;
  };
  const Case cases[] = {
      {"no progress", std::nullopt, 1, 5, true},
      {"two drawn", claimed({11, 12}), 3, 3, true},
      {"four drawn", claimed({11, 12, 13, 14}), 5, 1, true},
      {"all five drawn", claimed({11, 12, 13, 14, 15}), 5, 0, false},
      {"entries of no row", claimed({3, 99}), 1, 5, true},
      {"a record without a list", Json{{"ActType", 53}}, 1, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivityObjLotto lotto(rows(53, 5));
    if (c.progress) lotto.setReceivedData(*c.progress);
    EXPECT_EQ(lotto.checkCanReceived(), c.dot);
    EXPECT_EQ(lotto.getNeedMarker(), c.dot);
    EXPECT_EQ(ActivityM->getCurLottoIdx(), c.next);
    EXPECT_EQ(ActivityM->getLottoCount(), c.left);
  }
  ActivityObjLotto lotto(rows(53, 5));
  EXPECT_EQ(lotto.getCost(2), 20);
  EXPECT_EQ(lotto.getCost(9), 0);
  EXPECT_EQ(lotto.getPropIdx(3), 13);
  EXPECT_EQ(lotto.getPropIdx(9), 9);
  EXPECT_EQ(lotto.getInitData(6), nullptr);
  // The count is the one of construction: a re-fill with fewer rows keeps it.
  lotto.setData(rows(53, 2));
  EXPECT_EQ(lotto.lottoCount(), 5);
  EXPECT_FALSE(ActivityObjLotto(std::vector<ActivityDataRow>{}).checkCanReceived());  // nothing to draw, no dot
}

TEST_F(LottoQuizKinds, TheQuizBankIsTheWholeTableInTheBuildsLanguage) {
  ActivityObjQuestion q(rows(18, 1));
  const auto& bank = q.questionBank();
  ASSERT_EQ(bank.size(), props::vipquestionprop().rows().size());
  ASSERT_GE(bank.size(), 30u);
  for (const VipQuizQuestion& e : bank) {
    SCOPED_TRACE(e.ID);
    ASSERT_EQ(e.ansArr.size(), 4u);
    EXPECT_EQ(e.ansArr[3].idx, 4);
    EXPECT_FALSE(e.QueContent.empty());
    EXPECT_NE(e.RightAnswer, e.UnKnow);
  }
  // The order is shuffled once and kept until the day starts again.
  EXPECT_FALSE(q.questionArr());
  const VipQuizQuestion* first = q.getCurQuestionObj();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(q.questionArr());
  std::set<int> ids;
  for (const auto& e : *q.questionArr()) ids.insert(e.ID);
  EXPECT_EQ(ids.size(), bank.size());  // a permutation
  EXPECT_EQ(q.getCurQuestionObj()->ID, first->ID);
}

TEST_F(LottoQuizKinds, TheQuizDayStatesDecideTheRedDot) {
  struct Case {
    const char* name;
    std::optional<Json> cond;
    int status;
    int64_t nextQuestion;  // after the check
    bool dot;
  };
  const int64_t today = 0, yesterday = kQuizDay;
  auto at = [&](int64_t ago, int answered) { return Json{{"LstAnsT", now - ago - 60}, {"AnsNum", answered}, {"RightNum", 2}}; };
  const Case cases[] = {
      {"no progress", std::nullopt, 1, 1, true},
      {"no time yet", Json{{"AnsNum", 4}}, 1, 1, true},
      {"4 of 10 yesterday go on", at(yesterday, 4), 2, 5, true},
      {"10 of 10 yesterday start again", at(yesterday, 10), 1, 1, true},
      {"3 today", at(today, 3), 2, 4, true},
      {"0 today", at(today, 0), 1, 1, true},
      {"10 today", at(today, 10), 3, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivityObjQuestion q(rows(18, 1));
    if (c.cond) q.setReceivedData(quiz(*c.cond));
    EXPECT_EQ(q.checkTodayAnsStatus(), c.status);
    EXPECT_EQ(q.checkCanReceived(), c.dot);
    EXPECT_EQ(q.getCurQuesIdx(), c.nextQuestion);
    if (c.status == 1 && c.cond) {
      EXPECT_EQ(q.getRightNum(), 0);  // the new day starts from nothing
      EXPECT_TRUE(q.questionArr());
    }
  }
  // At the highest VIP level the quiz never raises its red dot.
  player(15);
  ActivityObjQuestion q(rows(18, 1));
  EXPECT_FALSE(q.checkCanReceived());
}

TEST_F(LottoQuizKinds, TheCountersAndTheClock) {
  ActivityObjQuestion q(rows(18, 1));
  EXPECT_EQ(q.getLastNum(), MAX_VIPQUESTION_NUM);
  EXPECT_EQ(q.getCurVipExp(), 0);
  q.setReceivedData(quiz({{"LstAnsT", now - 60}, {"AnsNum", 3}, {"RightNum", 2}, {"CurDayExp", 40}, {"HRightNum", 10}}));
  EXPECT_EQ(q.getLastNum(), 7);
  EXPECT_EQ(q.getRightNum(), 2);
  EXPECT_EQ(q.getCurVipExp(), 40);
  EXPECT_EQ(q.getHRightNum(), 10);
  EXPECT_EQ(q.getCurQuesTime(), 30);
  q.setCurQuesTime(4);
  EXPECT_EQ(q.getCurQuesTime(), 4);
  q.onVipQuesReqBack();
  EXPECT_EQ(q.getCurQuesTime(), 30);
  q.setCurQuesTime(4);
  q.resetReceivedData();
  EXPECT_EQ(q.getCurQuesTime(), 30);
  EXPECT_EQ(q.getLastNum(), MAX_VIPQUESTION_NUM);
  EXPECT_EQ(q.receivedData()->at("ActCond").at("IdLst"), Json::array());
  // Unreadable counters read as none.
  q.setReceivedData(quiz({{"AnsNum", "3"}, {"RightNum", 1e300}}));
  EXPECT_EQ(q.getCurQuesIdx(), 1);
  EXPECT_EQ(q.getRightNum(), 0);
}

TEST_F(LottoQuizKinds, ARefusedAnswerLeavesTheQuizExactlyWhereItWas) {
  ActivityObjQuestion q(rows(18, 1));
  const int64_t last = now - 120;
  q.setReceivedData(quiz({{"LstAnsT", last}, {"AnsNum", 3}, {"RightNum", 2}}));
  q.addTmpAnsNum();
  EXPECT_TRUE(q.answerInFlight());
  // While the answer is out the day reads as answered: nothing more is sent.
  EXPECT_EQ(q.checkTodayAnsStatus(), ActivityObjQuestion::kQuizDone);
  q.addTmpAnsNum();  // a second press before the reply
  q.subtractTmpAnsNum();
  EXPECT_FALSE(q.answerInFlight());
  const Json& cond = q.receivedData()->at("ActCond");
  EXPECT_EQ(cond.at("AnsNum"), 3);
  EXPECT_EQ(cond.at("LstAnsT"), last);
  EXPECT_EQ(q.getLastNum(), 7);
  EXPECT_EQ(q.getCurQuesIdx(), 4);
  EXPECT_EQ(q.checkTodayAnsStatus(), ActivityObjQuestion::kQuizUnderway);

  // A first answer of the day: the absent count and time come back absent.
  q.setReceivedData(quiz({{"RightNum", 0}}));
  q.addTmpAnsNum();
  q.subtractTmpAnsNum();
  EXPECT_FALSE(q.receivedData()->at("ActCond").contains("AnsNum"));
  EXPECT_FALSE(q.receivedData()->at("ActCond").contains("LstAnsT"));
  EXPECT_EQ(q.getLastNum(), MAX_VIPQUESTION_NUM);
  // An accepted answer's reply ends the flight: the next one keeps its own values.
  q.setReceivedData(quiz({{"LstAnsT", last}, {"AnsNum", 5}}));
  q.addTmpAnsNum();
  q.setReceivedData(quiz({{"LstAnsT", now}, {"AnsNum", 6}}));
  q.onVipQuesReqBack();
  EXPECT_FALSE(q.answerInFlight());
  q.addTmpAnsNum();
  q.subtractTmpAnsNum();
  EXPECT_EQ(q.getLastNum(), 4);
  EXPECT_EQ(q.receivedData()->at("ActCond").at("LstAnsT"), now);
  // Without an answer in flight there is nothing to take back.
  q.setReceivedData(quiz({{"RightNum", 0}}));
  q.subtractTmpAnsNum();
  EXPECT_EQ(q.getLastNum(), MAX_VIPQUESTION_NUM);
}

}  // namespace
}  // namespace orv::app::models_test
