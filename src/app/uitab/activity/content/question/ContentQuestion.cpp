/*
 * Runs the daily quiz panel by building a body when quiz data first arrives and swapping a start
 * view and a question view inside it. The quiz record's status for today picks the view in
 * showView(), and the panel itself holds no quiz progress. An answer travels from the question
 * view to the activity manager, comes back as an event to onAnswerBack(), and ends in a pop-up
 * whose end callback calls showView() again. Event handlers, the one-key dialog and the pop-up
 * hold the panel weakly. Leaving the scene drops the listeners and both views; entering again
 * restores them.
 */
#include "app/uitab/activity/content/question/ContentQuestion.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/VipQuizConstants.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/activitybaseprop.h"
#include "app/props/commonprop.h"
#include "app/uitab/activity/EffectFlyFadeout.h"
#include "app/uitab/activity/content/question/QuestionItem.h"
#include "app/uitab/activity/content/question/QuestionStartPage.h"
#include "app/uitab/costDialongBox/activity/ActivityOneKeyDB.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

ContentQuestion::ContentQuestion(std::weak_ptr<UIControl> screen, ui::WidgetPtr layoutCopy)
    : ActivityContentBaseHasCTop(std::move(screen), std::move(layoutCopy)) {}

ContentQuestion::~ContentQuestion() { unlisten(); }

// Listening starts here and not in the constructor, because weak_from_this() is empty until a
// shared_ptr owns the panel.
void ContentQuestion::doInit() {
  ActivityContentBaseHasCTop::doInit();
  listen();
}

void ContentQuestion::listen() {
  // Without a notification manager listening_ stays false, so a later call can still subscribe.
  if (listening_ || !ObjNotificationM) return;
  // The handlers hold the panel weakly: a reply that comes after the panel
  // went reaches nothing.
  std::weak_ptr<Node> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<ContentQuestion>(weak.lock()); };
  auto add = [&](std::string_view name, const char* key, ObjNotification::Handler fn) {
    // One quiz panel is shown at a time; a newer one takes the key over.
    if (!ObjNotificationM->addEventListener(name, fn, key)) {
      ObjNotificationM->removeEventListener(name, key);
      ObjNotificationM->addEventListener(name, fn, key);
    }
  };
  add(ACTIVITY_VIP_REQBACK, kReqBackKey, [self](EventData* payload) {
    if (auto p = self()) {
      int64_t err = -1;  // a post without a readable code is a refusal
      // {"ErrCode": 0} gives 0, while {"ErrCode": "0"} is a string, keeps -1 and takes the refusal
      // path.
      if (payload && payload->is_object())
        if (auto it = payload->find("ErrCode"); it != payload->end() && it->is_number_integer())
          err = it->get<int64_t>();
      p->onAnswerBack(err);
    }
    return true;
  });
  add(ACTIVITY_VIPONEKEY_BACK, kOneKeyBackKey, [self](EventData*) {
    // The payload is ignored, since showView() reads the status from the quiz record.
    if (auto p = self()) p->showView();
    return true;
  });
  listening_ = true;
}

void ContentQuestion::unlisten() {
  if (!listening_) return;
  // The flag drops even when the manager has gone, so that a later listen() is not blocked.
  listening_ = false;
  if (!ObjNotificationM) return;
  ObjNotificationM->removeEventListener(ACTIVITY_VIP_REQBACK, kReqBackKey);
  ObjNotificationM->removeEventListener(ACTIVITY_VIPONEKEY_BACK, kOneKeyBackKey);
}

// Null both when there is no data object and when it is of another type, so callers test the
// result.
ActivityObjQuestion* ContentQuestion::quiz() const { return dynamic_cast<ActivityObjQuestion*>(actDataObj()); }

// A row with Idx 2 and IdxDis 1 is named 3; without a quiz or a row the result is 0.
int64_t ContentQuestion::quizRowIdx() const {
  const ActivityObjQuestion* q = quiz();
  const ActivityDataRow* row = q ? q->firstDataObj() : nullptr;
  // Requests name rows by the server's index, not the client's.
  return row ? row->Idx + row->IdxDis : 0;
}

void ContentQuestion::setData(ActivityObjBase* dataObj) {
  ActivityContentBaseHasCTop::setData(dataObj);
  // The body is built once. Later calls pass their data to the base and leave the current view
  // standing.
  if (!actDataObj() || layoutBody_) return;
  if (!quiz()) {
    logError("quiz panel: type %lld holds no quiz; the body stays empty", static_cast<long long>(activityType()));
    return;
  }
  createMainBody();
  showStartPage();
}

void ContentQuestion::createMainBody() {
  const Size body = contentUi_->getContentSize();
  // The body takes what the title leaves: content 400 high with a title of 120 gives 280, and a
  // title taller than the content gives 0, not a negative height.
  layoutBody_ = createBlankLayout(body.width, std::max(0.0f, body.height - layoutTitle_->getContentSize().height));
  layoutBody_->setAnchorPoint({0, 0});
  layoutBody_->setPosition({0, 0});
  contentUi_->addChild(layoutBody_);
}

// At most one of the two views exists. The question's tick can end in showView(), which may
// destroy the item, so nothing uses it after the call.
void ContentQuestion::doCountDonw() {
  if (startPage_) startPage_->setLastTimeStr();
  else if (questionItem_) questionItem_->doCountDonw();
}

void ContentQuestion::doUpdateMarker(const nlohmann::json& payload) {
  if (!payload.is_object()) return;
  auto it = payload.find("updateType");
  // The type is tested before get(), which throws when the value is not a string.
  if (it != payload.end() && it->is_string() && it->get<std::string>() == "passToday") showView();
}

void ContentQuestion::showView() {
  ActivityObjQuestion* q = quiz();
  if (!q || !layoutBody_) return;
  switch (q->checkTodayAnsStatus()) {
    case ActivityObjQuestion::kQuizNotStarted:
      // The record is reset before the start view is built, so that the view does not start from
      // the earlier state.
      q->resetReceivedData();
      showStartPage();
      return;
    case ActivityObjQuestion::kQuizUnderway:
      // An item already on show is refilled in place, which keeps its loaded layout and animation.
      if (questionItem_) {
        clearStartPage();
        questionItem_->setCurQuestionData();
      } else {
        showQuestionItme();
      }
      return;
    default: showStartPage();
  }
}

void ContentQuestion::showStartPage() {
  clearStartPage();
  clearQuestionItme();
  if (!quiz() || !layoutBody_) return;
  startPage_ = std::make_unique<QuestionStartPage>(*this);
  startPage_->setLastTimeStr();
}

void ContentQuestion::showQuestionItme() {
  clearStartPage();
  clearQuestionItme();
  if (!quiz() || !layoutBody_) return;
  questionItem_ = std::make_unique<QuestionItem>(*this);
}

void ContentQuestion::clearStartPage() {
  if (!startPage_) return;
  // doClear() takes the view's nodes out of the panel's body and bottom bar before the object
  // goes.
  startPage_->doClear();
  startPage_.reset();
}

void ContentQuestion::clearQuestionItme() {
  if (!questionItem_) return;
  questionItem_->doClear();
  questionItem_.reset();
}

// Serves a first start and a continued quiz alike: a status other than done opens the question
// view.
void ContentQuestion::doStartAnswer() {
  ActivityObjQuestion* q = quiz();
  if (!q) return;
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  if (q->checkTodayAnsStatus() == ActivityObjQuestion::kQuizDone) {
    showWarning(ActivityWarning::named(warning::kVipAnsCom));
    return;
  }
  playSound(kStartSound);
  showQuestionItme();
}

void ContentQuestion::doOnekeyAnswer() {
  ActivityObjQuestion* q = quiz();
  if (!q) return;
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  const int64_t left = q->getLastNum();
  if (left <= 0) {
    showWarning(ActivityWarning::named(warning::kVipAnsCom));
    return;
  }
  // Widened to 64 bits before multiplying. At 20 gold a question with 7 left the price is 140.
  const int64_t price = int64_t{props::commonprop().getProp().VipQueNeedGoldPerOne} * left;
  auto shown = screen().lock();
  if (!shown || !shown->getLayer()) {
    logError("quiz panel: no screen to open the one-key dialog on");
    return;
  }
  auto dialog = ActivityOneKeyDB::create(nullptr, nullptr, screen(), left, price);
  std::weak_ptr<Node> weak = weak_from_this();
  // The price is fixed when the dialog opens, but gold, quiz and row are read when the event
  // fires, as they may have changed by then. With a price of 140, 139 gold is refused and 140
  // passes; no player counts as too little gold.
  dialog->setEvent([weak, price] {
    auto panel = std::static_pointer_cast<ContentQuestion>(weak.lock());
    const ActivityObjQuestion* quizObj = panel ? panel->quiz() : nullptr;
    if (!quizObj) return;
    if (!Player || Player->getGold() < price) {
      if (ActivityPanelHost* h = panel->host()) h->showNotEnoughDB(2);
      return;
    }
    if (ActivityM) ActivityM->doVipQuesOneKeyReq({{"ActID", quizObj->getActivityID()}, {"Idx", panel->quizRowIdx()}});
  });
  shown->getLayer()->addChild(dialog, kDialogZ);
}

void ContentQuestion::onAnswerBack(int64_t errCode) {
  ActivityObjQuestion* q = quiz();
  if (!q) return;
  if (errCode != 0) {
    // Takes back the count that checkQuesResult() added before sending. It runs before the view
    // check, so the count is right even if the question view has gone.
    q->subtractTmpAnsNum();
    // The clock starts again after every reply, a refused one too.
    q->setCurQuesTime(ActivityObjQuestion::kOneQuestMaxTime);
  }
  if (!questionItem_) {
    showView();
    return;
  }
  showAnsResult(errCode);
}

void ContentQuestion::showAnsResult(int64_t errCode) {
  if (!questionItem_) {
    showView();
    return;
  }
  // The counters are refreshed for accepted and refused answers alike, as both change the record's
  // counts.
  questionItem_->showCurNums();
  if (errCode != 0) {
    // The question stays shut until the pop-up has gone; then it opens
    // again, so the refused answer can be given once more.
    showResultPopup(getLangTxt("提交失败！请稍候重试") + getLangTxt("！"), kRed);
    return;
  }
  questionItem_->showRightAns();
  // The verdict must be read now: when the pop-up ends, showView() may refill the item, which
  // clears it.
  const int verdict = questionItem_->getCurAndResult();
  struct Result {
    const char* sound;
    const char* head;
    int expKind;
    Color3B color;
  };
  // A question whose clock ran out carries the wrong verdict, so it takes the last branch too.
  const Result r = verdict == VIP_ANSWER_CORRECT      ? Result{QuestionItem::kSoundRight, "回答正确", 1, kYellow}
                   : verdict == VIP_ANSWER_DONOT_KNOW ? Result{QuestionItem::kSoundUnknown, "任性", 2, kGreen}
                                                      : Result{QuestionItem::kSoundWrong, "回答错误", 3, kRed};
  playSound(r.sound);
  // The points shown come from the property table, not from the reply.
  const int64_t exp = props::activitybaseprop().vipExp(r.expKind);
  showResultPopup(getLangTxt(r.head) + getLangTxt("！") + getLangTxt("VIP经验") + "+" + std::to_string(exp), r.color);
}

void ContentQuestion::showResultPopup(const std::string& text, Color3B color) {
  // The panel keeps one result pop-up at a time; lock() is empty if the last one has already been
  // freed.
  if (auto old = popup_.lock()) old->removeFromParent();
  EffectFlyFadeout::Params p;
  p.text = text;
  p.color = color;
  p.size = kPopFont;
  p.flyTime = kPopHold;
  p.effType = "pop";
  std::weak_ptr<Node> weak = weak_from_this();
  // This callback moves the quiz on. Judging shut the answer areas, and they open again when
  // showView() refills the item.
  p.endBackFun = [weak] {
    if (auto panel = std::static_pointer_cast<ContentQuestion>(weak.lock())) panel->showView();
  };
  p.parTarget = contentUi_;
  p.point = Vec2{contentUi_->getContentSize().width / 2, kPopAbove};
  auto popup = EffectFlyFadeout::create(std::move(p));
  popup->setLocalZOrder(kPopZ);
  popup_ = popup;
}

// A pop-up that is still alive but off its parent counts as gone.
EffectFlyFadeout* ContentQuestion::resultPopup() const {
  auto p = popup_.lock();
  return p && p->getParent() ? p.get() : nullptr;
}

void ContentQuestion::playSound(const char* file) const {
  if (Audio) Audio->playSound(file, this, false);
}

void ContentQuestion::onEnter() {
  ActivityContentBaseHasCTop::onEnter();
  // Back on the scene after leaving it: listen again and show today's view.
  if (!exited_) return;
  exited_ = false;
  listen();
  showView();
}

void ContentQuestion::onExit() {
  // layoutBody_ is kept, so that showView() can build a view in it when the panel enters again.
  exited_ = true;
  unlisten();
  // The pop-up goes first, so that its end never shows a view again.
  if (auto popup = popup_.lock()) popup->removeFromParent();
  popup_.reset();
  clearStartPage();
  clearQuestionItme();
  ActivityContentBaseHasCTop::onExit();
}

}  // namespace orv::app::activityUi
