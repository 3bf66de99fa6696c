/*
 * Holds the world-boss record and derives from it, the clock and the configured daily windows
 * whether the fight is open, how strong the boss is and which counts still apply. checkOpenTime
 * sets status_, and setData reads it to choose between the server's hit points and a full boss, so
 * the status must be current before a record is taken in. bossIf_ carries the boss's remaining hit
 * points into the battle data. Counts are stored with the time of their last change and read as 0
 * once that time falls outside the window.
 */
#include "app/models/worldboss/WorldBossM.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/models/FmtM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/ServerFields.h"
#include "app/props/worldbossbaseprop.h"
#include "app/props/worldbossrankencprop.h"
#include "app/props/worldbossstartlvlprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// The int64_t factor makes the product 64-bit; four times the int32_t maximum would overflow an
// int.
constexpr int64_t kWbMaxSecs = std::numeric_limits<int32_t>::max() * int64_t{4};
constexpr int64_t kWbMaxLevel = 100000;
constexpr double kWbMaxHP = 1e15;
constexpr std::size_t kWbMaxRows = 10000;

// Without the time service the clock reads 0 and server seconds pass through unconverted, so
// callers need no check of their own.
int64_t wbNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }
int64_t wbServ(int64_t serverSecs) { return TimeEventM ? TimeEventM->getServTZTimes(serverSecs) : serverSecs; }

// A whole-number field of the record, 0 when absent or unreadable.
int64_t wbWhole(ServerFieldReader& r, const nlohmann::json& obj, std::string_view key, int64_t lo, int64_t hi) {
  return r.whole(obj, key, lo, hi).valueOr(0);
}

WBPubData readPub(ServerFieldReader& r, const nlohmann::json& info) {
  WBPubData pub;
  const nlohmann::json* o = r.object(info, "WBPubData");
  if (!o) return pub;
  // An absent or unreadable level becomes 0, which setData takes as the sign to use the zone's
  // starting level.
  pub.BossLvl = wbWhole(r, *o, "BossLvl", 0, kWbMaxLevel);
  pub.CurHP = r.number(*o, "CurHP", -kWbMaxHP, kWbMaxHP).valueOr(0);
  pub.MaxHP = r.number(*o, "MaxHP", 0, kWbMaxHP).valueOr(0);
  pub.FirstBT = wbWhole(r, *o, "FirstBT", 0, kWbMaxSecs);
  pub.lastChlgRes = wbWhole(r, *o, "lastChlgRes", std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
  return pub;
}

WBPerData readPer(ServerFieldReader& r, const nlohmann::json& info) {
  WBPerData per;
  const nlohmann::json* o = r.object(info, "WBPerData");
  if (!o) return per;
  per.LstChlgT = wbWhole(r, *o, "LstChlgT", 0, kWbMaxSecs);
  per.LstInspireT = wbWhole(r, *o, "LstInspireT", 0, kWbMaxSecs);
  per.InspireNum = wbWhole(r, *o, "InspireNum", 0, 1000000);
  per.LstResetCDT = wbWhole(r, *o, "LstResetCDT", 0, kWbMaxSecs);
  per.ResetCDNum = wbWhole(r, *o, "ResetCDNum", 0, 1000000);
  return per;
}

}  // namespace

WorldBossModel::WorldBossModel() : SectionModel("WorldBossM") {}

// ---- open state and time ----

int WorldBossModel::openLvl() const { return props::worldbossbaseprop().getProp().OpenLvl; }

// An unknown maximum player level counts as not open.
void WorldBossModel::setIsOpen(std::optional<int64_t> maxPlayerLevel) {
  isOpen_ = maxPlayerLevel && openLvl() <= *maxPlayerLevel;
}

int64_t WorldBossModel::clockToTime(int h, int m, int s, bool nextDay) {
  // Without the time service this is plain seconds since midnight: 20:30:00 gives 20 * 3600 + 30 *
  // 60 = 73800.
  const int64_t today = TimeEventM ? TimeEventM->getSecTimeByHMS(h, m, s) : int64_t{h} * 3600 + m * 60 + s;
  return nextDay ? today + 86400 : today;
}

// Returns the running window or else the next one, trying today's windows before tomorrow's. With
// 12:00-13:00 and 20:00-21:00, 12:30 gives the first, 15:00 the second and 22:00 tomorrow's first.
// The first match in table order wins, so the table must list windows from early to late, and it
// must hold at least one. The end is exclusive: at 13:00 sharp the first window is over.
std::pair<int64_t, int64_t> WorldBossModel::getWorldBossTime() const {
  const auto& windows = props::worldbossbaseprop().getProp().windows;
  const int64_t now = wbNow();
  for (bool nextDay : {false, true}) {
    for (const auto& [from, to] : windows) {
      const int64_t start = clockToTime(from.h, from.m, from.s, nextDay);
      const int64_t end = clockToTime(to.h, to.m, to.s, nextDay);
      if ((start <= now && now < end) || (now < start && now < end)) return {start, end};
    }
  }
  // Unreachable while the next day's first window lies ahead; kept total.
  const auto& [from, to] = windows.front();
  return {clockToTime(from.h, from.m, from.s, true), clockToTime(to.h, to.m, to.s, true)};
}

void WorldBossModel::checkOpenTime() {
  const int64_t now = wbNow();
  const auto [start, end] = getWorldBossTime();
  const int previous = status_;
  if (now < start && start - now < kSoonSecs) status_ = kSoon;
  else if (start <= now && now < end) status_ = kOpen;
  else status_ = kClosed;
  // The events go out only on the step from open to another state, so repeated calls after closing
  // stay silent. status_ is already updated when listeners run.
  if (previous == kOpen && status_ != kOpen) {
    if (ObjNotification* bus = ObjNotificationM.tryGet()) {
      bus->postEvent(Battle_Terminal_Exern_Event);
      bus->postEvent(WORLD_BOSS_TIME_OUT, EventData{{"showRemind", true}});
    }
  }
}

// Between windows getWorldBossTime already names the next one, so a time from the window just past
// fails this test.
bool WorldBossModel::inWindow(int64_t serverSecs) const {
  const auto [start, end] = getWorldBossTime();
  const int64_t t = wbServ(serverSecs);
  return start <= t && t < end;
}

// ---- the record ----

double WorldBossModel::fullHP(int64_t level) const {
  // bossIf_ goes into the battle data, so hit points recorded there can affect the result. The
  // clamp turns a level below 1 into 1.
  const auto side = battle::instance::getBattleData(luaDefine::WORLDBOSS_INS_ID, 0, bossIf_,
                                                    static_cast<int>(std::clamp<int64_t>(level, 1, kWbMaxLevel)));
  if (!side || side->HeroIf.empty()) {
    logError("WorldBossM: the world-boss instance has no boss; its hit points are 0");
    return 0;
  }
  return std::floor(side->HeroIf.front().Attr2.HP);
}

void WorldBossModel::setData(const nlohmann::json& info) {
  if (!info.is_object()) {
    logError("WorldBossM: a world-boss record that is not an object is ignored");
    return;
  }
  ServerFieldReader r("world-boss record");
  WorldBossRecord rec;
  rec.pub = readPub(r, info);
  rec.per = readPer(r, info);
  if (const nlohmann::json* l = r.list(info, "RankLst", kWbMaxRows)) rec.RankLst = *l;
  if (const nlohmann::json* o = r.object(info, "SelfRank")) rec.SelfRank = *o;
  if (const nlohmann::json* l = r.list(info, "PLst", kWbMaxRows)) rec.PLst = *l;
  rec.Num = wbWhole(r, info, "Num", 0, 1000000);
  r.logFaults();
  data_ = std::move(rec);

  const int chlgCD = props::worldbossbaseprop().getProp().ChlgCD;
  // The flag is only raised here; getHasCDTime lowers it when the cool-down has run out.
  if (wbServ(data_->per.LstChlgT) + chlgCD > wbNow()) cdTimeFlag_ = true;

  WBPubData& pub = data_->pub;
  const auto atFull = [&] {
    // Cleared first, so the full hit points are not worked out from an earlier fight's record.
    bossIf_.clear();
    pub.CurHP = pub.MaxHP = fullHP(pub.BossLvl);
  };
  if (pub.BossLvl == 0) {
    const auto* row = props::worldbossstartlvlprop().getProp(sessionGlobals().ZoneID);
    pub.BossLvl = row ? row->BossStartLvl : 1;
    pub.CurHP = pub.MaxHP = fullHP(pub.BossLvl);
  } else if (status_ == kOpen && getBenginFlag()) {
    // Fought in this window: the server's hit points hold.
    bossIf_.assign(1, battle::UnitHpMp{1, pub.CurHP, 0, pub.MaxHP, 0});
  } else {
    // The level must rise before atFull runs, since the hit points depend on it: with lastChlgRes
    // 1, a boss at level 12 becomes 13 and gets the full hit points of level 13.
    if (pub.lastChlgRes == 1) ++pub.BossLvl;
    atFull();
  }
}

// Creates a record if none is held, so the update is kept even before the first setData. bossIf_
// is left as it is.
void WorldBossModel::setBossData(const WBPubData& pub) {
  if (!data_) data_.emplace();
  data_->pub = pub;
}

void WorldBossModel::setRankData(nlohmann::json list) {
  if (!data_) data_.emplace();
  data_->RankLst = list.is_array() ? std::move(list) : nlohmann::json::array();
}

void WorldBossModel::setPrepareAreaPNum(int64_t n) {
  // Unlike the other setters, this one drops the value when no record is held.
  if (data_) data_->Num = n;
}

int WorldBossModel::getMaxPrepareAreaPNum() const { return luaDefine::MAX_PREPAREAREA_PNUM; }

// ---- the boss ----

void WorldBossModel::setBossIf(const battle::UnitHpMp& record) { bossIf_.assign(1, record); }

std::optional<battle::SideBattleData> WorldBossModel::getBattleData() const {
  return battle::instance::getBattleData(luaDefine::WORLDBOSS_INS_ID, 0, bossIf_,
                                         static_cast<int>(std::clamp<int64_t>(getBossData().BossLvl, 1, kWbMaxLevel)));
}

bool WorldBossModel::getBenginFlag() const { return data_ && inWindow(data_->pub.FirstBT); }

// ---- counts of the window ----

int64_t WorldBossModel::getInspireNum() const {
  // The stored count is not reset when a window ends; it merely reads as 0 until setInspireNum
  // brings a time inside the current window.
  return data_ && inWindow(data_->per.LstInspireT) ? data_->per.InspireNum : 0;
}

void WorldBossModel::setInspireNum(int64_t lstInspireT, int64_t inspireNum) {
  if (!data_) data_.emplace();
  data_->per.LstInspireT = lstInspireT;
  data_->per.InspireNum = inspireNum;
}

int64_t WorldBossModel::getInspireAddValue() const {
  return getInspireNum() * props::worldbossbaseprop().getProp().AddValueByOneInspire;
}

int64_t WorldBossModel::getResetCDNum() const {
  return data_ && inWindow(data_->per.LstResetCDT) ? data_->per.ResetCDNum : 0;
}

void WorldBossModel::setResetCDNum(int64_t lstResetCDT, int64_t resetCDNum) {
  if (!data_) data_.emplace();
  data_->per.LstResetCDT = lstResetCDT;
  data_->per.ResetCDNum = resetCDNum;
}

// ---- cool-down ----

int64_t WorldBossModel::getCDEndTime() const {
  // The result is in server seconds and must go through wbServ before it is compared with the
  // local clock, as getHasCDTime does.
  return data_ ? data_->per.LstChlgT + props::worldbossbaseprop().getProp().ChlgCD : 0;
}

// Not a pure read: it clears the flag once the cool-down is over or no record is held, and it
// never raises it.
bool WorldBossModel::getHasCDTime() {
  if (!data_ || wbServ(getCDEndTime()) <= wbNow()) cdTimeFlag_ = false;
  return cdTimeFlag_;
}

// ---- tenths ----

bool WorldBossModel::getIsStruggle(double curHP, double maxHP) {
  // Written as a negation so that a NaN maximum is refused along with zero and negative ones.
  if (!(maxHP > 0) || !std::isfinite(curHP)) return false;
  // 450 of 1000 hit points gives ceil(4.5) = 5 and so flag index 4. A full boss gives 10 and a
  // dead one 0; both are outside the nine flags.
  const double tenth = std::ceil(curHP / maxHP * 10);
  if (tenth < 1 || tenth > 9) return false;
  bool& flag = struggleFlag_[static_cast<std::size_t>(tenth) - 1];
  if (!flag) return false;
  // Each flag is used up by its first hit, so the same tenth answers true once, until onClear sets
  // the flags again.
  flag = false;
  return true;
}

// ---- line-up and rewards ----

WorldBossFmtSummary WorldBossModel::getFmtHeroLst() const {
  return FmtM ? summarizeLineUp(FmtM->getWorldBoss()) : WorldBossFmtSummary{};
}

std::vector<WorldBossAwardRank> WorldBossModel::getAwardRankLst() const {
  std::vector<WorldBossAwardRank> out;
  const double level = static_cast<double>(getBossData().BossLvl);
  for (const props::WorldBossRankEncRow& row : props::worldbossrankencprop().rows()) {
    WorldBossAwardRank a;
    const double r = row.MinRank;
    if (row.MinRank == row.MaxRank) {
      a.Rank = std::to_string(row.MinRank);
      a.FontsType = 1;
    } else {
      a.Rank = std::to_string(row.MinRank) + "-" + std::to_string(row.MaxRank);
      a.FontsType = 2;
    }
    a.RankNum = row.MinRank;
    // The formulas get the band's first rank, so all ranks of a 4-10 band share the reward
    // computed for rank 4. A formula without a numeric result counts as 0.
    a.EncCoin = row.EncCoin.run({r, level}).number().value_or(0);
    a.EncGold = row.EncGold.run({r, level}).number().value_or(0);
    a.EncBSoul = row.EncBSoul.run({r, level}).number().value_or(0);
    // This one formula yields two values, the item's id and then its number.
    const auto stone = row.EncTalentStone.run({r, level});
    a.ItemID = static_cast<int>(stone.number(0).value_or(0));
    a.ItemNum = static_cast<int>(stone.number(1).value_or(0));
    out.push_back(std::move(a));
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.RankNum < y.RankNum; });
  return out;
}

std::optional<WorldBossAwardRank> WorldBossModel::awardOfRank(int64_t rank) const {
  if (rank < 1) return std::nullopt;
  for (const props::WorldBossRankEncRow& row : props::worldbossrankencprop().rows()) {
    if (rank < row.MinRank || rank > row.MaxRank) continue;
    // Rank 7 in a 4-10 band is found through RankNum 4, the band's first rank. The list is a
    // temporary of this loop, so the match can be moved out.
    for (WorldBossAwardRank& band : getAwardRankLst())
      if (band.RankNum == row.MinRank) return std::move(band);
  }
  return std::nullopt;
}

// ---- logout ----

void WorldBossModel::onClear() {
  isOpen_ = false;
  bossIf_.clear();
  cdTimeFlag_ = false;
  isOpenWorldBoss_ = true;
  status_ = kClosed;
  // True means the tenth has not been reported yet.
  struggleFlag_.fill(true);
  // The next account must not see this one's record or choices.
  data_.reset();
  killerNickname_.clear();
  npcID_.reset();
  autoFight_.reset();
}

}  // namespace orv::app
