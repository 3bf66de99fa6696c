#pragma once
// The money tree: a few free shakes a day, then shakes for diamonds up to
// the day's limit of the player's VIP level, each shake counting towards
// four boxes that open at totals of shakes over the whole activity. The
// object keeps the counters between the server's replies for the money-tree
// screen and owns the online-gift strip's money-tree red dot. It is never
// listed and raises no activity red dot.
#include <array>
#include <functional>

#include "app/models/activity/ActivityObjBase.h"

namespace orv::app {

class ActivityObjMoneytree : public ActivityObjBase {
 public:
  static constexpr int kBoxCount = 4;
  // Box states of getBoxState.
  static constexpr int kBoxClosed = 1, kBoxOpenable = 2, kBoxOpened = 3;

  explicit ActivityObjMoneytree(std::vector<ActivityDataRow> rows);

  // The first row's server index, sent with the shake and box requests.
  int64_t getPropIdx() const;
  int64_t getRockGold() const;
  // The shakes a day the player's VIP level allows.
  int64_t getMaxOpenNum() const;
  // The total of shakes that opens box n (1 to 4); 0 for any other n.
  int64_t getBoxOpenNum(int64_t n) const;
  // The box bar's fill, 0 to 1, a quarter per box.
  double getBoxOpenprogress() const;

  bool getIsFree() const { return isFree_; }
  int64_t getCurOpenNum() const { return curOpenNum_; }
  int64_t getAllOpenNum() const { return allOpenNum_; }
  // The setters of the shake and box replies; each also writes the progress row.
  void setCurOpenNum(int64_t n);
  void setAllOpenNum(int64_t n);
  void setLstOpenT(int64_t t);
  // A list of box flags (0 not opened); entries beyond the fourth are dropped.
  void setIdxLst(const nlohmann::json& list);
  const std::array<int64_t, kBoxCount>& getIdxLst() const { return idxLst_; }
  const std::array<int64_t, kBoxCount>& getBoxIDLst() const { return boxIdLst_; }

  // 1 closed (too few shakes), 2 openable, 3 opened.
  int getBoxState(int64_t n) const;
  // The fixed contents of box n as reward records {ID, Param1, Param2, Param3, CurValue}.
  nlohmann::json getBoxReward(int64_t n) const;

  // The open money-tree screen redraws its price and counts at a day change;
  // it installs this on open and removes it (with nothing) on close.
  void setPassTodayCallback(std::function<void()> fn) { passTodayFun_ = std::move(fn); }

  // Refreshes the counters from the progress row; never a red dot.
  bool checkCanReceived() override;
  // Today's shakes start again from 0 and the free shakes come back.
  void passToday() override;

 private:
  nlohmann::json* actCond();
  // The tree is free while today's shakes are below the free ones; once they
  // are used the strip's red dot goes.
  void applyFreeRule();

  bool isFree_ = true;
  int64_t curOpenNum_ = 0;
  int64_t allOpenNum_ = 0;
  std::array<int64_t, kBoxCount> idxLst_{};
  std::array<int64_t, kBoxCount> boxIdLst_{};
  // How many entries the last box-flag list held: a box without one stays closed.
  size_t idxCount_ = kBoxCount;
  std::function<void()> passTodayFun_;
};

}  // namespace orv::app
