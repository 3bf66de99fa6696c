#pragma once
// The monthly sign-in inside the activity screen: the sign-in view built in
// a group filling the panel's body, with the screen's wrapper and the
// panel's bottom bar. Without a player record the panel shows its title
// alone. The view goes with the panel.
#include <memory>

#include "app/uitab/activity/content/base/ActivityContentBase.h"

namespace orv::app {
class uiSignInController;
}

namespace orv::app::activityUi {

class ContentSign : public ActivityContentBase {
 public:
  using ActivityContentBase::ActivityContentBase;
  const char* typeName() const override { return "ContentSign"; }

  void setData(ActivityObjBase* dataObj) override;
  void onExit() override;

  uiSignInController* signView() const { return view_.get(); }
  engine::ui::Layout* signGroup() const { return group_.get(); }

 private:
  std::shared_ptr<engine::ui::Layout> group_;
  std::shared_ptr<uiSignInController> view_;
};

}  // namespace orv::app::activityUi
