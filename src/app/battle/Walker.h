#pragma once
// Stand-in units and sides until the battle units arrive: a walker enters
// from its entry slot, walks to its walk-in slot, then heads for the nearest
// enemy walker around the barriers and, once within reach, spreads around
// it. Walkers never fight or die; they give the frame loop, the grid, the
// path finder and the spreader something real to move.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/battle/BSceneUnit.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/pos/BScene.h"

namespace orv::app::battle {

struct BattleContext;
class BSBattle;
class WalkerSide;

class Walker final : public BSceneUnit {
 public:
  // The reach of a walker's pretend attack, and the speed of a unit that
  // still walks in from the field's edge without a line-up slot.
  static constexpr double kReach = 100;
  static constexpr double kEnteringSpeed = 350;

  Walker(BattleContext& battle, WalkerSide& side, const UnitBattleData& data, const UnitHpMp* carried);

  int getHID() const override { return data_.ID; }
  int64_t getPID() const override;
  int getFIdx() const override { return data_.FmtIdx; }
  BPos getPos() const override { return pos_; }
  bool isDead() const override { return false; }
  UnitHandle getTarget() const override { return target_; }
  CloseType closeType() const override { return CloseType::Unset; }
  double getARang() const override { return kReach; }
  int aDisType() const override { return ADisType_Close; }
  double moveSpeed() const override;
  void move(const BPos& pos) override;

  void onUpdate();
  // Still entering: walking in to its slot, or outside the walking field.
  bool isInBirthState() const { return phase_ == Phase::Entering || pos_.x < 0 || pos_.x > 1140; }
  // A move order: walk to the point, then seek again.
  void setTargetPos(const BPos& pos);

  const UnitBattleData& data() const { return data_; }
  int moveDir() const { return moveDir_; }
  double curHP() const { return hp_; }
  double curMP() const { return mp_; }

 private:
  enum class Phase { Entering, Seeking, Ordered };
  void walkTo(const BPos& goal);
  UnitHandle nearestEnemy() const;

  BattleContext& battle_;
  WalkerSide& side_;
  UnitBattleData data_;
  BPos pos_;
  BPos goal_;
  Phase phase_ = Phase::Seeking;
  UnitHandle target_ = kNoUnit;
  bool inReach_ = false;
  bool stranded_ = false;
  UnitHandle settledOn_ = kNoUnit;  // the target it stands beside, done spreading
  int moveDir_ = 1;
  double hp_ = 0;
  double mp_ = 0;
};

struct HeroHpMp {
  int BIdx = 0;
  double MaxHP = 0;
  double CurHP = 0;
  double MP = 0;
};

class WalkerSide final : public BSceneSide {
 public:
  WalkerSide(BSBattle& session, BattleContext& battle, bool challenger) :
      session_(session), battle_(battle), challFlag_(challenger) {}

  // Creates a walker for every unit record, in list order, and records each
  // on the battlefield; carried-over HP and energy are keyed by BIdx.
  void init(const SideBattleData& data, WalkerSide* enemy, const std::vector<UnitHpMp>& carried);

  bool isDead() const override { return dead_; }
  void onDead() override;
  void onUpdate() override;
  void initHate() override {}

  bool ckDead();
  // (result, stars) of this side.
  std::pair<int, int> getBattleRet() const;

  int64_t getPID() const { return data_.PlayerID; }
  bool challFlag() const { return challFlag_; }
  WalkerSide* enemy() const { return enemy_; }
  // The units by formation index (then creation order).
  const std::vector<UnitHandle>& units() const { return units_; }
  Walker* getHero(int fmtIdx) const;
  std::vector<HeroHpMp> getHeroHPMP() const;

 private:
  BSBattle& session_;
  BattleContext& battle_;
  bool challFlag_;
  SideBattleData data_;
  WalkerSide* enemy_ = nullptr;
  std::vector<UnitHandle> units_;
  int heroNum_ = 0;
  bool dead_ = false;
};

}  // namespace orv::app::battle
