#pragma once
// Diamonds or stamina spent in the activity's run: one claim row per data
// row, titled with its need and the count so far against it (green once the
// need is met, red before), claimed by the standard rule. The titles follow
// the count at every red-dot update, the only refresh; a permanent activity
// shows "永久" in place of a countdown. The counting kinds (stamina
// purchases, gold exchanges, epic summons) build on it with their own line
// and a button to the feature they count.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/activity/content/claimList/ClaimListPanel.h"
#include "app/uitab/activity/content/spend/ContentSpendItem.h"
#include "app/uitab/activity/content/spend/ContentSpendProp.h"

namespace orv::app::activityUi {

class ContentSpend : public ClaimListPanel {
 public:
  using ClaimListPanel::ClaimListPanel;
  const char* typeName() const override { return "ContentSpend"; }

  void setItemStatus() override;
  ContentSpendItem* spendRow(size_t i) const;
  const ContentSpendProp& spendProp() const { return prop_; }

  // A count as the titles write it: whole numbers as they are, a fraction
  // to its cents.
  static std::string countText(double n);

 protected:
  BottomRule bottomRuleOf(const ActivityObjBase& obj) const override;
  // The segments carry the title; the plain title stays blank.
  std::string rowTitle(const ActivityObjBase&, size_t) const override { return " "; }
  ClaimRowPtr newRow(ActRowParams params) const override;
  // The title of a row of that need (0 for a row without a target); `met`
  // colours the count.
  virtual std::vector<TitleSegment> rowSegments(double total, double need, bool met) const;

 private:
  ContentSpendProp prop_;
};

}  // namespace orv::app::activityUi
