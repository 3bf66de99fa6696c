#pragma once
// A panel with a top block in its body: two text rows (the activity's time
// and content) or, when the activity has a content image, a banner.
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/activity/content/base/ActivityContentBase.h"

namespace orv::app::activityUi {

class ActivityContentBaseHasCTop : public ActivityContentBase {
 public:
  static constexpr float kContentTitleBorderDisX = 15;
  static constexpr float kTopBlockH = 120;
  static constexpr float kValueDisX = 100;
  static constexpr float kTopFont = 20;
  static constexpr float kRowPad = 5, kBlockPad = 10;
  static constexpr const char* kTopBg = "res/common/texture/background/bg_6.png";
  static constexpr const char* kBannerDir = "res/uitab/uiActivity/texture/";
  static constexpr int64_t kSevenDayLoginType = 58;

  using ActivityContentBase::ActivityContentBase;
  const char* typeName() const override { return "ActivityContentBaseHasCTop"; }

  void setData(ActivityObjBase* dataObj) override;
  // Stacks the rows {caption, value} of the text form at the top of the body.
  void setContentTitle(const std::vector<std::pair<std::string, std::string>>& desc);
  // The time row's text: "七天", "永久" or the dates joined by "-".
  std::string timeText() const;

  engine::ui::Layout* layoutTitle() const { return layoutTitle_.get(); }
  engine::ui::ImageView* imgTitle() const { return imgTitle_.get(); }
  engine::ui::Text* topTimeTitleLab() const { return topTimeTitleLab_.get(); }
  engine::ui::Text* topTimeLab() const { return topTimeLab_.get(); }
  engine::ui::ImageView* titleImg() const { return titleImg_.get(); }

 protected:
  void doInit() override;

  std::shared_ptr<engine::ui::Layout> layoutTitle_;
  std::shared_ptr<engine::ui::ImageView> imgTitle_;
  engine::ui::TextPtr topTimeTitleLab_, topTimeLab_;
  std::shared_ptr<engine::ui::ImageView> titleImg_;
  std::vector<engine::ui::TextPtr> topLabels_;
};

}  // namespace orv::app::activityUi
