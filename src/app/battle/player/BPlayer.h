#pragma once
// One side of a battle: its units (every unit ever added, dead ones and
// summons included), its talents and halos, the units that join later, the
// target queries of units, skills and effects, the starting hate lists, the
// wipe-out test, and the result and stars at the end.
//
// Units are visited by formation index, then creation order; a pass over
// them walks up to the count it had when it began.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/battle/buff/BBuff.h"
#include "app/battle/pos/BScene.h"
#include "app/battle/talent/BTalent.h"

namespace orv::app::battle {

struct BattleContext;
class BHero;
class BSBattle;

struct HeroHpMp {
  int BIdx = 0;
  double MaxHP = 0;
  double CurHP = 0;
  double MP = 0;
};

struct HaloEntry {
  UnitHandle doHeo = kNoUnit;
  std::optional<BuffSkill> skillObj;
  int buffID = 0;
  double cd = 0;
  EffectParams params;
};

class BPlayer final : public BSceneSide {
 public:
  BPlayer(BSBattle& session, BattleContext& battle, bool challenger) :
      session_(session), battle_(battle), challFlag_(challenger) {}

  void init(const SideBattleData& data, BPlayer* enemy);
  BHero* addHero(const UnitBattleData& data, UnitHandle owner = kNoUnit);
  BHero* monsterBirth(UnitBattleData data, const BPos& pos, int birthType, int targetSlot);
  BHero* callerBirth(BHero& owner, UnitBattleData data, const BPos& pos, double keepTime, double energy);
  BHero* getHero(int fmtIdx) const;
  int64_t getPID() const { return data_.PlayerID; }
  bool challFlag() const { return challFlag_; }
  BPlayer* enemy() const { return enemy_; }
  const SideBattleData& data() const { return data_; }
  void setAuto(bool flag) { autoFlag_ = flag; }
  bool autoFlag() const { return autoFlag_; }
  // Every unit by formation index, then creation order.
  const std::vector<UnitHandle>& units() const { return units_; }
  // Whether the unit at a place of the list has a frame to run (alive, or
  // dead and waiting to revive): kept by the units as their HP or revival
  // changes, so that the frame and the target queries (which take living
  // units alone) walk these bits rather than every unit the side ever had.
  bool running(std::size_t place) const {
    return place < units_.size() && (running_[place / 64] >> (place % 64) & 1) != 0;
  }
  void markRunning(std::size_t place, bool runs) {
    if (place >= units_.size()) return;
    const uint64_t bit = uint64_t{1} << (place % 64);
    if (runs) running_[place / 64] |= bit;
    else running_[place / 64] &= ~bit;
  }
  int heroNum() const { return heroNum_; }
  int birthFmtIdx() const { return birthFmtIdx_; }

  // ---- Scene side ----
  bool isDead() const override { return dead_; }
  void onDead() override;
  void onUpdate() override;
  void initHate() override;

  bool ckDead();
  std::pair<int, int> getBattleRet() const;

  // ---- Counting and lists ----
  int getAliveNum() const;
  int getAliveHeroNum() const;
  // Every living unit, summons included, with no other filter.
  UnitList getAllAliveHero() const;
  // Every unit the side offers as a target (canGetHero).
  UnitList getAliveHero() const;
  std::vector<HeroHpMp> getHeroHPMP() const;

  // ---- Targeting ----
  // The queries offer only units that canGetHero passes. Nearest keeps the
  // first met of equally near units, farthest the first met of equally far
  // ones (never one at distance 0); a maximum distance of 0 is no limit.
  bool canGetHero(const BHero& unit, UnitHandle excluded = kNoUnit, bool birthOk = false,
                  bool hiddenOk = false) const;
  UnitHandle getMinDisHero(const BPos& asker, double maxDis = 0, std::span<const UnitHandle> excluded = {},
                           bool hiddenOk = false, bool birthOk = false) const;
  UnitHandle getMinDisHeroNotInvincible(const BPos& asker) const { return getMinDisHero(asker); }
  UnitHandle getAheadMinDisHero(const BPos& asker, int dir, double maxDis = 0,
                                std::span<const UnitHandle> excluded = {}, bool hiddenOk = false,
                                bool birthOk = false) const;
  UnitHandle getMinDisHeroCaller(const BPos& asker, double maxDis = 0, std::span<const UnitHandle> excluded = {}) const;
  UnitHandle getMaxDisHero(const BPos& asker, double maxDis = 0, std::span<const UnitHandle> excluded = {},
                           bool withSummons = false) const;
  UnitHandle getMaxDisHeroCaller(const BPos& asker) const { return getMaxDisHero(asker, 0, {}, true); }
  UnitHandle getMinHpHero() const;
  std::pair<UnitHandle, double> getMinHpPercHero() const;
  UnitHandle getMaxBehurtHero(UnitHandle fallback = kNoUnit) const;
  UnitHandle getMaxUnFullMPHero(UnitHandle fallback = kNoUnit) const;
  UnitHandle getRandomAliveHero(UnitHandle excluded = kNoUnit) const;
  // Up to `count` targetable units, trimmed at random on the general sequence.
  UnitList getRandomHero(int count) const;
  // The area queries append what they reach to `out`, in visiting order.
  void getRangHero(UnitList& out, const BPos& centre, double radius, UnitHandle excluded = kNoUnit) const;
  void getAheadRangHero(UnitList& out, const BPos& centre, int dir, double radius) const;
  void getAheadSectorHero(UnitList& out, const BPos& centre, int dir, double radius) const;
  // Strictly within halfWidth along x (0: no limit) and halfHeight along y,
  // on the dir side of the centre (dir 0: either side).
  void getRectHero(UnitList& out, const BPos& centre, int dir, double halfWidth, double halfHeight,
                   UnitHandle excluded = kNoUnit) const;
  UnitHandle getMaxHateTarget(BHero& asker) const;
  UnitHandle getCurDieHero(const BHero& asker) const;

  // ---- Halos ----
  void addHeroHola(UnitHandle source, const std::optional<BuffSkill>& skill, int buffID, double cd,
                   const EffectParams& params);
  const std::vector<HaloEntry>& halos() const { return holaBuffHeroLst_; }

  // ---- Revival holders and the last death ----
  void addAliveSkillHero(UnitHandle unit);
  void delAliveSkillHero(UnitHandle unit);
  int getAliveSkillHeroNum() const { return static_cast<int>(haveAliveSkillHeroLst_.size()); }
  void setCurDieHero(const BHero& unit);

  const std::vector<BTalent>& talents() const { return talentLst_; }
  BSBattle& session() const { return session_; }

 private:
  BHero* unit(UnitHandle h) const;
  void placeHalo(const HaloEntry& entry, BHero& bearer);
  void joinHate(BHero& newcomer);
  double haloValue(const HaloRecord& halo) const;
  template <class Pred>
  UnitHandle nearest(const BPos& asker, double maxDis, Pred&& pred) const;
  // Calls fn(handle) for each running unit in list order, among the first
  // `count` places; a unit that stops or starts running on the way is seen
  // as it is when its place is reached. Before each, ahead(handle) is told
  // the next running unit as things stand, to ask the memory for it.
  template <class Fn, class Ahead>
  void forEachRunning(std::size_t count, Fn&& fn, Ahead&& ahead) const;
  template <class Fn>
  void forEachRunning(Fn&& fn) const {
    forEachRunning(units_.size(), fn, [](UnitHandle) {});
  }

  BSBattle& session_;
  BattleContext& battle_;
  bool challFlag_;
  SideBattleData data_;
  BPlayer* enemy_ = nullptr;
  std::vector<UnitHandle> units_;
  std::vector<uint64_t> running_;  // a bit per place of units_
  int heroNum_ = 0;
  int birthFmtIdx_ = 9;
  std::vector<BTalent> talentLst_;
  std::vector<HaloEntry> holaBuffHeroLst_;
  bool autoFlag_ = false;
  std::vector<UnitHandle> haveAliveSkillHeroLst_;
  bool dead_ = false;
  UnitHandle dieHero_ = kNoUnit;
  double dieHeroTime_ = 0;
};

template <class Fn, class Ahead>
void BPlayer::forEachRunning(std::size_t count, Fn&& fn, Ahead&& ahead) const {
  if (count > units_.size()) count = units_.size();
  for (std::size_t w = 0; w * 64 < count; ++w) {
    const std::size_t left = count - w * 64;
    const uint64_t inRange = left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
    uint64_t bits = running_[w] & inRange;
    while (bits) {
      const int b = __builtin_ctzll(bits);
      const uint64_t above = b == 63 ? 0 : ~uint64_t{0} << (b + 1);
      if (const uint64_t later = bits & above) ahead(units_[w * 64 + static_cast<std::size_t>(__builtin_ctzll(later))]);
      fn(units_[w * 64 + static_cast<std::size_t>(b)]);
      // Read again: what fn did may have stopped or started later units.
      bits = running_[w] & inRange & above;
    }
  }
}

}  // namespace orv::app::battle
