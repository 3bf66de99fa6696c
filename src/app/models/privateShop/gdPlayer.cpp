/*
 * Builds the shop's guard from a server record. A record with a player's id is kept as it came;
 * GdPID 0 makes the constructor collect the instance's monsters and fill the base record from the
 * boss. The monster team's hero list is not made there: initMonsterData builds it from the
 * collected entries and rebuilds it when the instance's level changes.
 */
#include "app/models/privateShop/gdPlayer.h"

#include <algorithm>

#include "app/common/BattleOverConstants.h"
#include "app/common/LangM.h"
#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"
#include "base/Log.h"

namespace orv::app {

InsMonsterInfo shopInsMonsterInfo(int insId, int sid) {
  InsMonsterInfo info;
  const props::InstanceRow* row = props::instanceprop().getProp(insId, sid);
  if (!row || !row->MonsterCfg) return info;
  for (const auto* list : {&row->MonsterCfg->fmt, &row->MonsterCfg->timing})
    for (const props::MonsterWaveEntry& e : *list) {
      // Noted before the checks below, so a boss that repeats or lacks a table row still sets
      // BossID; the last one flagged wins. With 11 and boss 12 in fmt, then 12 and 13 in timing,
      // all in the table, entries become 11, 12, 13 and BossID is 12.
      if (e.Boss) info.BossID = e.ID;
      if (std::any_of(info.entries.begin(), info.entries.end(), [&](const InsMonsterEntry& m) { return m.ID == e.ID; }))
        continue;
      const props::MonsterRow* monster = props::monsterprop().getProp(e.ID);
      if (!monster) {
        logInfo("instance %d (%d): monster %d is not in the monster table; left out of its monster info", insId, sid,
                e.ID);
        continue;
      }
      info.entries.push_back(InsMonsterEntry{e.ID, monster->ModelID, monster->Name.cn, monster->Name.en});
    }
  return info;
}

namespace {

const props::InstanceRow* shopGuardInstanceRow() { return props::instanceprop().getProp(MSHOP_MONSTER_ID, 0); }

}  // namespace

gdPlayer::gdPlayer(const GdPlayerIf& record) {
  if (record.PublicIf.GdPID != 0) {
    data_ = record;
  } else {
    // The merchant's own team: named and shown as its boss.
    monsterInfo_ = shopInsMonsterInfo(MSHOP_MONSTER_ID, 0);
    const props::InstanceRow* row = shopGuardInstanceRow();
    static bool toldNoRow = false;
    if (!row && !toldNoRow) {
      toldNoRow = true;
      logError("priShopM: the monster guard's instance %d has no row; the guard shows no team", MSHOP_MONSTER_ID);
    }
    for (const InsMonsterEntry& m : monsterInfo_.entries)
      if (monsterInfo_.BossID && m.ID == *monsterInfo_.BossID) {
        data_.BaseIf.MID = m.ModelID;
        data_.BaseIf.Nickname = getLangTxt("NPC:") + (props::languageIsEnglish() ? m.Name_EN : m.Name_CN);
      }
    if (row) data_.BaseIf.Lvl = props::getMonsterLvlColorStar(*row).lvl;
  }
  // From here on the term lives in gdTime_: setTime changes that copy and leaves PublicIf.GdTime
  // as sent.
  gdTime_ = data_.PublicIf.GdTime;
}

int64_t gdPlayer::getTime() const {
  logInfo("priShopM: the guard term is %lld s", static_cast<long long>(gdTime_));
  return gdTime_;
}

void gdPlayer::setTime(int64_t seconds) {
  logInfo("priShopM: the guard term becomes %lld s", static_cast<long long>(seconds));
  gdTime_ = seconds;
}

void gdPlayer::setFmt(std::vector<GuardHero> list) {
  data_.PublicIf.HeroLst = std::move(list);
  data_.PublicIf.HeroNum = static_cast<int64_t>(data_.PublicIf.HeroLst.size());
}

// Meant for a monster guard: a player guard has no monster info, so its team would be replaced by
// an empty list.
void gdPlayer::initMonsterData() {
  const props::InstanceRow* row = shopGuardInstanceRow();
  if (!row) return;
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
  // The level alone decides, so a change of colour or star at the same level keeps the list. lvl_
  // starts empty, which makes the first call build it.
  if (lvl_ && *lvl_ == lcs.lvl) return;
  lvl_ = lcs.lvl;
  data_.PublicIf.EncCoin = data_.PublicIf.EncGold = 0;
  std::vector<GuardHero> list;
  for (const InsMonsterEntry& m : monsterInfo_.entries) {
    GuardHero h;
    h.HeroID = m.ID;
    h.Lvl = lcs.lvl;
    h.Color = lcs.color;
    h.Star = lcs.star;
    h.Boss = monsterInfo_.BossID && m.ID == *monsterInfo_.BossID;
    h.Data = m;
    h.monsterID = m.ID;
    list.push_back(h);
  }
  setFmt(std::move(list));
}

}  // namespace orv::app
