/*
 * Keeps seven purchase counters of the day, keyed by VIP function, and answers what the next
 * purchase costs, what it gives and whether the VIP limit is reached. An init builds the counters
 * first and then fills skill points, coins and stamina from the section's CostIf list; the escort,
 * arena and help battle counts come in through the take...Totals methods. Counts dated to another
 * day are read as 0, and the day change zeroes them all. Each counter holds its own copy of the
 * VIP level, so refrush has to run after that level changes.
 */
#include "app/models/cost/CostM.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/props/arenabaseprop.h"
#include "app/props/commcostprop.h"
#include "app/props/escortbaseprop.h"
#include "app/props/evilbaseprop.h"
#include "app/props/vipnumprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// Server times of purchases: from the epoch up to far in the future.
constexpr int64_t kCostLatestSecs = 32503680000;  // year 3000
constexpr std::size_t kMaxCostEntries = 64;

// Reads as level 0 while there is no Player.
int64_t playerVipLvl() { return Player ? Player->getVipLvl() : 0; }

// Without the time service nothing counts as today, so loaded counts become 0.
bool costIsToday(int64_t time) { return TimeEventM && TimeEventM->isToday(time); }

}  // namespace

// ---- one counter ----

CostObj::CostObj(std::string name, int buyKind, int vipKind)
    : name_(std::move(name)), buyKind_(buyKind), vipKind_(vipKind) {}

void CostObj::setData(int64_t num, std::optional<int64_t> time) {
  num_ = num;
  // Without a time the stored one stays, which the day change relies on.
  if (time) time_ = *time;
}

std::optional<int64_t> CostObj::maxNum() const {
  const props::VipNumRow* row = props::vipnumprop().getProp(vipKind_, static_cast<int>(vipLvl_));
  // No row for this function and level means no limit: isMax then answers false.
  if (!row) return std::nullopt;
  return row->Num;
}

bool CostObj::isMax() const {
  auto max = maxNum();
  return max && num_ >= *max;
}

std::optional<int64_t> CostObj::getCost() const {
  // Prices the next purchase, and at the limit stays on the last one allowed. With a limit of 5, a
  // count of 3 asks for the price of purchase 4, and a count of 5 for that of purchase 5.
  const double n = static_cast<double>(isMax() ? num_ : num_ + 1);
  std::optional<double> price;
  switch (source_) {
    case PriceSource::None:
      return std::nullopt;
    case PriceSource::CommonCost:
      if (const props::CommCostRow* row = props::commcostprop().getProp(buyKind_)) price = row->CostResNum.at(n);
      break;
    case PriceSource::EscortRun:
      price = props::escortbaseprop().buyENumCostGold(n);
      break;
    case PriceSource::EscortRob:
      price = props::escortbaseprop().buyRobNumCostGold(n);
      break;
    case PriceSource::ArenaCDReset:
      price = props::arenabaseprop().resetCDCostGold(n);
      break;
    case PriceSource::HelpBattle:
      price = props::evilbaseprop().buyHBNumCostGold(n);
      break;
  }
  if (!price) return std::nullopt;
  // The cast drops the fraction: 12.9 becomes 12.
  return static_cast<int64_t>(*price);
}

int64_t CostObj::getGiveResNum() const {
  switch (source_) {
    case PriceSource::None:
      return 0;
    case PriceSource::CommonCost: {
      const props::CommCostRow* row = props::commcostprop().getProp(buyKind_);
      return row ? row->GiveResNum : 0;
    }
    default:
      return 1;  // one run, robbery, reset or help battle
  }
}

// ---- the seven counters ----

void CostModel::create() {
  // Must come first, because emplace leaves an existing key as it is and old counters would
  // survive a second init.
  counters_.clear();
  auto add = [this](const char* name, int buyKind, int vipKind, CostObj::PriceSource source) {
    CostObj obj(name, buyKind, vipKind);
    // The coin counter's cost type has no common cost row: its price is the
    // coin exchange's, applied by the exchange popup.
    if (source == CostObj::PriceSource::CommonCost && !props::commcostprop().getProp(buyKind))
      source = CostObj::PriceSource::None;
    obj.setProp(source);
    obj.setVipProp(playerVipLvl());
    // The key is the VIP function, so every lookup takes an EVF_ value, not a cost type.
    counters_.emplace(vipKind, std::move(obj));
  };
  add("costSkill", luaDefine::COST_BUY_SKILLP, EVF_BuySkillP, CostObj::PriceSource::CommonCost);
  add("costMony", luaDefine::COST_BUY_COIN, EVF_Gold2Coin, CostObj::PriceSource::CommonCost);
  add("costVit", luaDefine::COST_BUY_VIT, EVF_BuyVit, CostObj::PriceSource::CommonCost);
  // From here on the buy kind 1 plays no part in price or gift, as only the CommonCost source
  // looks it up.
  add("costENum", 1, EVF_BuyENum, CostObj::PriceSource::EscortRun);
  add("costRobNum", 1, EVF_BuyRobNum, CostObj::PriceSource::EscortRob);
  add("costArenaCDReset", 1, EVF_ArenaCDReset, CostObj::PriceSource::ArenaCDReset);
  add("costHelpBattleNum", 1, EVF_HelpBattleNum, CostObj::PriceSource::HelpBattle);
}

void CostModel::refrush() {
  ++refrushes_;
  const int64_t vip = playerVipLvl();
  for (auto& [kind, obj] : counters_) obj.setVipProp(vip);
}

void CostModel::onInit(const nlohmann::json* section) {
  // Runs before the null check, so the counters exist even when the server sends no section.
  create();
  if (!section) return;
  ServerFieldReader r("CCostLst");
  // An unreadable Num reads as 0, and then no entry of the list is taken.
  const int64_t num = r.whole(*section, "Num", 0, static_cast<int64_t>(kMaxCostEntries)).valueOr(0);
  const nlohmann::json* list = r.list(*section, "CostIf", kMaxCostEntries);
  if (list) {
    // Takes the smaller of the two: Num 5 with 3 entries reads 3.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(num), list->size());
    for (std::size_t i = 0; i < n; ++i) {
      const nlohmann::json& e = (*list)[i];
      const std::string what = "CostIf " + std::to_string(i + 1);
      if (!e.is_object()) {
        r.fault(what, "not a record; skipped");
        continue;
      }
      auto kind = r.whole(e, "Kind", 0, INT32_MAX);
      if (!kind.value) {
        r.fault(what, "no readable Kind; skipped");
        continue;
      }
      if (*kind.value == 0) continue;  // an empty entry
      auto func = costType2VipFunc(static_cast<int>(*kind.value));
      CostObj* obj = func ? getOperaObj(*func) : nullptr;
      // func is dereferenced only once obj is known to be set, which implies that func has a
      // value. The other four counters are refused here because their totals come from other
      // blocks.
      if (!obj || (*func != EVF_BuyVit && *func != EVF_Gold2Coin && *func != EVF_BuySkillP)) {
        r.fault(what, "cost type " + std::to_string(*kind.value) + " is not counted here; skipped");
        continue;
      }
      auto count = r.whole(e, "Num", 0, kMaxDayCount);
      auto time = r.whole(e, "Time", 0, kCostLatestSecs);
      // Both are needed, since a count without its time cannot be tied to a day.
      if (!count.value || !time.value) {
        r.fault(what, "no readable Num and Time; skipped");
        continue;
      }
      // A count of 4 from yesterday is stored as 0, but its time is kept.
      obj->setData(costIsToday(*time.value) ? *count.value : 0, *time.value);
    }
  }
  r.logFaults();
}

void CostModel::onClear() { counters_.clear(); }

void CostModel::onPassToday() {
  // Only the counts are reset; the time of the last purchase stays.
  for (auto& [kind, obj] : counters_) obj.setData(0);
}

// The pointer goes into counters_ and dies when create or onClear empties it, so fetch it again
// after an init.
CostObj* CostModel::getOperaObj(int vipFunc) {
  auto it = counters_.find(vipFunc);
  return it == counters_.end() ? nullptr : &it->second;
}

const CostObj* CostModel::getOperaObj(int vipFunc) const {
  auto it = counters_.find(vipFunc);
  return it == counters_.end() ? nullptr : &it->second;
}

std::optional<int64_t> CostModel::getCost(int vipFunc) const {
  const CostObj* o = getOperaObj(vipFunc);
  // An unknown function has no price, while the count, time and gift readers below answer 0 for
  // it.
  return o ? o->getCost() : std::nullopt;
}

int64_t CostModel::getNum(int vipFunc) const {
  const CostObj* o = getOperaObj(vipFunc);
  return o ? o->getNum() : 0;
}

int64_t CostModel::getTime(int vipFunc) const {
  const CostObj* o = getOperaObj(vipFunc);
  return o ? o->getTime() : 0;
}

int64_t CostModel::getGiveResNum(int vipFunc) const {
  const CostObj* o = getOperaObj(vipFunc);
  return o ? o->getGiveResNum() : 0;
}

bool CostModel::isMax(int vipFunc) const {
  const CostObj* o = getOperaObj(vipFunc);
  return o && o->isMax();
}

void CostModel::setData(int vipFunc, std::optional<int64_t> n, std::optional<int64_t> time) {
  CostObj* o = getOperaObj(vipFunc);
  if (!o) {
    logError("CostM: no counter of VIP function %d", vipFunc);
    return;
  }
  // Here n is added to the count, unlike CostObj::setData, which replaces it. From a count of 3,
  // an unset n gives 4 and n = 2 gives 5.
  o->setData(o->getNum() + n.value_or(1), time);
}

void CostModel::setDayTotal(int vipFunc, int64_t total, std::optional<int64_t> time) {
  // A total from another day counts as 0; without a time the total is taken as today's.
  if (time && !costIsToday(*time)) total = 0;
  // Passes the difference because setData adds: with 3 stored, a total of 5 adds 2, and a total of
  // 0 adds -3.
  setData(vipFunc, total - getNum(vipFunc), time);
}

void CostModel::takeTotal(const nlohmann::json& record, const char* numKey, const char* timeKey, int vipFunc,
                          const char* where) {
  if (!record.is_object()) return;
  ServerFieldReader r(where);
  auto total = r.whole(record, numKey, 0, kMaxDayCount);
  auto time = r.whole(record, timeKey, 0, kCostLatestSecs);
  // An unreadable time is passed as 0, the epoch, and not left unset: setDayTotal would take an
  // undated total as today's, whereas the epoch is another day and brings the count to 0. Without
  // a readable total the counter is left alone.
  if (total.value) setDayTotal(vipFunc, *total.value, time.value ? time.value : std::optional<int64_t>(0));
  r.logFaults();
}

void CostModel::takeEscortTotals(const nlohmann::json& escortIf) {
  // The two totals are read independently, so a block that carries only one of them updates only
  // that counter.
  takeTotal(escortIf, "BuyENum", "LstBuyENumT", EVF_BuyENum, "CostM EscortIf");
  takeTotal(escortIf, "BuyRobNum", "LstBuyRobNumT", EVF_BuyRobNum, "CostM EscortIf");
}

void CostModel::takeEvilTotals(const nlohmann::json& evilIf) {
  takeTotal(evilIf, "BuyHBNum", "LstBuyHBNumT", EVF_HelpBattleNum, "CostM EvilIf");
}

void CostModel::takeArenaTotals(const nlohmann::json& arenaIf) {
  // A block that is no record, or that lacks ResetCDNum, leaves the counter as it was.
  takeTotal(arenaIf, "ResetCDNum", "LstResetCDT", EVF_ArenaCDReset, "CostM arena");
}

}  // namespace orv::app
