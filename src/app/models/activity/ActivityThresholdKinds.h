#pragma once
// The activity kinds that pay one reward per row once a counter reaches the
// row's target (Target_Param1): team level, VIP level, login days, a hero
// owned, diamonds or money recharged in a counting window, a running spend
// total, single recharges, the first recharge and the seven goal types of
// the reward tab. Claimed rows come from the progress row's IdxLst (server
// indices); every other row is claimable (3) or not reached yet (4).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/activity/ActivityObjBase.h"

namespace orv::app {

// The shared threshold rule and its all-claimed rule.
class ActivityObjThreshold : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  bool checkCanReceived() override;
  // False while the states were never built; else every state is 1.
  bool checkActivityHasAllReceived() const override;
  // Target_Param1 of the row, 0 when there is none.
  double getCurItemNeedNum(int64_t clientIdx) const;

 protected:
  // Marks the rows of IdxLst claimed (1); entries naming no row are skipped.
  void markClaimed();
  // The state of each unmarked row from its target against `counter`.
  void markByTarget();
  // Whether a row is claimable now; the kinds without a plain counter say.
  // A row without a readable target is never reached.
  virtual bool reached(const ActivityDataRow& row) const {
    return row.Target_Param[0] && *row.Target_Param[0] <= counter();
  }
  virtual double counter() const { return 0; }
  // Whether the claimed rows count (the recharge kinds only within their window).
  virtual bool claimedCount() const { return true; }
  const nlohmann::json* actCond() const;
};

class ActivityObjPlayerLvl : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;
  double getCurItemNeedLvl(int64_t idx) const { return getCurItemNeedNum(idx); }

 protected:
  double counter() const override;
};

class ActivityObjVipLvl : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;
  double getCurItemNeedLvl(int64_t idx) const { return getCurItemNeedNum(idx); }
  // The hero of the row's first reward when it is a hero, else 0.
  int64_t getCurItemEncHeroID(int64_t idx) const;
  static int getCurItemEncHeroStar(int64_t heroId);
  static std::string getCurItemEncHeroCNName(int64_t heroId);

 protected:
  double counter() const override;
};

class ActivityObjLastLogin : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;

 protected:
  bool reached(const ActivityDataRow& row) const override { return static_cast<double>(row.Idx) <= counter(); }
  double counter() const override;
};

class ActivityObjGetSpecificHero : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;
  int64_t getCurItemHeroID(int64_t idx) const { return static_cast<int64_t>(getCurItemNeedNum(idx)); }
  std::string getCurItemHeroName(int64_t idx) const { return ActivityObjVipLvl::getCurItemEncHeroCNName(getCurItemHeroID(idx)); }
  static bool isOwnHeroByID(int64_t heroId);

 protected:
  bool reached(const ActivityDataRow& row) const override;
};

// Diamonds (RcGoldNum, refreshed at LstrefrT) or money (LJRmb, at LastCT)
// recharged within the counting window.
class ActivityObjRechargeWindow : public ActivityObjThreshold {
 public:
  ActivityObjRechargeWindow(std::vector<ActivityDataRow> rows, const char* totalKey, const char* timeKey)
      : ActivityObjThreshold(std::move(rows)), totalKey_(totalKey), timeKey_(timeKey) {}
  double getCurItemNeedRecharge(int64_t idx) const;

 protected:
  // The window's total, rounded to two decimals; 0 outside it.
  double windowTotal() const;
  bool reached(const ActivityDataRow& row) const override;
  double counter() const override { return windowTotal(); }
  bool claimedCount() const override;

 private:
  // 1: daily and on today; 2: this run; 0: outside the window; 3: no window.
  bool inWindow() const;
  const char* totalKey_;
  const char* timeKey_;
};

class ActivityObjRcGold : public ActivityObjRechargeWindow {
 public:
  explicit ActivityObjRcGold(std::vector<ActivityDataRow> rows)
      : ActivityObjRechargeWindow(std::move(rows), "RcGoldNum", "LstrefrT") {}
  double getTodayLJGold() const { return windowTotal(); }
};

class ActivityObjLastRecharge : public ActivityObjRechargeWindow {
 public:
  explicit ActivityObjLastRecharge(std::vector<ActivityDataRow> rows)
      : ActivityObjRechargeWindow(std::move(rows), "LJRmb", "LastCT") {}
  double getTodayLJRmb() const { return windowTotal(); }
};

class ActivityObjSpend : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;
  bool checkCanReceived() override;
  double getTotalSpendNum() const;
  void setTotalSpendNum(double n);
  std::string getSpendTypeShowName() const;
  std::string getSpendTypeCondName() const;
  static std::string spendTypeCondName(int64_t type);
  static std::string spendTypeShowName(int64_t type);

 protected:
  double counter() const override { return current_ ? getTotalSpendNum() : 0; }
  bool claimedCount() const override { return current_; }

 private:
  bool progressCurrent() const;
  bool current_ = true;
};

class ActivityObjSpecifyRecharge : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;
  bool checkCanReceived() override;
  double getCurItemNeedRecharge(int64_t idx) const;
};

class ActivityObjFirstRecharge : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  bool checkCanReceived() override;
  bool checkActivityHasAllReceived() const override;

 private:
  bool claimedAny() const;
};

class ActivityObjReward : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;

 protected:
  bool reached(const ActivityDataRow& row) const override;
};

// Two decimals, as the recharge amounts are shown: 6.499 reads 6.5.
double activityRound2(double v);

}  // namespace orv::app
