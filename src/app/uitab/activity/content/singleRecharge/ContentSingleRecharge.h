#pragma once
// Single recharges of a given size: the first Num rows of this run are
// claimable, Num being the server's count of such recharges. The rows after
// the first one not reached stay locked until it is. A recharge button in
// the bottom bar.
#include <string>

#include "app/uitab/activity/content/claimList/ContentLastRecharge.h"

namespace orv::app::activityUi {

class ContentLastRechargeItem;

// "单笔充值满: 6 元"; the English build puts "$  " before the amount. The
// dollar word is written as it stands, the other one looked up.
std::string singleRechargeTitle(double need);

class ContentSingleRecharge : public ContentLastRecharge {
 public:
  using ContentLastRecharge::ContentLastRecharge;
  // The type table's class name of the panel.
  const char* typeName() const override;

  // The states, the titles and then the locks.
  void setItemStatus() override;
  // Rows after the first row not reached are locked, with the tip beside
  // their title; without such a row nothing is locked.
  void setItemVisible();
  ContentLastRechargeItem* rechargeRow(size_t i) const;

 protected:
  std::string rowTitle(const ActivityObjBase& obj, size_t i) const override;
};

}  // namespace orv::app::activityUi
