#pragma once
// The daily purchase counters: stamina, skill points, coins, escort runs,
// robberies, demon-invasion help battles and arena cooldown resets, each
// addressed by its VIP function. A counter knows today's purchases, the last
// purchase's server time, the next price, what one purchase gives and
// whether the VIP level's daily maximum is reached. The server owns the
// counts: they come from the enter-game record, the features' records and
// purchase replies, and the day change zeroes them.
//
// Price rows and VIP rows are read from the tables in force at each call
// (a counter keeps keys, never row pointers), so a table reload is seen at
// once.
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

// One counter.
class CostObj {
 public:
  // Where the price of the n-th purchase comes from.
  enum class PriceSource {
    None,         // no price function (the coin counter: the coin exchange prices it)
    CommonCost,   // the common cost table's row of the counter's cost type
    EscortRun,    // the escort constants' BuyENumCostGold
    EscortRob,    // the escort constants' BuyRobNumCostGold
    ArenaCDReset, // the arena constants' ResetCDCostGold
    HelpBattle,   // the demon invasion's BuyHBNumCostGold
  };

  CostObj(std::string name, int buyKind, int vipKind);

  // The common cost table's row of `buyKind` when it has one, else none.
  void setProp(PriceSource source) { source_ = source; }
  // The VIP value row of this function at `vipLvl`.
  void setVipProp(int64_t vipLvl) { vipLvl_ = vipLvl; }
  // Sets the count; the time only when given.
  void setData(int64_t num, std::optional<int64_t> time = std::nullopt);
  // True when a VIP row exists and the count reached its Num.
  bool isMax() const;
  int64_t getNum() const { return num_; }
  int64_t getTime() const { return time_; }
  // The price of the next purchase (of the last one at the maximum); none
  // without a price function or when the function gives no number.
  std::optional<int64_t> getCost() const;
  // What one purchase gives; 0 without a price row.
  int64_t getGiveResNum() const;
  // The day's maximum at the VIP level last set; none without a row.
  std::optional<int64_t> maxNum() const;

  const std::string& name() const { return name_; }
  int buyKind() const { return buyKind_; }
  int vipKind() const { return vipKind_; }

 private:
  std::string name_;
  int buyKind_ = 1;
  int vipKind_ = 0;
  int64_t num_ = 0;
  int64_t time_ = 0;
  PriceSource source_ = PriceSource::None;
  int64_t vipLvl_ = 0;
};

class CostModel : public SectionModel {
 public:
  CostModel() : SectionModel("CostM") {}

  // Makes the seven counters afresh (count 0, time 0) at the player's VIP level.
  void create();
  // Re-reads every counter's VIP row for the player's VIP level; counts stay.
  void refrush();
  int refrushes() const { return refrushes_; }

  // The counter of a VIP function, or nothing.
  CostObj* getOperaObj(int vipFunc);
  const CostObj* getOperaObj(int vipFunc) const;
  std::optional<int64_t> getCost(int vipFunc) const;
  int64_t getNum(int vipFunc) const;
  int64_t getTime(int vipFunc) const;
  int64_t getGiveResNum(int vipFunc) const;
  bool isMax(int vipFunc) const;
  // Adds `n` (1 when not given) to the count; the time only when given.
  void setData(int vipFunc, std::optional<int64_t> n = std::nullopt, std::optional<int64_t> time = std::nullopt);
  // Brings the count to the server's day total: a total dated another server
  // day counts 0, and the difference to the count is added, so the count
  // ends equal to the day's purchases however often the total comes.
  void setDayTotal(int vipFunc, int64_t total, std::optional<int64_t> time);
  // The day totals of the escort record (BuyENum, BuyRobNum) and of the
  // demon invasion's (BuyHBNum), each with its last purchase's time.
  void takeEscortTotals(const nlohmann::json& escortIf);
  void takeEvilTotals(const nlohmann::json& evilIf);
  // A cooldown-reset reply or arena record's ResetCDNum / LstResetCDT.
  void takeArenaTotals(const nlohmann::json& arenaIf);

  static constexpr int64_t kMaxDayCount = 100000;

 protected:
  // CCostLst: the counters made afresh, then its entries of today.
  void onInit(const nlohmann::json* section) override;
  void onClear() override;
  void onPassToday() override;

 private:
  void takeTotal(const nlohmann::json& record, const char* numKey, const char* timeKey, int vipFunc,
                 const char* where);

  std::map<int, CostObj> counters_;
  int refrushes_ = 0;
};

inline ServiceRef<CostModel> CostM{"CostM"};  // model 6 of the creation order

}  // namespace orv::app
