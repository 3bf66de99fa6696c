#include "app/uitab/common/imgEquip.h"

#include "app/models/Hero.h"
#include "app/models/EquipSelectorVO.h"

namespace orv::app {

imgEquip::imgEquip() { setEnabled(false); }

bool imgEquip::slotCounts(int state, bool worn) {
  // A worn slot counts with a better piece in the bag (4), one to compose
  // (5) or a paid strengthening (6); an empty one with a piece to put on (3)
  // or to compose (5).
  return worn ? state >= 4 && state <= 6 : state == 3 || state == 5;
}

void imgEquip::setEquip(const Hero* hero) {
  setEnabled(true);
  if (!hero) return;
  int count = 0;
  EquipSelectorVO vo;
  vo.reset(hero->getId(), hero);
  for (const EquipSlotState& slot : vo.getState())
    if (slotCounts(slot.state, slot.equip != nullptr)) ++count;
  if (hero->isCanUpgrade() || hero->isCanUpstar()) ++count;
  count_ = count;
}

}  // namespace orv::app
