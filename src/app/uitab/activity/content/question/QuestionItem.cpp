/*
 * Shows one quiz question with its answers, clock and counters, and turns a tap or an expired
 * clock into a verdict. setCurQuestionData() copies the question, opens the areas and starts the
 * clock; onAnsClick() or doCountDonw() then leads to checkQuesResult(), which shuts both and sends
 * the verdict through doReq(). After the reply the panel calls showRightAns() and later refills or
 * replaces this view. Seconds and counts live in the quiz record, while the item keeps the
 * question copy, the verdict and the open and running flags. Judging may destroy the item through
 * the panel, so it comes last in its callers.
 */
#include "app/uitab/activity/content/question/QuestionItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/MyArm.h"
#include "app/common/VipQuizConstants.h"
#include "app/config/BuildConfig.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/activity/content/question/ContentQuestion.h"
#include "app/uitab/activity/content/question/QuestionWidgets.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
bool englishBuild() { return config().ORVANE_LANGUAGE == "en"; }
}  // namespace

QuestionItem::QuestionItem(ContentQuestion& panel) : panel_(panel) {
  ui::Layout* body = panel_.getLayoutBody();
  // Without a body nothing is built: view_ and the labels stay null, and the methods that need
  // them return early.
  if (!body) return;
  const Size size = body->getContentSize();
  view_ = ui::loadLayout(kItemLayout);
  if (!view_) {
    logError("quiz panel: %s did not load; an empty view stands in", kItemLayout);
    auto stand = ui::Layout::create();
    stand->setContentSize(size);
    view_ = stand;
  }
  // Centred at the top of the body.
  view_->setAnchorPoint({0.5f, 1});
  // With the anchor at the top middle, a body of 600 by 400 puts the view at (300, 400).
  view_->setPosition({size.width / 2, size.height});
  parts_.add(body, view_);

  buildTitle();
  quesArea_ = quizPart(view_.get(), "Panel_question_item_ques");
  labQues_ = MyLabel::newOutline("", kQuesFont, Color3B::white());
  // An area 300 wide wraps the text at 280. The floor of 1 keeps the width positive in a very
  // narrow area.
  labQues_->setMaxLineWidth(std::max(1.0f, quesArea_->getContentSize().width - kQuesPad));
  labQues_->setAnchorPoint({0.5f, 0.5f});
  labQues_->setPosition({quesArea_->getContentSize().width / 2, quesArea_->getContentSize().height / 2});
  quesArea_->addChild(labQues_);

  std::weak_ptr<Node> weak = panel_.weak_from_this();
  // Areas are numbered 1 to 4 in the layout's names and in the public methods, but 0 to 3 in the
  // array: Panel_question_item1 is areas_[0].
  for (int i = 1; i <= kAreas; ++i) {
    Area& a = areas_[static_cast<size_t>(i - 1)];
    a.area = quizPart(view_.get(), "Panel_question_item" + std::to_string(i));
    a.bg = dynamic_cast<ui::ImageView*>(quizPart(a.area, "Panel_question_item_item" + std::to_string(i)));
    if (!a.bg) {
      // The layout's background is no picture: one of ours lies under the text.
      auto bg = ui::ImageView::create(kAreaNormal);
      bg->setScale9Enabled(true);
      bg->setContentSize(a.area->getContentSize());
      bg->setAnchorPoint({0, 0});
      // Depth -1 puts the picture under the answer text, which is added at depth 1.
      a.area->addChild(bg, -1);
      a.bg = bg.get();
    }
    a.tick = quizPart(a.area, "Image_question_tick" + std::to_string(i));
    a.tick->setVisible(false);
    // The handler captures the panel weakly and the area's number, not this item. It looks the
    // item up at the tap, so a replaced item is not reached through a stale pointer.
    a.area->addTouchEventListener([weak, i](ui::Widget&, ui::TouchEventType type) {
      if (type != ui::TouchEventType::Ended) return;
      auto p = std::static_pointer_cast<ContentQuestion>(weak.lock());
      if (p && p->questionItem()) p->questionItem()->onAnsClick(i);
    });
  }
  buildBottom();
  buildEffect();
  // Comes last, because it fills the labels and areas made above.
  setCurQuestionData();
}

void QuestionItem::buildTitle() {
  titleArea_ = quizPart(view_.get(), "Panel_question_item_title");
  // Anchored at the left middle, so a label's x is its left edge, which placeTitle() relies on.
  auto label = [&](Color3B color) {
    auto l = MyLabel::newOutline("", kTitleFont, color);
    l->setAnchorPoint({0, 0.5f});
    titleArea_->addChild(l);
    return l;
  };
  // The number and the seconds have labels of their own because their colours differ from the
  // words around them.
  labNoHead_ = label(ActivityContentBase::kCyan);
  labNo_ = label(ActivityContentBase::kYellow);
  labNoTail_ = label(ActivityContentBase::kCyan);
  labCdTitle_ = label(ActivityContentBase::kCyan);
  labCd_ = label(ActivityContentBase::kGreen);
  labCdUnit_ = label(ActivityContentBase::kCyan);
  labCdTitle_->setString(" " + getLangTxt("倒计时") + ": ");
  labCdUnit_->setString(getLangTxt("秒"));
}

// The number group runs rightwards from 0, the clock group leftwards from the right end, hence its
// reversed order. In an area 400 wide, with a unit of 20, seconds of 24 and a title of 90, they
// stand at 380, 356 and 266.
void QuestionItem::placeTitle() {
  if (!titleArea_) return;
  const float mid = titleArea_->getContentSize().height / 2;
  float x = 0;
  for (auto* l : {labNoHead_.get(), labNo_.get(), labNoTail_.get()}) {
    l->setPosition({x, mid});
    x += l->getContentSize().width;
  }
  // The clock stands at the right end.
  x = titleArea_->getContentSize().width;
  for (auto* l : {labCdUnit_.get(), labCd_.get(), labCdTitle_.get()}) {
    x -= l->getContentSize().width;
    l->setPosition({x, mid});
  }
}

// The bar belongs to the panel and not to view_, so the labels are recorded in parts_ for
// doClear() to remove. Without a bar they stay null and showCurNums() skips them.
void QuestionItem::buildBottom() {
  ui::Widget* bar = panel_.getLayoutBottom();
  if (!bar) return;
  auto label = [&](const std::string& text, Color3B color) {
    auto l = parts_.add(bar, MyLabel::create(text, kBottomFont, color));
    l->setAnchorPoint({0, 0.5f});
    return l;
  };
  labExpTitle_ = label(getLangTxt("累计经验") + ": ", ActivityContentBase::kCyan);
  labExp_ = label("", ActivityContentBase::kGreen);
  labRightTitle_ = label(getLangTxt("答对") + ": ", ActivityContentBase::kCyan);
  labRight_ = label("", ActivityContentBase::kGreen);
  labLeftTitle_ = label(getLangTxt("剩余") + langMarks("："), ActivityContentBase::kCyan);
  labLeft_ = label("", ActivityContentBase::kGreen);
  labLeftUnit_ = label(getLangTxt("题"), ActivityContentBase::kCyan);
}

void QuestionItem::buildEffect() {
  ui::Layout* body = panel_.getLayoutBody();
  effect_ = parts_.add(body, MyArm::newArm());
  effect_->setVisible(false);
  effect_->setPosition({body->getContentSize().width / 2, kEffectAbove});
  // Loaded a frame later, so that the view shows first; the timer belongs
  // to the animation and goes with it.
  std::weak_ptr<MyArm> weak = effect_;
  // The weak capture keeps the animation's own timer from holding the animation alive.
  effect_->scheduleOnce(
      [weak](float) {
        if (auto arm = weak.lock()) arm->create(kEffectName, kEffectDir, true);
      },
      0, kEffectLoadKey);
}

void QuestionItem::setCurQuestionData() {
  ActivityObjQuestion* quiz = panel_.quiz();
  if (!quiz || !view_) return;
  // Until the next judgement getCurAndResult() falls back to wrong.
  verdict_.reset();
  const VipQuizQuestion* q = quiz->getCurQuestionObj();
  // With no question the text is empty, the areas are hidden and the clock stands still.
  if (!q) {
    logError("quiz panel: no question at position %lld of the bank", static_cast<long long>(quiz->getCurQuesIdx()));
    question_.reset();
  } else {
    question_ = *q;
  }
  const std::string number = std::to_string(quiz->getCurQuesIdx());
  // Question 3 reads "Question 3:" from the middle label alone in an English build; otherwise it
  // is split over three labels as 第, 3 and 题 with a colon.
  if (englishBuild()) {
    labNoHead_->setString("");
    labNo_->setString("Question " + number + ":");
    labNoTail_->setString("");
  } else {
    labNoHead_->setString(getLangTxt("第"));
    labNo_->setString(number);
    labNoTail_->setString(getLangTxt("题") + ":");
  }
  labQues_->setString(question_ ? question_->QueContent : "");

  for (size_t i = 0; i < areas_.size(); ++i) {
    Area& a = areas_[i];
    if (a.text) a.text->removeFromParent();
    a.text.reset();
    a.tick->setVisible(false);
    // Clears the chosen mark left from the question before.
    a.bg->loadTexture(kAreaNormal);
    a.answer.reset();
    // A question with fewer answers leaves the rest of the areas out.
    if (question_ && i < question_->ansArr.size()) a.answer = question_->ansArr[i];
    a.area->setVisible(a.answer.has_value());
    if (!a.answer) continue;
    std::string text = a.answer->ans;
    if (a.answer->idx == question_->UnKnow) text += getLangTxt(" (得2点经验)");
    const Size s = a.area->getContentSize();
    a.text = MyLabel::newOutline(text, kAnsFont, Color3B::white());
    a.text->setMaxLineWidth(std::max(1.0f, s.width - kQuesPad));
    a.text->setPosition({s.width / 2, s.height / 2});
    a.area->addChild(a.text, 1);
  }
  // Must follow the loop, since an area takes touches according to the answer it was just given.
  setAreasOpen(question_.has_value());
  // Shows the record's seconds without resetting them, so a view built again goes on from the time
  // left there.
  setLastTime();
  showCurNums();
  running_ = question_.has_value();
}

void QuestionItem::showCurNums() {
  const ActivityObjQuestion* quiz = panel_.quiz();
  if (!quiz || !labExp_) return;
  labExp_->setString(std::to_string(quiz->getCurVipExp()));
  labRight_->setString(std::to_string(quiz->getRightNum()));
  // A negative count is shown as 0.
  labLeft_->setString(std::to_string(std::max<int64_t>(quiz->getLastNum(), 0)));
  float x = kBottomLeft;
  const float mid = panel_.getLayoutBottom()->getContentSize().height / 2;
  for (auto* l : {labExpTitle_.get(), labExp_.get(), labRightTitle_.get(), labRight_.get(), labLeftTitle_.get(),
                  labLeft_.get(), labLeftUnit_.get()}) {
    // A gap parts the three groups. With a title 90 and a value 20 wide, the first group covers 20
    // to 130 and the second starts at 160.
    if (l == labRightTitle_.get() || l == labLeftTitle_.get()) x += kBottomGap;
    l->setPosition({x, mid});
    x += l->getContentSize().width;
  }
}

// Touch is set per area, and open_ guards onAnsClick() as well, so a call that does not come
// through a touch is also refused.
void QuestionItem::setAreasOpen(bool on) {
  open_ = on;
  for (Area& a : areas_)
    if (a.area) a.area->setTouchEnabled(on && a.answer.has_value());
}

void QuestionItem::markChosen(int area) {
  for (size_t i = 0; i < areas_.size(); ++i)
    areas_[i].bg->loadTexture(static_cast<int>(i) + 1 == area ? kAreaChosen : kAreaNormal);
}

void QuestionItem::onAnsClick(int area) {
  // Once an answer is judged open_ is false, so a second tap cannot send another verdict. The
  // range test protects the array index.
  if (!open_ || area < 1 || area > kAreas) return;
  const Area& a = areas_[static_cast<size_t>(area - 1)];
  if (!a.answer) return;
  // Marked before judging, because checkQuesResult() may destroy this item and the areas with it.
  markChosen(area);
  checkQuesResult(a.answer->idx);
}

void QuestionItem::checkQuesResult(std::optional<int> answerIdx) {
  // Clock and areas stop first, so that a tick or tap during the wait for the reply does not judge
  // again.
  running_ = false;
  setAreasOpen(false);
  if (!question_) return;
  int verdict = VIP_ANSWER_WRONG;  // no answer: the clock ran out
  // Answers are compared by their idx, not by the area they stand in. With RightAnswer 2 and
  // UnKnow 4, idx 2 is correct, 4 is don't know, and 1 or no answer is wrong.
  if (answerIdx && *answerIdx == question_->RightAnswer) verdict = VIP_ANSWER_CORRECT;
  else if (answerIdx && *answerIdx == question_->UnKnow) verdict = VIP_ANSWER_DONOT_KNOW;
  verdict_ = verdict;
  ActivityObjQuestion* quiz = panel_.quiz();
  if (!quiz) return;
  if (quiz->getLastNum() <= 0) {
    // Nothing left to answer today: the view of today's status replaces
    // this one (and ends it), nothing is sent.
    panel_.showView();
    // The item may no longer exist here, so no member is touched after showView().
    return;
  }
  // Counted before sending, so that the refusal path in the panel, which takes one off, finds it
  // there even if the reply comes within the call.
  quiz->addTmpAnsNum();
  doReq(verdict);
}

void QuestionItem::doReq(int verdict) {
  ActivityObjQuestion* quiz = panel_.quiz();
  if (!quiz || !question_) return;
  if (!ActivityM) {
    logError("quiz panel: no activity manager; the answer is not sent");
    // No request means no reply to undo the count, so it is undone here.
    quiz->subtractTmpAnsNum();
    return;
  }
  // VipAns carries the verdict, not the idx of the chosen answer.
  ActivityM->doVipQuesReq({{"ActID", quiz->getActivityID()},
                           {"Idx", panel_.quizRowIdx()},
                           {"VipQueID", question_->ID},
                           {"VipAns", verdict}});
}

void QuestionItem::showRightAns() {
  if (!question_) return;
  // The right answer is ticked whatever the verdict, so a wrong or late answer shows it too.
  for (Area& a : areas_)
    if (a.answer && a.answer->idx == question_->RightAnswer) {
      a.tick->setVisible(true);
      break;
    }
  const int verdict = getCurAndResult();
  // A wrong verdict has no movement and plays nothing. The animation loads after the view is
  // built, so it may also not be ready yet.
  const char* movement = verdict == VIP_ANSWER_CORRECT      ? kEffectRight
                         : verdict == VIP_ANSWER_DONOT_KNOW ? kEffectUnknown
                                                            : nullptr;
  // A missing animation file set shows nothing rather than a placeholder.
  if (movement && effect_ && effect_->isLoaded() && !effect_->isPlaceholder()) {
    effect_->setVisible(true);
    effect_->playAndHide(std::string(movement), 1);
  }
}

int QuestionItem::getCurAndResult() const { return verdict_.value_or(VIP_ANSWER_WRONG); }

void QuestionItem::setLastTime() {
  const ActivityObjQuestion* quiz = panel_.quiz();
  if (!labCd_) return;
  labCd_->setString(std::to_string(quiz ? std::max<int64_t>(quiz->getCurQuesTime(), 0) : 0));
  // Placed again because the seconds change width, as from 10 to 9.
  placeTitle();
}

void QuestionItem::doCountDonw() {
  if (!running_) return;
  ActivityObjQuestion* quiz = panel_.quiz();
  if (!quiz) return;
  // From 2 seconds the ticks show 1, then 0, and the third tick judges the question as unanswered.
  const int64_t left = quiz->getCurQuesTime();
  if (left > 0) {
    quiz->setCurQuesTime(left - 1);
    setLastTime();
    return;
  }
  // A second after it showed 0 the question counts as not answered.
  quiz->setCurQuesTime(0);
  setLastTime();
  checkQuesResult(std::nullopt);
}

// Stops the clock and taps before the nodes go. The raw area pointers are not reset, as the panel
// destroys the item straight after this call.
void QuestionItem::doClear() {
  running_ = false;
  open_ = false;
  parts_.clear();
  effect_.reset();
  view_.reset();
}

// Takes 1 to 4; another number gives null, as it does in the two getters below.
ui::Widget* QuestionItem::area(int i) const {
  return i >= 1 && i <= kAreas ? areas_[static_cast<size_t>(i - 1)].area : nullptr;
}
ui::ImageView* QuestionItem::areaBg(int i) const {
  return i >= 1 && i <= kAreas ? areas_[static_cast<size_t>(i - 1)].bg : nullptr;
}
ui::Widget* QuestionItem::tick(int i) const {
  return i >= 1 && i <= kAreas ? areas_[static_cast<size_t>(i - 1)].tick : nullptr;
}
std::string QuestionItem::answerText(int i) const {
  if (i < 1 || i > kAreas) return "";
  const Area& a = areas_[static_cast<size_t>(i - 1)];
  return a.text ? a.text->getString() : "";
}
// The three labels are made together, so testing one is enough.
std::string QuestionItem::titleText() const {
  return labNo_ ? labNoHead_->getString() + labNo_->getString() + labNoTail_->getString() : "";
}
std::string QuestionItem::clockText() const { return labCd_ ? labCd_->getString() : ""; }

}  // namespace orv::app::activityUi
