#pragma once
// A unit's event passives: the skill registered for each trigger event (the
// mechanics row's Event number) and the attempt to cast it when the unit
// raises that event. One skill per event; a later registration replaces an
// earlier one (a transformation's rebuilt skills register again).
#include <array>
#include <optional>

#include "app/battle/BSceneUnit.h"
#include "app/battle/skill/BSkillTable.h"

namespace orv::app::battle {

class BHero;

// What a unit raises an event with.
struct SkillEventParams {
  UnitHandle Attackor = kNoUnit;  // the attacker of a be-attacked event
  std::optional<double> Perc;     // HP in percent of the maximum, of an HP alarm
};

class BHeroSkillEvent {
 public:
  // Event numbers run from 1 (target change) to 5 (an ally's death).
  static constexpr int kMaxEvent = 5;

  void init(BHero& hero) { hero_ = &hero; }
  BHero& getHero() const { return *hero_; }

  void regEvent(int eventId, SkillHandle skill);
  SkillHandle skillOf(int eventId) const;
  // Tries the event's skill; true when a skill started.
  bool dealEvent(int eventId, const SkillEventParams& params);

 private:
  BHero* hero_ = nullptr;  // the unit owns its dispatcher
  std::array<SkillHandle, kMaxEvent + 1> eventLst_{};
};

}  // namespace orv::app::battle
