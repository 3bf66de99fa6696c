#pragma once
// The discount-sale panel: one row per bundle, each bought for diamonds up
// to its limit and from its VIP level. A press buys a buyable bundle through
// the activity manager; otherwise the screen says why not (sold out, too few
// diamonds, VIP level too low). The rows change only on the marker event.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"

namespace orv::app {
class ActivityObjDiscountSale;
}

namespace orv::app::activityUi {

class ContentDscntSaleItem;

class ContentDscntSale : public ActivityContentTemplateOne {
 public:
  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "ContentDscntSale"; }

  void setData(ActivityObjBase* dataObj) override;
  void doUpdateMarker(const nlohmann::json& payload) override;
  void setItemStatus();

  const std::vector<std::shared_ptr<ContentDscntSaleItem>>& saleRows() const { return rows_; }
  engine::ui::Button* rechargeBtn() const { return rechargeBtn_.get(); }

 protected:
  void doInit() override;
  void doCountDonw() override;
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override;

 private:
  // The sale object while the manager still holds it; null otherwise.
  const ActivityObjDiscountSale* saleObj() const;
  void createItems();

  std::vector<std::shared_ptr<ContentDscntSaleItem>> rows_;
  engine::ui::ButtonPtr rechargeBtn_;
};

}  // namespace orv::app::activityUi
