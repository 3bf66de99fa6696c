#include "app/battle/Walker.h"

#include <algorithm>

#include "app/battle/BFunc.h"
#include "app/battle/BSBattle.h"
#include "app/battle/BattleContext.h"
#include "app/battle/pos/BFmtCfg.h"
#include "base/Log.h"

namespace orv::app::battle {

Walker::Walker(BattleContext& battle, WalkerSide& side, const UnitBattleData& data, const UnitHpMp* carried) :
    battle_(battle), side_(side), data_(data) {
  // A record without a battle index is known by its unit id.
  data_.BIdx = data_.bIdx();
  if (data_.Pos) {
    pos_ = *data_.Pos;
  } else {
    // Challenger index 3 enters from slot 3, and the other side's index 3 from slot 13; the
    // position is looked up under the negated number.
    const int slot = data_.FmtIdx + (side.challFlag() ? 0 : 10);
    pos_ = BFmtCfg::getPosByFmtIdx(-slot);
    if (auto walkIn = BFmtCfg::walkInFmtIdx(data_.FmtIdx, side.challFlag())) {
      goal_ = BFmtCfg::getPosByFmtIdx(*walkIn);
      phase_ = Phase::Entering;
    }
  }
  // Carried-over values win even at 0; the record's HP and first initMPValue serve a walker that
  // has none carried.
  hp_ = carried ? carried->CurHP : data_.Attr2.HP;
  mp_ = carried ? carried->MP : (data_.initMPValue ? (*data_.initMPValue)[0] : 0);
}

int64_t Walker::getPID() const { return side_.getPID(); }

double Walker::moveSpeed() const {
  if (data_.FmtIdx > 9 && isInBirthState()) return kEnteringSpeed;
  return data_.Attr2.MvSpeed;
}

void Walker::setTargetPos(const BPos& pos) {
  goal_ = pos;
  phase_ = Phase::Ordered;
  settledOn_ = kNoUnit;
  // The spreader is told only if this walker was in reach, so leaving is reported once per stay.
  if (inReach_) {
    battle_.adjustPos.onExitAttack(handle());
    inReach_ = false;
  }
}

void Walker::move(const BPos& pos) {
  // The scene must accept the step before anything else changes, so a refused move leaves pos_ as
  // it was and sends no notice.
  if (!battle_.scene.move(handle(), pos)) {
    logInfo("scene move err, x:%.14g y:%.14g", pos.x, pos.y);
    // A walker the field refuses (placed where no cell is) stands from now
    // on, rather than be refused, and logged, every frame.
    stranded_ = true;
    return;
  }
  const int dir = getDir(pos_.x, pos.x);
  moveDir_ = dir;
  const BPos from = pos_;
  pos_ = pos;
  battle_.notifier.changePos(getPID(), data_.FmtIdx, from, pos_, battle_.clocks.CurFrameCostTime.value_or(0), dir);
}

void Walker::walkTo(const BPos& goal) {
  const BPos next = battle_.pathFinder.getNextPosByBar(pos_, goal, moveSpeed()).first;
  if (next != pos_) move(next);
}

UnitHandle Walker::nearestEnemy() const {
  WalkerSide* enemy = side_.enemy();
  if (!enemy) return kNoUnit;
  UnitHandle best = kNoUnit;
  double bestDis = 0;
  for (UnitHandle h : enemy->units()) {
    const auto* w = static_cast<const Walker*>(battle_.units.get(h));
    if (!w || w->isDead() || w->isInBirthState()) continue;
    const double d = getPointDis(pos_, w->getPos());
    // The strict comparison keeps the earlier of two equally near enemies, which is the one first
    // in formation order as units() is sorted.
    if (best == kNoUnit || d < bestDis) {
      best = h;
      bestDis = d;
    }
  }
  return best;
}

void Walker::onUpdate() {
  if (stranded_) return;
  if (phase_ != Phase::Seeking) {
    // Arrival uses up the frame: the search for an enemy starts at the next update.
    if (getPointDis(pos_, goal_) < ReachPosRang) phase_ = Phase::Seeking;
    else walkTo(goal_);
    return;
  }
  target_ = nearestEnemy();
  const BSceneUnit* target = battle_.units.get(target_);
  if (!target) return;
  const BPos t = target->getPos();
  if (battle_.pathFinder.getPointDis(pos_, t, FPK_LowerBar) <= kReach) {
    inReach_ = true;
    // A walker that found no place beside this target stands until the
    // target changes or it falls out of reach, rather than search each frame.
    if (settledOn_ == target_) return;
    if (!battle_.adjustPos.adjustPos(handle())) settledOn_ = target_;
    return;
  }
  settledOn_ = kNoUnit;
  if (inReach_) {
    battle_.adjustPos.onExitAttack(handle());
    inReach_ = false;
  }
  walkTo(t);
}

void WalkerSide::init(const SideBattleData& data, WalkerSide* enemy, const std::vector<UnitHpMp>& carried) {
  data_ = data;
  enemy_ = enemy;
  units_.clear();
  heroNum_ = 0;
  dead_ = false;
  for (const UnitBattleData& u : data_.HeroIf) {
    // The last carried entry with this index wins; without one the walker starts from its record.
    const UnitHpMp* kept = nullptr;
    for (const UnitHpMp& c : carried)
      if (c.Idx == u.bIdx()) kept = &c;
    auto walker = std::make_unique<Walker>(battle_, *this, u, kept);
    const UnitHandle h = battle_.units.add(std::move(walker));
    battle_.scene.addHero(data_.PlayerID, h);
    units_.push_back(h);
    ++heroNum_;
  }
  // Formation order, and creation order among equal indexes.
  std::sort(units_.begin(), units_.end(), [this](UnitHandle a, UnitHandle b) {
    const int fa = battle_.units.get(a)->getFIdx(), fb = battle_.units.get(b)->getFIdx();
    return fa != fb ? fa < fb : a < b;  // handles grow in creation order
  });
}

Walker* WalkerSide::getHero(int fmtIdx) const {
  for (UnitHandle h : units_) {
    auto* w = static_cast<Walker*>(battle_.units.get(h));
    if (w && w->getFIdx() == fmtIdx) return w;
  }
  return nullptr;
}

bool WalkerSide::ckDead() {
  if (dead_) return true;
  // With no units at all this is false, so an empty side counts as dead.
  const bool anyAlive = std::any_of(units_.begin(), units_.end(), [this](UnitHandle h) {
    const BSceneUnit* u = battle_.units.get(h);
    return u && !u->isDead();
  });
  if (!anyAlive) dead_ = true;
  return dead_;
}

std::pair<int, int> WalkerSide::getBattleRet() const {
  if (dead_) return {BLOSE, 0};
  int alive = 0;
  for (UnitHandle h : units_)
    if (const BSceneUnit* u = battle_.units.get(h); u && !u->isDead()) ++alive;
  // Each lost unit costs a star, down to one: with 5 units, 4 alive give 2 stars and 2 alive give
  // 1.
  const int star = std::clamp(3 - (heroNum_ - alive), 1, 3);
  return {BWIN, star};
}

void WalkerSide::onDead() {
  // Puts the challenger first whichever side died, as its result and stars lead the arguments of
  // exitBattle.
  const WalkerSide* side1 = challFlag_ ? this : enemy_;
  const WalkerSide* side2 = challFlag_ ? enemy_ : this;
  const auto [ret1, star1] = side1 ? side1->getBattleRet() : std::pair<int, int>{BLOSE, 0};
  const auto [ret2, star2] = side2 ? side2->getBattleRet() : std::pair<int, int>{BLOSE, 0};
  session_.exitBattle(ret1, star1, ret2, star2);
}

void WalkerSide::onUpdate() {
  // The update that finds the side dead only sets the flag; the results go out at the next one.
  if (dead_) onDead();
  else ckDead();
  // By index, up to the count at the start of the pass.
  const std::size_t count = units_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (auto* w = static_cast<Walker*>(battle_.units.get(units_[i])); w && !w->isDead()) w->onUpdate();
}

std::vector<HeroHpMp> WalkerSide::getHeroHPMP() const {
  std::vector<HeroHpMp> out;
  for (UnitHandle h : units_) {
    const auto* w = static_cast<const Walker*>(battle_.units.get(h));
    // Units without a positive battle index are left out. MaxHP is the record's HP, so a walker
    // carried over at 400 of 1000 reports both numbers.
    if (!w || w->data().bIdx() <= 0) continue;
    out.push_back(HeroHpMp{w->data().bIdx(), w->data().Attr2.HP, w->curHP(), w->curMP()});
  }
  return out;
}

}  // namespace orv::app::battle
