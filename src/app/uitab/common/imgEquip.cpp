#include "app/uitab/common/imgEquip.h"

#include "app/models/Hero.h"
#include "app/models/HeroScreenStandIns.h"

namespace orv::app {

imgEquip::imgEquip() { setEnabled(false); }

bool imgEquip::slotCounts(int state) {
  // A state names its position's kind: with a piece worn, a better one in the
  // bag (4), one to compose (5) or the worn one can be strengthened (6); when
  // empty, a piece to put on (3) or to compose (5). The rest (1, 2 nothing
  // the hero can wear, 7 nothing to do) count nothing.
  return state >= 3 && state <= 6;
}

void imgEquip::setEquip(const Hero* hero) {
  setEnabled(true);
  if (!hero) return;
  int count = 0;
  const EquipSelectorVO vo(hero->getId());
  if (const auto& states = vo.getState()) {
    for (const EquipSlotState& slot : *states)
      if (slotCounts(slot.state)) ++count;
  }
  if (hero->isCanUpgrade() || hero->isCanUpstar()) ++count;
  count_ = count;
}

}  // namespace orv::app
