#pragma once
// The claim-list pattern shared by the login, recharge-total, level and
// half-month sign panels: one claim row per data row of the activity, in
// data-row order; the row states shown from the data object at setData and
// on every red-dot update (the only refresh); a tap answered by the
// standard claim rule; the bottom bar by the panel's rule.
#include <cstddef>
#include <memory>
#include <string>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "app/uitab/activity/content/claimList/ContentMiddleMonthSignItem.h"

namespace orv::app::activityUi {

class ClaimListPanel : public ActivityContentTemplateOne {
 public:
  // What the bottom bar shows once the activity has started.
  enum class BottomRule {
    EndCountdown,  // the time left to the end, then "0秒"
    Permanent,     // "永久", no countdown
    Blank,         // nothing, no countdown
  };

  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "ClaimListPanel"; }

  void setData(ActivityObjBase* dataObj) override;
  // The payload is not read: the states come from the data object.
  void doUpdateMarker(const nlohmann::json& payload) override;
  // One row per data row, appended to itemArr and to the list.
  virtual void createItems();
  virtual void setItemStatus();

  // The rows in list order (all of this panel's rows are claim rows).
  size_t rowCount() const { return itemArr_.size(); }
  ContentMiddleMonthSignItem* claimRow(size_t i) const;
  BottomRule bottomRule() const { return rule_; }

 protected:
  void doCountDonw() override;
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override { standardClaim(row); }

  virtual BottomRule bottomRuleOf(const ActivityObjBase&) const { return BottomRule::EndCountdown; }
  virtual std::string btnTitle() const;
  // The title of row i (from 1).
  virtual std::string rowTitle(const ActivityObjBase& obj, size_t i) const = 0;
  virtual ClaimRowPtr newRow(ActRowParams params) const;

 private:
  void showBottomRule();

  BottomRule rule_ = BottomRule::EndCountdown;
  bool countedToStart_ = false;
};

}  // namespace orv::app::activityUi
