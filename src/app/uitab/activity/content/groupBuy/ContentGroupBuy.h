#pragma once
// The server-wide group buy: each row unlocks once that many players of the
// server have recharged during the activity; the strip shows the count.
#include <memory>
#include <string>

#include "app/uitab/activity/content/groupBuy/GroupBuyPanelBase.h"

namespace orv::app::activityUi {

class ContentGroupBuy : public GroupBuyPanelBase {
 public:
  static constexpr const char* kFlower = "res/common/texture/flower_1.png";
  static constexpr float kCaptionFont = 22;
  static constexpr float kCaptionLeft = 60;

  using GroupBuyPanelBase::GroupBuyPanelBase;
  const char* typeName() const override { return "ContentGroupBuy"; }

  engine::ui::Text* captionLab() const { return captionLab_.get(); }

 protected:
  std::shared_ptr<engine::ui::Layout> createRecLayout(float width, float height) override;
  std::string rowTitle(int64_t i) const override;
  void updateTotal() override;

 private:
  engine::ui::TextPtr captionLab_;
};

}  // namespace orv::app::activityUi
