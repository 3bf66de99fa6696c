#pragma once
// The quiz panel's question view: the question's number and clock, its text,
// up to four answer areas, today's counters in the bottom bar and the result
// animation. A question is shown (areas open, clock running), then judged
// (areas shut, clock stopped, the verdict sent) and waits for the reply.
// A plain object like the start view: it clears exactly what it added.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/uitab/activity/content/question/QuestionViewNodes.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class MyArm;
}

namespace orv::app::activityUi {

class ContentQuestion;

class QuestionItem {
 public:
  static constexpr int kAreas = 4;
  static constexpr const char* kItemLayout = "res/uitab/uiActivity/uiQuestionItem.json";
  static constexpr const char* kAreaNormal = "res/common/texture/background/bg_color_3_1.png";
  static constexpr const char* kAreaChosen = "res/common/texture/background/bg_color_5.png";
  static constexpr const char* kEffectDir = "res/common/animations/effect/activity/";
  static constexpr const char* kEffectName = "tab_49";
  static constexpr const char* kEffectRight = "tab_49_1";
  static constexpr const char* kEffectUnknown = "tab_49_2";
  static constexpr const char* kSoundRight = "res/common/sounds/effect/button/player_lv_up.mp3";
  static constexpr const char* kSoundUnknown = "res/common/sounds/effect/button/hero_lv_up.mp3";
  static constexpr const char* kSoundWrong = "res/common/sounds/effect/button/error_operate.mp3";
  static constexpr const char* kEffectLoadKey = "questionEffect_load";
  static constexpr float kTitleFont = 22, kQuesFont = 22, kAnsFont = 20, kBottomFont = 20;
  static constexpr float kQuesPad = 20;  // the question wraps to its area's width less this
  static constexpr float kBottomLeft = 20, kBottomGap = 30;
  static constexpr float kEffectAbove = 40;  // the animation's height above the body's bottom

  explicit QuestionItem(ContentQuestion& panel);
  QuestionItem(const QuestionItem&) = delete;
  QuestionItem& operator=(const QuestionItem&) = delete;

  // Shows the current question with the areas open and the clock running.
  void setCurQuestionData();
  // Today's experience, right answers and questions left.
  void showCurNums();
  // A tap on answer area `area` (1 to 4).
  void onAnsClick(int area);
  // Judges an answer (none: the clock ran out) and sends the verdict.
  void checkQuesResult(std::optional<int> answerIdx);
  void doReq(int verdict);
  // The tick on the right answer and the animation of a right or don't-know verdict.
  void showRightAns();
  // The verdict judged last; wrong when none was.
  int getCurAndResult() const;
  // Shows the clock's seconds.
  void setLastTime();
  // Each second while the clock runs.
  void doCountDonw();
  void doClear();

  bool clockRunning() const { return running_; }
  bool areasOpen() const { return open_; }
  // The question on show (a copy: the data object moves on with the reply).
  const std::optional<VipQuizQuestion>& question() const { return question_; }
  engine::ui::Widget* view() const { return view_.get(); }
  engine::ui::Widget* area(int i) const;
  engine::ui::ImageView* areaBg(int i) const;
  engine::ui::Widget* tick(int i) const;
  // The answer text shown in area i; empty when the area shows none.
  std::string answerText(int i) const;
  std::string titleText() const;  // the number label and what follows it
  std::string clockText() const;
  engine::ui::Text* questionText() const { return labQues_.get(); }
  engine::ui::Text* expValue() const { return labExp_.get(); }
  engine::ui::Text* rightValue() const { return labRight_.get(); }
  engine::ui::Text* leftValue() const { return labLeft_.get(); }
  MyArm* effect() const { return effect_.get(); }

 private:
  struct Area {
    engine::ui::Widget* area = nullptr;
    engine::ui::ImageView* bg = nullptr;
    engine::ui::Widget* tick = nullptr;
    engine::ui::TextPtr text;
    std::optional<VipQuizAnswer> answer;
  };
  void buildTitle();
  void buildBottom();
  void buildEffect();
  void setAreasOpen(bool on);
  void markChosen(int area);
  void placeTitle();

  ContentQuestion& panel_;
  QuestionViewNodes parts_;
  engine::ui::WidgetPtr view_;
  std::array<Area, kAreas> areas_{};
  std::optional<VipQuizQuestion> question_;
  std::optional<int> verdict_;
  bool running_ = false;
  bool open_ = false;
  engine::ui::Widget* titleArea_ = nullptr;
  engine::ui::Widget* quesArea_ = nullptr;
  engine::ui::TextPtr labNoHead_, labNo_, labNoTail_, labCdTitle_, labCd_, labCdUnit_;
  engine::ui::TextPtr labQues_;
  engine::ui::TextPtr labExpTitle_, labExp_, labRightTitle_, labRight_, labLeftTitle_, labLeft_, labLeftUnit_;
  std::shared_ptr<MyArm> effect_;
};

}  // namespace orv::app::activityUi
