/*
 * Shows the update notice over the screen and hands control back to the widget that opened it.
 * Creation stores the owner and then builds the children; a release on the veil leads to close().
 * The list stays empty here for the caller to fill.
 */
#include "app/uitab/login/gameUpdate/updatePanel.h"

#include "app/common/LangM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/login/LoginWidgets.h"

namespace orv::app {

std::shared_ptr<updatePanel> updatePanel::create(const std::shared_ptr<engine::ui::Widget>& owner) {
  auto p = engine::make<updatePanel>();
  p->super_ = owner;
  p->build();
  return p;
}

void updatePanel::build() {
  setName(typeName());
  engine::Size screen = screenSize();
  veilScreen(*this);
  // Held weakly, since a strong pointer inside the panel's own handler would keep the panel alive
  // for good.
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*this, [self] {
    if (auto n = self.lock()) static_cast<updatePanel&>(*n).close();
  });
  bg_ = login::loadPanelLayout(kLayout, {600, 420});
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setPosition(screen.width / 2, screen.height / 2);
  bg_->setTouchEnabled(true);  // taps on the notice do not close it
  bg_->setSwallowTouches(true);
  addChild(bg_);
  title_ = login::part<engine::ui::Text>(*bg_, "title_lab");
  title_->setString(getLangTxt("版本更新公告"));
  labLv_ = login::part<engine::ui::ListView>(*bg_, "lab_listview");
}

void updatePanel::close() {
  if (auto owner = super_.lock()) owner->setEnabled(true);
  // Keeps the panel alive until this method returns, as removal may drop the last other reference.
  auto keep = ptr();
  removeFromParent();
}

}  // namespace orv::app
