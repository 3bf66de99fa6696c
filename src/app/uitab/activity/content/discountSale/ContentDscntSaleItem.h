#pragma once
// One bundle of the discount sale: what is left of its purchase limit, the
// VIP level it needs, its price in diamonds "=" its rewards, and the discount
// tag. Its "兑换" button is always offered; the panel decides what a press
// does. The row reads the data object only when its panel hands it over, so
// it never keeps an object the manager may drop.
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/activity/content/base/ActCTOneItemBase.h"

namespace orv::app {
class ActivityObjDiscountSale;
class discountTag;
}  // namespace orv::app

namespace orv::app::activityUi {

class ActRewardStrip;

class ContentDscntSaleItem : public ActCTOneItemBase {
 public:
  static constexpr float kBtnDrop = 10;
  static constexpr float kTitleFromRight = 30, kTitleFromTop = 7;
  static constexpr float kVipFont = 18;
  static constexpr float kStripW = 340, kStripH = 60;
  static constexpr const char* kStripBg = "res/common/texture/background/bg_12.png";
  static constexpr float kTagFont = 22;

  explicit ContentDscntSaleItem(ActRowParams param);
  const char* typeName() const override { return "ContentDscntSaleItem"; }
  static std::shared_ptr<ContentDscntSaleItem> create(ActRowParams param);

  // Keeps the row and draws it from the object's terms of this bundle.
  void setSaleData(ActRowData rowData, const ActivityObjDiscountSale& obj);
  // The row's state from the object's last recount, and the title again.
  void setItemReceivedType(const ActivityObjDiscountSale& obj);

  int64_t clientIdx() const { return static_cast<int64_t>(param_.idx); }
  // "剩余: left/limit" as shown.
  const std::string& leftText() const { return leftText_; }
  engine::ui::Text* vipLevelLab() const { return vipLvlLab_.get(); }
  engine::ui::Text* vipTailLab() const { return vipTailLab_.get(); }
  discountTag* tag() const { return tag_.get(); }
  ActRewardStrip* strip() const { return strip_.get(); }

 private:
  void showTitleInfo(const ActivityObjDiscountSale& obj);
  void showNeedVipLvl(const ActivityObjDiscountSale& obj);
  void showSaleStrip(const ActivityObjDiscountSale& obj);
  void addDis(const ActivityObjDiscountSale& obj);

  std::string leftText_;
  engine::ui::TextPtr vipLvlLab_, vipTailLab_;
  std::shared_ptr<discountTag> tag_;
  std::shared_ptr<ActRewardStrip> strip_;
};

}  // namespace orv::app::activityUi
