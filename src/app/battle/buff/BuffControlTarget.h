#pragma once
// Control kinds that force a target: the taunt (2) turns its bearer on the
// caster, the charm (4) on its own side, and the focus mark (69) turns the
// bearer's enemies on the bearer.
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

class Buff_2 final : public BBuff {
 public:
  static constexpr int HStatusId = 2;
  Buff_2() : BBuff(HStatusId) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
  bool endNotTimeCond() override;
};

class Buff_4 final : public BBuff {
 public:
  static constexpr int HStatusId = 4;
  Buff_4() : BBuff(HStatusId) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
};

// When the marked unit dies under the mark, the caster keeps p1 of both
// attacks for the rest of the battle.
class Buff_69 final : public BBuff {
 public:
  static constexpr int HStatusId = 69;
  Buff_69() : BBuff(HStatusId) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
};

}  // namespace orv::app::battle
