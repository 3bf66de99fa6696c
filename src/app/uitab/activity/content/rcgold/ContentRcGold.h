#pragma once
// Diamonds recharged over the activity (or over today for the daily kind):
// each row titled with the diamonds so far against its need, relabelled on
// every refresh; a recharge button in the bottom bar.
#include <string>

#include "app/uitab/activity/content/claimList/ContentLastRecharge.h"

namespace orv::app::activityUi {

// "累计充值: 250/100 钻石", both amounts in cents without trailing zeros.
std::string rcGoldTitle(double recharged, double need);

class ContentRcGold : public ContentLastRecharge {
 public:
  using ContentLastRecharge::ContentLastRecharge;
  const char* typeName() const override { return "ContentRcGold"; }

 protected:
  std::string rowTitle(const ActivityObjBase& obj, size_t i) const override;
};

}  // namespace orv::app::activityUi
