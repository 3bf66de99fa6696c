#pragma once
// The union group buy: each row unlocks once the player's union has
// recharged that many diamonds during the activity; the strip names the
// union and its total, and the bottom bar opens the ranking of unions by it.
#include <memory>
#include <string>

#include "app/uitab/activity/content/groupBuy/GroupBuyPanelBase.h"

namespace orv::app::activityUi {

class ContentGroupBuyUnion : public GroupBuyPanelBase {
 public:
  static constexpr const char* kDiamond = "res/common/texture/gold.png";
  static constexpr float kDiamondScale = 0.8f;
  static constexpr float kCaptionFont = 20, kNameFont = 24;
  static constexpr float kCaptionLeft = 30;
  // Shown for a member whose union record has not arrived yet.
  static constexpr const char* kNameUnknown = "…";

  using GroupBuyPanelBase::GroupBuyPanelBase;
  const char* typeName() const override { return "ContentGroupBuyUnion"; }

  // The union's name and total, or the no-union notice and 0.
  void updataInfo();

  engine::ui::Text* nameLab() const { return nameLab_.get(); }
  engine::ui::Button* rankBtn() const { return rankBtn_.get(); }

 protected:
  void doInit() override;
  std::shared_ptr<engine::ui::Layout> createRecLayout(float width, float height) override;
  std::string rowTitle(int64_t i) const override;
  void updateTotal() override { updataInfo(); }

 private:
  engine::ui::TextPtr nameLab_;
  engine::ui::ButtonPtr rankBtn_;
};

}  // namespace orv::app::activityUi
