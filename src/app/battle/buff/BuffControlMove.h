#pragma once
// Control kinds that displace their bearer: knock back (20), knock-up (25),
// float (70) and pull (114). They lock moving, normal attacks and skills,
// run every frame, cut their own keep time short at the first run, and move
// the bearer at once unless another effect holds it in place; a displacement
// that could not move its bearer is not announced (the float always is).
#include "app/battle/BPos.h"
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

class BuffDisplace : public BBuff {
 public:
  std::optional<bool> effect() override;
  void onClrEffect() override;
  bool ntfView() override { return moveFlag_ || !movesBearer(); }
  void hashState(BattleHash& h) const override;

  bool moveFlag() const { return moveFlag_; }
  int dir() const { return dir_; }

 protected:
  explicit BuffDisplace(int id) : BBuff(id) {}
  virtual bool movesBearer() const { return true; }
  // The keep time the first run cuts the effect to.
  virtual double shortKeepTime() const;
  // Where the first run moves the bearer and its direction (the bearer faces
  // against it), or none when it does not move.
  virtual std::optional<std::pair<BPos, int>> destination() = 0;
  virtual void onFirstRun() {}

 private:
  int dir_ = 0;
  BPos pos_;
  bool moveFlag_ = false;
};

// Pushed away from the caster by p1 (200 when absent).
class Buff_20 final : public BuffDisplace {
 public:
  static constexpr int HStatusId = 20;
  Buff_20() : BuffDisplace(HStatusId) {}

 protected:
  std::optional<std::pair<BPos, int>> destination() override;
};

// Thrown 200 away from the caster.
class Buff_25 final : public BuffDisplace {
 public:
  static constexpr int HStatusId = 25;
  Buff_25() : BuffDisplace(HStatusId) {}

 protected:
  std::optional<std::pair<BPos, int>> destination() override;
};

// Held in the air where it is; its skill is broken off.
class Buff_70 final : public BuffDisplace {
 public:
  static constexpr int HStatusId = 70;
  Buff_70() : BuffDisplace(HStatusId) {}

 protected:
  bool movesBearer() const override { return false; }
  std::optional<std::pair<BPos, int>> destination() override { return std::nullopt; }
  void onFirstRun() override;
};

// Drawn to where the skill's target stood, for one frame.
class Buff_114 final : public BuffDisplace {
 public:
  static constexpr int HStatusId = 114;
  Buff_114() : BuffDisplace(HStatusId) {}

 protected:
  double shortKeepTime() const override;
  std::optional<std::pair<BPos, int>> destination() override;
};

}  // namespace orv::app::battle
