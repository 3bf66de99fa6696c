#pragma once
// The view of one usable skill of one view unit: when the unit reports a
// phase of the skill it plays the body's animation for that phase with its
// follow-up, the phase's effect armature on the battlefield and the screen
// shake of the effect phase. Animation names are skill<i>_<n>; body and
// effects live in the unit's armature file ("act_" and the unit id).
#include <memory>
#include <optional>
#include <string>

#include "app/battle/BPos.h"
#include "engine/actions/Action.h"

namespace orv::app::props {
struct SkillRow;
struct SkillDataRow;
}  // namespace orv::app::props

namespace orv::app {

class UIBHero;

class BSkillView {
 public:
  static constexpr float kPreEffectSpeed = 0.8f, kMidEffectSpeed = 0.6f, kLastEffectSpeed = 0.4f;
  // Only these units' effect armatures turn with the caster.
  static bool mirrorsEffects(int unitId) { return unitId == 5 || unitId == 6; }

  void init(int id, const std::shared_ptr<UIBHero>& hero, int useSkillHeroID);
  std::string getAniName(int phase) const;
  void preAttack(int targetIdx, int dir, battle::BPos pos);
  void midAttack(int dir, battle::BPos pos);
  void midAttackDelay(int dir, battle::BPos pos);
  void lastAttack(int dir, battle::BPos pos, bool interrupted);
  void playSkillExtEffect(const std::string& name, int dir, battle::BPos pos, int order, bool once, float speed);

  int id() const { return id_; }
  int useSkillHeroID() const { return useSkillHeroID_; }
  // The rows are looked up at each use: the battle's tables may be
  // replaced while the screen opens (a new session takes its own).
  const props::SkillRow* prop() const;
  const props::SkillDataRow* skillD() const;
  bool hasMid() const;

 private:
  int id_ = 0;
  std::weak_ptr<UIBHero> hero_;
  int useSkillHeroID_ = 0;
  engine::ActionHandle shakeAction_;
};

}  // namespace orv::app
