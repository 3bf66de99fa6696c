// A unit's skills: its skill list and transformations, the attack cycle and
// the choice of skill, the energy skills, interrupts, the intake of hits and
// its queued skill events.
#include <cmath>
#include <limits>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillheroprop.h"
#include "app/props/skillprop.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

// An event queued longer than this is dropped.
constexpr double kQueuedEventLife = 5;
// The share of the maximum HP a hit must take to stagger.
constexpr double kStaggerShare = 0.2;
// Knock-backs and the short stun are asked for this long; each kind sets its
// own length on its first tick.
constexpr double kHitStatusTime = 0.8;
constexpr int kNotBeIntNever = 1;
constexpr int kNotBeIntAlways = 2;

bool isHalo(const props::SkillRow* row) { return row && row->IsPassive >= 2 && row->IsPassive <= 4; }

// Whether either skill table holds any row of the model, the normal attack
// or skills 1 to 4.
bool hasSkillRows(const BattleContext& battle, int modelId) {
  for (int idx = 0; idx <= 4; ++idx)
    if (battle.skillTextRow(modelId, idx) || battle.skillDataRow(modelId, idx)) return true;
  return false;
}

}  // namespace

// ---- The skill list ----------------------------------------------------------------------------

SkillHandle BHero::makeSkill(int index, double lvl, int modelId) {
  const props::SkillRow* text = battle_.skillTextRow(modelId, index);
  if (!text) return kNoSkill;
  const props::SkillDataRow* data = battle_.skillDataRow(modelId, index);
  if (!data) {
    // The two tables hold the same keys: a text row without its mechanics
    // row is a fault of the tables (or of a fixture's own), and the unit
    // fights without that skill.
    logError("hero %d skill %d has a text row but no mechanics row: the skill is not made", modelId, index);
    return kNoSkill;
  }
  const auto h = static_cast<SkillHandle>(battle_.skills.size() + 1);
  battle_.skills.add(std::make_unique<BSkill>(battle_, h, index, lvl, *this, *text, *data));
  skillOf(battle_, h)->init();
  return h;
}

void BHero::initSkill(int heroId, bool transforming) {
  if (isDead()) return;
  if (!(transforming && isHalo(battle_.skillTextRow(heroId, 0))))
    if (const SkillHandle n = makeSkill(0, 1, heroId)) skillLst_[0] = n;
  if (const BSkill* n = normalSkill()) {
    const props::SkillDataRow& row = n->skillD();
    ARang_ = row.ARang;
    if (ARang_ < SceneGridWidth) {
      ARang_ = SceneGridWidth;
      logError("hero:%d skill:%d", getHID(), row.SkillIdx);
    }
    ADisType_ = n->aDisType();
    normalAPMType_ = row.PMType;
  } else {
    // A model with no rows at all (a fixture's own unit) fights without
    // skills: it is told once, as its unit is built. A form whose rows start
    // past the normal attack still builds its skills below.
    if (!transforming && !hasSkillRows(battle_, heroId))
      logInfo("hero %d has no skill rows: it fights without skills", heroId);
    ARang_ = SceneGridWidth;
    ADisType_ = ADisType_Close;
    normalAPMType_ = 1;
  }
  // No text row has the column: every unit turns on a blocking barrier by itself.
  AutoAttackBar_ = 1;
  for (int idx = 1; idx <= 4; ++idx) {
    const double lvl = data_.SkillLv[static_cast<std::size_t>(idx - 1)];
    if (!(lvl > 0)) continue;
    const props::SkillRow* text = battle_.skillTextRow(heroId, idx);
    if (!text || (transforming && isHalo(text))) continue;
    if (const SkillHandle s = makeSkill(idx, lvl, heroId)) skillLst_[static_cast<std::size_t>(idx)] = s;
  }
  auto energySkill = [this](std::size_t which) -> std::optional<SkillHandle> {
    const int idx = data_.mpSkill(which);
    if (idx < 1 || idx > 4) return std::nullopt;
    const SkillHandle s = skillLst_[static_cast<std::size_t>(idx)];
    const BSkill* skill = skillOf(battle_, s);
    if (!skill) return std::nullopt;
    if (skill->isPassive() != 0) {
      if (!isMonster()) logError("hero %d skill %d is not mp type !!!", getHID(), idx);
      return kNoSkill;
    }
    return s;
  };
  // A rebuild re-points the manual energy skill only to a skill of the new form.
  if (const auto op = energySkill(0)) opSkill_ = *op;
  else if (!transforming) opSkill_ = kNoSkill;
  aiMPSkill_ = energySkill(1).value_or(kNoSkill);
  rateSkillCount_ = 0;
  for (std::size_t idx = 1; idx <= 4; ++idx) {
    const BSkill* s = skillOf(battle_, skillLst_[idx]);
    if (s && s->isPassive() == 1 && s->skillD().Event == 0) rateSkillLst_[rateSkillCount_++] = skillLst_[idx];
  }
}

void BHero::resetSkill(int heroId, bool keepTransformSkill) {
  const SkillHandle kept = keepTransformSkill ? transbSkill_ : kNoSkill;
  for (SkillHandle s : skillLst_)
    if (BSkill* skill = skillOf(battle_, s); skill && s != kept) skill->retire();
  skillLst_.fill(kNoSkill);
  aiMPSkill_ = kNoSkill;
  rateSkillCount_ = 0;
  if (const BSkill* k = skillOf(battle_, kept)) skillLst_[static_cast<std::size_t>(k->id())] = kept;
  if (const BSkill* c = curSkill(); c && c->retired()) setCurSkill(kNoSkill);
  if (const BSkill* l = lastBemintSkill(); l && l->retired()) lastBemintSkill_ = kNoSkill;
  // Halos are set up once, at the unit's entry: a rebuild makes none.
  initSkill(heroId, true);
}

void BHero::transb(int modelId) {
  toID_ = modelId;
  resetSkill(modelId, true);
}

void BHero::transbRestore() {
  toID_ = 0;
  resetSkill(getHID(), false);
}

BSkill* BHero::skill(int index) const {
  if (index < 0 || index > 4) return nullptr;
  return skillOf(battle_, skillLst_[static_cast<std::size_t>(index)]);
}
BSkill* BHero::opSkill() const { return skillOf(battle_, opSkill_); }
BSkill* BHero::aiMPSkill() const { return skillOf(battle_, aiMPSkill_); }
BSkill* BHero::curSkill() const { return skillOf(battle_, curSkill_); }
BSkill* BHero::lastBemintSkill() const { return skillOf(battle_, lastBemintSkill_); }

int BHero::curSkillId() const {
  const BSkill* s = curSkill();
  return s ? s->id() : -1;
}

void BHero::setCurSkill(SkillHandle s) {
  curSkill_ = s;
  const BSkill* skill = curSkill();
  mirrorCurSkillStatus(skill ? skill->getStatus() : AStatus_Invalid, skill ? skill->getStatusTime() : 0);
}

bool BHero::curSkillIdle() const {
  if (curSkillStatus_ == AStatus_Invalid) return true;  // no skill, or none cast
  if (curSkillStatus_ != AStatus_Last) return false;
  // A recovery counts as idle only once past its guard time, which the skill
  // itself clears.
  if (!(battle_.clocks.time - curSkillSince_ > BSkill::kRecoveryGuard)) return false;
  return curSkill()->ckIdle(false);
}

bool BHero::mustCrit() const {
  const BSkill* s = curSkill();
  return s && s->skillD().MustCritFlag == 1;
}

// ---- The attack cycle ----------------------------------------------------------------------------

bool BHero::inAttackCD() const {
  if (attackTime_ == 0) return false;
  const double speed = attr_.getAttr(Attr_AtkSpeed);
  // An attack speed of 0 keeps the unit in its cool-down.
  const double cd = speed > 0 ? AttackBaseCD + AttackRateParamValue / speed : std::numeric_limits<double>::infinity();
  return cd > battle_.clocks.time - attackTime_;
}

bool BHero::usable(SkillHandle s) {
  BSkill* skill = skillOf(battle_, s);
  return skill && !skill->retired() && skill->ckCanUse(false, false);
}

bool BHero::opSkillFull() const { return attr_.getCurMP() >= MaxMP; }

bool BHero::attack() {
  if (buff_.sheep()) return false;
  if (!curSkillIdle()) return false;
  if (inAttackCD()) {
    // Between attacks the attackers of one target spread out in front of it.
    if (buff_.canMove() && settledOn_ != target_ && !battle_.adjustPos.adjustPos(handle())) settledOn_ = target_;
    return false;
  }
  // A target that is an HP barrier gives way to an enemy in reach.
  if (const BHero* t = unit(target_); t && t->isHPBar() && enemy_) {
    const UnitHandle near = enemy_->getMinDisHeroCaller(pos_, getARang());
    const int kind = ADisType_ == ADisType_Close ? FPK_LowerBar : FPK_HightBar;
    if (const BHero* n = unit(near); n && battle_.pathFinder.getPointDis(pos_, n->getPos(), kind) <= getARang())
      changeTarget(near);
  }
  setCurSkill(kNoSkill);
  const bool normalA = buff_.canNormalA(), skillA = buff_.canSkillA();
  if (!normalA && !skillA) return false;
  SkillHandle chosen = kNoSkill;
  if (!skillA) {
    if (usable(skillLst_[0])) chosen = skillLst_[0];
  } else {
    chosen = selectSkill();
  }
  BSkill* s = skillOf(battle_, chosen);
  if (!s) return false;
  s->attack(false);
  return true;
}

SkillHandle BHero::selectSkill() {
  if (lastBemintSkill_ != kNoSkill) {
    const bool energyReady = lastBemintSkill_ == opSkill_   ? opSkillFull()
                             : lastBemintSkill_ == aiMPSkill_ ? attr_.getCurAIMP() >= MaxMP
                                                               : true;
    if (energyReady && usable(lastBemintSkill_)) {
      const SkillHandle s = lastBemintSkill_;
      lastBemintSkill_ = kNoSkill;
      return s;
    }
  }
  const BattleContext& b = battle_;
  const bool castsOwnOP = isMonsterPlayer() || (!challFlag() && b.halfPvpType()) || b.pvpType == EPVP_Arean || isCaller();
  if (castsOwnOP && opSkill_ != kNoSkill && opSkillFull() && usable(opSkill_)) return opSkill_;
  if (aiMPSkill_ != kNoSkill && attr_.getCurAIMP() >= MaxMP && usable(aiMPSkill_)) return aiMPSkill_;
  if (!buff_.Sneaking())
    for (std::size_t i = 0; i < rateSkillCount_; ++i)
      if (usable(rateSkillLst_[i])) return rateSkillLst_[i];
  if (buff_.canNormalA() && usable(skillLst_[0])) return skillLst_[0];
  return kNoSkill;
}

void BHero::onEndPreAattackDecMP(const BSkill& skill) {
  if (skill.handle() == opSkill_) attr_.decUseSkillMP(false);
  if (skill.handle() == aiMPSkill_) attr_.decUseSkillMP(true);
}

bool BHero::isInUsingSkill() const {
  const BSkill* s = curSkill();
  return s && s->id() != 0 && (s->status == AStatus_Pre || s->status == AStatus_Mid);
}

bool BHero::isMidACanMove() const {
  const BSkill* s = curSkill();
  return s && s->status == AStatus_Mid && battle::isMidACanMove(getHID(), s->id());
}

bool BHero::canUseOPSkill(const FsmParams* p) {
  const bool manual = p && p->ManualFlag.value_or(false);
  // Refusals answer the player only; an automatic check refuses silently.
  auto refuse = [this, manual](int code) {
    if (manual && !side_.autoFlag()) battle_.notifier.useSkillAck(getPID(), getFIdx(), code);
    return false;
  };
  if (buff_.sheep()) return refuse(BERR_sheep);
  BSkill* op = opSkill();
  if (!op) return refuse(BERR_skill_not_exist);
  if (!buff_.canSkillA()) return refuse(BERR_in_silence);
  if (!opSkillFull()) return refuse(BERR_not_enough_mp);
  if (target_ == kNoUnit && enemy_) changeTarget(enemy_->getMinDisHeroNotInvincible(pos_));
  if (const SkillCheck c = op->ckCanUse(manual, true); !c) return refuse(c.code);
  op->attack(battle_.isSkillStopOtherLogic(isCaller(), toID_ > 0, challFlag()));
  battle_.notifier.useSkillAck(getPID(), getFIdx(), 0);
  return true;
}

bool BHero::autoOPSkill() {
  if (!challFlag() || !side_.autoFlag() || !isHero() || !opSkillFull()) return false;
  FsmParams p;
  p.ManualFlag = false;
  return canUseOPSkill(&p);
}

// ---- Interrupts -----------------------------------------------------------------------------------

void BHero::beInterruptSkill(bool byMove, UnitHandle interrupter) {
  if (BSkill* s = curSkill()) {
    if (byMove && s->id() != 0 && s->status == AStatus_Pre) {
      // A move order cancels the wind-up: its own cool-down no longer
      // counts, the AI gauge comes back, and the skill is tried first next time.
      s->lastTime = 0;
      if (curSkill_ == aiMPSkill_) attr_.addAIMP(MaxMP);
      lastBemintSkill_ = curSkill_;
    }
    s->clrEvent(byMove ? IntFlag_BeIntByMove : kIntFlagInterrupted, interrupter);
  }
  setCurSkill(kNoSkill);
}

void BHero::beInterruptKeepOn(UnitHandle attacker) {
  // The body row's hurt time; 24 frames without a row.
  const double t = SesPerFrame * (bodyRow_ ? bodyRow_->HurtIntTime : 24);
  if (t > 0) {
    std::optional<BuffSkill> cause;
    if (attacker != kNoUnit) cause = BuffSkill{attacker, 0, 0, 3, kNoSkill};
    if (buff_.addStatus(cause, HStatus_buff_101, t)) ++beIntNum_;
  } else {
    logError("hero interrupt time is 0, heroid:%d", getHID());
  }
  if (BSkill* s = curSkill()) s->clrEvent(kIntFlagInterrupted, attacker);
  setCurSkill(kNoSkill);
}

bool BHero::canBeInt(UnitHandle, double damage, int) const {
  const props::SkillHeroRow* body = bodyRow_;
  if (!body) return false;
  if (buff_.beCharm()) return false;
  if (const BSkill* s = curSkill(); s && (s->status == AStatus_Pre || s->status == AStatus_Mid)) {
    if (s->skillD().NotBeIntFlag == kNotBeIntAlways) return true;
    if (s->skillD().NotBeIntFlag == kNotBeIntNever) return false;
  }
  // Strictly greater: a unit staggers BMustIntNum + 1 times between two
  // effect phases of its own.
  if (beIntNum_ > body->BMustIntNum) return false;
  return damage >= kStaggerShare * attr_.getMaxHP();
}

// ---- Damage intake --------------------------------------------------------------------------------

void BHero::beHurt(BSkill* skill, double damage, bool crit, UnitHandle attacker, const PromptList& prompts) {
  int intType = skill ? skill->skillD().IntType : 1;
  if (intType < 1 || intType > 6) intType = 1;
  int reported = 0;
  bool stagger = false;
  if (damage > 0) {
    std::optional<BuffSkill> cause;
    if (skill)
      cause = BuffSkill{skill->hero().handle(), skill->id(), skill->skillD().IntType, skill->getPMType(), skill->handle()};
    switch (intType) {
      case 1:
      case 2:
        stagger = canBeInt(attacker, damage, skill ? skill->id() : 0);
        reported = stagger ? intType : 0;
        break;
      case 3: reported = buff_.addStatus(cause, HStatus_buff_20, kHitStatusTime) ? intType : 0; break;
      case 5: reported = buff_.addStatus(cause, HStatus_buff_25, kHitStatusTime) ? intType : 0; break;
      case 6: reported = buff_.addStatus(cause, HStatus_buff_70, kHitStatusTime) ? intType : 0; break;
      default: break;
    }
  }
  if (buff_.canSkillA()) {
    SkillEventParams p;
    p.Attackor = attacker;
    skillEvent_.dealEvent(SkillEvent_BeAttack, p);
  }
  if (damage > 0)
    while (BBuff* sneak = buff_.getFirstObjByStatus(HStatus_buff_36)) sneak->removeSelf();
  const double before = attr_.getCurHP();
  const auto [lost, blocked] = attr_.decHP(damage, attacker);
  const BHero* a = unit(attacker);
  battle_.notifier.beHurt(getPID(), getFIdx(), a ? a->getPID() : 0, a ? a->getFIdx() : 0, skill ? skill->id() : 0,
                          attr_.getMaxHP(), before, blocked ? lost : damage, crit, skill ? skill->skillD().HitEType : 0,
                          reported, prompts, side_.getAliveSkillHeroNum());
  if (stagger) beInterruptKeepOn(attacker);
  if (isDead() && skill) BSkillFuncM::killTargetE(*skill, *this);
  ++behurtNum_;
  if (BHero* by = unit(attacker)) by->recordHit(damage, skill ? skill->id() : 0, *this);
}

void BHero::beHurtByField(int fieldIdx, double value, int hitEType, int intType) {
  if (intType != 0) beInterruptKeepOn(kNoUnit);
  const double before = attr_.getCurHP();
  attr_.decHP(value);
  battle_.notifier.beHurt(getPID(), getFIdx(), FK_PID, fieldIdx, 0, attr_.getMaxHP(), before, value, false, hitEType,
                          intType, PromptList{}, side_.getAliveSkillHeroNum());
}

// ---- Skill events ------------------------------------------------------------------------------------

void BHero::addSkillEvent(int event, const SkillEventParams& params) {
  if (event < 1 || event > BHeroSkillEvent::kMaxEvent) return;
  QueuedEvent& q = skillEventLst_[static_cast<std::size_t>(event)];
  q.p = params;
  q.t = battle_.clocks.time;
  queuedEvents_ |= uint32_t{1} << event;
}

bool BHero::hasQueuedSkillEvent(int event) const {
  return event >= 1 && event <= BHeroSkillEvent::kMaxEvent && (queuedEvents_ & (uint32_t{1} << event)) != 0;
}

bool BHero::dealDelayEvent() {
  if (queuedEvents_ == 0) return false;
  const double now = battle_.clocks.time;
  for (int id = 1; id <= BHeroSkillEvent::kMaxEvent; ++id) {
    const uint32_t bit = uint32_t{1} << id;
    if (!(queuedEvents_ & bit)) continue;
    QueuedEvent& q = skillEventLst_[static_cast<std::size_t>(id)];
    // An event no skill listens for never stays.
    if (skillEvent_.skillOf(id) == kNoSkill) {
      queuedEvents_ &= ~bit;
      continue;
    }
    const SkillEventParams params = q.p;
    const double queuedAt = q.t;
    if (skillEvent_.dealEvent(id, params)) {
      queuedEvents_ &= ~bit;
      return true;
    }
    if ((queuedEvents_ & bit) && q.t == queuedAt && now - queuedAt > kQueuedEventLife) queuedEvents_ &= ~bit;
  }
  return false;
}

}  // namespace orv::app::battle
