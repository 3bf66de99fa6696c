// The VIP quiz panel: the question clock to its last second, the verdicts and
// their pop-ups, a refused answer that opens the question again, the last
// question, the one-key answer and its price, the VIP progress of the start
// view, leaving and coming back, the day change, the time before the start,
// replies and pop-ups after the panel went, and a picture of a question. The
// answers go to a loopback server through the activity manager.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/LuaDefine.h"
#include "app/common/VipQuizConstants.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/activitybaseprop.h"
#include "app/props/commonprop.h"
#include "app/props/viplevelprop.h"
#include "app/props/vipquestionprop.h"
#include "app/uitab/activity/EffectFlyFadeout.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/question/ContentQuestion.h"
#include "app/uitab/activity/content/question/QuestionItem.h"
#include "app/uitab/activity/content/question/QuestionPanels.h"
#include "app/uitab/activity/content/question/QuestionStartPage.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/costDialongBox/activity/ActivityOneKeyDB.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/WorldBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_quiz_test {
namespace {

using Json = nlohmann::json;
using activityUi::ContentQuestion;
using activityUi::QuestionItem;
using activityUi::QuestionStartPage;
// Seconds in a day. Row times, answer times and clock jumps are all built from it, so quizOf's
// default startIn of -kQuizDay means the quiz began yesterday.
constexpr int64_t kQuizDay = 86400;
constexpr int64_t kQuizActId = 110;
constexpr const char* kAnswerReq = "msgid_P_VIP_ANSWER_REQ";
constexpr const char* kAnswerAck = "msgid_P_VIP_ANSWER_ACK";
constexpr const char* kOneKeyReq = "msgid_P_ONEKEY_VIP_ANSWER_REQ";
constexpr const char* kOneKeyAck = "msgid_P_ONEKEY_VIP_ANSWER_ACK";

// Stands in as the owner that addNetWorkListener asks for. Its registerMsg drops the id, as the
// tests watch the manager and the panel and not this owner.
class QuizOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

class QuizPanel : public activity_test::ActivityPanelFixture {
 protected:
  // The options are passed on so that a derived fixture can ask for another headless setup. The
  // panel classes are registered with the activity manager before any test body runs, because
  // makeActivityPanel looks them up there. The default player has VIP 3 and 1000 gold, more than
  // any one-key price in these tests.
  explicit QuizPanel(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    activityUi::registerQuestionPanels(ActivityM->classes());
    player(3, 100, 1000);
  }
  // A failed ASSERT leaves the test body early with the panel still open. Taking it down here lets
  // it exit while the peer, the manager listener and the fixture's scene still exist.
  ~QuizPanel() override {
    if (panel) leave();
  }

  // Replaces the whole player record. Call it before open, because the start view takes its VIP
  // figures from the player. An id of 0 plays the part of having no player, whatever level and
  // experience are passed with it.
  static void player(int vip, int64_t exp, int64_t gold, int64_t id = 9001) {
    Player->init({{"ID", id}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", vip}, {"VipExp", exp}, {"Gold", gold}});
  }
  // Serves as the step of the polls below. Where a test expects that nothing was sent, it is run a
  // few times first, so that a stray frame has a chance to arrive before the check.
  void pump() { models_test::pumpWith(peer); }
  // The quiz's progress condition: `answered` questions, the last one
  // `daysAgo` days before now.
  Json cond(int64_t answered, int64_t daysAgo = 0, int64_t hRight = 0) const {
    // The last answer lies one minute before now, less whole days: daysAgo 1 gives -86400 - 60 =
    // -86460. The other counts follow from `answered` in whole numbers, so 3 answered means 1
    // right and 9 experience. hRight is the best count of right answers; 10 is what makes the
    // one-key answer available.
    return {{"LstAnsT", stamp(-daysAgo * kQuizDay - 60)},
            {"AnsNum", answered},
            {"RightNum", answered / 2},
            {"CurDayExp", answered * 3},
            {"HRightNum", hRight},
            {"IdLst", Json::array()}};
  }
  // Wraps a condition in the record shape that both setReceivedData and the ActLst of a reply
  // take.
  static Json progress(const Json& c) { return {{"ActType", 18}, {"ActCond", c}}; }

  // Connects to the loopback server, has it send a table with the quiz
  // (starting `startIn` from now, or permanent) and gives the quiz `c`.
  ActivityObjQuestion* quizOf(std::optional<Json> c, int64_t startIn = -kQuizDay, int64_t kind = 0) {
    // One test may call quizOf several times. The connection, the manager's init and the listener
    // are set up on the first call and kept; later calls just send a new table.
    if (!NetworkM->isConnect()) {
      EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
      ActivityM->init(Json::object());
      ActivityM->addNetWorkListener(&owner);
    }
    // The row's Idx comes from rowIdx, so a test that wants another server index must set it
    // before calling quizOf. EndTime is ten days ahead even for a permanent quiz, where ActKind
    // alone makes the difference.
    const Json row = {{"ActID", kQuizActId},
                      {"Idx", rowIdx},
                      {"ShowOrder", 18},
                      {"ActKind", kind},
                      {"ActDays", 12},
                      {"ActType", 18},
                      {"DailyFlag", 0},
                      {"StartTime", stamp(startIn)},
                      {"EndTime", stamp(10 * kQuizDay)},
                      {"ActTitle", "VIP答题"},
                      {"ActContent", "答对得经验"},
                      {"EncIf", {{"EncInfo", Json::array()}}}};
    // The reply is scripted before the request goes out, so it is ready when the request arrives.
    // The version number goes up with each call, so no two tables of one test carry the same one.
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", Json::array({row})}}.dump());
    EXPECT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    // The counter keeps its value between calls, so the wait is for a rise above the present value
    // and not for a fixed number. It is read before the first pump, when the reply cannot have
    // been handled yet.
    const int before = ActivityM->markerUpdates();
    EXPECT_TRUE(orv::test::pollUntil([&] { return ActivityM->markerUpdates() > before; }, [&] { pump(); }));
    auto* q = dynamic_cast<ActivityObjQuestion*>(ActivityM->getDataObjByActivityType(18));
    EXPECT_NE(q, nullptr);
    // Without a condition the quiz keeps no progress record, which is how the tests get a quiz
    // that the player has not touched.
    if (q && c) q->setReceivedData(progress(*c));
    return q;
  }
  // The tick starts from the second already pushed, so that each later second() hands the panel a
  // value exactly one higher. Call leave() before opening again, as this overwrites the pointer
  // without running the old panel's exit.
  ContentQuestion& open(ActivityObjQuestion* q) {
    panel = panelOn<ContentQuestion>(q);
    tick = pushed();
    return *panel;
  }
  // The panel leaves as the screen removes it.
  void leave() {
    // The exit comes first, while the panel is still in the tree, and then the removal. The
    // fixture's own pointer goes last, so after this call the panel lives on only if something
    // else still holds it.
    panel->onExit();
    panel->removeFromParent();
    panel.reset();
  }
  // One second of the screen's time push.
  void second() { panel->doSetCurSeconds(++tick); }

  // The panel shows one of its two views at a time, and the accessor of the other view gives null.
  // The tests therefore use start() and item() also to ask which view is up.
  QuestionStartPage* start() const { return panel->startPage(); }
  QuestionItem* item() const { return panel->questionItem(); }
  // The area (1 to 4) that shows the answer of index `idx`.
  int areaOf(int idx) const {
    // The answers stand on screen in the order of ansArr, which need not follow their idx. If the
    // third entry carries the wanted idx, the result is 3. A result of 0 means that no area shows
    // it.
    const auto& q = item()->question();
    for (size_t i = 0; i < q->ansArr.size(); ++i)
      if (q->ansArr[i].idx == idx) return static_cast<int>(i) + 1;
    return 0;
  }
  // An answer that is neither right nor "don't know".
  int wrongIdx() const {
    const auto& q = item()->question();
    for (const auto& a : q->ansArr)
      if (a.idx != q->RightAnswer && a.idx != q->UnKnow) return a.idx;
    return 0;
  }
  // Parses the body of each frame the peer got under this name, oldest first, so back() is the
  // latest request. A body that is not JSON throws and fails the test.
  std::vector<Json> sent(const char* name) const {
    std::vector<Json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(Json::parse(f.body));
    return out;
  }
  // The count covers the whole test and not just the frames since the last wait. The second answer
  // request of a test must be awaited with 2, as 1 would be met at once by the first.
  bool waitSent(const char* name, size_t n) {
    return orv::test::pollUntil([&] { return peer.framesNamed(name).size() >= n; }, [&] { pump(); });
  }
  // Answers the next answer request with `ackBody` and waits for its pop-up.
  void reply(const Json& ackBody) { peer.answer(kAnswerReq, kAnswerAck, ackBody.dump()); }
  // The body of a successful answer. The new progress travels in ActLst, so the counters shown
  // after a reply come from `c`.
  static Json accepted(const Json& c) {
    return {{"ErrCode", 0}, {"ActLst", Json::array({progress(c)})}, {"VipLvl", 3}, {"VipExp", 104}};
  }
  bool waitPopup() {
    return orv::test::pollUntil([&] { return panel->resultPopup() != nullptr; }, [&] { pump(); });
  }
  // Needs a pop-up on screen, so call it after waitPopup has succeeded. The label is read through
  // a cast, and one of another type gives an empty string, which matches none of the expected
  // texts.
  std::string popupText() const {
    auto* label = dynamic_cast<engine::ui::Text*>(panel->resultPopup()->label());
    return label ? label->getString() : "";
  }
  // Drops the alpha so that the label's colour can be compared with the three-part colour
  // constants of the panel.
  engine::Color3B popupColour() const {
    auto* label = dynamic_cast<engine::ui::Text*>(panel->resultPopup()->label());
    const auto c = label ? label->getTextColor() : engine::Color4B{};
    return {c.r, c.g, c.b};
  }
  // Lets the pop-up run out.
  void popupGone() { runFor(panel->resultPopup()->duration() + 0.2); }
  static engine::Color3B colourOf(const engine::ui::Text& t) {
    const auto c = t.getTextColor();
    return {c.r, c.g, c.b};
  }

  orv::test::ScriptedTcpPeer peer;
  QuizOwner owner;
  // The SerVerNum of the last table sent; quizOf raises it before use, so the first table has 1.
  int version = 0;
  int64_t rowIdx = 1;  // the server's index of the quiz's row
  std::shared_ptr<ContentQuestion> panel;
  int64_t tick = 0;
};

TEST_F(QuizPanel, TheClockCountsThirtyToZeroThenSendsTheQuestionAsWrong) {
  auto* q = quizOf(cond(2));
  open(q);
  ASSERT_TRUE(start());
  EXPECT_EQ(start()->mainTitle()->getString(), "继续答题");
  panel->doStartAnswer();
  ASSERT_TRUE(item());
  // Taken before the time runs out, so that the request can later be checked against the question
  // that was on screen.
  const int id = item()->question()->ID;
  EXPECT_EQ(item()->titleText(), "第3题:");
  // The loop checks 31 readings, 30 down to 0, but pushes only 30 seconds, since none follows the
  // reading of 0. The second that ends the question is pushed separately below.
  for (int left = 30; left >= 0; --left) {
    SCOPED_TRACE(left);
    EXPECT_EQ(item()->clockText(), std::to_string(left));
    EXPECT_TRUE(item()->clockRunning());
    if (left > 0) second();
  }
  // Showing 0 is not yet the end: the next second gives the question up.
  for (int i = 0; i < 3; ++i) pump();
  EXPECT_TRUE(peer.framesNamed(kAnswerReq).empty());
  second();
  EXPECT_FALSE(item()->clockRunning());
  EXPECT_FALSE(item()->areasOpen());
  EXPECT_EQ(item()->clockText(), "0");
  ASSERT_TRUE(waitSent(kAnswerReq, 1));
  // Running out of time is sent in the same request as a tapped answer, with the verdict for a
  // wrong one.
  EXPECT_EQ(sent(kAnswerReq).front(),
            (Json{{"ActID", kQuizActId}, {"Idx", 1}, {"VipQueID", id}, {"VipAns", VIP_ANSWER_WRONG}}));
  // While the answer is out, later seconds change nothing and send nothing.
  second();
  // This test scripts no reply, so the answer stays out until the end. A clock that did not look
  // at this would send the same question a second time here.
  second();
  for (int i = 0; i < 3; ++i) pump();
  EXPECT_EQ(peer.framesNamed(kAnswerReq).size(), 1u);
  EXPECT_EQ(item()->clockText(), "0");
}

TEST_F(QuizPanel, EachVerdictPaysItsExperienceAndTheNextQuestionFollows) {
  // The pop-up texts below spell out 4, 2 and 0. Checking the table first makes a changed price
  // show up here and not as a puzzling text mismatch.
  ASSERT_EQ(props::activitybaseprop().vipExp(1), 4);
  ASSERT_EQ(props::activitybaseprop().vipExp(2), 2);
  ASSERT_EQ(props::activitybaseprop().vipExp(3), 0);
  struct Case {
    const char* name;
    int verdict;
    const char* text;
    engine::Color3B colour;
  };
  const Case cases[] = {
      {"right", VIP_ANSWER_CORRECT, "回答正确！VIP经验+4", activityUi::ActivityContentBase::kYellow},
      {"don't know", VIP_ANSWER_DONOT_KNOW, "任性！VIP经验+2", activityUi::ActivityContentBase::kGreen},
      {"wrong", VIP_ANSWER_WRONG, "回答错误！VIP经验+0", activityUi::ActivityContentBase::kRed},
  };
  auto* q = quizOf(cond(0));
  open(q);
  panel->doStartAnswer();
  int answered = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(item());
    // A copy, because the view moves on to another question once the pop-up has gone, and the
    // checks after that still need the old one's ID and answers.
    const auto shown = *item()->question();
    EXPECT_EQ(item()->titleText(), "第" + std::to_string(answered + 1) + "题:");
    // The don't-know answer says what it pays.
    EXPECT_NE(item()->answerText(areaOf(shown.UnKnow)).find("(得2点经验)"), std::string::npos);
    second();  // the clock stood at 29 when the answer went
    // Turns the wanted verdict into the answer index that earns it in this question; areaOf then
    // finds where that answer is shown.
    const int idx = c.verdict == VIP_ANSWER_CORRECT      ? shown.RightAnswer
                    : c.verdict == VIP_ANSWER_DONOT_KNOW ? shown.UnKnow
                                                         : wrongIdx();
    Json after = cond(answered + 1);
    // Chosen to differ from what the client could work out itself. In the first round the reply
    // says 40 where cond(1) would give 3, so a view showing 40 must have taken it from the reply.
    after["CurDayExp"] = 40 + answered;
    reply(accepted(after));
    tapNode(*item()->area(areaOf(idx)));
    EXPECT_EQ(item()->areaBg(areaOf(idx))->getTexture().name, QuestionItem::kAreaChosen);
    EXPECT_FALSE(item()->areasOpen());
    ASSERT_TRUE(waitSent(kAnswerReq, static_cast<size_t>(answered + 1)));
    EXPECT_EQ(sent(kAnswerReq).back(),
              (Json{{"ActID", kQuizActId}, {"Idx", 1}, {"VipQueID", shown.ID}, {"VipAns", c.verdict}}));
    ASSERT_TRUE(waitPopup());
    EXPECT_EQ(popupText(), c.text);
    EXPECT_EQ(popupColour(), c.colour);
    // The tick marks the right answer of the question just answered, and the
    // counters are the reply's.
    EXPECT_TRUE(item()->tick(areaOf(shown.RightAnswer))->isVisible());
    EXPECT_EQ(item()->expValue()->getString(), std::to_string(40 + answered));
    // The reply already counts this answer, hence the extra one taken off: with ten questions a
    // day the three rounds show 9, 8 and 7.
    EXPECT_EQ(item()->leftValue()->getString(), std::to_string(MAX_VIPQUESTION_NUM - answered - 1));
    popupGone();
    ++answered;
    ASSERT_TRUE(item());
    // The next question comes only after the pop-up has run out. It must be a different one, with
    // a full clock although the last stood at 29, open areas and no tick left over.
    EXPECT_NE(item()->question()->ID, shown.ID);
    EXPECT_EQ(item()->clockText(), "30");
    EXPECT_TRUE(item()->areasOpen());
    for (int i = 1; i <= QuestionItem::kAreas; ++i) EXPECT_FALSE(item()->tick(i)->isVisible()) << i;
  }
}

TEST_F(QuizPanel, ARefusedAnswerOpensTheSameQuestionAgain) {
  const Json before = cond(4);
  auto* q = quizOf(before);
  open(q);
  panel->doStartAnswer();
  const auto shown = *item()->question();
  // Brings the clock down to 24, so that the 30 seen after the refusal can come only from a
  // restart.
  for (int i = 0; i < 6; ++i) second();
  // ErrCode 58 stands for any refusal here; the reply carries no progress, so the record has
  // nothing new to take over.
  reply({{"ErrCode", 58}});
  tapNode(*item()->area(areaOf(shown.RightAnswer)));
  ASSERT_TRUE(waitSent(kAnswerReq, 1));
  ASSERT_TRUE(waitPopup());
  EXPECT_EQ(popupText(), "提交失败！请稍候重试！");
  EXPECT_EQ(popupColour(), activityUi::ActivityContentBase::kRed);
  // The record is as it was before the answer went; no tick, still shut.
  EXPECT_FALSE(q->answerInFlight());
  // Compares the whole condition and not just the answer count, so an answer counted ahead of the
  // reply must have been taken back in full.
  EXPECT_EQ(q->receivedData()->at("ActCond"), before);
  EXPECT_FALSE(item()->tick(areaOf(shown.RightAnswer))->isVisible());
  EXPECT_FALSE(item()->areasOpen());
  // The pop-up is still up, and a second pushed now must not start the clock again before the
  // question reopens.
  second();
  EXPECT_FALSE(item()->clockRunning());
  popupGone();
  // After the pop-up the same question is open again with a fresh clock.
  ASSERT_TRUE(item());
  EXPECT_EQ(item()->question()->ID, shown.ID);
  EXPECT_EQ(item()->titleText(), "第5题:");
  EXPECT_TRUE(item()->areasOpen());
  EXPECT_TRUE(item()->clockRunning());
  EXPECT_EQ(item()->clockText(), "30");
  reply(accepted(cond(5)));
  tapNode(*item()->area(areaOf(shown.RightAnswer)));
  // The refused request is counted too, so the repeated answer is the second frame.
  ASSERT_TRUE(waitSent(kAnswerReq, 2));
  EXPECT_EQ(sent(kAnswerReq).back().at("VipQueID"), shown.ID);
  ASSERT_TRUE(waitPopup());
  EXPECT_EQ(popupText(), "回答正确！VIP经验+4");
}

TEST_F(QuizPanel, TheLastAnswerLeadsToTheFinishedStartView) {
  // The best count of 10 would offer the one-key answer while questions are left. The button
  // hidden at the end is therefore due to the finished day and not to a missing record.
  auto* q = quizOf(cond(9, 0, 10));
  open(q);
  EXPECT_EQ(start()->note()->getString(), "(剩余1题)");
  panel->doStartAnswer();
  ASSERT_TRUE(item());
  EXPECT_EQ(item()->titleText(), "第10题:");
  reply(accepted(cond(10, 0, 10)));
  // Which answer is tapped does not matter: the scripted reply sets the count to 10 whatever the
  // verdict.
  tapNode(*item()->area(1));
  ASSERT_TRUE(waitPopup());
  popupGone();
  ASSERT_TRUE(start());
  EXPECT_FALSE(item());
  EXPECT_EQ(start()->mainTitle()->getString(), "今日已答");
  EXPECT_EQ(start()->mainButton()->getNormalTexture().name, QuestionStartPage::kBtnGrey);
  EXPECT_FALSE(start()->note()->isVisible());
  EXPECT_FALSE(start()->oneKeyButton()->isVisible());
  // The grey button still takes taps but answers with a warning. The list is emptied first so that
  // it holds just what this tap adds.
  screen->warnings.clear();
  tapNode(*start()->mainButton());
  EXPECT_EQ(screen->warnings, std::vector<std::string>{"vip_ans_com"});
  EXPECT_TRUE(start());
}

TEST_F(QuizPanel, TheOneKeyAnswerIsOfferedToARecordHolderAndCostsFivePerQuestionLeft) {
  // The figures below rest on this price: 3 answered leaves 7, and 7 * 5 = 35.
  ASSERT_EQ(props::commonprop().getProp().VipQueNeedGoldPerOne, 5);
  struct Case {
    const char* name;
    std::optional<Json> c;
    bool offered;
  };
  const Case cases[] = {
      {"record holder, not begun", cond(0, 0, 10), true},    {"record holder, under way", cond(3, 0, 10), true},
      {"record holder, done today", cond(10, 0, 10), false}, {"one short of the record", cond(3, 0, 9), false},
      {"no progress at all", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(quizOf(c.c));
    EXPECT_EQ(start()->oneKeyButton()->isVisible(), c.offered);
    leave();
  }

  // 7 questions left: 35 diamonds, first with 34, then with 35.
  for (int64_t gold : {int64_t{34}, int64_t{35}}) {
    SCOPED_TRACE(gold);
    player(3, 100, gold);
    auto* q = quizOf(cond(3, 0, 10));
    open(q);
    screen->notEnough.clear();
    // Scripted in both rounds, though with 34 diamonds the request must not go out and the reply
    // is left unused.
    peer.answer(kOneKeyReq, kOneKeyAck,
                Json{{"ErrCode", 0},
                     {"VipLvl", 3},
                     {"VipExp", 128},
                     {"CurGold", 0},
                     {"ActLst", Json::array({progress(cond(10, 0, 10))})}}
                    .dump());
    tapNode(*start()->oneKeyButton());
    runFor(0.4);
    // Exactly one dialog may be on the layer. In the second round this also shows that the first
    // round's dialog has gone.
    std::vector<ActivityOneKeyDB*> dialogs;
    for (const auto& n : layer->getChildren())
      if (auto* d = dynamic_cast<ActivityOneKeyDB*>(n.get())) dialogs.push_back(d);
    ASSERT_EQ(dialogs.size(), 1u);
    // The dialog's line is built from several labels, so their strings are joined before the
    // search. The spaces around 35 keep a longer number such as 135 from matching.
    std::string text;
    for (const auto& placed : dialogs[0]->text().childs())
      if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) text += piece->getString();
    EXPECT_NE(text.find(" 35 "), std::string::npos) << text;
    tapNode(*dialogs[0]->sBtn());
    runFor(0.4);
    if (gold < 35) {
      EXPECT_EQ(screen->notEnough, std::vector<int>{2});
      // Gives a request that was sent in spite of the missing diamond time to reach the peer
      // before the check for none.
      for (int i = 0; i < 5; ++i) pump();
      EXPECT_TRUE(peer.framesNamed(kOneKeyReq).empty());
      // The next round opens a new panel over this pointer, so the old one has to exit properly
      // first.
      leave();
      continue;
    }
    EXPECT_TRUE(screen->notEnough.empty());
    ASSERT_TRUE(waitSent(kOneKeyReq, 1));
    EXPECT_EQ(sent(kOneKeyReq).front(), (Json{{"ActID", kQuizActId}, {"Idx", 1}}));
    // start() is tested for null on each step of the poll, since status() may be asked only while
    // the start view is up. Status 3 is the finished day.
    ASSERT_TRUE(orv::test::pollUntil([&] { return start() && start()->status() == 3; }, [&] { pump(); }));
    EXPECT_EQ(start()->mainTitle()->getString(), "今日已答");
    EXPECT_FALSE(start()->oneKeyButton()->isVisible());
    // 35 paid out of 35 leaves 0, which is also the CurGold of the reply.
    EXPECT_EQ(Player->getGold(), 0);
  }
}

TEST_F(QuizPanel, BothRequestsNameTheQuizRowByTheServersIndex) {
  // Has to be set before quizOf, which writes it into the row. It differs from the client's index
  // of 1, so a request built from the wrong one would show up as 1 instead of 4.
  rowIdx = 4;
  auto* q = quizOf(cond(3, 0, 10));
  ASSERT_EQ(q->getActivityFirstIdx(), 1);  // the client's index
  open(q);
  panel->doStartAnswer();
  // The reply keeps the best count at 10, as otherwise the one-key button would not be there when
  // the panel is opened again.
  reply(accepted(cond(4, 0, 10)));
  tapNode(*item()->area(1));
  ASSERT_TRUE(waitSent(kAnswerReq, 1));
  EXPECT_EQ(sent(kAnswerReq).front().at("Idx"), 4);
  ASSERT_TRUE(waitPopup());
  popupGone();
  leave();
  open(q);
  tapNode(*start()->oneKeyButton());
  runFor(0.4);
  for (const auto& n : layer->getChildren())
    if (auto* d = dynamic_cast<ActivityOneKeyDB*>(n.get())) tapNode(*d->sBtn());
  ASSERT_TRUE(waitSent(kOneKeyReq, 1));
  EXPECT_EQ(sent(kOneKeyReq).front(), (Json{{"ActID", kQuizActId}, {"Idx", 4}}));
}

TEST_F(QuizPanel, TheStartViewShowsTheVipProgress) {
  const auto& vip = props::viplevelprop();
  // The total needed for level 4, taken from the table so that the cases hold whatever its figures
  // are. At next - 50 there are 50 left to recharge. At next + 20 the rest stays at 0 and the bar
  // at 100, while the text still shows the true total.
  const int64_t next = vip.getVipLvlNeedRcGold(4);
  struct Case {
    const char* name;
    int level;
    int64_t exp;
    int64_t id;
    std::string level_text, recharge, progress;
    float percent;
  };
  const int64_t top = vip.getVipLvlNeedRcGold(15);
  // In the last case the player has level 3 and 500 experience but the id 0, and the view must
  // ignore both and read as level 0 with nothing paid, on the way to level 1.
  const Case cases[] = {
      {"level 3", 3, next - 50, 9001, "3", "再充值 50 [gold] 即可成为[VIP] 4",
       std::to_string(next - 50) + "/" + std::to_string(next),
       static_cast<float>(static_cast<double>(next - 50) * 100.0 / static_cast<double>(next))},
      {"level 3, past the need", 3, next + 20, 9001, "3", "再充值 0 [gold] 即可成为[VIP] 4",
       std::to_string(next + 20) + "/" + std::to_string(next), 100},
      {"the top level", 15, top + 7, 9001, "15", "您的VIP等级已升至最高等级",
       std::to_string(top + 7) + "/" + std::to_string(top), 100},
      {"no player", 3, 500, 0, "0", "再充值 " + std::to_string(vip.getVipLvlNeedRcGold(1)) + " [gold] 即可成为[VIP] 1",
       "0/" + std::to_string(vip.getVipLvlNeedRcGold(1)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before quizOf and open, so that the view is built from this case's player.
    player(c.level, c.exp, 0, c.id);
    open(quizOf(cond(0)));
    EXPECT_EQ(start()->vipLevel()->getString(), c.level_text);
    EXPECT_EQ(start()->rechargeText(), c.recharge);
    EXPECT_EQ(start()->progressText()->getString(), c.progress);
    EXPECT_FLOAT_EQ(start()->progressBar()->getPercent(), c.percent);
    leave();
  }
}

TEST_F(QuizPanel, LeavingMidQuestionKeepsTheQuestionAndItsClock) {
  // After an answer today: the same question, the clock where it stood.
  auto* q = quizOf(cond(3));
  open(q);
  EXPECT_EQ(start()->mainTitle()->getString(), "继续答题");
  EXPECT_EQ(start()->note()->getString(), "(剩余7题)");
  panel->doStartAnswer();
  const int id = item()->question()->ID;
  // Five seconds take the clock from 30 to 25, the value that has to survive leaving.
  for (int i = 0; i < 5; ++i) second();
  EXPECT_EQ(item()->clockText(), "25");
  leave();
  open(q);
  ASSERT_TRUE(start());
  EXPECT_EQ(start()->mainTitle()->getString(), "继续答题");
  EXPECT_EQ(start()->note()->getString(), "(剩余7题)");
  // The clock does not run behind the start view.
  second();
  // Two seconds pass behind the start view. Had the clock gone on, it would read 23 after the
  // restart and not 25.
  second();
  panel->doStartAnswer();
  ASSERT_TRUE(item());
  EXPECT_EQ(item()->question()->ID, id);
  EXPECT_EQ(item()->titleText(), "第4题:");
  EXPECT_EQ(item()->clockText(), "25");
  leave();

  // Before the first answer of the day: the day starts afresh.
  Json fresh = cond(0);
  // A right count left over beside zero answers. Starting the day must clear it, which the 0 in
  // the question view shows at the end.
  fresh["RightNum"] = 4;
  q->setReceivedData(progress(fresh));
  open(q);
  EXPECT_EQ(start()->mainTitle()->getString(), "开始答题");
  EXPECT_EQ(start()->note()->getString(), "(每日一次)");
  panel->doStartAnswer();
  // The clock is at 25 when the panel goes. As nothing has been answered today, starting again
  // gives a full 30, unlike the case above.
  for (int i = 0; i < 5; ++i) second();
  leave();
  open(q);
  EXPECT_EQ(start()->mainTitle()->getString(), "开始答题");
  panel->doStartAnswer();
  EXPECT_EQ(item()->clockText(), "30");
  EXPECT_EQ(item()->titleText(), "第1题:");
  EXPECT_EQ(item()->rightValue()->getString(), "0");
}

TEST_F(QuizPanel, ADayChangeShowsTheNewDaysView) {
  // Finished today: the next day starts afresh on the start view.
  auto* q = quizOf(cond(10, 0, 10));
  open(q);
  EXPECT_EQ(start()->status(), 3);
  // A red-dot update of any other kind changes nothing.
  panel->doUpdateMarker({{"needMarker", true}, {"needMarkerByReward", false}, {"updateType", nullptr}});
  EXPECT_EQ(start()->status(), 3);
  // Moves the server time one day on. The time zone difference is taken off getTimes() first, so
  // that the value handed back is in the server's own time and the jump is a day and nothing more.
  TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + kQuizDay);
  // The panel learns of the day change through this update alone; moving the clock does not redraw
  // it. The updateType is what sets it apart from the update above.
  panel->doUpdateMarker({{"needMarker", true}, {"needMarkerByReward", false}, {"updateType", "passToday"}});
  ASSERT_TRUE(start());
  EXPECT_EQ(start()->status(), 1);
  EXPECT_EQ(start()->mainTitle()->getString(), "开始答题");
  EXPECT_EQ(start()->note()->getString(), "(每日一次)");
  // The model has to be reset as well as the view: all questions are left again and none is right.
  EXPECT_EQ(q->getLastNum(), MAX_VIPQUESTION_NUM);
  EXPECT_EQ(q->getRightNum(), 0);
  leave();

  // Unfinished: the question view goes on with the same question.
  q->setReceivedData(progress(cond(4)));
  open(q);
  panel->doStartAnswer();
  const int id = item()->question()->ID;
  // Leaves the clock at 29, so that a day change which restarted it would show as 30.
  second();
  TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + kQuizDay);
  panel->doUpdateMarker({{"needMarker", true}, {"needMarkerByReward", false}, {"updateType", "passToday"}});
  ASSERT_TRUE(item());
  EXPECT_FALSE(start());
  EXPECT_EQ(item()->question()->ID, id);
  EXPECT_EQ(item()->titleText(), "第5题:");
  EXPECT_EQ(item()->clockText(), "29");
}

TEST_F(QuizPanel, BeforeTheStartTheClockReadsRedAndActionsAreRefused) {
  open(quizOf(std::nullopt, 3600));
  ASSERT_TRUE(start());
  EXPECT_EQ(start()->timeTitle()->getString(), "距离开始: ");
  EXPECT_EQ(colourOf(*start()->timeTitle()), activityUi::ActivityContentBase::kRed);
  // 3600 seconds to the start read as one hour, no minutes and no seconds.
  EXPECT_EQ(start()->timeValue()->getString(), "1小时0分0秒");
  screen->warnings.clear();
  tapNode(*start()->mainButton());
  // Called directly because the one-key button is not offered without a progress record. The
  // method has to refuse by itself, which gives the second of the two equal warnings.
  panel->doOnekeyAnswer();
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"ready_active", "ready_active"}));
  EXPECT_FALSE(item());

  // Once started the caption reads the time left again, and the start works.
  TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + 3601);
  // The caption changes on the next pushed second. The clock now stands one second past the start,
  // since 3601 were added to a wait of 3600.
  panel->doSetCurSeconds(pushed());
  EXPECT_EQ(start()->timeTitle()->getString(), "剩余时间: ");
  EXPECT_EQ(colourOf(*start()->timeTitle()), activityUi::ActivityContentBase::kCyan);
  EXPECT_EQ(start()->timeValue()->getString(), panel->changeTimeToString());
  tapNode(*start()->mainButton());
  EXPECT_TRUE(item());
  leave();

  // A permanent quiz has no end to count to.
  open(quizOf(std::nullopt, -kQuizDay, luaDefine::KIND_FOREVER));
  // The row still has an EndTime ten days ahead, so the kind takes precedence over the end time.
  EXPECT_EQ(start()->timeValue()->getString(), "永久");
}

TEST_F(QuizPanel, RepliesAndPopUpsReachNoPanelThatWent) {
  auto* q = quizOf(cond(1));
  open(q);
  panel->doStartAnswer();
  // A pop-up showing when the panel goes never shows a view again.
  reply({{"ErrCode", 58}});
  tapNode(*item()->area(1));
  ASSERT_TRUE(waitPopup());
  // A weak pointer does not keep the panel alive. If it has expired after leave(), neither the
  // pop-up nor a waiting callback was holding the panel.
  std::weak_ptr<ContentQuestion> gone = panel;
  leave();
  EXPECT_TRUE(gone.expired());
  runFor(3);

  // An answer out when the panel goes: its reply finds no panel.
  open(q);
  panel->doStartAnswer();
  // The half-second delay holds the reply back until the panel has gone; without it the reply
  // could arrive first and the case would not be tested.
  peer.answer(kAnswerReq, kAnswerAck, accepted(cond(2)).dump(), 0.5);
  tapNode(*item()->area(1));
  // Waits for 2, as the refused answer above was the first. Leaving before the request is out
  // would test something else.
  ASSERT_TRUE(waitSent(kAnswerReq, 2));
  gone = panel;
  leave();
  EXPECT_TRUE(gone.expired());
  // The model takes the reply even with no panel left: two answered makes the third question the
  // current one. Frames are run along with the network so that anything still queued for the panel
  // would have its chance to run.
  ASSERT_TRUE(orv::test::pollUntil([&] { return q->getCurQuesIdx() == 3; },
                                   [&] {
                                     pump();
                                     frame();
                                   }));
  EXPECT_FALSE(q->answerInFlight());
  runFor(3);

  // A one-key dialog confirmed after its panel went sends nothing.
  q->setReceivedData(progress(cond(3, 0, 10)));
  open(q);
  tapNode(*start()->oneKeyButton());
  runFor(0.4);
  ActivityOneKeyDB* dialog = nullptr;
  for (const auto& n : layer->getChildren())
    if (auto* d = dynamic_cast<ActivityOneKeyDB*>(n.get())) dialog = d;
  ASSERT_NE(dialog, nullptr);
  gone = panel;
  // The dialog hangs on the layer and not in the panel, so it stays on screen and can still be
  // confirmed.
  leave();
  EXPECT_TRUE(gone.expired());
  tapNode(*dialog->sBtn());
  runFor(0.4);
  for (int i = 0; i < 5; ++i) pump();
  // The player has 1000 diamonds against a price of 35, so the missing request is due to the panel
  // being gone and not to a lack of money.
  EXPECT_TRUE(peer.framesNamed(kOneKeyReq).empty());
  EXPECT_TRUE(screen->notEnough.empty());
}

TEST_F(QuizPanel, TheQuestionNumberInEnglish) {
  useLanguage("en");
  open(quizOf(cond(3)));
  panel->doStartAnswer();
  EXPECT_EQ(item()->titleText(), "Question 4:");
}

TEST_F(QuizPanel, AQuizTypeGetsTheQuizPanel) {
  auto* q = quizOf(cond(0));
  // Goes through the class registry by activity type, where open() names the panel class itself.
  // This is what checks the registration made in the fixture's constructor.
  auto made = activityUi::makeActivityPanel(ActivityM->classes(), {uiC, templateCopy(), q, 18});
  ASSERT_TRUE(made);
  auto* quizPanel = dynamic_cast<ContentQuestion*>(made.get());
  ASSERT_NE(quizPanel, nullptr);
  // This panel is held by the local pointer and not by the fixture's, so the destructor will not
  // take it down and the test has to do so itself.
  root->addChild(made);
  EXPECT_TRUE(quizPanel->startPage());
  EXPECT_TRUE(quizPanel->listening());
  // The screen's removal: the exit first, then out of the tree.
  quizPanel->onExit();
  EXPECT_FALSE(quizPanel->listening());
  EXPECT_FALSE(quizPanel->startPage());
  made->removeFromParent();
}

TEST_F(QuizPanel, AnOrderMadeMidDayNeverOffersAQuestionAnsweredToday) {
  // A new login in the middle of the day makes a new order; the server
  // refuses a question it has had, so today's answered ones come first.
  const auto& rows = props::vipquestionprop().rows();
  // Two rows are used as answered today, and at least one more must be left to be offered.
  ASSERT_GE(rows.size(), 3u);
  // The last two rows of the table, so that finding them at the front cannot come from the table's
  // own order.
  const int a = rows.back().ID, b = rows[rows.size() - 2].ID;
  Json c = cond(2);
  // The list also holds an entry that is no number and a second copy of `a`. Both have to be
  // passed over, giving a, b and then the rest, with each question of the table in once.
  c["IdLst"] = Json::array({a, "junk", b, a});
  auto* q = quizOf(c);
  // The order does not exist until answering starts, so the list set above is in place when it is
  // made.
  ASSERT_FALSE(q->questionArr());
  open(q);
  panel->doStartAnswer();
  ASSERT_TRUE(q->questionArr());
  EXPECT_EQ((*q->questionArr())[0].ID, a);
  EXPECT_EQ((*q->questionArr())[1].ID, b);
  EXPECT_EQ(q->questionArr()->size(), rows.size());
  EXPECT_NE(item()->question()->ID, a);
  EXPECT_NE(item()->question()->ID, b);
}

// A question on screen, drawn with real text.
class QuizPanelShot : public QuizPanel {
 protected:
  // Real glyph widths are needed for the layout checks, so the text service is set here, before
  // any panel is opened and its labels are measured.
  QuizPanelShot() : QuizPanel(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

// The head's line drawn with real text in both languages: the level's
// caption inside its box, then the VIP badge with its number, then the
// recharge line, none over the next.
TEST_F(QuizPanelShot, TheHeadsCaptionFitsItsBoxAndTheLineKeepsApart) {
  for (const char* language : {"en", "cn"}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    // Level 15 gives the badge a number of two digits, the wider case for the line.
    player(15, 120, 0);
    open(quizOf(cond(3, 0, 10)));
    frame();
    engine::Node* head = start()->head();
    const engine::Node* box = head->seekByName("Panel_head_cur_vip_title");
    ASSERT_NE(box, nullptr);
    const engine::ui::Text* caption = nullptr;
    for (const auto& child : box->getChildren())
      if (auto* t = dynamic_cast<const engine::ui::Text*>(child.get())) caption = t;
    ASSERT_NE(caption, nullptr);
    // From here on `frame` names this rectangle and hides the fixture's frame(), which therefore
    // has to be called above.
    const engine::Rect frame = orv::test::worldBox(*box), text = orv::test::worldBox(*caption);
    EXPECT_GE(text.minX(), frame.minX());
    EXPECT_LE(text.maxX(), frame.maxX()) << caption->getString() << " is " << text.size.width << " wide";
    const engine::Rect badge = orv::test::worldBox(*head->seekByName("Image_head_cur_vip_lvl"));
    EXPECT_LE(text.maxX(), badge.minX());
    // Together with the check before it this fixes the order from left to right: caption, badge,
    // level number, recharge line. World boxes are used because the nodes have different parents.
    EXPECT_LE(orv::test::worldBox(*start()->vipLevel()).maxX(),
              orv::test::worldBox(*head->seekByName("Panel_question_head_info")).minX());
    ShotKeeper shots{*director, "quiz-shots"};
    const engine::Rect seen = orv::test::worldBox(*head);
    EXPECT_GT(shots.keep((std::string("quiz_head_") + language + ".png").c_str(), seen), 20u);
    leave();
  }
}

// The recharge line at every VIP level the table gives, owing the most (no
// experience yet) and at the top: each piece inside the line's box, none over
// the next, in real letters of both languages.
TEST_F(QuizPanelShot, TheRechargeLineStaysInsideItsBoxAtEveryLevel) {
  for (const char* language : {"en", "cn"}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    for (int level = 0; level <= luaDefine::MAX_VIP_LEVEL; ++level) {
      SCOPED_TRACE(testing::Message() << "VIP " << level);
      player(level, 0, 0);
      open(quizOf(cond(0)));
      const engine::Node* area = start()->head()->seekByName("Panel_question_head_info");
      ASSERT_NE(area, nullptr);
      // The box is taken anew for each level, since every round builds a new panel.
      const engine::Rect box = orv::test::worldBox(*area);
      const auto& line = start()->rechargeLine();
      ASSERT_FALSE(line.empty());
      for (size_t i = 0; i < line.size(); ++i) {
        const engine::Rect piece = orv::test::worldBox(*line[i]);
        EXPECT_TRUE(orv::test::boxWithin(piece, box)) << start()->rechargeText() << ": piece " << i;
        // The pieces stand in a row, so comparing each with its right-hand neighbour is enough;
        // the last one has none.
        if (i + 1 < line.size()) {
          EXPECT_FALSE(orv::test::boxesOverlap(piece, orv::test::worldBox(*line[i + 1]))) << "piece " << i;
        }
      }
      leave();
    }
  }
}

TEST_F(QuizPanelShot, TheStartViewAndAQuestionOnScreen) {
  player(3, 120, 0);
  open(quizOf(cond(3, 0, 10)));
  panel->setPosition({300, 40});
  runFor(0.2);
  frame();
  ShotKeeper shots{*director, "quiz-shots"};
  // The picture's area is the node's origin in the world plus its content size, which fits as long
  // as the view is drawn unscaled.
  const engine::Vec2 head = start()->head()->convertToWorldSpace({0, 0});
  const engine::Size hs = start()->head()->getContentSize();
  EXPECT_GT(shots.keep("quiz_start.png", engine::Rect(head.x, head.y, hs.width, hs.height)), 20u);
  panel->doStartAnswer();
  // Eight seconds bring the clock to 22, so the picture shows a question under way.
  for (int i = 0; i < 8; ++i) second();
  runFor(0.2);
  frame();
  const engine::Vec2 at = item()->view()->convertToWorldSpace({0, 0});
  const engine::Size s = item()->view()->getContentSize();
  EXPECT_GT(shots.keep("quiz_question.png", engine::Rect(at.x, at.y, s.width, s.height)), 20u);
}

}  // namespace
}  // namespace orv::app::activity_quiz_test
