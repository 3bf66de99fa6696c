#pragma once
// Attribute-change kinds with rules of their own: the avatar (65), the
// normal attack's damage type (112) and the immunities to harmful (115) and
// control (119) effects.
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

// Attack p1 by the skill's damage type (1 physical, 2 magic, else both), the
// HP limit up by p2 when above 0, and immunity to harmful effects (115) for
// as long. A dead bearer keeps what the avatar gave.
class Buff_65 final : public BBuff {
 public:
  static constexpr int HStatusId = 65;
  Buff_65() : BBuff(HStatusId) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;

 private:
  void moveAttack(int sign);
  double attackValue_ = 0;
  double incHPLimitValue_ = 0;
};

// The normal attack deals damage of type p1 (1 to 3) while it lasts.
class Buff_112 final : public BBuff {
 public:
  static constexpr int HStatusId = 112;
  Buff_112() : BBuff(HStatusId) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;

 private:
  std::optional<int> oldAPMType_;
};

// Harmful effects are refused while it lasts.
class Buff_115 final : public BBuff {
 public:
  static constexpr int HStatusId = 115;
  Buff_115() : BBuff(HStatusId) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
};

// Harmful control effects are refused while it lasts.
class Buff_119 final : public BBuff {
 public:
  static constexpr int HStatusId = 119;
  Buff_119() : BBuff(HStatusId) {}
  std::optional<bool> effect() override;
  void onClrEffect() override;
};

}  // namespace orv::app::battle
