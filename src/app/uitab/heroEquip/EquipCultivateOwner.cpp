/*
 * Gives hosts that override nothing a working dimmed sheet and a refusal to take items off. The
 * two mask methods are a pair: showing wraps the sheet's root in a named full-screen layout, and
 * hiding finds that layout again as the root's parent, so nothing is stored in between.
 */
#include "app/uitab/heroEquip/EquipCultivateOwner.h"

#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "base/Log.h"
#include "engine/ui/Layout.h"

namespace orv::app {

namespace {
constexpr uint8_t kOwnerMaskOpacity = 150;
constexpr int kOwnerMaskZ = 1000;
}  // namespace

void EquipCultivateOwner::showMaskerWith(EquipMaterialMsg& sheet) {
  const auto& root = sheet.root();
  if (!root) return;
  auto ui = ownerUiC().lock();
  std::shared_ptr<engine::Node> layer = ui ? ui->getLayer() : nullptr;
  const engine::Size screen = screenSize();
  auto mask = engine::ui::Layout::create();
  mask->setName("EquipSheetMask");
  mask->setContentSize(screen);
  mask->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
  mask->setBackGroundColor(engine::Color3B{0, 0, 0});
  mask->setBackGroundColorOpacity(kOwnerMaskOpacity);
  mask->setTouchEnabled(true);
  mask->setSwallowTouches(true);
  // The root leaves any earlier parent first, since a node can hang under one parent only.
  root->removeFromParent();
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPosition(screen.width / 2, screen.height / 2);
  mask->addChild(root);
  if (layer) layer->addChild(mask, kOwnerMaskZ);
  else if (engine::Scene* scene = runningScene()) scene->addChild(mask, kOwnerMaskZ);
}

void EquipCultivateOwner::hideMaskerWith(EquipMaterialMsg& sheet) {
  const auto& root = sheet.root();
  if (!root) return;
  engine::Node* mask = root->getParent();
  root->removeFromParent();
  // The name check keeps an ordinary parent in place when the sheet was never put under this mask.
  if (mask && mask->getName() == "EquipSheetMask") mask->removeFromParent();
}

// The callback is dropped unnamed, so a composition waiting on it stops here.
void EquipCultivateOwner::rmvRuturnGoods(std::function<void()>) {
  logError("EquipCultivateOwner: this host wears no item to take off; the composition does not go on");
}

void EquipCultivateOwner::do_rmv(std::function<void()>) {
  logError("EquipCultivateOwner: this host wears no item to take off; the composition does not go on");
}

}  // namespace orv::app
