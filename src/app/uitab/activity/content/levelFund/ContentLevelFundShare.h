#pragma once
// The fund-share block at the top of the level-fund panel: a box bar with one
// box per row of the share activity at its buyer threshold, filled to the
// server's count of fund buyers. A confirmed claimable box is claimed
// through the activity manager; the panel's marker update redraws it.
#include <memory>

#include "app/uitab/activity/content/levelFund/BoxBar.h"
#include "engine/ui/Layout.h"

namespace orv::app {
class ActivityObjLevelFundShare;
class UIControl;
}  // namespace orv::app

namespace orv::app::activityUi::fund {

class ContentLevelFundShare : public engine::ui::Layout {
 public:
  // `share` is read while building; afterwards the block reads the share
  // object the manager holds, which it may replace or drop.
  ContentLevelFundShare(std::weak_ptr<UIControl> screen, ActivityObjLevelFundShare* share);
  static std::shared_ptr<ContentLevelFundShare> create(std::weak_ptr<UIControl> screen,
                                                       ActivityObjLevelFundShare* share);
  const char* typeName() const override { return "fund::ContentLevelFundShare"; }
  // Builds the bar and its boxes; create() calls it.
  void init(ActivityObjLevelFundShare* share);

  // Re-reads every box's state, redraws the bar and its fill.
  void doUpdateMarker();
  void createItems(ActivityObjLevelFundShare* share);
  // Every box's state from the share object, in place.
  void setItemStatus();

  BoxBar* boxBar() const { return bar_.get(); }
  // The share object the manager holds now, or null.
  static ActivityObjLevelFundShare* currentShare();

 private:
  void claim(const BoxEntry& entry) const;

  std::weak_ptr<UIControl> screen_;
  std::shared_ptr<BoxBar> bar_;
};

}  // namespace orv::app::activityUi::fund
