/*
 * Works out what the player can buy or exchange from the activity rows, the server's progress row,
 * and the player's diamonds and VIP level. The discount sale and the VIP bags rebuild their row
 * states in checkCanReceived, so those states are as old as the last check, while the exchange
 * counts are read from the progress row on each call. The stamina exchange and the VIP bags build
 * their own item lists once, in the constructor, from shipped tables rather than from the activity
 * rows.
 */
#include "app/models/activity/ActivityShopKinds.h"

#include <algorithm>
#include <cmath>

#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/vip/VipM.h"
#include "app/props/exchgvitprop.h"
#include "app/props/goodsprop.h"
#include "app/props/vipbagprop.h"

namespace orv::app {

namespace {

std::optional<double> shopNumberAt(const nlohmann::json& rec, const char* key) { return activityNumberAt(&rec, key); }

// A count or stamp of the server as a whole number; values beyond what a
// count can hold saturate instead of overflowing the conversion.
int64_t shopWhole(double v) { return activitySaturate(v); }

// The progress entries {Idx, Num} of a progress row; null without any.
const nlohmann::json* shopIdxList(const std::optional<nlohmann::json>& progress) {
  // The result points into the progress row itself, so it holds only until that row is replaced or
  // edited.
  if (!progress || !progress->is_object()) return nullptr;
  auto it = progress->find("IdxLst");
  return it != progress->end() && it->is_array() ? &*it : nullptr;
}

// Without a Player both read 0, so a row that costs nothing and asks for VIP level 0 still passes.
double shopDiamonds() { return Player ? static_cast<double>(Player->getGold()) : 0; }
double shopVipLvl() { return Player ? static_cast<double>(Player->getVipLvl()) : 0; }

}  // namespace

// ---- discount factor ----

std::optional<double> ActivityObjDcnt::getDcnt() const {
  // No rows gives factor 1, an unusable factor gives nothing; callers have to tell the two apart.
  if (data_.empty()) return 1.0;
  // A row without a factor, or with none above 0, names no discount: the
  // shop keeps its own price rather than selling for nothing.
  const std::optional<double> f = data_.front().Target_Param[4];
  if (!f || *f <= 0) return std::nullopt;
  return f;
}

// ---- discount sale ----

const ActivityDataRow* ActivityObjDiscountSale::getItemDataByIdx(int64_t idx) const {
  // The pointer aims into data_ and is invalid after the next setData.
  for (const auto& row : data_)
    if (row.Idx == idx) return &row;
  return nullptr;
}

int64_t ActivityObjDiscountSale::getHasBuyItemNum(int64_t idx) const {
  auto it = hasBuyItemNum_.find(idx);
  return it == hasBuyItemNum_.end() ? 0 : it->second;
}

// A row without Target_Param2 needs level 0.
bool ActivityObjDiscountSale::getIsMeetNeedVipLvl(int64_t idx) const { return getNeedVipLvl(idx) <= shopVipLvl(); }

// Sold-out rows are marked from the progress first, then the rest are judged by price and VIP
// level. With a limit of 3, Num 3 gives state 1; with Num 2, a price of 100 and 150 diamonds the
// row gets 3, if the VIP level suffices.
bool ActivityObjDiscountSale::checkCanReceived() {
  canReceivedObj_.emplace();
  needMarker_ = false;
  // Cleared so that a row missing from the new progress reads 0 again.
  hasBuyItemNum_.clear();
  if (const nlohmann::json* list = shopIdxList(receivedData_))
    for (const auto& e : *list) {
      const auto idx = shopNumberAt(e, "Idx");
      const int64_t c = idx ? changeGetIdxToCIdx(shopWhole(*idx)) : 0;
      // 0 means that no row has this server index; the entry is dropped rather than counted under
      // 0.
      if (c == 0) continue;
      const double num = shopNumberAt(e, "Num").value_or(0);
      // A repeated index overwrites the count here, whereas getExchangeCount adds such entries up.
      hasBuyItemNum_[c] = shopWhole(num);
      if (num >= getCanBuyItemNum(c)) (*canReceivedObj_)[c] = kActRowClaimed;
    }
  for (const auto& row : data_) {
    // A sold-out row keeps its state however rich the player is.
    if (canReceivedObj_->count(row.Idx)) continue;
    const bool ok = shopDiamonds() >= getPrice(row.Idx) && getIsMeetNeedVipLvl(row.Idx);
    (*canReceivedObj_)[row.Idx] = ok ? kActRowClaimable : kActRowNotYet;
  }
  return false;
}

// ---- goods exchange ----

int64_t ActivityObjExchange::getExchangeCount(int64_t serverIdx) const {
  // An entry without Idx never matches, as an empty optional equals no number. The sum stays a
  // double and is saturated once, at the end.
  double sum = 0;
  if (const nlohmann::json* list = shopIdxList(receivedData_))
    for (const auto& e : *list)
      if (shopNumberAt(e, "Idx") == static_cast<double>(serverIdx)) sum += shopNumberAt(e, "Num").value_or(0);
  return shopWhole(sum);
}

// Takes the red dot away at once, whichever value is passed; after false, the next check may bring
// it back.
void ActivityObjExchange::setIsItemOnClick(bool on) {
  isItemOnClick_ = on;
  needMarker_ = false;
}

// The dot shows while no progress has arrived, then as long as exchanges are left over all rows
// together. Limits of 5 and 3 allow 8: with 7 made the dot stays, with 8 it goes. An opened panel
// overrides both. No row states are filled here.
bool ActivityObjExchange::checkCanReceived() {
  needMarker_ = !data_.empty() && !receivedData_;
  if (isItemOnClick_) {
    needMarker_ = false;
    return false;
  }
  if (!data_.empty() && receivedData_) {
    double allowed = 0, made = 0;
    for (const auto& row : data_) {
      allowed += row.Target_Param[2].value_or(0);
      // The count is looked up by PropIdx, not by the client index.
      made += static_cast<double>(getExchangeCount(row.PropIdx));
    }
    needMarker_ = made < allowed;
  }
  return *needMarker_;
}

// ---- stamina exchange ----

ActivityObjExchangeVit::ActivityObjExchangeVit(std::vector<ActivityDataRow> rows) : ActivityObjBase(std::move(rows)) {
  // Sorted in a copy, since Idx follows from the position. getTodayExchangeNums looks up the daily
  // limit with the type as Idx, which relies on types running from 1 without gaps.
  std::vector<props::ExchgVitRow> table(props::exchgvitprop().rows().begin(), props::exchgvitprop().rows().end());
  std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.Type < b.Type; });
  for (const auto& r : table) {
    ActVitExchangeItem item;
    item.Type = r.Type;
    item.NeedVit = r.NeedVit;
    item.NeedRes = r.NeedRes;
    item.NeedResType = r.NeedResType;
    item.GetVitItemID = r.GetVitItemID;
    item.GetVitItemNum = r.GetVitItemNum;
    item.ExChgNumPerDay = r.ExChgNumPerDay;
    // The base already holds the rows here. These ids are copied once; a later setData does not
    // renew them.
    item.ActivityID = getActivityID();
    item.ActivityType = getActivityType();
    item.Idx = static_cast<int64_t>(itemDataArr_.size()) + 1;
    item.DestGoodsID = r.GetVitItemID;
    item.DestGoodsNum = r.GetVitItemNum;
    // Goods missing from the table leave the name empty.
    if (const auto* goods = props::goodsprop().getProp(r.GetVitItemID)) item.DestGoodsName = goods->Name.pick();
    itemDataArr_.push_back(std::move(item));
  }
}

const ActVitExchangeItem* ActivityObjExchangeVit::getItemDataByIdx(int64_t i) const {
  if (i < 1 || i > getItemNum()) return nullptr;
  return &itemDataArr_[static_cast<size_t>(i - 1)];
}

int64_t ActivityObjExchangeVit::getTodayExchangeNums(int64_t type) const {
  if (!receivedData_ || !receivedData_->is_object()) return 0;
  auto cond = receivedData_->find("ActCond");
  if (cond == receivedData_->end() || !cond->is_object()) return 0;
  auto list = cond->find("ExVitLst");
  if (list == cond->end() || !list->is_array()) return 0;
  for (const auto& e : *list) {
    if (shopNumberAt(e, "Type") != static_cast<double>(type)) continue;
    const auto last = shopNumberAt(e, "LstExT");
    // The count belongs to the day of its last exchange, so an older stamp, or no clock to judge
    // it by, means none today.
    if (!last || !TimeEventM || !TimeEventM->isToday(shopWhole(*last))) return 0;
    // Held between 0 and the daily limit: with a limit of 5, Num 7 gives 5 and Num -1 gives 0.
    int64_t num = std::max<int64_t>(0, shopWhole(shopNumberAt(e, "Num").value_or(0)));
    if (const ActVitExchangeItem* item = getItemDataByIdx(type)) num = std::min<int64_t>(num, item->ExChgNumPerDay);
    return num;
  }
  return 0;
}

// An empty map makes each row read as not yet, and the red dot is never set.
bool ActivityObjExchangeVit::checkCanReceived() {
  canReceivedObj_.emplace();
  return false;
}

// Takes the place of the base version, so LstrefrT and LJDays are left alone here.
void ActivityObjExchangeVit::passToday() {
  if (!receivedData_ || !receivedData_->is_object()) return;
  auto cond = receivedData_->find("ActCond");
  if (cond != receivedData_->end() && cond->is_object()) cond->erase("ExVitLst");
}

// ---- VIP bags ----

ActivityObjVipBag::ActivityObjVipBag(std::vector<ActivityDataRow> rows) : ActivityObjBase(std::move(rows)) {
  for (const auto& r : props::vipbagprop().rows()) {
    ActVipBag b;
    b.Target_Param2 = r.SaleGold;
    b.Target_Param1 = r.FirstGold;
    b.Target_Param4 = r.Viplvl;
    b.infoStr = getLangTxt("VIP") + std::to_string(r.Viplvl) + getLangTxt("特权礼包");
    // Taken before the push, so the first bag gets 1; bag() relies on Idx being the position plus
    // 1.
    b.Idx = static_cast<int64_t>(vipData_.size()) + 1;
    b.EncIf = r.EncIf;
    vipData_.push_back(std::move(b));
  }
}

const ActVipBag* ActivityObjVipBag::bag(int64_t idx) const {
  if (idx < 1 || idx > static_cast<int64_t>(vipData_.size())) return nullptr;
  return &vipData_[static_cast<size_t>(idx - 1)];
}

double ActivityObjVipBag::getCurItemCurPrice(int64_t idx) const { return bag(idx) ? bag(idx)->Target_Param2 : 0; }
double ActivityObjVipBag::getCurItemOldPrice(int64_t idx) const { return bag(idx) ? bag(idx)->Target_Param1 : 0; }
double ActivityObjVipBag::getCurItemNeedVipLvl(int64_t idx) const { return bag(idx) ? bag(idx)->Target_Param4 : 0; }

// Bought is tested first, so a bought bag never turns claimable again. For a level 4 bag at 300
// diamonds, a level 5 player with 300 gets state 3, with 299 state 4. The purchase is looked up by
// VIP level, not by Idx.
bool ActivityObjVipBag::checkCanReceived() {
  canReceivedObj_.emplace();
  needMarker_ = false;
  for (const auto& b : vipData_) {
    int state = kActRowNotYet;
    if (vipM && vipM->getVipBagHasBuyed(static_cast<int64_t>(b.Target_Param4))) {
      state = kActRowClaimed;
    } else if (b.Target_Param4 <= shopVipLvl() && b.Target_Param2 <= shopDiamonds()) {
      state = kActRowClaimable;
      needMarker_ = true;
    }
    (*canReceivedObj_)[b.Idx] = state;
  }
  return *needMarker_;
}

}  // namespace orv::app
