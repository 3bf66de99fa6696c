#pragma once
// The moon-night special instance's announcement: under the top block a
// strip of the instance's drops (the first data row's rewards), then a
// picture, a challenge button and the daily number of tries. The instance
// is not played from this client, so the button only logs. The bottom bar
// always counts to the end, also before the start.
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/activity/content/base/ActivityContentBaseHasCTop.h"

namespace orv::app {
class EncImg;
}

namespace orv::app::activityUi {

class ContentSpeInsMoonNight : public ActivityContentBaseHasCTop {
 public:
  static constexpr float kStripH = 60, kStripSide = 20;
  static constexpr float kCaptionFont = 18;
  static constexpr engine::Color3B kGrey{120, 120, 120};
  static constexpr float kDropH = 40, kDropGap = 10;
  static constexpr float kBtnW = 160, kBtnH = 70, kBtnFont = 24, kBtnLift = 70;
  static constexpr float kTriesFont = 20, kTriesFoot = 10;
  static constexpr int kDailyTries = 2;
  static constexpr float kBottomFont = 22, kBottomLeft = 15;
  static constexpr const char* kBtnPath = "res/common/texture/button/btn_3.png";
  static constexpr const char* kPicturePath = "res/uitab/uiActivity/texture/content_moonnight.png";

  using ActivityContentBaseHasCTop::ActivityContentBaseHasCTop;
  const char* typeName() const override { return "ContentSpeInsMoonNight"; }

  void setData(ActivityObjBase* dataObj) override;
  // Writes the bottom value whatever the start; the caption stays.
  void showBottomValue(const std::string& text);
  // The challenge button's action.
  void onChallenge();

  engine::ui::Layout* layoutSub() const { return layoutSub_.get(); }
  engine::ui::Layout* layoutBg() const { return layoutBg_.get(); }
  engine::ui::Text* dropCaption() const { return dropCaption_.get(); }
  const std::vector<std::shared_ptr<EncImg>>& dropIcons() const { return drops_; }
  engine::ui::Button* challengeBtn() const { return challengeBtn_.get(); }
  // The tries line's labels, left to right.
  const std::vector<engine::ui::TextPtr>& triesLabels() const { return tries_; }
  engine::ui::Text* bottomCaption() const { return bottomCaption_.get(); }

 protected:
  void doInit() override;
  void doCountDonw() override;
  // The strip, the area and the bottom labels.
  void createMainBody();
  // The drops, the picture, the button and the tries line.
  void showBgBody();
  void showPrivateEncLst();

 private:
  std::shared_ptr<engine::ui::Layout> layoutSub_, layoutBg_;
  std::shared_ptr<engine::ui::ImageView> picture_;
  engine::ui::TextPtr dropCaption_, bottomCaption_;
  std::vector<std::shared_ptr<EncImg>> drops_;
  engine::ui::ButtonPtr challengeBtn_;
  std::vector<engine::ui::TextPtr> tries_;
  bool shown_ = false;
};

}  // namespace orv::app::activityUi
