/*
 * Parses a payload into a record, then either hides the tooltip or fills it through the base class
 * and places it before making it visible.
 */
#include "app/uitab/privateShop/playerInfo/monsterInfo.h"

namespace orv::app::priShop {

using namespace engine;

std::shared_ptr<monsterInfo> monsterInfo::create() {
  auto tip = make<monsterInfo>();
  tip->setVisible(false);
  return tip;
}

void monsterInfo::setData(const nlohmann::json& payload) { setData(UnitTip::fromJson(payload)); }

void monsterInfo::setData(const UnitTip& tip) {
  if (!tip.isShow) {
    setVisible(false);
    return;
  }
  monsterTInfo::setData(tip);
  Node* parent = getParent();
  // A screen position: an icon at (100, 200) puts the tooltip at (154, 298), which is then
  // converted to the parent's space.
  const Vec2 world{tip.x + kDx, tip.y + kDy};
  setPosition(parent ? parent->convertToNodeSpace(world) : world);
  setVisible(true);
}

}  // namespace orv::app::priShop
