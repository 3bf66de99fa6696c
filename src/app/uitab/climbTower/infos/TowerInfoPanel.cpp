/*
 * Attaches a content layout of the owner area's size to that area and detaches it on exit, at the
 * latest in the destructor; without an area the layout exists but stays unattached.
 */
#include "app/uitab/climbTower/infos/TowerInfoPanel.h"

namespace orv::app {

TowerInfoPanel::TowerInfoPanel(engine::ui::Layout* ownerArea) : panelContent_(engine::ui::Layout::create()) {
  if (!ownerArea) return;
  panelContent_->setContentSize(ownerArea->getContentSize());
  ownerArea->addChild(panelContent_, 1);
}

TowerInfoPanel::~TowerInfoPanel() { onExit(); }

void TowerInfoPanel::onExit() {
  // The parent check lets onExit run twice, as when the destructor follows an explicit call.
  if (panelContent_ && panelContent_->getParent()) panelContent_->removeFromParent();
}

engine::Size TowerInfoPanel::areaSize() const { return panelContent_->getContentSize(); }

}  // namespace orv::app
