#pragma once
// The activity kinds that sell or exchange rather than reward a goal: the
// discount factor of the altar's ten-summon and of the black market, the
// discount sale (a purchase limit and a VIP level per row), the goods
// exchange (a material for rewards, so many times a row), the stamina
// exchange (from the shipped stamina exchange table, so many times a day)
// and the VIP bags (one per VIP level, from the shipped bag table).
#include <string>

#include "app/models/activity/ActivityObjBase.h"

namespace orv::app {

class ActivityObjDcnt : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  // The first row's Target_Param5; 1 without rows.
  std::optional<double> getDcnt() const override;
};

class ActivityObjDiscountSale : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  int64_t getItemNum() const { return static_cast<int64_t>(data_.size()); }
  const ActivityDataRow* getItemDataByIdx(int64_t idx) const;
  double getPrice(int64_t idx) const { return param(idx, 1); }
  double getNeedVipLvl(int64_t idx) const { return param(idx, 2); }
  double getCanBuyItemNum(int64_t idx) const { return param(idx, 3); }
  double getDisc(int64_t idx) const { return param(idx, 5); }
  // Bought so far, as the last check copied it from the progress; 0 when not set.
  int64_t getHasBuyItemNum(int64_t idx) const;
  bool getIsMeetNeedVipLvl(int64_t idx) const;
  // Sold out 1, buyable 3, else 4; never a red dot.
  bool checkCanReceived() override;

 private:
  double param(int64_t idx, int n) const { return getCurItemTargetParam(idx, n).value_or(0); }
  std::map<int64_t, int64_t> hasBuyItemNum_;
};

class ActivityObjExchange : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  // The sum of Num over the progress entries of that server index.
  int64_t getExchangeCount(int64_t serverIdx) const;
  // The exchange panel was opened: the red dot goes for as long as the object lives.
  void setIsItemOnClick(bool on);
  bool getIsItemOnClick() const { return isItemOnClick_; }
  int64_t getCurExchangeIdx() const { return CurExchangeIdx_; }
  void setCurExchangeIdx(int64_t serverIdx) { CurExchangeIdx_ = serverIdx; }
  bool checkCanReceived() override;

 private:
  bool isItemOnClick_ = false;
  int64_t CurExchangeIdx_ = 0;
};

// One stamina exchange as the panel shows it: a copy of the table row with
// the activity's ids and the goods' name in the build's language.
struct ActVitExchangeItem {
  int Type = 0, NeedVit = 0, NeedRes = 0, NeedResType = 0, GetVitItemID = 0, GetVitItemNum = 0, ExChgNumPerDay = 0;
  int64_t ActivityID = 0, ActivityType = 0;
  int64_t Idx = 0;  // 1 upward
  int DestGoodsID = 0, DestGoodsNum = 0;
  std::string DestGoodsName;
};

class ActivityObjExchangeVit : public ActivityObjBase {
 public:
  explicit ActivityObjExchangeVit(std::vector<ActivityDataRow> rows);
  int64_t getItemNum() const { return static_cast<int64_t>(itemDataArr_.size()); }
  // Item i (from 1), or null.
  const ActVitExchangeItem* getItemDataByIdx(int64_t i) const;
  // Today's exchanges of a type, at most its daily limit; 0 without a count of today.
  int64_t getTodayExchangeNums(int64_t type) const;
  bool checkCanReceived() override;
  // The day's counts go until the server sends new ones.
  void passToday() override;

 private:
  std::vector<ActVitExchangeItem> itemDataArr_;
};

// One VIP bag: price, former price, VIP level, heading and contents.
struct ActVipBag {
  double Target_Param2 = 0;  // the price in diamonds
  double Target_Param1 = 0;  // the former price
  double Target_Param4 = 0;  // the bag's VIP level
  std::string infoStr;
  int64_t Idx = 0;  // 1 upward
  nlohmann::json EncIf;
};

class ActivityObjVipBag : public ActivityObjBase {
 public:
  explicit ActivityObjVipBag(std::vector<ActivityDataRow> rows);
  const std::vector<ActVipBag>& getVipData() const { return vipData_; }
  // The bag of that row (from 1): price, former price and VIP level; 0 outside.
  double getCurItemCurPrice(int64_t idx) const;
  double getCurItemOldPrice(int64_t idx) const;
  double getCurItemNeedVipLvl(int64_t idx) const;
  // Bought 1, buyable 3 (the red dot), else 4.
  bool checkCanReceived() override;

 private:
  const ActVipBag* bag(int64_t idx) const;
  std::vector<ActVipBag> vipData_;
};

}  // namespace orv::app
