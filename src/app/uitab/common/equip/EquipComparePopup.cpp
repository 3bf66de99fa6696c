#include "app/uitab/common/equip/EquipComparePopup.h"

#include <utility>

namespace orv::app {
namespace {
EquipCompareMaker& equipCompareMakerSlot() {
  static EquipCompareMaker maker;
  return maker;
}
}  // namespace

void setEquipCompareMaker(EquipCompareMaker maker) { equipCompareMakerSlot() = std::move(maker); }

std::shared_ptr<EquipComparePopup> makeEquipCompare(std::optional<ScreenRef> uiC) {
  const EquipCompareMaker& maker = equipCompareMakerSlot();
  return maker ? maker(std::move(uiC)) : nullptr;
}

}  // namespace orv::app
