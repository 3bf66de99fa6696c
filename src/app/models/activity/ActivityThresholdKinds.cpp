/*
 * Works out for each row of an activity whether its reward is claimed, claimable or not reached
 * yet, and whether the red dot shows. The shared check starts from an empty state map, marks the
 * rows the server lists as claimed, then judges the rest through the virtual reached() and
 * counter(). The kinds differ in where their counter comes from: live models such as Player and
 * HeroM, or the ActCond record inside receivedData_, which may belong to an earlier run or day and
 * is tested for that first. Single recharges and the first recharge bring a check of their own.
 */
#include "app/models/activity/ActivityThresholdKinds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/instance/InsM.h"
#include "app/models/vip/VipM.h"
#include "app/props/heroprop.h"
#include "app/props/instancechapterprop.h"

namespace orv::app {

namespace {

std::optional<double> actNumberAt(const nlohmann::json* rec, const char* key) { return activityNumberAt(rec, key); }

// A stamp of the progress row (seconds); nothing when it is no whole number
// of a sane range.
std::optional<int64_t> actStampAt(const nlohmann::json* rec, const char* key) {
  return activityWholeAt(rec, key, -kActivityMaxWhole, kActivityMaxWhole);
}

// False as well when there is no clock or no usable stamp, so daily progress that can't be dated
// doesn't count as today's.
bool actStampToday(const nlohmann::json* rec, const char* key) {
  const auto t = actStampAt(rec, key);
  return TimeEventM && t && TimeEventM->isToday(*t);
}

// The chapter of a normal instance: the first chapter whose last instance is
// at least it; nothing past the last chapter.
std::optional<int> actChapterOfInstance(int instance) {
  const int chapter = props::instancechapterprop().getChapterID(instance);
  return chapter == 0 ? std::nullopt : std::optional<int>(chapter);
}

// An ID of 0 counts as not logged in; the level counters then read 0, and a row with a positive
// target stays unreached.
bool actLoggedIn() { return Player && Player->getID() != 0; }

// The run a progress row belongs to: ActStartT and ActCond.ActKind against
// the activity's first row. True when the progress carries no start.
bool actSameRun(const ActivityObjBase& obj, const nlohmann::json* cond) {
  const auto start = actNumberAt(cond, "ActStartT");
  const ActivityDataRow* first = obj.firstDataObj();
  if (!start || !first) return true;
  // A missing ActKind reads as -1, so progress that has a start but no kind matches only a row
  // whose own kind is -1.
  return *start == static_cast<double>(first->StartTime) &&
         actNumberAt(cond, "ActKind").value_or(-1) == static_cast<double>(first->ActivityKind);
}

}  // namespace

// Printing and reading back gives the double nearest to the two-decimal value, so 0.1 + 0.2 and
// 0.3 both come out as the same 0.3 and compare equal. Infinity and NaN become 0.
double activityRound2(double v) {
  if (!std::isfinite(v)) return 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return std::strtod(buf, nullptr);
}

// ---- the threshold rule ----

const nlohmann::json* ActivityObjThreshold::actCond() const {
  // The result points into receivedData_, so it must not be kept once that record is replaced.
  if (!receivedData_ || !receivedData_->is_object()) return nullptr;
  auto it = receivedData_->find("ActCond");
  return it != receivedData_->end() && it->is_object() ? &*it : nullptr;
}

double ActivityObjThreshold::getCurItemNeedNum(int64_t clientIdx) const {
  return getCurItemTargetParam(clientIdx, 1).value_or(0);
}

// Writes through canReceivedObj_ without testing it, so the map must have been built before the
// call.
void ActivityObjThreshold::markClaimed() {
  if (!receivedData_ || !receivedData_->is_object()) return;
  auto list = receivedData_->find("IdxLst");
  if (list == receivedData_->end() || !list->is_array()) return;
  for (const auto& e : *list) {
    // A server index that is no whole number in range names no row.
    const auto idx = activityWholeAt(&e, "Idx");
    if (!idx) continue;
    // IdxLst holds server indices while the map is keyed by the client's; a translation of 0 means
    // no such row. An index listed twice just writes the same state again.
    if (const int64_t c = changeGetIdxToCIdx(*idx); c != 0) (*canReceivedObj_)[c] = kActRowClaimed;
  }
}

void ActivityObjThreshold::markByTarget() {
  for (const auto& row : data_) {
    // A claimed row usually still meets its target; without this skip it would turn claimable
    // again and light the red dot.
    if (canReceivedObj_->count(row.Idx)) continue;
    const bool ok = reached(row);
    (*canReceivedObj_)[row.Idx] = ok ? kActRowClaimable : kActRowNotYet;
    if (ok) needMarker_ = true;
  }
}

bool ActivityObjThreshold::checkCanReceived() {
  canReceivedObj_.emplace();
  needMarker_ = false;
  // When the claims don't count, rows claimed in an earlier window get no mark here and are judged
  // by their target like the others.
  if (claimedCount()) markClaimed();
  markByTarget();
  return *needMarker_;
}

// A map that was built but holds no rows gives true, since no row speaks against it.
bool ActivityObjThreshold::checkActivityHasAllReceived() const {
  if (!canReceivedObj_) return false;
  for (const auto& [idx, state] : *canReceivedObj_)
    if (state != kActRowClaimed) return false;
  return true;
}

// ---- the counters ----

double ActivityObjPlayerLvl::counter() const { return actLoggedIn() ? Player->getLvl() : 0; }

double ActivityObjVipLvl::counter() const { return actLoggedIn() ? static_cast<double>(Player->getVipLvl()) : 0; }

// Looks only at the first EncInfo entry. An unknown row, a missing or empty list, another kind of
// reward and an ID beyond the int range all give 0.
int64_t ActivityObjVipLvl::getCurItemEncHeroID(int64_t idx) const {
  for (const auto& row : data_) {
    if (row.Idx != idx) continue;
    auto info = row.EncIf.find("EncInfo");
    if (info == row.EncIf.end() || !info->is_array() || info->empty()) return 0;
    const nlohmann::json& first = info->front();
    if (actNumberAt(&first, "ID").value_or(0) != ERK_Hero) return 0;
    return activityWholeAt(&first, "Param2", 0, INT32_MAX).value_or(0);
  }
  return 0;
}

int ActivityObjVipLvl::getCurItemEncHeroStar(int64_t heroId) {
  // The range is tested before the cast, so an ID such as 4294967297 isn't cut down to 1 and taken
  // for another hero.
  const props::HeroRow* row = heroId > 0 && heroId <= INT32_MAX ? props::heroprop().getProp(static_cast<int>(heroId)) : nullptr;
  return row ? row->Star : 0;
}

std::string ActivityObjVipLvl::getCurItemEncHeroCNName(int64_t heroId) {
  const props::HeroRow* row = heroId > 0 && heroId <= INT32_MAX ? props::heroprop().getProp(static_cast<int>(heroId)) : nullptr;
  return row ? row->Name.pick() : std::string();
}

double ActivityObjLastLogin::counter() const { return actNumberAt(actCond(), "LJDays").value_or(0); }

bool ActivityObjGetSpecificHero::isOwnHeroByID(int64_t heroId) {
  return HeroM && heroId > 0 && heroId <= INT32_MAX && HeroM->isOwnHeroByID(static_cast<int>(heroId));
}

bool ActivityObjGetSpecificHero::reached(const ActivityDataRow& row) const {
  // A missing target becomes hero 0, which isOwnHeroByID() turns away.
  return isOwnHeroByID(activitySaturate(row.Target_Param[0].value_or(0)));
}

// ---- recharge windows ----

bool ActivityObjRechargeWindow::inWindow() const {
  const nlohmann::json* cond = actCond();
  if (getIsDailyFlag()) {
    return actStampToday(cond, timeKey_);
  }
  return actSameRun(*this, cond);
}

// In a daily activity yesterday's claims drop out together with yesterday's total, so the rows can
// be earned again. Without the daily flag the claims count whatever inWindow() says.
bool ActivityObjRechargeWindow::claimedCount() const { return !getIsDailyFlag() || inWindow(); }

double ActivityObjRechargeWindow::windowTotal() const {
  const auto total = actNumberAt(actCond(), totalKey_);
  if (!total || !inWindow()) return 0;
  return activityRound2(*total);
}

bool ActivityObjRechargeWindow::reached(const ActivityDataRow& row) const {
  // Both sides are rounded first, so a total that adds up to 5.9999999 still meets a target of 6.
  return row.Target_Param[0] && activityRound2(*row.Target_Param[0]) <= windowTotal();
}

double ActivityObjRechargeWindow::getCurItemNeedRecharge(int64_t idx) const {
  return activityRound2(getCurItemNeedNum(idx));
}

// ---- spend ----

std::string ActivityObjSpend::spendTypeCondName(int64_t type) {
  switch (type) {
    case luaDefine::ACT_SpendGold: return "GoldNum";
    case luaDefine::ACT_SpendVit: return "VitNum";
    case luaDefine::ACT_LeiJiBuyVitNum:
    case luaDefine::ACT_LeiJiBuyCoinNum: return "LJBuyNum";
    case luaDefine::ACT_LeiJiGoldCallNum: return "LJCallNum";
    default: return {};
  }
}

std::string ActivityObjSpend::spendTypeShowName(int64_t type) {
  switch (type) {
    case luaDefine::ACT_SpendGold: return getLangTxt("钻");
    case luaDefine::ACT_SpendVit: return getLangTxt("体力");
    default: return {};
  }
}

std::string ActivityObjSpend::getSpendTypeCondName() const { return spendTypeCondName(getActivityType()); }
std::string ActivityObjSpend::getSpendTypeShowName() const { return spendTypeShowName(getActivityType()); }

double ActivityObjSpend::getTotalSpendNum() const {
  const std::string key = getSpendTypeCondName();
  return key.empty() ? 0 : actNumberAt(actCond(), key.c_str()).value_or(0);
}

void ActivityObjSpend::setTotalSpendNum(double n) {
  const std::string key = getSpendTypeCondName();
  // Only a number that is already there is overwritten. These tests also guarantee that the
  // indexing below finds both objects and adds no new field.
  if (key.empty() || !actCond() || !actNumberAt(actCond(), key.c_str())) return;
  (*receivedData_)["ActCond"][key] = n;
}

bool ActivityObjSpend::progressCurrent() const {
  const nlohmann::json* cond = actCond();
  // A refresh stamp that is there must be a stamp of today; one that is no
  // usable stamp leaves the total uncounted rather than trusted.
  if (cond && cond->contains("LstrefrT") && !(*cond)["LstrefrT"].is_null() && !actStampToday(cond, "LstrefrT"))
    return false;
  // A total whose refresh stamp is absent or null is judged by its run alone.
  return actSameRun(*this, cond);
}

bool ActivityObjSpend::checkCanReceived() {
  // Must be settled before the shared check, because counter() and claimedCount() both read
  // current_.
  current_ = progressCurrent();
  // This changes the held progress record itself, so getTotalSpendNum() also gives 0 to whoever
  // asks afterwards.
  if (!current_) setTotalSpendNum(0);  // an old run's or day's total
  return ActivityObjThreshold::checkCanReceived();
}

// ---- single recharges ----

double ActivityObjSpecifyRecharge::getCurItemNeedRecharge(int64_t idx) const {
  return activityRound2(getCurItemNeedNum(idx));
}

bool ActivityObjSpecifyRecharge::checkCanReceived() {
  canReceivedObj_.emplace();
  needMarker_ = false;
  // Every row gets a state before the early returns below, so the map is complete even without a
  // usable count.
  for (const auto& row : data_) (*canReceivedObj_)[row.Idx] = kActRowNotYet;
  const nlohmann::json* cond = actCond();
  const auto num = actNumberAt(cond, "Num");
  if (!num) return false;
  bool window;
  if (getIsDailyFlag()) {
    window = actStampToday(cond, "LastCT");
  } else {
    window = actSameRun(*this, cond);
  }
  if (!window) return false;
  // Rows open by their index, not by a target: with Num at 2, the rows with Idx 1 and 2 become
  // claimable and row 3 stays unreached.
  for (const auto& row : data_)
    if (static_cast<double>(row.Idx) <= *num) (*canReceivedObj_)[row.Idx] = kActRowClaimable;
  if (*num >= 1) needMarker_ = true;
  // Comes after the rows were opened, so that claimed replaces claimable. The shared check works
  // the other way round.
  markClaimed();
  auto list = receivedData_->find("IdxLst");
  const size_t claimed = list != receivedData_->end() && list->is_array() ? list->size() : 0;
  // The dot goes out once there are as many claims as recharges: Num 2 with one claim keeps it
  // lit, with two it is off.
  if (static_cast<double>(claimed) == *num) needMarker_ = false;
  return *needMarker_;
}

// ---- first recharge ----

bool ActivityObjFirstRecharge::claimedAny() const {
  if (!receivedData_ || !receivedData_->is_object()) return false;
  auto list = receivedData_->find("IdxLst");
  return list != receivedData_->end() && list->is_array() && !list->empty();
}

bool ActivityObjFirstRecharge::checkCanReceived() {
  // No states per row are kept for this kind; a single entry in IdxLst settles the whole activity.
  canReceivedObj_.reset();
  needMarker_ = vipM && vipM->chechHasRecharge() && !claimedAny();
  return *needMarker_;
}

bool ActivityObjFirstRecharge::checkActivityHasAllReceived() const { return claimedAny(); }

// ---- the goal types of the reward tab ----

bool ActivityObjReward::reached(const ActivityDataRow& row) const {
  const double p1 = row.Target_Param[0].value_or(0), p2 = row.Target_Param[1].value_or(0);
  switch (getActivityType()) {
    case luaDefine::ACT_Ins_Chapter: {
      if (!InsM) return false;
      const bool elite = p1 >= luaDefine::ELITE_BASE_ID;
      std::optional<CampaignModel::NextIns> next = elite ? InsM->getNextEliteIns() : InsM->getNextNormalIns();
      if (!next) return false;
      // Without a next instance the target counts as reached only if that is because all of them
      // are passed.
      if (!next->id) return next->allPassed;
      int instance = *next->id;
      double target = p1;
      // Elite IDs and elite targets carry the same base; taking it off both lets one chapter table
      // serve both modes.
      if (elite) {
        instance -= luaDefine::ELITE_BASE_ID;
        target -= luaDefine::ELITE_BASE_ID;
      }
      const std::optional<int> chapter = actChapterOfInstance(instance);
      // A chapter is done when the next instance lies beyond it: target 3 is reached with the next
      // instance in chapter 4, but not while it is still in chapter 3.
      return chapter && target < *chapter;
    }
    case luaDefine::ACT_PlayerLvl_Risen: return Player && p1 <= Player->getLvl();
    case luaDefine::ACT_TeamPower: return HeroM && static_cast<double>(HeroM->getOwnerHeroAllPower()) >= p1;
    case luaDefine::ACT_Hero_Color:
      // The first parameter selects what HeroM looks up, and its answer must come to at least the
      // second.
      return HeroM && HeroM->getOwnerHeroGetColor(activitySaturateInt(p1)) >= p2;
    case luaDefine::ACT_Hero_Star: return HeroM && HeroM->getOwnerHeroGetStar(activitySaturateInt(p1)) >= p2;
    case luaDefine::ACT_Arena_Rank: {
      const std::optional<int64_t> rank = arenaM ? arenaM->getHTRank() : std::nullopt;
      // A smaller rank is better, so the comparison is turned round: rank 5 meets a target of 10.
      // Rank 0 is excluded because it would otherwise meet every positive target.
      return rank && *rank != 0 && static_cast<double>(*rank) <= p1;
    }
    case luaDefine::ACT_GetTowerBox:
      return ClimbTowerM && static_cast<double>(ClimbTowerM->getGetHBoxNum()) >= p1;
    default: return false;
  }
}

}  // namespace orv::app
