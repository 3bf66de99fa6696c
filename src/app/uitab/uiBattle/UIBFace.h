#pragma once
// The emotion faces of one battle: at certain moments a unit shows a small
// animated face above its head (its first attack or chase, a win, a helpful
// status effect, a heal or hurt by an effect, a dodge, the player's rally
// on it, being ganged up on). Only one face is on screen at a time in the
// whole battle; while one plays every other request is dropped. Faces carry
// no rule.
//
// The choices draw from the screen's own sequence (seeded from the battle's
// records), never the battle's, so that a replay shows the same faces and
// the battle's draws stay its own.
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBSingleArm.h"
#include "base/Random.h"

namespace orv::app {

class UIBArmM;
class UIBHero;

class UIBFace : public std::enable_shared_from_this<UIBFace> {
 public:
  // A face stands this far in from the unit layer's left edge (mirrored,
  // kLeftX when the body faces left).
  static constexpr float kRightX = 100, kLeftX = 20;

  void init(const std::shared_ptr<UIBArmM>& armM, uint32_t seed);

  // ---- the moments ----
  // A wind-up of any skill: only the unit's first of the battle counts.
  void onAttack(UIBHero& unit, const UIBHero* target);
  // Every state change: the first chase of the battle, and each win.
  void onStateChange(UIBHero& unit, std::string_view state);
  // A hit by another unit: three or more units of the other side with the
  // hit unit as their target gang up on it.
  void onBeHurt(UIBHero& unit, const UIBHero* attacker);
  // A status effect added to the unit (debuffs give no face here).
  void onAddBuff(UIBHero& unit, int statusId);
  // The player's rally released on this enemy unit (none: nothing).
  void onJiHuo(UIBHero* unit);
  // A heal (value above 0) or a hurt by an effect.
  void onEffectHP(UIBHero& unit, double value);
  // The unit dodged; the attacker missed.
  void onMiss(UIBHero& unit);
  void onBeMiss(UIBHero& attacker);

  // Picks a face for the event and shows it; whether one was picked.
  bool dealEvent(int event, UIBHero* unit);
  // Shows one face (nothing for no face or unit, a dead unit, or while
  // another face is shown anywhere); whether it started.
  bool showFace(int face, UIBHero* unit);

  // The face of a list a roll picks: getRateHit in its non-cumulative form
  // (0: none).
  static int pickFace(std::span<const bdef::FaceWeight> faces, Random& random);
  // The base movement of a face on a body facing left or right.
  static std::string faceAniName(int face, bool facingLeft);

  bool busy() const { return !faceArm_.expired(); }
  int shownFace() const { return busy() ? shownFace_ : 0; }
  const std::string& aniName() const { return aniName_; }
  UIBSingleArmPtr faceArm() const { return faceArm_.lock(); }
  bool attacked(const UIBHero& unit) const;
  bool traced(const UIBHero& unit) const;

 private:
  void playPart(int part);

  std::weak_ptr<UIBArmM> armM_;
  Random rng_;
  // Units by side id and formation index.
  using UnitKey = std::pair<int64_t, int>;
  static UnitKey keyOf(const UIBHero& unit);
  std::set<UnitKey> attackHero_, traceHero_;
  std::weak_ptr<UIBSingleArm> faceArm_;
  std::string aniName_;
  int shownFace_ = 0;
};

}  // namespace orv::app
