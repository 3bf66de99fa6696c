#pragma once
// The VIP panels' common frame: a template panel whose banner sits further
// left, whose rows are rebuilt whenever its data is set, which shows "永久"
// instead of a countdown for a permanent activity, and whose rows' taps
// act before the activity's start too.
#include <functional>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"

namespace orv::app::activityUi {

class ActivityVipListBase : public ActivityContentTemplateOne {
 public:
  static constexpr float kBannerShiftX = 38;

  using ActivityContentTemplateOne::ActivityContentTemplateOne;

  void setData(ActivityObjBase* dataObj) override;
  virtual void createItems() = 0;
  virtual void setItemStatus() = 0;
  bool permanent() const { return permanent_; }

 protected:
  void doCountDonw() override;
  // What a row's tap does, by the row's state.
  virtual void onRowTap(ActCTOneItemBase* row) = 0;
  // A row's tap handler leading to onRowTap, without the start check: it
  // holds the panel weakly, and for the whole call, since a tap may replace
  // the panel.
  std::function<void(ActCTOneItemBase*)> vipRowHandler();

 private:
  bool permanent_ = false;
};

}  // namespace orv::app::activityUi
