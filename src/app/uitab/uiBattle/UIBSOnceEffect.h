#pragma once
// The one-shot effects of one unit: the instant effects of skills and
// status effects (heals, damage, revival, energy gifts, position swaps ...).
// The kinds that change HP have the unit show the change; most kinds also
// play their armature "oncee_<id>" once on the unit layer.
#include <memory>
#include <optional>


#include "app/battle/BNotice.h"
#include "app/uitab/uiBattle/UIBArmM.h"

namespace orv::app {

// What the one-shot view needs of its unit (and of the doer).
class UIBOnceEffectUnit {
 public:
  virtual ~UIBOnceEffectUnit() = default;
  // Shows an HP change of `value` (positive a heal) from `curHP` of `maxHP`,
  // by `doer` (may be null); `crit` emphasises the number.
  virtual void oeHPEffect(UIBOnceEffectUnit* doer, double maxHP, double curHP, double value, bool crit) = 0;
  // The unit's width and its configured height on the field.
  virtual float unitWidth() const = 0;
  virtual float cfgHeight() const = 0;
};

class UIBSOnceEffect {
 public:
  static constexpr const char* kFolder = "res/uitab/uiBattle/animations/oncee/";
  static constexpr int kMinId = 1, kMaxId = 18;

  enum class Kind { HPDisplay, None };
  // The view kind of a one-shot id; none outside kMinId .. kMaxId.
  static std::optional<Kind> kindOf(int id);
  // Whether the id plays an armature.
  static bool hasArm(int id);
  // Whether the id's armature stands at half the unit's height (else at the feet).
  static bool atBody(int id);

  void init(const std::weak_ptr<UIBOnceEffectUnit>& unit, const std::shared_ptr<engine::Node>& heroLayer,
            const std::shared_ptr<UIBArmM>& armM);
  // One one-shot notification for the unit: `params` {MaxHP, CurHP,
  // EffectValue, Crit} for the kinds that change HP. Ids outside the table
  // do nothing; a record that does not read shows no number (logged).
  void skillOnceEffect(int id, UIBOnceEffectUnit* doer, const battle::OnceEffectReport& params);

 private:
  std::weak_ptr<UIBOnceEffectUnit> unit_;
  std::weak_ptr<engine::Node> heroLayer_;
  std::weak_ptr<UIBArmM> armM_;
};

}  // namespace orv::app
