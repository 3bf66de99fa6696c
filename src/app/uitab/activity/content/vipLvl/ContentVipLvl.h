#pragma once
// The VIP level panel: the server's rows of the VIP level activity, each
// claimable once the player's VIP level reaches the row's, with its hero or
// its rewards. A tap acts before the activity's start too. A claim goes to
// the server; the rows change only when the reply's marker event comes.
#include <cstddef>
#include <functional>

#include "app/uitab/activity/content/base/ActivityVipListBase.h"
#include "app/uitab/activity/content/vipLvl/ContentVipLvlItem.h"

namespace orv::app::activityUi {

class ContentVipLvl : public ActivityVipListBase {
 public:
  using ActivityVipListBase::ActivityVipListBase;
  const char* typeName() const override { return "ContentVipLvl"; }

  // The payload is not read: the states come from the data object.
  void doUpdateMarker(const nlohmann::json& payload) override;
  void createItems() override;
  void setItemStatus() override;

  size_t rowCount() const { return itemArr_.size(); }
  ContentVipLvlItem* lvlRow(size_t i) const;

 protected:
  void doInit() override;
  void onRowTap(ActCTOneItemBase* row) override;
};

}  // namespace orv::app::activityUi
