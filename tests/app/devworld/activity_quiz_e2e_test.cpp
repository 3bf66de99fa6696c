// The VIP quiz end to end: the built client against the built server and
// its activity fixture. The quiz panel, hosted as the activity screen hosts
// it, plays the day's ten questions: nine answered right, the last left to
// its clock; each answer's pop-up leads to the next question, and the day
// ends on the finished start view with the experience the server paid.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScreenLayer.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/VipQuizConstants.h"
#include "app/devworld/ActivityRoadClient.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/activitybaseprop.h"
#include "app/uitab/activity/EffectFlyFadeout.h"
#include "app/uitab/activity/content/question/ContentQuestion.h"
#include "app/uitab/activity/content/question/QuestionItem.h"
#include "app/uitab/activity/content/question/QuestionStartPage.h"
#include "engine/ui/Layout.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;
using activityUi::ContentQuestion;

// The shared panel template, without the rest of the panels' fixture.
struct QuizTemplate : activity_test::ActivityPanelFixture {
  using ActivityPanelFixture::templateCopy;
};

class QuizRoad : public ActivityRoadClient {
 protected:
  void enter() { ASSERT_NO_FATAL_FAILURE(enterWithActivities(5)); }
  // The panel on a screen of its own over the city, as the activity screen shows it.
  void openPanel(ActivityObjBase* obj) {
    layer = ScreenLayer::create("quizRoad");
    director->getRunningScene()->addChild(layer, 50);
    auto root = engine::ui::Layout::create();
    root->setContentSize({1136, 640});
    layer->addChild(root);
    host = std::make_shared<activity_test::PanelTestScreen>();
    uiC = UIControl::create(root, host, "quizRoad", "quizRoad", layer, true);
    panel = engine::make<ContentQuestion>(uiC, QuizTemplate::templateCopy());
    panel->init();
    root->addChild(panel);
    panel->setData(obj);
    pushed = TimeEventM->getTimes();
    panel->doSetCurSeconds(pushed);
  }
  void second() { panel->doSetCurSeconds(++pushed); }
  // The answer's reply, its pop-up and what follows it.
  bool answered() {
    if (!until([&] { return panel->resultPopup() != nullptr; }, 30.0, 1.0 / 32)) return false;
    return until([&] { return panel->resultPopup() == nullptr; }, 30.0, 1.0 / 32);
  }

  ScreenLayerPtr layer;
  std::shared_ptr<activity_test::PanelTestScreen> host;
  std::shared_ptr<UIControl> uiC;
  std::shared_ptr<ContentQuestion> panel;
  int64_t pushed = 0;
};

TEST_F(QuizRoad, TheDaysTenQuestionsOnTheirClock) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto* quiz = dynamic_cast<ActivityObjQuestion*>(ActivityM->getDataObjByActivityType(18));
  ASSERT_NE(quiz, nullptr);
  const int64_t expBefore = Player->getVipExp();
  openPanel(quiz);
  ASSERT_TRUE(panel->startPage());
  EXPECT_EQ(panel->startPage()->status(), ActivityObjQuestion::kQuizNotStarted);
  tapNode(*panel->startPage()->mainButton());
  for (int n = 1; n <= MAX_VIPQUESTION_NUM; ++n) {
    SCOPED_TRACE(n);
    activityUi::QuestionItem* item = panel->questionItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->titleText(), "第" + std::to_string(n) + "题:");
    EXPECT_EQ(item->clockText(), "30");
    if (n < MAX_VIPQUESTION_NUM) {
      const auto& q = *item->question();
      for (size_t i = 0; i < q.ansArr.size(); ++i)
        if (q.ansArr[i].idx == q.RightAnswer) tapNode(*item->area(static_cast<int>(i) + 1));
    } else {
      // The last one is left to its clock: 30 seconds, then one more.
      for (int s = 0; s <= ActivityObjQuestion::kOneQuestMaxTime; ++s) second();
    }
    ASSERT_TRUE(answered());
  }
  // The day is done: the start view, the grey button and no one-key answer
  // (nine right answers are short of the record of ten).
  ASSERT_TRUE(panel->startPage());
  EXPECT_EQ(panel->startPage()->status(), ActivityObjQuestion::kQuizDone);
  EXPECT_EQ(panel->startPage()->mainTitle()->getString(), "今日已答");
  EXPECT_FALSE(panel->startPage()->oneKeyButton()->isVisible());
  const int64_t paid = 9 * props::activitybaseprop().vipExp(1) + props::activitybaseprop().vipExp(3);
  EXPECT_EQ(quiz->getCurVipExp(), paid);
  EXPECT_EQ(quiz->getRightNum(), 9);
  EXPECT_EQ(Player->getVipExp(), expBefore + paid);
  const Json rec = serverPlayer();
  EXPECT_EQ(rec["PlayerIf"].value("VipExp", int64_t{-1}), expBefore + paid);
  tapNode(*panel->startPage()->mainButton());
  EXPECT_EQ(host->warnings, std::vector<std::string>{"vip_ans_com"});
  panel->onExit();
  panel->removeFromParent();
  layer->removeFromParent();
}

}  // namespace
}  // namespace orv::app
