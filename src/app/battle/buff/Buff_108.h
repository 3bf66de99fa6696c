#pragma once
// A transformation: the bearer takes the form of another model (p1, a unit
// or model id) with its skills, and its HP limit rises by p2. A further
// application restarts it. At its end a living bearer gives the HP back,
// returns to its own form and may not attack until the transforming skill's
// wind-up and effect time have passed.
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

class Buff_108 final : public BBuff {
 public:
  Buff_108() : BBuff(108) {}
  std::optional<bool> effect() override;
  void resetStartTime() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;
  int model = 0;  // the form taken, 0 before the first run or when none was
};

}  // namespace orv::app::battle
