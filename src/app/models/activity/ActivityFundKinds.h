#pragma once
// The activity kinds whose rows depend on what other players did or on a
// purchase inside the activity: the all-people group buy (rows unlock as the
// server's count of players who recharged grows), the union group buy (the
// diamonds the player's union recharged), the level fund (bought once, then
// one row per team level) and its share (rows unlock as the number of fund
// buyers grows, for buyers only). The fund and its share count as one.
#include "app/models/activity/ActivityThresholdKinds.h"

namespace orv::app {

class ActivityObjGroupBuy : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;

 protected:
  double counter() const override;
};

class ActivityObjGroupBuyUnion : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;

 protected:
  double counter() const override;
};

class ActivityObjLevelFund : public ActivityObjThreshold {
 public:
  explicit ActivityObjLevelFund(std::vector<ActivityDataRow> rows);
  double getCurItemNeedLevel(int64_t idx) const { return getCurItemNeedNum(idx); }
  bool getCanBuyFund() const;
  // Bought when the progress carries a purchase time FoundBuyT other than 0.
  bool getHasBuyFund() const;
  bool checkCanReceived() override;
  bool checkActivityHasAllReceived() const override;
  int64_t needVipLvl() const { return needVipLvl_; }
  int64_t nedGoldNum() const { return nedGoldNum_; }

 protected:
  double counter() const override;

 private:
  int64_t needVipLvl_ = 0;
  int64_t nedGoldNum_ = 0;
};

class ActivityObjLevelFundShare : public ActivityObjThreshold {
 public:
  using ActivityObjThreshold::ActivityObjThreshold;
  void setActive(bool on) { active_ = on; }
  bool getActive() const { return active_; }
  // The stored state (0, 1, 3 or 4); 4 for a row that has none.
  int getCanReceiveTypeByIdx(int64_t clientIdx) const override;
  // The manager takes the fund's result for the share: the value is its red dot.
  bool checkCanReceived() override;

 protected:
  double counter() const override;

 private:
  bool active_ = false;
};

}  // namespace orv::app
