/*
 * Makes the bearer walk by itself while the effect lasts. The first run interrupts its skill,
 * records position and speed, and registers behave() under a key derived from the effect's uid.
 * behave() finds the effect again through that key and calls step(), which walks towards point_
 * and has the kind pick a new point every period_ steps. The clear removes the behaviour under the
 * same key.
 */
#include "app/battle/buff/BuffControlWander.h"

#include "app/battle/BRandomDraw.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/pos/BFmtCfg.h"

namespace orv::app::battle {

// Skills key their behaviours by their handle (positive); effects by the
// negated serial, so the two never meet.
int BuffWander::behaviorKey() const { return -static_cast<int>(uid() & 0x7fffffff); }

std::optional<bool> BuffWander::effect() {
  const bool first = effectNum() == 0;
  if (first) {
    BHero& unit = bearer();
    unit.beInterruptSkill();
    point_ = unit.getPos();
    speed_ = unit.moveSpeed();
    onFirstRun();
    unit.addSpeBehavior(behaviorKey(), &BuffWander::behave);
  }
  onEachRun();
  // Killed by its own first run: removed before it counted, so undone here.
  if (first && removed()) onClrEffect();
  return true;
}

void BuffWander::onClrEffect() {
  bearer().clrSpeBehavior(behaviorKey());
  onClear();
}

void BuffWander::behave(BHero& unit, int key) {
  const uint64_t uid = static_cast<uint64_t>(-static_cast<int64_t>(key));
  // The lookup goes by uid rather than a kept pointer; if no wandering effect is found, nothing
  // moves.
  if (auto* w = dynamic_cast<BuffWander*>(unit.buff().getByUid(uid))) w->step();
}

void BuffWander::step() {
  BHero& unit = bearer();
  // Returning before frames_ advances pauses the period while the bearer is held.
  if (!unit.buff().canMove() || unit.stopRunFlag()) return;
  // The span is the distance walked in one period at speed_. With period_ at 10, points are picked
  // when frames_ is 0, 10, 20 and so on.
  if (frames_ % period_ == 0) pickPoint(BattleLogicFrameInteval * period_ * speed_);
  if (id() == Buff_26::HStatusId) point_ = BFmtCfg::getValidMovePos1140(point_);
  const BPos next = unit.battle().pathFinder.getNextPosByBar(unit.getPos(), point_, speed_).first;
  if (next != unit.getPos()) unit.move(next);
  ++frames_;
}

void BuffWander::hashState(BattleHash& h) const {
  h.add(frames_);
  h.add(dir_);
  h.add(point_.x);
  h.add(point_.y);
}

void Buff_26::onFirstRun() { container().cSheepRef(1); }
void Buff_26::onClear() { container().cSheepRef(-1); }

void Buff_26::pickPoint(double span) {
  Random& r = bearer().battle().combat;
  // Away from its target.
  dir_ = -bearer().getTargetDir();
  // Draws come from the battle's shared generator, y before x; swapping them would change the path
  // for the same seed.
  point_.y += reseedBelow(r, span / 2) * dir_;
  point_.x += randomRangReal(r, 0.8 * span, 1.5 * span) * dir_;
}

void Buff_63::pickPoint(double span) {
  Random& r = bearer().battle().combat;
  // Flipping at each pick sends the bearer back and forth. With a span of 100, x shifts by 50 to
  // 200 each time.
  dir_ = -dir_;
  point_.y += reseedBelow(r, span / 2) * dir_;
  point_.x += randomRangReal(r, 0.5 * span, 2 * span) * dir_;
  point_ = BFmtCfg::getValidMovePos1140(point_);
}

void Buff_63::onEachRun() { buffDecHP(params().p1, params().p1k, bearer()); }

}  // namespace orv::app::battle
