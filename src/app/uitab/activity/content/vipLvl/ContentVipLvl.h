#pragma once
// The VIP level panel: the server's rows of the VIP level activity, each
// claimable once the player's VIP level reaches the row's, with its hero or
// its rewards. A tap acts before the activity's start too. A claim goes to
// the server; the rows change only when the reply's marker event comes.
#include <cstddef>
#include <functional>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "app/uitab/activity/content/vipLvl/ContentVipLvlItem.h"

namespace orv::app::activityUi {

class ContentVipLvl : public ActivityContentTemplateOne {
 public:
  static constexpr float kBannerShiftX = 38;

  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "ContentVipLvl"; }

  void setData(ActivityObjBase* dataObj) override;
  // The payload is not read: the states come from the data object.
  void doUpdateMarker(const nlohmann::json& payload) override;
  void createItems();
  void setItemStatus();
  // A row's tap, by its state.
  void onVipLvlClick(ActCTOneItemBase* row);

  size_t rowCount() const { return itemArr_.size(); }
  ContentVipLvlItem* lvlRow(size_t i) const;
  bool permanent() const { return permanent_; }

 protected:
  void doInit() override;
  void doCountDonw() override;

 private:
  std::function<void(ActCTOneItemBase*)> lvlClickHandler();
  bool permanent_ = false;
};

}  // namespace orv::app::activityUi
