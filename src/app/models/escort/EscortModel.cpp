/*
 * Keeps the escort's server record as JSON and answers the questions asked about it. Getters read
 * the record afresh and give a default for a field they cannot use, so a setter's write shows in
 * the next read. Constants and formulas come from the escort tables, bonuses from the VIP table,
 * and bought runs and robberies from CostM. The robbery target and its owner's info are held
 * beside the record, and moduleChangeBData turns them into the guard on the enemy side.
 */
#include "app/models/escort/EscortModel.h"

#include <algorithm>
#include <cmath>

#include "app/TimeEventM.h"
#include "app/battle/BDefine.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/props/escortbaseprop.h"
#include "app/props/escortkindprop.h"
#include "app/props/vipnumprop.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

// Ranges handed to the field reader. The player id stops at 2^53, up to which a double holds every
// whole number exactly.
constexpr int64_t kEscortMaxCount = INT32_MAX;
constexpr int64_t kEscortMaxTime = TimeEvent::kLatestServerSecs;
constexpr int64_t kEscortMaxPlayerId = int64_t{1} << 53;
constexpr int kEscortMaxLevel = 999;

// A table's number as a whole count; a formula without a number gives 0.
int64_t escortWhole(std::optional<double> v) {
  // Converting NaN or infinity to an integer is undefined, and clamp would let NaN through, so
  // both become 0 first.
  if (!v || !std::isfinite(*v)) return 0;
  // The clamp keeps the value inside int64_t; the cast then drops the fraction, so 12.9 gives 12.
  return static_cast<int64_t>(std::clamp(*v, -1e15, 1e15));
}

// Anything outside 1 to 5 falls back to the first grade instead of the nearest one: 0 gives 1, and
// 6 gives 1 as well, not 5.
int64_t escortGrade(int64_t grade) {
  return grade >= EscortModel::kFirstGrade && grade <= EscortModel::kLastGrade ? grade : EscortModel::kFirstGrade;
}

}  // namespace

// Only PlayerID is required. The other fields fall back to defaults, so a partly filled record
// still yields a caravan.
std::optional<EscortRobTarget> readEscortCaravan(const nlohmann::json& record, std::string_view where) {
  const auto id = platform::readInt(record, "PlayerID", 1, kEscortMaxPlayerId, where);
  if (!id.present()) {
    logError("%.*s: a caravan without a usable PlayerID is skipped", static_cast<int>(where.size()), where.data());
    return std::nullopt;
  }
  EscortRobTarget t;
  t.PlayerID = *id.value;
  t.Nickname = platform::readString(record, "Nickname", where).valueOr("");
  // A stored 0 is within the range and stays 0 here; getRobPlayerDataKind later turns it into
  // grade 1.
  t.EscortKind = platform::readInt(record, "EscortKind", 0, EscortModel::kLastGrade, where).valueOr(1);
  t.StartEsctT = platform::readInt(record, "StartEsctT", 0, kEscortMaxTime, where).valueOr(0);
  t.EscortT = platform::readInt(record, "EscortT", 0, kEscortMaxCount, where).valueOr(0);
  return t;
}

// A null section leaves the current record untouched, while a section of the wrong type replaces
// it with an empty one.
void EscortModel::onInit(const nlohmann::json* section) {
  if (!section) return;
  if (!section->is_object()) {
    logError("EscortM: the EscortIf section is not a record; the escort starts empty");
    record_ = nlohmann::json::object();
  } else {
    record_ = *section;
  }
  // ModM hands the same section to CostM for the day's bought runs and robberies.
}

// Only the day's counts restart. The grade on offer, the last times and the running caravan carry
// over midnight, and the bought runs are CostM's to zero.
void EscortModel::onPassToday() {
  setEscortNum(0);
  setRobNum(0);
  setRefreshNum(0);
}

// The VIP table pointer and the first-list flag are left alone, so both outlive a clear.
void EscortModel::onClear() {
  record_ = nlohmann::json::object();
  selfStartEsctT_ = 0;
  selfEscortT_.reset();
  robTarget_.reset();
  robInfo_.reset();
}

// The range is checked on reading, not in the setters, which store whatever they are given.
int64_t EscortModel::count(std::string_view key, int64_t fallback) const {
  return platform::readInt(record_, key, 0, kEscortMaxCount, "EscortM").valueOr(fallback);
}

int64_t EscortModel::time(std::string_view key) const {
  return platform::readInt(record_, key, 0, kEscortMaxTime, "EscortM").valueOr(0);
}

int64_t EscortModel::getCurKind() const {
  const int64_t grade = count("CurKind", 1);
  return escortGrade(grade);
}

int64_t EscortModel::getMaxEscortNum() const { return props::escortbaseprop().getProp().MaxEscortNum; }
int64_t EscortModel::getMaxRobNum() const { return props::escortbaseprop().getProp().MaxRobNum; }
int64_t EscortModel::getMaxBeRobNum() const { return props::escortbaseprop().getProp().MaxBeRobNum; }
int64_t EscortModel::getRefreshTime() const { return props::escortbaseprop().getProp().RefreshTime; }
int64_t EscortModel::getMaxEscortPlayerNum() const { return props::escortbaseprop().getProp().MaxEscortPlayerNum; }
int64_t EscortModel::getMaxEscortLegendNum() const { return props::escortbaseprop().getProp().MaxEscortLegendNum; }
int64_t EscortModel::getCallLegendKindCost() const { return props::escortbaseprop().getProp().CallLegendKindCost; }
int64_t EscortModel::getLegendKindMarker() const { return luaDefine::ESCORT_KIND_LEGEND; }
int64_t EscortModel::getEscortPlayerBusy() const { return luaDefine::ESCORT_PLAYER_BUSY; }

int64_t EscortModel::getRefreshCost(int64_t n) const {
  return escortWhole(props::escortbaseprop().refreshCost(static_cast<double>(n)));
}

// Without an explicit level the player's own is used, or 0 when there is no player. The level is
// clamped before it is narrowed to int, so a level above the table's highest reads the highest
// row. An empty result means no row, which differs from a row whose Num is 0.
std::optional<int64_t> EscortModel::vipNum(int func, std::optional<int64_t> vipLevel) const {
  const props::VipNumProp& table = vipTable_ ? *vipTable_ : props::vipnumprop();
  const int64_t lvl = vipLevel.value_or(Player ? Player->getVipLvl() : 0);
  const int key = static_cast<int>(std::clamp<int64_t>(lvl, 0, props::VipNumProp::kHighestVipLvl));
  const props::VipNumRow* row = table.getProp(func, key);
  if (!row) {
    logError("EscortM: the VIP table has no row of function %d at level %d", func, key);
    return std::nullopt;
  }
  return row->Num;
}

int64_t EscortModel::getRobMagicStoneRate() const {
  // The VIP row adds percentage points instead of scaling the base: 20 in the table and 5 from VIP
  // make 25. A missing row adds nothing.
  return props::escortbaseprop().getProp().RobMagicStoneRate + vipNum(EVF_EscortRobNum).value_or(0);
}

std::optional<int64_t> EscortModel::getEscortTime() const { return vipNum(EVF_EscortTime); }

int64_t EscortModel::getEscortKindEncMagicStone(int64_t grade, std::optional<int64_t> level,
                                                 std::optional<int64_t> vipLevel) const {
  const int64_t lvl = std::clamp<int64_t>(level.value_or(Player ? Player->getLvl() : 1), 1, kEscortMaxLevel);
  const int64_t base =
      escortWhole(props::escortkindprop().encMagicStone(static_cast<int>(escortGrade(grade)), static_cast<double>(lvl)));
  // A missing row or a negative bonus counts as 0, so VIP can never lower the reward.
  const int64_t bonus = std::max<int64_t>(0, vipNum(EVF_EscortNum, vipLevel).value_or(0));
  // base × (100 + bonus) / 100, rounded up, in whole numbers.
  const int64_t scaled = satMul(std::max<int64_t>(0, base), 100 + bonus);
  // Multiplying before dividing keeps the fraction until this single rounding. A base of 101 with
  // a bonus of 10 gives 11110, so 111 plus 1 for the remainder, 112.
  return scaled / 100 + (scaled % 100 != 0 ? 1 : 0);
}

// Negative rewards and rates count as 0. A reward of 113 at 25 percent gives 2825, so 28 with a
// remainder, rounded up to 29.
int64_t EscortModel::getRobMagicStone(int64_t caravanReward) const {
  const int64_t scaled = satMul(std::max<int64_t>(0, caravanReward), std::max<int64_t>(0, getRobMagicStoneRate()));
  return scaled / 100 + (scaled % 100 != 0 ? 1 : 0);
}

// Purchases raise the allowance without touching the used count: a maximum of 3 with 2 used and 1
// bought leaves 2. The result is not floored at 0, so callers compare it with greater than 0.
int64_t EscortModel::getEscortsLeft() const {
  const int64_t bought = CostM ? CostM->getNum(EVF_BuyENum) : 0;
  return getMaxEscortNum() - getEscortNum() + bought;
}

int64_t EscortModel::getRobsLeft() const {
  const int64_t bought = CostM ? CostM->getNum(EVF_BuyRobNum) : 0;
  return getMaxRobNum() - getRobNum() + bought;
}

bool EscortModel::canStartEscort() const { return getEscortsLeft() > 0; }
bool EscortModel::canRob() const { return getRobsLeft() > 0; }

int64_t EscortModel::getRobPlayerDataKind() const {
  return robTarget_ ? escortGrade(robTarget_->EscortKind) : kFirstGrade;
}

// The level sits two records deep under the same key, BaseIf inside BaseIf. Each step is checked
// because the reply is stored as it came, and a break anywhere gives level 1.
int64_t EscortModel::getRobPlayerDataByRobLvl() const {
  if (!robInfo_ || !robInfo_->is_object()) return 1;
  const auto outer = robInfo_->find("BaseIf");
  if (outer == robInfo_->end() || !outer->is_object()) return 1;
  const auto inner = outer->find("BaseIf");
  if (inner == outer->end() || !inner->is_object()) return 1;
  return platform::readInt(*inner, "Lvl", 1, kEscortMaxLevel, "EscortM target info").valueOr(1);
}

// Changes the enemy side only. It relies on setRobPlayerData and setRobPlayerDataByRob having run
// before; without them the guard is grade 1 at level 1.
void EscortModel::moduleChangeBData(battle::SideBattleData&, battle::SideBattleData& enemyData,
                                    const battle::InsKey&) const {
  // Done ahead of the guard lookup, so the id is cleared even when no guard can be added.
  enemyData.PlayerID = 0;
  const int64_t grade = getRobPlayerDataKind();
  // One number serves as the guard's colour and as its aura's value: grade 3 gives 30 for both.
  const int colour = static_cast<int>(grade * 10);
  const int lvl = static_cast<int>(getRobPlayerDataByRobLvl());
  auto guard = battle::monster::getBattleData(kGuardMonsterId, lvl, colour, 1);
  if (!guard) {
    logError("EscortM: the caravan guard (monster %d) is not in the monster table", kGuardMonsterId);
    return;
  }
  guard->FmtIdx = battle::SpeFmtIdx;
  guard->Pos = battle::BPos{880, 180};
  // Taken before the push below, so the guard gets the next one-based index: after 5 heroes it is
  // 6.
  guard->BIdx = static_cast<int>(enemyData.HeroIf.size()) + 1;
  guard->initMPValue = std::array<double, 2>{0, 0};
  guard->Boss = true;
  guard->BossBuff = battle::HaloRecord{kGuardAuraStatus, static_cast<double>(colour)};
  enemyData.HeroIf.push_back(std::move(*guard));
}

}  // namespace orv::app
