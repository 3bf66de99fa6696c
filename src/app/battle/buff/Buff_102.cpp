/*
 * Raises three counters in the status container on the first run; applied_ blocks repeats and
 * keeps a clear without a prior run from lowering them.
 */
#include "app/battle/buff/Buff_102.h"

#include "app/battle/hero/BHero.h"

namespace orv::app::battle {

std::optional<bool> Buff_102::effect() {
  if (applied_) return true;
  applied_ = true;
  BHeroBuff& c = container();
  c.cInvincibleRef(1);
  c.cVoidPHurtRef(1);
  c.cVoidMHurtRef(1);
  return true;
}

void Buff_102::onClrEffect() {
  if (!applied_) return;
  BHeroBuff& c = container();
  c.cInvincibleRef(-1);
  c.cVoidPHurtRef(-1);
  c.cVoidMHurtRef(-1);
}

}  // namespace orv::app::battle
