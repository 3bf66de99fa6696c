#pragma once
// The recharge-back notice: under the top block, a framed explanation of how
// the diamonds recharged in a test with data deletion come back in the next
// test, scrolling when it is taller than its frame; nothing to claim and no
// button. The bottom bar counts to the start, then to the end.
#include <memory>

#include "app/uitab/activity/content/base/ActivityContentBaseHasCTop.h"
#include "engine/ui/ListView.h"

namespace orv::app {
class CreateTextAreaLayout;
}

namespace orv::app::activityUi {

class ContentRechargeBack : public ActivityContentBaseHasCTop {
 public:
  static constexpr float kInfoH = 310, kInfoSide = 20;
  static constexpr float kTextFont = 20, kBottomFont = 22;
  static constexpr float kFrameInset = 10;
  static constexpr float kSectionGap = 20;
  static constexpr float kPictureScale = 0.75f;
  static constexpr float kBottomLeft = 15;
  static constexpr const char* kFramePath = "res/common/texture/background/bg_50.png";
  static constexpr const char* kPicturePath = "res/uitab/uiActivity/texture/content_rechargeback_bg.png";

  using ActivityContentBaseHasCTop::ActivityContentBaseHasCTop;
  const char* typeName() const override { return "ContentRechargeBack"; }

  void setData(ActivityObjBase* dataObj) override;

  engine::ui::Layout* infoLayout() const { return infoLayout_.get(); }
  engine::ui::ImageView* frame() const { return frame_.get(); }
  engine::ui::ListView* textList() const { return textList_.get(); }
  CreateTextAreaLayout* textBlock() const { return textBlock_.get(); }
  engine::ui::Text* detailCaption() const { return caption_.get(); }

 protected:
  void doInit() override;
  void doCountDonw() override;
  // The body area and the bottom labels.
  void createMainBody();
  // The caption, the frame, the picture and the explanation.
  void showBgBody();

 private:
  std::shared_ptr<engine::ui::Layout> infoLayout_;
  std::shared_ptr<engine::ui::ImageView> frame_, picture_;
  std::shared_ptr<engine::ui::ListView> textList_;
  std::shared_ptr<CreateTextAreaLayout> textBlock_;
  engine::ui::TextPtr caption_;
};

}  // namespace orv::app::activityUi
