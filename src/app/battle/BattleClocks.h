#pragma once
// The clocks of one battle, all in seconds and all 0 at the start.
#include <optional>

namespace orv::app::battle {

struct BattleClocks {
  // Battle time: slowed by bullet time, frozen while an energy skill's
  // wind-up holds the battle. Timers, skills, effects and units measure it.
  double time = 0;
  // Battle time that is never slowed or frozen: the time limit and the log.
  double timeNoSB = 0;
  // Advances while no freeze holds; measures the length of bullet time.
  double realTime = 0;
  // Advances every frame; drives the pre-skill timers.
  double preSkillTime = 0;
  // 1, or BulletTimeScale during bullet time.
  double timeSpeed = 1;
  double bulletStartTime = 0;
  // Requested speed-up; the frame caps it at 3.
  double speedUpRate = 1;
  // The current frame's step before bullet-time scaling; unset until the
  // first frame. Speeds are multiplied by it (and by timeSpeed).
  std::optional<double> CurFrameCostTime;

  double getBTime() const { return timeNoSB; }
  // The distance covered at `speed` this frame.
  double stepLength(double speed) const { return speed * CurFrameCostTime.value_or(0) * timeSpeed; }
};

}  // namespace orv::app::battle
