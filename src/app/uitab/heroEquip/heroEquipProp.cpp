#include "app/uitab/heroEquip/heroEquipProp.h"

#include "app/common/LangM.h"
#include "app/props/equipprop.h"

namespace orv::app::heroEquipProp {

int getEquipEpCareerID(int64_t equipId) {
  const props::EquipRow* row = props::equipprop().getProp(static_cast<int>(equipId));
  const int career = row ? row->EpCareerID : 0;
  return career >= 1 && career <= 3 ? career : 0;
}

std::optional<CareerConfig> equipCareerConfig(int career) {
  switch (career) {
    case 1: return CareerConfig{getLangTxt("物理"), {255, 184, 80}};
    case 2: return CareerConfig{getLangTxt("法术"), {0, 255, 255}};
    case 3: return CareerConfig{getLangTxt("神圣"), {255, 255, 0}};
    default: return std::nullopt;
  }
}

}  // namespace orv::app::heroEquipProp
