#pragma once
// A panel with a top block, a vertical list of reward rows under it and the
// countdown's two labels in the bottom bar.
#include <memory>
#include <vector>

#include "app/uitab/activity/content/base/ActivityContentBaseHasCTop.h"
#include "engine/ui/ListView.h"

namespace orv::app::activityUi {

class ActivityContentTemplateOne : public ActivityContentBaseHasCTop {
 public:
  static constexpr float kBottomFont = 20;
  static constexpr float kBottomLeft = 15;

  using ActivityContentBaseHasCTop::ActivityContentBaseHasCTop;
  const char* typeName() const override { return "ActivityContentTemplateOne"; }

  void setData(ActivityObjBase* dataObj) override;
  // The list under the top block and the bottom labels.
  virtual void createMainBody();

  engine::ui::ListView* listView() const { return listView_.get(); }
  const std::vector<std::shared_ptr<ActCTOneItemBase>>& itemArr() const { return itemArr_; }

 protected:
  // Takes every row off the list, for data set again to replace them.
  void clearRows();

  std::shared_ptr<engine::ui::ListView> listView_;
  std::vector<std::shared_ptr<ActCTOneItemBase>> itemArr_;
};

}  // namespace orv::app::activityUi
