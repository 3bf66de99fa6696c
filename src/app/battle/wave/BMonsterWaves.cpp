/*
 * Holds the monsters still to be born in lists by trigger key and hands them to the monster side
 * when a trigger fires. regMonsterBirth fills the lists; after that, deaths and the frame clock
 * pick keys, bornFromKey finds the list, and monsterBirth builds and places its units. In the
 * normal mode, lists shrink as they are used, and the map and the sorted key list must lose an
 * emptied key together. In the endless mode they stay whole, and a timer brings each dead monster
 * back.
 */
#include "app/battle/wave/BMonsterWaves.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/battle/BattleContext.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

constexpr int kUnlimitedBirths = 99999;

// AliveSecond wins over AliveNum: second 30 gives key 10000029. An entry with neither gets key 0,
// the count of an empty field.
int64_t keyOf(const props::MonsterWaveEntry& e) {
  if (e.AliveSecond) return kTimedWaveKeyBase + *e.AliveSecond;
  return e.AliveNum.value_or(0);
}

}  // namespace

// With side_ null, the death, time and rebirth hooks all return at once until waves are registered
// again.
void BMonsterWaves::clr() {
  side_ = nullptr;
  alive2BirthLst_.clear();
  alive2BirthSortKeyLst_.clear();
  lassPassTime_ = 0;
  monsterLvl_ = 1;
  monsterColor_ = 10;
  monsterStar_ = 1;
  birthNum_ = 2;
}

bool BMonsterWaves::normalMode() const { return battle_.pvpType == EPVP_PVEIns; }
bool BMonsterWaves::endless() const { return battle_.entry.unlimitMonsterFlag; }

void BMonsterWaves::regMonsterBirth(BPlayer& monsterSide, const InstanceRecord& row, double PTime,
                                    const std::vector<UnitHpMp>& enemyHPMP) {
  clr();
  side_ = &monsterSide;
  props::MonsterCfgRecord cfg;
  if (!row.MonsterCfg.empty()) {
    if (const std::string err = props::readMonsterCfg(row.MonsterCfg, cfg); !err.empty()) {
      logError("regMonsterBirth: the instance's MonsterCfg is refused, no waves: %s", err.c_str());
      // Drops whatever the refused read left behind, so the loops below register nothing.
      cfg = {};
    }
  }
  std::set<int> carried;
  for (const UnitHpMp& h : enemyHPMP) carried.insert(h.Idx);
  monsterLvl_ = row.MonsterLvl;
  monsterColor_ = row.MonsterColor;
  monsterStar_ = row.MonsterStar;
  birthNum_ = row.birthNum();
  if (endless()) {
    // Each line-up monster is its own list, under its own index, for ever.
    int i = 0;
    for (const props::MonsterWaveEntry& e : cfg.fmt) {
      ++i;
      // Key and BIdx are the same number here, which lets rebirth find the list from the dead
      // unit's BIdx.
      alive2BirthLst_[i].push_back(WaveItem{e, i});
      alive2BirthSortKeyLst_.push_back(i);
    }
    lassPassTime_ = 0;
    return;
  }
  // Wave numbers continue after the line-up: with 5 line-up monsters the first wave entry is 6.
  // The number advances for carried entries too, so the rest keep the same BIdx from fight to
  // fight.
  int n = static_cast<int>(cfg.fmt.size());
  for (const props::MonsterWaveEntry& e : cfg.timing) {
    ++n;
    if (carried.count(n)) continue;  // met in an earlier fight
    const int64_t key = keyOf(e);
    alive2BirthLst_[key].push_back(WaveItem{e, n});
    // A key is pushed once per entry, so it may repeat; after the sort its copies lie side by
    // side.
    alive2BirthSortKeyLst_.push_back(key);
  }
  std::sort(alive2BirthSortKeyLst_.begin(), alive2BirthSortKeyLst_.end());
  lassPassTime_ = PTime;
}

int BMonsterWaves::livingMonsters() const {
  if (!side_) return 0;
  int m = 0;
  for (UnitHandle h : side_->units())
    if (const BHero* u = heroOf(battle_, h); u && !u->isDead()) ++m;
  return m;
}

void BMonsterWaves::onMonsterDie(const BHero& unit) {
  if (!side_ || &unit.player() != side_) return;
  if (endless()) {
    TimerParams p;
    p.a = unit.getBIdx();
    battle_.timers.addOnceEvent(kEndlessRebirthDelay, &BMonsterWaves::rebirth, 0, p);
    return;
  }
  if (!normalMode()) return;
  // The count is taken once, before any birth. With birthNum_ 2 and three entries under key 3, a
  // fall to 3 living monsters brings two and leaves one waiting.
  const int m = livingMonsters();
  bornFromKey(m, birthNum_);
  // A monster-id key brings all its entries, whatever BirthNum says.
  if (alive2BirthLst_.count(unit.getMonsterID())) bornFromKey(unit.getMonsterID(), kUnlimitedBirths);
  if (livingMonsters() > 0) return;
  // The field is clear: the next waiting wave comes at once, timed ones too.
  const std::vector<int64_t> keys = alive2BirthSortKeyLst_;
  int64_t last = INT64_MIN;
  for (int64_t key : keys) {
    // Skips the repeats of a key, so one clearing of the field draws at most birthNum_ entries
    // from each.
    if (key == last) continue;
    last = key;
    bornFromKey(key, birthNum_);
    if (livingMonsters() > 0) return;
  }
}

void BMonsterWaves::rebirth(BattleContext& battle, uint32_t, const TimerParams& params) {
  BMonsterWaves& w = battle.waves;
  // The waves may have been cleared during the delay, so the state is checked again.
  if (!w.side_ || !w.endless()) return;
  auto it = w.alive2BirthLst_.find(params.a);
  if (it != w.alive2BirthLst_.end()) w.monsterBirth(it->second, w.birthNum_);
}

void BMonsterWaves::onTimeCkBirth(double time) {
  if (!side_ || !normalMode() || alive2BirthLst_.empty()) return;
  const double t = time + lassPassTime_;
  if (!std::isfinite(t)) return;
  // A time of 0.5 with 30 seconds already passed gives t = 30.5, so keys 10000029 and 10000028 are
  // tried. The unlimited maximum empties a key at its first hit, so later frames of that second
  // find nothing.
  const int64_t k = kTimedWaveKeyBase + static_cast<int64_t>(std::floor(t));
  bornFromKey(k, kUnlimitedBirths);
  // A first frame already in second floor(t) still brings the second before.
  bornFromKey(k - 1, kUnlimitedBirths);
}

void BMonsterWaves::bornFromKey(int64_t key, int max) {
  auto it = alive2BirthLst_.find(key);
  if (it == alive2BirthLst_.end()) return;
  monsterBirth(it->second, max);
  // monsterBirth may not touch the tables, so the iterator is still good.
  if (it->second.empty()) {
    alive2BirthLst_.erase(it);
    rmBirthKey(key);
  }
}

void BMonsterWaves::monsterBirth(std::vector<WaveItem>& list, int max) {
  if (!side_) return;
  const bool consume = !endless();
  int handled = 0;
  std::size_t i = 0;
  while (i < list.size() && handled < max) {
    // Copied, so that e stays valid whatever happens to the list.
    const WaveItem item = list[i];
    const props::MonsterWaveEntry& e = item.entry;
    auto data = instance::getMonsterData(e, item.BIdx, monsterLvl_, monsterColor_, monsterStar_);
    if (data) {
      int s = 1;
      BPos pos;
      if (e.Pos) {
        pos = BPos{e.Pos->x, e.Pos->y};
      } else {
        s = std::abs(e.FmtIdx) % 10;
        // Columns 1 to 6 fold onto the back one, row by row: a FmtIdx of 4 becomes 7, 2 becomes 8
        // and 6 becomes 9. With FmtLR set, 7 becomes 17.
        if (s < 7) s = s % 3 == 1 ? 7 : s % 3 == 2 ? 8 : 9;
        // From the right edge the unit stands in side 2's back column: it
        // must not walk across the field to the challenger's, where moving
        // units do not fight.
        if (e.FmtLR != 0) s += 10;
        pos = BFmtCfg::getPosByFmtIdx(-s);
      }
      data->TimingFlag = true;
      side_->monsterBirth(std::move(*data), pos, s, s);
    } else {
      logInfo("monster %d not cfg", e.ID);
    }
    if (consume) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
    // A monster without a row counts as handled too, so it uses up one of the max births and, in
    // the normal mode, leaves the list.
    ++handled;
  }
}

void BMonsterWaves::rmBirthKey(int64_t key) {
  alive2BirthSortKeyLst_.erase(std::remove(alive2BirthSortKeyLst_.begin(), alive2BirthSortKeyLst_.end(), key),
                               alive2BirthSortKeyLst_.end());
}

}  // namespace orv::app::battle
