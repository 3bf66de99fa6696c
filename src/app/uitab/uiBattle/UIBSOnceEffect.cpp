/*
 * Turns a one-shot effect id into what is seen: first the HP number, through the unit's own
 * oeHPEffect, then an armature on the unit layer. The two steps are independent, so an unreadable
 * HP record still lets the armature play. Unit, layer and registry are held weakly, and a call
 * that finds one gone skips what needs it.
 */
#include "app/uitab/uiBattle/UIBSOnceEffect.h"

#include <cmath>

#include "app/uitab/uiBattle/BattleDefines.h"
#include "base/Log.h"

namespace orv::app {

std::optional<UIBSOnceEffect::Kind> UIBSOnceEffect::kindOf(int id) {
  if (id < kMinId || id > kMaxId) return std::nullopt;
  // Heals (1, 2, 5, 6, 9) and damage (3, 4, 7, 8, 10) show their number.
  return id <= 10 ? Kind::HPDisplay : Kind::None;
}

// kindOf is tested only for having a value, so Kind::None passes: 12 plays an armature, 0 and 19
// do not.
bool UIBSOnceEffect::hasArm(int id) {
  // Energy drain, position swap and the area kinds (reported per unit as
  // 4 and 2) draw nothing of their own.
  return kindOf(id) && id != 11 && id != 15 && id != 17 && id != 18;
}

bool UIBSOnceEffect::atBody(int id) { return id == 4 || id == 7; }

void UIBSOnceEffect::init(const std::weak_ptr<UIBOnceEffectUnit>& unit, const std::shared_ptr<engine::Node>& heroLayer,
                          const std::shared_ptr<UIBArmM>& armM) {
  unit_ = unit;
  heroLayer_ = heroLayer;
  armM_ = armM;
}

void UIBSOnceEffect::skillOnceEffect(int id, UIBOnceEffectUnit* doer, const battle::OnceEffectReport& params) {
  const auto kind = kindOf(id);
  auto unit = unit_.lock();
  if (!kind || !unit) return;
  if (*kind == Kind::HPDisplay) {
    const std::optional<battle::OnceEffectHP>& hp = params.hp;
    if (!hp || !std::isfinite(hp->MaxHP) || !std::isfinite(hp->CurHP) || !std::isfinite(hp->EffectValue)) {
      logError("UIBSOnceEffect: one-shot effect %d came without a readable HP record; no number shown", id);
    } else {
      unit->oeHPEffect(doer, hp->MaxHP, hp->CurHP, hp->EffectValue, hp->Crit);
    }
  }
  if (!hasArm(id)) return;
  auto layer = heroLayer_.lock();
  auto armM = armM_.lock();
  if (!layer || !armM) return;
  const std::string name = "oncee_" + std::to_string(id);
  auto arm = armM->createArm(kFolder, name, layer);
  // With a configured height of 120, id 7 plays at y 60 and id 1 at 0.
  const float y = atBody(id) ? unit->cfgHeight() / 2 : 0.0f;
  arm->setPosition(unit->unitWidth() / 2, y);
  layer->addChild(arm, bdef::ZORDER_oe);
  const std::string movement = arm->getAnimation().hasMovement(name) ? name : UIBArmM::kPlaceholderName;
  // A refused play never reaches the end that removes the armature, so it is removed here.
  if (!arm->play(movement, 0, true)) arm->removeSelfArm();
}

}  // namespace orv::app
