#pragma once
// The invulnerability of a unit waiting to revive and reviving: it cannot
// be hurt by physical or magic damage and is not offered as a target.
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

class Buff_102 final : public BBuff {
 public:
  Buff_102() : BBuff(HStatusId) {}
  static constexpr int HStatusId = 102;

  std::optional<bool> effect() override;
  void onClrEffect() override;
  // Acts once; later periods change nothing.
  bool applied() const { return applied_; }

 private:
  bool applied_ = false;
};

}  // namespace orv::app::battle
