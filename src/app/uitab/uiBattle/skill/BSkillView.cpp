/*
 * Plays one skill of a unit through its attack phases: preAttack starts the body animation,
 * midAttack adds the effect and screen shake, midAttackDelay covers a delayed middle, and
 * lastAttack closes the skill and ends its shake. The phases read their timings from the skill's
 * data row and place extra effects through playSkillExtEffect. The unit is held weakly, so a phase
 * that arrives after it is gone does nothing.
 */
#include "app/uitab/uiBattle/skill/BSkillView.h"

#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHSkillView.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"

namespace orv::app {

using namespace battle;

namespace {
// The skill range display, when it is on and shows this unit's skill.
std::shared_ptr<UIBHSkillView> rangeViewFor(const UIBHero& hero) {
  // The pointer comparison limits this to the selected unit, so other units' attacks never close
  // or reopen the display.
  const UIBGlobals& g = uibGlobals();
  if (!g.OPENSKILLVFLAG || g.SelectMyUIBHero.lock().get() != &hero) return nullptr;
  return g.SKILLV.lock();
}
}  // namespace

// A useSkillHeroID of 0 means the unit's own id, in which case hero must not be null. Another id
// makes both the rows and the effect art come from that unit.
void BSkillView::init(int id, const std::shared_ptr<UIBHero>& hero, int useSkillHeroID) {
  id_ = id;
  hero_ = hero;
  useSkillHeroID_ = useSkillHeroID ? useSkillHeroID : hero->getHID();
}

const props::SkillRow* BSkillView::prop() const {
  auto hero = hero_.lock();
  return hero ? hero->skillTextRow(useSkillHeroID_, id_) : nullptr;
}

// Null once the unit is gone, so callers test the row before reading a timing.
const props::SkillDataRow* BSkillView::skillD() const {
  auto hero = hero_.lock();
  return hero ? hero->skillDataRow(useSkillHeroID_, id_) : nullptr;
}

// Phases 1 to 3 are the body's start, middle and end, and 4 to 6 the extra effects of the same
// stages: skill 7 starts with "skill7_1" and its opening effect is "skill7_4".
std::string BSkillView::getAniName(int phase) const {
  return "skill" + std::to_string(id_) + "_" + std::to_string(phase);
}

bool BSkillView::hasMid() const {
  const props::SkillDataRow* row = skillD();
  return row && row->MidTime > 0;
}

void BSkillView::preAttack(int, int dir, BPos pos) {
  auto hero = hero_.lock();
  if (!hero) return;
  const props::SkillDataRow* row = skillD();
  hero->setDir(dir);
  // Effects left from an earlier skill go before this one adds its own to the unit's list.
  hero->removePreMidExtArm();
  if (row && row->PExtEffectTime > 0)
    playSkillExtEffect(getAniName(4), dir, pos, row->PExtEffectOrder, true, kPreEffectSpeed);
  // The range display steps aside while its unit attacks.
  if (auto range = rangeViewFor(*hero)) range->closeView();
  const bool glow = id_ != 0;
  // With a middle stage the start leads into the looping phase 2, which lasts until a later phase
  // replaces it; without one it leads straight into phase 3.
  if (hasMid()) hero->heroV()->play2(getAniName(1), 1, getAniName(2), MaxLoopNum, glow, id_);
  else hero->heroV()->play2(getAniName(1), 0, getAniName(3), 0, glow, id_);
}

void BSkillView::midAttack(int dir, BPos pos) {
  auto hero = hero_.lock();
  const props::SkillDataRow* row = skillD();
  if (!hero || !row) return;
  // An MKeepOnFlag of 1 loops the effect instead of playing it once.
  if (row->MExtEffectTime > 0)
    playSkillExtEffect(getAniName(5), dir, pos, row->MExtEffectOrder, row->MKeepOnFlag != 1,
                       kMidEffectSpeed);
  auto func = uibGlobals().UIBFUNC.lock();
  auto player = hero->player();
  auto screen = player ? player->screen() : nullptr;
  if (func && screen && row->ShakeTime > 0) {
    if (auto* root = screen->uiWidget())
      shakeAction_ = func->shake(root->shared_from_this(), row->ShakeTime, static_cast<float>(row->ShakeX),
                                 static_cast<float>(row->ShakeY));
  }
}

void BSkillView::midAttackDelay(int dir, BPos) {
  auto hero = hero_.lock();
  const props::SkillDataRow* row = skillD();
  if (!hero) return;
  hero->setDir(dir);
  // A missing delay counts as 0 and leaves the animation alone. Otherwise skill 7 plays
  // "skill7_2_2" and then "skill7_3".
  if (row && row->MDelayTime.valueOr(0) > 0)
    hero->heroV()->play2(getAniName(2) + "_2", 1, getAniName(3), 1, false, id_);
}

void BSkillView::lastAttack(int dir, BPos pos, bool interrupted) {
  auto hero = hero_.lock();
  const props::SkillDataRow* row = skillD();
  if (!hero) return;
  // Without a middle stage, preAttack has already queued phase 3, so it is not restarted when it
  // is the current animation.
  if (!interrupted && hero->getCurrentAniName() != getAniName(3)) hero->heroV()->play(getAniName(3));
  // This comes before the closing effect is created, because that effect joins the same list and
  // would otherwise be exposed to the removal.
  hero->removePreMidExtArm();
  if (row && row->LExtEffectTime > 0 && dir != 0)
    playSkillExtEffect(getAniName(6), dir, pos, row->LExtEffectOrder, true, kLastEffectSpeed);
  if (auto range = rangeViewFor(*hero)) range->openView();
  if (hasMid() && shakeAction_) {
    auto func = uibGlobals().UIBFUNC.lock();
    // Only the shake this skill started is stopped; one begun since by another skill has a
    // different handle and runs on.
    if (func && func->shaking() && func->runningShake() == shakeAction_) func->shakeStop();
  }
  if (row && row->LastTime > 0 && hero->isInAttack()) hero->heroV()->play(getAniName(3));
}

void BSkillView::playSkillExtEffect(const std::string& name, int dir, BPos pos, int order, bool once, float speed) {
  auto hero = hero_.lock();
  auto player = hero ? hero->player() : nullptr;
  auto layer = player ? player->moveLayer() : nullptr;
  if (!layer || !player->armM()) return;
  auto arm = player->armM()->createArm(UIBHView::kHeroFolder, "act_" + std::to_string(useSkillHeroID_),
                                       hero->heroV()->heroLayer());
  if (mirrorsEffects(useSkillHeroID_) && dir != 0) arm->setScaleX(dir > 0 ? 1.0f : -1.0f);
  // An order of 0 in the row stands for the top priority, not for the bottom of the layer.
  layer->addChild(arm, order == 0 ? MAXPRIORITY : order);
  arm->setPosition(static_cast<float>(pos.x), static_cast<float>(pos.y));
  arm->play(name, once ? 0 : MaxLoopNum, false, once);
  arm->setSpeed(speed);
  // The unit keeps the effect in its list so that a later phase can remove it, which matters for
  // looping ones.
  hero->skillPreMidExtEffectArmLst().push_back(arm);
}

}  // namespace orv::app
