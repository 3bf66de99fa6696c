// The union instance's enemies: the full HP of the current instance's
// monster side, the HP the union's fights left it, the team a pre-battle
// screen shows, and the goods the instances can drop.
#include <algorithm>
#include <cmath>
#include <set>

#include "app/battle/wave/MonsterBattleData.h"
#include "app/models/ServerFields.h"
#include "app/models/union/UnionM.h"
#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr double kEnemyMaxHp = 1e15;
constexpr size_t kMaxEnemyRecords = 100;

struct EnemyHp {
  double MaxHP = 1, CurHP = 1, MP = 0;
};

// The union-wide record's EnemyIf.EnemyHM by Idx; empty without a list.
std::map<int64_t, EnemyHp> enemyHpOf(const nlohmann::json* pub) {
  // Keyed by Idx and not by place in the list, because the list may have gaps. If an Idx comes
  // twice, the later entry wins.
  std::map<int64_t, EnemyHp> out;
  if (!pub) return out;
  ServerFieldReader r("union chapter enemies");
  const nlohmann::json* enemy = r.object(*pub, "EnemyIf");
  const nlohmann::json* list = enemy ? r.list(*enemy, "EnemyHM", kMaxEnemyRecords) : nullptr;
  if (list)
    for (const nlohmann::json& e : *list) {
      // A broken entry is logged and skipped, and the others are still read.
      if (!e.is_object()) {
        r.fault("EnemyHM", "an entry is no record");
        continue;
      }
      const auto idx = r.whole(e, "Idx", 1, 64);
      if (!idx.present()) continue;
      EnemyHp hp;
      // An entry without HP fields counts as 1 of 1, which is a living monster.
      hp.MaxHP = r.number(e, "MaxHP", 0, kEnemyMaxHp).valueOr(1);
      hp.CurHP = r.number(e, "CurHP", 0, kEnemyMaxHp).valueOr(1);
      hp.MP = r.number(e, "MP", 0, kEnemyMaxHp).valueOr(0);
      out[*idx.value] = hp;
    }
  r.logFaults();
  return out;
}

// The summed CurHP of the list; nothing when there is no list or it is empty.
std::optional<double> enemyCurHpOf(const nlohmann::json* pub) {
  const auto hp = enemyHpOf(pub);
  // Keeps "no list" apart from "all fallen": the first gives nothing and lets the caller assume
  // full HP, the second gives a sum of 0.
  if (hp.empty()) return std::nullopt;
  double sum = 0;
  for (const auto& [idx, e] : hp) sum += e.CurHP;
  return sum;
}

// The current instance was just passed and the next starts full: the
// union-wide record still names the passed one's enemies.
bool currentInstanceIsFresh(const UnionModel& m, int64_t chapterId) {
  const auto range = m.getChapterInsRange(chapterId);
  const nlohmann::json* pub = m.getPubChapterInfo(chapterId);
  if (!range || !pub) return false;
  ServerFieldReader r("union chapter record");
  const int64_t ins = r.whole(*pub, "InsID", 0, int64_t{1} << 50).valueOr(0);
  const int64_t passed = r.whole(*pub, "LPInsID", 0, int64_t{1} << 50).valueOr(0);
  // With a range of 11 to 15, InsID 12 and LPInsID 12 mean that 13 is current and untouched. With
  // 15 and 15 the last instance was passed and no next one exists. This must agree with
  // getCurChapterCurInsID, which moves on to the next instance under the same condition.
  return ins != 0 && ins == passed && ins != range->second;
}

}  // namespace

double UnionModel::getChapterMonsterMaxHP(int64_t chapterId) const {
  const int64_t ins = getCurChapterCurInsID(chapterId);
  double sum = 0;
  // The id is 0 for a chapter without a range; the upper bound keeps the cast to int from losing
  // digits.
  if (ins > 0 && ins <= INT32_MAX)
    if (const auto side = battle::instance::getBattleData(static_cast<int>(ins), 0))
      for (const auto& unit : side->HeroIf)
        if (std::isfinite(unit.Attr2.HP) && unit.Attr2.HP > 0) sum += unit.Attr2.HP;
  // Never 0, because getCurInsProgress divides by it.
  return sum > 0 ? sum : 1;
}

std::pair<double, double> UnionModel::getChapterMonsterHP(int64_t chapterId) const {
  const double max = getChapterMonsterMaxHP(chapterId);
  // Has to come before the record's HP is used, since that HP belongs to the instance already
  // passed.
  if (currentInstanceIsFresh(*this, chapterId)) return {max, max};
  // The maximum comes from the tables and the current HP from the record, so the current HP is not
  // bound to stay below the maximum.
  return {enemyCurHpOf(getPubChapterInfo(chapterId)).value_or(max), max};
}

int UnionModel::getCurInsProgress(int64_t chapterId) const {
  const auto [cur, max] = getChapterMonsterHP(chapterId);
  // Rounds down: 995 of 1000 left is 0 percent and 250 left is 75. More HP left than the maximum
  // gives a negative value, which is returned as 0.
  const double percent = std::floor((max - cur) / max * 100);
  return percent > 0 ? static_cast<int>(std::min(percent, 100.0)) : 0;
}

UnionInsTeam UnionModel::getCurInsMonsterInfo(int64_t chapterId, int64_t insId, bool withHp) const {
  UnionInsTeam team;
  if (insId < 1 || insId > INT32_MAX) return team;
  const props::InstanceRow* row = props::instanceprop().getProp(static_cast<int>(insId), 0);
  if (!row || !row->MonsterCfg) return team;
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
  // The HP belongs to the chapter's current instance and insId is not compared with it, so withHp
  // only makes sense for that instance. An empty map means no HP was asked for, the instance is
  // fresh or no list came, and each monster then stays at 1 of 1.
  const auto hp = withHp && !currentInstanceIsFresh(*this, chapterId) ? enemyHpOf(getPubChapterInfo(chapterId))
                                                                        : std::map<int64_t, EnemyHp>{};
  team.Lvl = lcs.lvl;
  int64_t idx = 0;
  bool boss = false;
  // The battle numbers the line-up 1, 2, ... in list order; so does Idx.
  for (const props::MonsterWaveEntry& e : row->MonsterCfg->fmt) {
    // Counted before the table lookup, so a monster that is not shown still uses up its number:
    // with the second of three unknown, the other two keep 1 and 3.
    ++idx;
    const auto* monster = props::monsterprop().getProp(e.ID);
    if (!monster) {
      logInfo("union instance %lld: monster %d is not in the monster table; not shown", static_cast<long long>(insId),
              e.ID);
      continue;
    }
    UnionInsMonster m;
    m.HeroID = monster->ModelID;
    m.monsterID = monster->ID;
    m.Lvl = lcs.lvl;
    m.Color = lcs.color;
    m.Star = lcs.star;
    m.isBoss = e.Boss;
    if (auto it = hp.find(idx); it != hp.end()) {
      m.MaxHP = it->second.MaxHP;
      m.CurHP = it->second.CurHP;
      m.MP = it->second.MP;
    } else if (!hp.empty()) {
      // Applies only when the list has entries. MaxHP stays 1, so the fallen show as 0 of 1.
      m.CurHP = 0;  // the union's list leaves out the fallen
    }
    // The team takes its MID and name from the boss with the highest HeroID: of 120 and 150 it is
    // 150, and on a tie the first one stays. Without a boss both keep their defaults.
    if (m.isBoss && (!boss || m.HeroID > team.MID)) {
      team.MID = m.HeroID;
      team.Nickname = monster->Name.pick();
      boss = true;
    }
    team.Fmt.push_back(m);
  }
  return team;
}

std::vector<int64_t> UnionModel::getOneInsEncs(int64_t insId) const {
  std::vector<int64_t> out;
  if (insId < 1 || insId > INT32_MAX) return out;
  if (const props::InstanceRow* row = props::instanceprop().getProp(static_cast<int>(insId), 0))
    for (int g : props::shownDrops(*row)) out.push_back(g);
  // The sort must come first, as unique only removes equal neighbours: 7, 3, 7 becomes 3, 7.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<int64_t> UnionModel::getOneChapterEncs(int64_t chapterId) const {
  // Instances may share drops; the set keeps each good once and in ascending order.
  std::set<int64_t> all;
  if (const UnionInsChapterData* d = getChapterInsData(chapterId))
    for (int64_t id : d->InsIDKey)
      for (int64_t g : getOneInsEncs(id)) all.insert(g);
  return {all.begin(), all.end()};
}

std::vector<int64_t> UnionModel::getAllChapterEncs() const {
  std::set<int64_t> all;
  // Goes through every chapter in the table, opened or not, and works the result out anew on each
  // call.
  for (const auto& row : props::unioninschapterprop().rows())
    for (int64_t g : getOneChapterEncs(row.ChapterID)) all.insert(g);
  return {all.begin(), all.end()};
}

}  // namespace orv::app
