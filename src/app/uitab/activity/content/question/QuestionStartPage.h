#pragma once
// The quiz panel's start view: the player's VIP level and the progress to
// the next one, the start (or continue) button with its note, the one-key
// button, and in the bottom bar the time left and the VIP privileges button.
// A plain object: it builds into the panel's body and bottom bar and clears
// exactly what it added.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/activity/content/question/QuestionViewNodes.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app::activityUi {

class ContentQuestion;

class QuestionStartPage {
 public:
  static constexpr const char* kHeadLayout = "res/uitab/uiActivity/uiQuestionHead.json";
  static constexpr const char* kVipPic = "res/common/texture/VIP.png";
  static constexpr const char* kGoldPic = "res/common/texture/gold.png";
  static constexpr const char* kBarPic = "res/common/texture/progress_viplv.png";
  static constexpr const char* kLowerBg = "res/uitab/uiActivity/texture/question/startPageBg.png";
  static constexpr const char* kBtnGrey = "res/common/texture/button/btn_0.png";
  static constexpr const char* kBtnStart = "res/common/texture/button/btn_3.png";
  static constexpr const char* kBtnOneKey = "res/common/texture/button/btn_6.png";
  static constexpr float kLowerH = 200;
  static constexpr float kMainBtnW = 160, kMainBtnH = 70;
  static constexpr float kOneKeyW = 140, kOneKeyH = 40;
  static constexpr float kFont = 20, kBtnFont = 24, kOneKeyFont = 20;
  static constexpr float kBottomLeft = 20;

  explicit QuestionStartPage(ContentQuestion& panel);
  QuestionStartPage(const QuestionStartPage&) = delete;
  QuestionStartPage& operator=(const QuestionStartPage&) = delete;

  // Each second: the time to the start or the time left.
  void setLastTimeStr();
  // The VIP level, the recharge line and the progress bar.
  void setVipData();
  void doClear();

  int status() const { return status_; }
  engine::ui::Widget* head() const { return head_.get(); }
  engine::ui::Text* vipLevel() const { return labVipLvl_.get(); }
  engine::ui::Text* progressText() const { return labProgress_.get(); }
  engine::ui::LoadingBar* progressBar() const { return bar_.get(); }
  // The recharge line's texts and pictures, left to right.
  const std::vector<std::shared_ptr<engine::Node>>& rechargeLine() const { return rechargeLine_; }
  // The recharge line's texts joined (pictures as "[VIP]" and "[gold]").
  std::string rechargeText() const;
  engine::ui::Button* mainButton() const { return btnMain_.get(); }
  engine::ui::Text* mainTitle() const { return labMain_.get(); }
  engine::ui::Text* note() const { return labNote_.get(); }
  engine::ui::Button* oneKeyButton() const { return btnOneKey_.get(); }
  engine::ui::Text* timeTitle() const { return labTimeTitle_.get(); }
  engine::ui::Text* timeValue() const { return labTime_.get(); }
  engine::ui::Button* vipButton() const { return btnVip_.get(); }

 private:
  void buildHead(engine::Node* area, engine::Size size);
  void buildLower(engine::Node* area, engine::Size size);
  void buildBottom();
  void clearRechargeLine();
  void addRechargePiece(std::shared_ptr<engine::Node> piece);
  void layOutRechargeLine();

  ContentQuestion& panel_;
  QuestionViewNodes parts_;
  int status_ = 0;
  engine::ui::WidgetPtr head_;
  engine::ui::Widget* rechargeArea_ = nullptr;
  engine::ui::TextPtr labVipTitle_, labVipLvl_, labProgress_;
  std::shared_ptr<engine::ui::LoadingBar> bar_;
  std::vector<std::shared_ptr<engine::Node>> rechargeLine_;
  engine::ui::ButtonPtr btnMain_, btnOneKey_, btnVip_;
  engine::ui::TextPtr labMain_, labNote_;
  engine::ui::TextPtr labTimeTitle_, labTime_;
};

}  // namespace orv::app::activityUi
