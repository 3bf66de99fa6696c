#pragma once
// One VIP gift bag: its title, its rewards at the lower left, the former
// price struck through beside the price on the title's line, and by its
// state the buy button, the red dot or the bought stamp.
#include <memory>
#include <vector>

#include "app/uitab/activity/content/claimList/ContentMiddleMonthSignItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::activityUi {

class ContentVipBagItem : public ContentMiddleMonthSignItem {
 public:
  static constexpr float kBtnBottom = 25;              // the button's lower edge above the row's bottom
  static constexpr float kStampDrop = 20;              // the stamp under the base's place
  static constexpr float kOldAt = 0.35f, kOldDx = -5;  // share of the background's width, then px
  static constexpr float kNowAt = 0.65f, kNowDx = 10;
  static constexpr float kCaptionFont = 20, kPriceFont = 22;
  static constexpr float kGoldScale = 0.5f;
  static constexpr float kStrikeH = 2;
  static constexpr const char* kGoldPic = "res/common/texture/gold.png";

  using ContentMiddleMonthSignItem::ContentMiddleMonthSignItem;
  const char* typeName() const override { return "ContentVipBagItem"; }
  // Builds the row and moves its button and stamp to the bag's places.
  static std::shared_ptr<ContentVipBagItem> create(ActRowParams param);

  // The bag's row; its prices come from the data object the row holds.
  void setData(ActRowData rowData) override;
  // 1 bought, 3 buyable, 2 nothing but the dim plate, any other the dim
  // plate with the button. The title stays the bag's in every state.
  void setReceivedType(int state) override;
  // The two prices on the title's line; made once.
  void addPriceLab();

  engine::ui::Text* oldPriceLab() const { return labOld_.get(); }
  engine::ui::Text* nowPriceLab() const { return labNow_.get(); }
  engine::ui::Layout* strikeLine() const { return strike_.get(); }
  engine::ui::Text* oldCaption() const { return capOld_.get(); }
  engine::ui::Text* nowCaption() const { return capNow_.get(); }

 private:
  void placeForBag();
  engine::ui::TextPtr capOld_, labOld_, capNow_, labNow_;
  std::shared_ptr<engine::ui::Layout> strike_;
};

using VipBagRowPtr = std::shared_ptr<ContentVipBagItem>;

}  // namespace orv::app::activityUi
