/*
 * Hosts the sign-in view in an activity panel: setData() builds it once and onExit() is passed on
 * to it. When the data, the player or the screen is missing, view_ stays empty, so a later
 * setData() tries again.
 */
#include "app/uitab/activity/content/sign/ContentSign.h"

#include "app/UIControl.h"
#include "app/models/Player.h"
#include "app/uitab/signIn/uiSignInController.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

void ContentSign::setData(ActivityObjBase* dataObj) {
  ActivityContentBase::setData(dataObj);
  // Data set again keeps the one view.
  if (!actDataObj() || view_) return;
  if (!Player || Player->getID() == 0) return;
  // The panel holds the screen weakly, so it may be gone by now.
  const UIControlPtr wrapper = screen_.lock();
  if (!wrapper) {
    logError("activity sign panel: no screen to host the sign-in view");
    return;
  }
  group_ = ui::Layout::create();
  group_->setContentSize(contentUi_->getContentSize());
  group_->setAnchorPoint({0, 0});
  group_->setPosition({0, 0});
  contentUi_->addChild(group_);
  auto bottom = std::static_pointer_cast<ui::Widget>(bottomUi_->shared_from_this());
  view_ = uiSignInController::create(group_, wrapper, bottom);
}

void ContentSign::onExit() {
  ActivityContentBase::onExit();
  if (view_) view_->onExit();
}

}  // namespace orv::app::activityUi
