#pragma once
// The panel of the daily VIP quiz: the activity's top block, then a body
// that shows one of two views, the start view (VIP level and progress,
// start or continue, the one-key answer, the time left) or the question
// view (one question against its clock). The quiz record lives in the data
// object; answers and the one-key answer go out through the activity
// manager, and the panel follows the manager's two reply events.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/uitab/activity/content/base/ActivityContentBaseHasCTop.h"

namespace orv::app {
class ActivityObjQuestion;
class EffectFlyFadeout;
}  // namespace orv::app

namespace orv::app::activityUi {

class QuestionStartPage;
class QuestionItem;

namespace warning {
inline constexpr const char* kVipAnsCom = "vip_ans_com";
}

class ContentQuestion : public ActivityContentBaseHasCTop {
 public:
  static constexpr const char* kReqBackKey = "activity_vip_reqback";
  static constexpr const char* kOneKeyBackKey = "activity_viponekey_back";
  static constexpr const char* kStartSound = "res/common/sounds/effect/button/mailbox_gather.mp3";
  // The result pop-up: its font, how long it holds, how far above the
  // content area's bottom edge it stands.
  static constexpr float kPopFont = 28;
  static constexpr double kPopHold = 1.5;
  static constexpr float kPopAbove = 90;
  static constexpr int kPopZ = 30;
  static constexpr int kDialogZ = 100;

  ContentQuestion(std::weak_ptr<UIControl> screen, engine::ui::WidgetPtr layoutCopy);
  ~ContentQuestion() override;
  const char* typeName() const override { return "ContentQuestion"; }

  void setData(ActivityObjBase* dataObj) override;
  // A day change ("passToday") shows the view of the new day's status.
  void doUpdateMarker(const nlohmann::json& payload) override;
  void onEnter() override;
  void onExit() override;

  // The view for today's status.
  void showView();
  void showStartPage();
  void showQuestionItme();
  void clearStartPage();
  void clearQuestionItme();
  void doStartAnswer();
  void doOnekeyAnswer();
  // After an answer's reply.
  void showAnsResult(int64_t errCode);
  // The result pop-up in the content area; the view for today's status when
  // it has gone.
  void showResultPopup(const std::string& text, engine::Color3B color);

  engine::ui::Layout* getLayoutBody() const { return layoutBody_.get(); }
  engine::ui::Widget* getLayoutBottom() const { return bottomUi_; }
  // The quiz's data object while the manager holds it.
  ActivityObjQuestion* quiz() const;
  // The server's index of the quiz's row, which both requests name.
  int64_t quizRowIdx() const;
  QuestionStartPage* startPage() const { return startPage_.get(); }
  QuestionItem* questionItem() const { return questionItem_.get(); }
  // The result pop-up while it is shown.
  EffectFlyFadeout* resultPopup() const;
  bool listening() const { return listening_; }

 protected:
  void doInit() override;
  // The start view's clock or the question's; the base countdown is not used.
  void doCountDonw() override;

 private:
  void createMainBody();
  void listen();
  void unlisten();
  void onAnswerBack(int64_t errCode);
  void playSound(const char* file) const;

  std::shared_ptr<engine::ui::Layout> layoutBody_;
  std::unique_ptr<QuestionStartPage> startPage_;
  std::unique_ptr<QuestionItem> questionItem_;
  std::weak_ptr<EffectFlyFadeout> popup_;
  bool listening_ = false;
  bool exited_ = false;
};

}  // namespace orv::app::activityUi
