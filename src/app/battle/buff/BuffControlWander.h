#pragma once
// Control kinds that make their bearer wander: polymorph (26, a sheep that
// walks away from its target) and fear (63, which zigzags and hurts). While
// one lasts the bearer's own state machine does not run: a special
// behaviour, keyed by the effect's serial, walks it to a new point every
// period. The wander draws from the combat sequence, y then x.
#include "app/battle/BPos.h"
#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

class BuffWander : public BBuff {
 public:
  std::optional<bool> effect() override;
  void onClrEffect() override;
  void hashState(BattleHash& h) const override;

  // One frame of the walk (the special behaviour).
  void step();
  const BPos& point() const { return point_; }
  int frameCount() const { return frames_; }

 protected:
  BuffWander(int id, int period) : BBuff(id), period_(period) {}
  // The next point from the current one, the span L and the direction.
  virtual void pickPoint(double span) = 0;
  virtual void onFirstRun() {}
  virtual void onEachRun() {}
  virtual void onClear() {}

  BPos point_;
  int dir_ = 1;

 private:
  static void behave(BHero& unit, int key);
  int behaviorKey() const;

  int period_;
  int frames_ = 0;
  double speed_ = 0;
};

class Buff_26 final : public BuffWander {
 public:
  static constexpr int HStatusId = 26;
  Buff_26() : BuffWander(HStatusId, 60) {}

 protected:
  void pickPoint(double span) override;
  void onFirstRun() override;
  void onClear() override;
};

class Buff_63 final : public BuffWander {
 public:
  static constexpr int HStatusId = 63;
  Buff_63() : BuffWander(HStatusId, 20) {}

 protected:
  void pickPoint(double span) override;
  void onEachRun() override;
};

}  // namespace orv::app::battle
