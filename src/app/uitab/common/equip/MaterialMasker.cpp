/*
 * Keeps at most one black, touch-swallowing layer: show builds it and adopts the sheet's root,
 * hide gives the root up, and remove drops the layer.
 */
#include "app/uitab/common/equip/MaterialMasker.h"

#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"

namespace orv::app {

using namespace engine;

void MaterialMasker::show(EquipMaterialMsg& sheet, Node* host, int z) {
  // Without this, a second show would leave the earlier backdrop on the host under the new one.
  remove();
  const Size screen = screenSize();
  layer_ = ui::Layout::create();
  layer_->setContentSize(screen);
  layer_->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  layer_->setBackGroundColor(Color3B{0, 0, 0});
  layer_->setBackGroundColorOpacity(opacity_);
  layer_->setTouchEnabled(true);
  layer_->setSwallowTouches(true);
  if (host) host->addChild(layer_, z);
  if (const auto& root = sheet.root()) {
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(screen.width / 2, screen.height / 2);
    layer_->addChild(root);
  }
}

void MaterialMasker::hide(EquipMaterialMsg& sheet) {
  if (layer_) {
    layer_->setVisible(false);
    layer_->setTouchEnabled(false);
  }
  // Only detached: the sheet keeps its own handle to the root.
  if (const auto& root = sheet.root()) root->removeFromParent();
}

void MaterialMasker::remove() {
  if (layer_) layer_->removeFromParent();
  layer_.reset();
}

}  // namespace orv::app
