#pragma once
// The goods-exchange panel: one row per data row, in client-index order,
// each trading a material for rewards a limited number of times. Opening it
// takes the activity's red dot away for good. The rows recount themselves
// on the exchange event; the marker event does not touch them.
#include <memory>
#include <vector>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"

namespace orv::app {
class ActivityObjExchange;
}

namespace orv::app::activityUi {

class ContentExchangeItem;

class ContentExchange : public ActivityContentTemplateOne {
 public:
  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "ContentExchange"; }

  void setData(ActivityObjBase* dataObj) override;
  const std::vector<std::shared_ptr<ContentExchangeItem>>& exchangeRows() const { return rows_; }

 protected:
  void doCountDonw() override;

 private:
  ActivityObjExchange* exchangeObj() const;
  void createItems();

  std::vector<std::shared_ptr<ContentExchangeItem>> rows_;
};

}  // namespace orv::app::activityUi
